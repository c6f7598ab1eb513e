// `run` over the procedure rows of every registered topic and the pending ids (see run.h and
// procedures/rows.h).
#include "geometry/internal/run.h"

#include <string>
#include <unordered_map>

#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "runtime/py.h"

namespace ov {

namespace {

using TopicRows = std::span<const ProcedureRow> (*)();

constexpr TopicRows TOPICS[] = {
#define OV_TOPIC(topic) topic##_rows,
#include "geometry/procedures/topics.inc"
#undef OV_TOPIC
    pending_rows,
};

// The rows by id, built once on first use and read-only afterwards.
const std::unordered_map<std::string_view, const ProcedureRow*>& row_index() {
  static const auto index = [] {
    std::unordered_map<std::string_view, const ProcedureRow*> m;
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

// Keywords in parameter order, never the map's own order; other keys are not looked at. The
// values are those of the check's inputs dict, shared rather than made twice (a long list is
// a large value, and neither the body nor the check changes its inputs).
PyValue keyword_arguments(const ProcedureRow& row, const PyValue& inputs) {
  std::vector<std::pair<PyValue, PyValue>> pairs;
  for (const ParamSpec& param : row.parameters()) {
    PyResult value = dict_get(inputs, param.name);
    if (!value) continue;
    pairs.emplace_back(py_str_from(param.name), std::move(*value));
  }
  return py_dict_from_pairs(std::move(pairs));
}

}  // namespace

std::vector<const ProcedureRow*> procedure_rows() {
  std::vector<const ProcedureRow*> out;
  for (TopicRows rows : TOPICS)
    for (const ProcedureRow& row : rows()) out.push_back(&row);
  return out;
}

bool is_procedure_id(std::string_view id) { return find_row(id) != nullptr; }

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

PyResult bind_procedure(std::string_view id, const PyValue& args, const PyValue& kwargs) {
  const ProcedureRow* row = find_row(id);
  if (row == nullptr || row->body == nullptr)
    return unexpected(py_unsupported("no procedure " + std::string(id)));
  return bind_and_call(args, kwargs, row->parameters(), row->body);
}

ProcResult run(std::string_view id, const ProcInputs& inputs) {
  ProcResult out;
  run(out, id, inputs);
  return out;
}

void run(ProcResult& out, std::string_view id, const ProcInputs& inputs) {
  const ProcedureRow* row = find_row(id);
  if (row == nullptr || row->body == nullptr) {
    set_internal_failure(out);
    return;
  }
  const PyValue in = inputs_dict(inputs);
  Expected<BoundResult, PyError> bound =
      bind_and_compute(py_tuple_from_vec({}), keyword_arguments(*row, in), row->parameters(), row->body);
  if (!bound) {
    finish_with_check(out, unexpected(bound.error()), in, row->check);
    return;
  }
  finish_with_check(out, bound->rounded, in, row->check, &bound->computed);
}

}  // namespace ov
