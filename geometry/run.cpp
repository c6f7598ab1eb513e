// `run` over the procedure rows of every registered topic (see run.h and
// internal/procedure_rows.h).
#include "geometry/internal/run.h"

#include <string>
#include <unordered_map>

#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "runtime/py.h"

namespace ov {

namespace {

using TopicRows = std::span<const ProcedureRow> (*)();

// Each name listed in topics.inc expands to a pointer to that topic's `_rows` function. The order
// of the list is the order of procedure_rows(), and it decides which row wins if two share an id.
constexpr TopicRows TOPICS[] = {
#define OV_TOPIC(topic) topic##_rows,
#include "geometry/procedures/topics.inc"
#undef OV_TOPIC
};

// The rows by id, built once on first use and read-only afterwards.
const std::unordered_map<std::string_view, const ProcedureRow*>& row_index() {
  static const auto index = [] {
    std::unordered_map<std::string_view, const ProcedureRow*> m;
    // emplace leaves an existing entry alone, so the first row with an id is kept. The index holds
    // views and pointers into the rows, so the spans must refer to storage that lives as long as
    // the program.
    for (TopicRows rows : TOPICS)
      for (const ProcedureRow& row : rows()) m.emplace(row.id, &row);
    return m;
  }();
  return index;
}

const ProcedureRow* find_row(std::string_view id) {
  const auto& index = row_index();
  auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace

std::vector<const ProcedureRow*> procedure_rows() {
  std::vector<const ProcedureRow*> out;
  for (TopicRows rows : TOPICS)
    for (const ProcedureRow& row : rows()) out.push_back(&row);
  return out;
}

bool is_procedure_id(std::string_view id) { return find_row(id) != nullptr; }

// A row may be registered with no body: its id is known, yet nothing computes it.
bool has_procedure(std::string_view id) {
  const ProcedureRow* row = find_row(id);
  return row != nullptr && row->body != nullptr;
}

std::vector<std::string_view> procedure_params(std::string_view id) {
  std::vector<std::string_view> out;
  if (const ProcedureRow* row = find_row(id))
    for (const ParamSpec& param : row->parameters()) out.push_back(param.name);
  return out;
}

// Stops after binding and rounding: the row's check is not run, and an error is returned as it is
// rather than turned into a refusal.
PyResult bind_procedure(std::string_view id, const ProcInputs& inputs) {
  const ProcedureRow* row = find_row(id);
  if (row == nullptr || row->body == nullptr)
    return unexpected(py_unsupported("no procedure " + std::string(id)));
  Expected<BoundResult, PyError> bound = bind_and_compute(inputs_dict(inputs), row->parameters(), row->body);
  if (!bound) return unexpected(bound.error());
  return bound->rounded;
}

ProcResult run(std::string_view id, const ProcInputs& inputs) {
  ProcResult out;
  run(out, id, inputs);
  return out;
}

void run(ProcResult& out, std::string_view id, const ProcInputs& inputs) {
  const ProcedureRow* row = find_row(id);
  if (row == nullptr || row->body == nullptr) {
    out = ProcResult::no_procedure();
    return;
  }
  const PyValue in = inputs_dict(inputs);
  // Must come before the body runs, or a root recorded by an earlier call would refuse this one.
  forget_roots_met();
  Expected<BoundResult, PyError> bound = bind_and_compute(in, row->parameters(), row->body);
  // A failed binding has no computed outputs to pass. Otherwise the check judges the rounded
  // outputs first and the computed ones second: residuals of 3e-9 and then 2e-13 leave 2e-13,
  // which passes the 1e-9 limit.
  if (!bound) finish_with_check(out, unexpected(bound.error()), in, row->check);
  else finish_with_check(out, bound->rounded, in, row->check, &bound->computed);
  // A decision or a check that needed a root's exact value took its double's instead: neither
  // an answer nor a refusal resting on that may be shown.
  if (std::optional<std::string> root = root_met()) set_refused(out, root_refusal(*root));
}

}  // namespace ov
