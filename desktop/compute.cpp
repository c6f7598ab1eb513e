#include "desktop/internal/compute.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string_view>

#include "base/text.h"
#include "base/typed_number.h"
#include "engine/engine.h"
#include "engine/explain.h"
#include "engine/model.h"
#include "engine/pack.h"
#include "geometry/geometry_model.h"

namespace ov {

namespace {

// Fills the example fields of a row from the document's worked example.
void fill_from_example(InputRow& row, const CapData* cap) {
  const ExampleValue* ex = nullptr;
  if (cap) {
    auto it = cap->example.find(row.symbol);
    if (it != cap->example.end()) ex = &it->second;
  }
  row.value = ex ? ex->value : std::string();
  row.example_value = row.value;
  row.unit = ex && !ex->unit.empty() ? ex->unit : row.kind_unit;
  row.example_unit = row.unit;
}

}  // namespace

// ---- Input forms -----------------------------------------------------------------------------

std::optional<InputForm> build_input_form_from(const Pack& pack, const ModelDocument* document,
                                               std::string_view key) {
  const CapData* cap = document ? document->find_cap(key) : nullptr;
  InputForm form;
  form.key = std::string(key);
  form.model = "geometry";

  if (const Relation* found = pack.find_relation(key)) {
    const Relation& rel = *found;
    for (const RelationSymbol& sym : rel.symbols) {
      InputRow row;
      row.symbol = sym.name;
      row.meaning = sym.desc;
      if (row.meaning.empty()) {
        row.meaning = sym.kind;
        for (char& c : row.meaning)
          if (c == '_') c = ' ';
      }
      row.kind_unit = pack.form_unit_of_kind(sym.kind);
      row.type = InputType::Number;
      row.required = !sym.default_value.has_value();
      fill_from_example(row, cap);
      form.rows.push_back(std::move(row));
    }
    bool target_is_symbol = false;
    if (cap && cap->target) {
      for (const RelationSymbol& sym : rel.symbols)
        if (sym.name == *cap->target) target_is_symbol = true;
    }
    form.target = target_is_symbol ? *cap->target : rel.lhs;
    form.example_target = form.target;
    form.is_formula = true;
    return form;
  }

  if (const Procedure* proc = pack.find_procedure(key)) {
    for (const InputSpec& in : proc->inputs) {
      InputRow row;
      row.symbol = in.symbol;
      row.meaning = in.meaning;
      row.kind_unit = pack.form_unit_of_kind(in.kind);
      row.type = in.type;
      row.choices = in.choices;
      row.required = in.required;
      fill_from_example(row, cap);
      form.rows.push_back(std::move(row));
    }
    form.is_formula = false;
    return form;
  }
  return std::nullopt;
}

std::optional<InputForm> build_input_form(std::string_view key) {
  const Model& model = geometry_model();  // builds the model (and its pack) on first use
  return build_input_form_from(model.pack, &load_model_document(GEOMETRY_MODEL_INDEX), key);
}

// ---- Compute requests -----------------------------------------------------------------------

std::optional<std::string> declared_default(std::string_view meaning) {
  static constexpr std::string_view kMark = "(default ";
  const size_t at = meaning.find(kMark);
  if (at == std::string_view::npos) return std::nullopt;
  size_t end = at + kMark.size();
  while (end < meaning.size() && std::string_view("+-.0123456789eE").find(meaning[end]) != std::string_view::npos)
    ++end;
  const std::string_view text = meaning.substr(at + kMark.size(), end - at - kMark.size());
  // Only a number that ends the parenthesis or its first clause ("(default 6371, the mean ...").
  if (text.empty() || end >= meaning.size() || std::string_view("),;").find(meaning[end]) == std::string_view::npos)
    return std::nullopt;
  if (!typed_input_value(text, InputType::Number).is_number()) return std::nullopt;
  return std::string(text);
}

Json typed_input_value(std::string_view text, InputType input_type) {
  if (input_type == InputType::Boolean) {
    if (equals_ascii_lowercase(text, "true")) return Json(true);
    if (equals_ascii_lowercase(text, "false")) return Json(false);
  }
  if (auto x = read_typed_number(text); x && std::isfinite(x->value)) {
    // Digits alone stay an integer, exactly ("-000" is -0); anything else is its double.
    if (x->whole) return Json::number_text(std::signbit(x->value) && *x->whole == 0 ? "-0" : std::to_string(*x->whole));
    return Json::number(x->value);
  }
  return Json(std::string(text));
}

ComputeRequest build_compute_request(const InputForm& form) {
  Request request;
  request.key = form.key;
  request.target = form.target;
  Json explain_inputs = Json::object();
  for (const InputRow& row : form.rows) {
    if (form.target && row.symbol == *form.target) continue;
    std::string_view value = trim_ascii_space(row.value);
    if (value.empty()) {
      // Not sent: the engine applies its own default. The explanation names the value that
      // default stands for, as the input's meaning declares it ("x of the centre (default 0)").
      if (std::optional<std::string> d = row.required ? std::nullopt : declared_default(row.meaning)) {
        Json entry = Json::object();
        entry.set("value", typed_input_value(*d, row.type));
        entry.set("unit", Json(std::string()));
        explain_inputs.set(row.symbol, std::move(entry));
      }
      continue;
    }
    // A dimensionless kind sends no unit, whatever the unit box holds.
    std::string unit;
    if (row.has_unit_box()) unit = std::string(trim_ascii_space(row.unit));
    std::string sent(value);
    if (!unit.empty()) sent += " " + unit;
    // A symbol given twice keeps its first place and its last value.
    auto same = [&](const auto& entry) { return entry.first == row.symbol; };
    if (auto at = std::find_if(request.inputs.begin(), request.inputs.end(), same); at != request.inputs.end())
      at->second = InputValue::of_text(std::move(sent));
    else
      request.inputs.emplace_back(row.symbol, InputValue::of_text(std::move(sent)));
    Json entry = Json::object();
    entry.set("value", typed_input_value(value, row.type));
    entry.set("unit", Json(unit));
    explain_inputs.set(row.symbol, std::move(entry));
  }
  return ComputeRequest{std::move(request), std::move(explain_inputs)};
}

// ---- Reading the answer -----------------------------------------------------------------------

namespace {

struct RawRow {
  std::string name;
  Json value;
  std::string unit;
};

// Where `name` is another coordinate of the point whose coordinate `asked` is, the axis it
// gives (0 for x, 1 for y, 2 for z); none otherwise. The coordinates of one point are named
// alike but for their axis letter: x, y, z; x1, y1; fx, fy, fz.
std::optional<int> other_coordinate(std::string_view asked, std::string_view name) {
  if (asked.size() > 2 || name.size() != asked.size() || name == asked) return std::nullopt;
  for (size_t i = 0; i < asked.size(); ++i) {
    const size_t a = std::string_view("xyz").find(asked[i]), n = std::string_view("xyz").find(name[i]);
    if (a == std::string_view::npos || n == std::string_view::npos) continue;
    if (asked.substr(0, i) == name.substr(0, i) && asked.substr(i + 1) == name.substr(i + 1)) return static_cast<int>(n);
  }
  return std::nullopt;
}

// The answer's values, or its single value named by its target (else the form's target).
std::vector<RawRow> raw_rows(const Answer& answer, const InputForm& form) {
  std::vector<RawRow> rows;
  if (!answer.values.empty()) {
    for (const OutputValue& v : answer.values) rows.push_back(RawRow{v.symbol, v.value, v.unit});
    // The value a question asked for leads, as the ask answer shows it; a coordinate of a point
    // brings the point's other coordinates with it, in axis order, so the point is read whole.
    if (form.asked) {
      const auto lead = [&](const RawRow& r) {
        return r.name == *form.asked ? -1 : other_coordinate(*form.asked, r.name).value_or(3);
      };
      std::stable_sort(rows.begin(), rows.end(), [&](const RawRow& a, const RawRow& b) { return lead(a) < lead(b); });
    }
    return rows;
  }
  if (answer.value && std::isfinite(*answer.value)) {
    RawRow row;
    if (answer.target) row.name = *answer.target;
    else if (form.target) row.name = *form.target;
    else row.name = "value";
    row.value = answer_number_json(*answer.value);
    row.unit = answer.unit.value_or(std::string());
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string shown_text(const Json& v) {
  if (v.is_null()) return "none";
  if (v.is_bool()) return v.as_bool() ? "true" : "false";
  std::optional<std::string> t = value_text(v);
  return t ? *t : json_write(v);
}

std::string full_text(const Json& v) {
  if (v.is_number()) return v.number_text();
  if (v.is_string()) return v.as_string();
  return json_write(v);
}

// The label of a computed value. The capability's own description of the output comes first:
// an output may share its symbol with an input (the intersection points x1, y1 of two circles
// against the centre x1, y1), and the input's meaning would then mislabel the value. The form
// row's meaning serves values the document does not describe (a formula's solved quantity).
std::string row_meaning(std::string_view name, const InputForm& form, const CapData* cap) {
  if (cap) {
    for (const Output& out : cap->outputs)
      if (out.symbol == name && !out.meaning.empty()) return out.meaning;
  }
  for (const InputRow& row : form.rows)
    if (row.symbol == name) return row.meaning;
  return std::string();
}

}  // namespace

ComputeResult read_compute_answer(const Answer& answer, const InputForm& form, const Json& explain_inputs,
                                  const CapData* cap, const Explain* explain) {
  ComputeResult result;
  result.outcome = answer.outcome;
  result.solved = answer.outcome == SOLVED;
  result.message = answer.message;
  if (!result.solved) return result;

  std::vector<RawRow> raws = raw_rows(answer, form);
  for (const RawRow& raw : raws) {
    ResultRow row;
    row.name = raw.name;
    row.meaning = row_meaning(raw.name, form, cap);
    row.text = shown_text(raw.value);
    row.full_text = full_text(raw.value);
    row.unit = is_no_unit(raw.unit) ? std::string() : raw.unit;
    result.rows.push_back(std::move(row));
  }

  if (!answer.equation.empty() && answer.equation != answer.name)
    result.name_line = answer.name + ": " + answer.equation;
  else
    result.name_line = answer.name;
  result.assumptions = answer.assumptions;

  if (explain) {
    Json outputs = Json::object();
    for (const RawRow& raw : raws) {
      Json entry = Json::object();
      entry.set("value", raw.value);
      entry.set("unit", Json(raw.unit));  // "1" kept: the renderer reads it as no unit
      outputs.set(raw.name, std::move(entry));
    }
    Json context = Json::object();
    context.set("inputs", explain_inputs);
    context.set("outputs", std::move(outputs));
    for (const std::optional<std::string>* candidate : {&explain->standard, &explain->short_text}) {
      if (!*candidate || (*candidate)->empty()) continue;
      std::optional<std::string> text = render_explanation(**candidate, context);
      if (text) {
        result.explanation = std::move(*text);
        break;
      }
    }
  }
  return result;
}

namespace {

// Whether a clause of a refusal opens with `symbol` as the input it is about: the symbol, then
// ":", "=" or " must ".
bool opens_with_symbol(std::string_view clause, std::string_view symbol) {
  if (symbol.empty() || !clause.starts_with(symbol)) return false;
  const std::string_view rest = clause.substr(symbol.size());
  return rest.starts_with(":") || rest.starts_with("=") || rest.starts_with(" must ");
}

// Where the clauses of a message start: at its start and after each ": " (a capability's name
// may hold ": " itself, so every one is a possible start).
std::vector<size_t> clause_starts(std::string_view message) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < message.size();) {
    starts.push_back(at);
    const size_t next = message.find(": ", at);
    if (next == std::string_view::npos) break;
    at = next + 2;
  }
  return starts;
}

}  // namespace

std::optional<std::string> refused_input(const ComputeResult& result, const InputForm& form) {
  if (result.solved) return std::nullopt;
  const std::string_view m = result.message;
  for (size_t at : clause_starts(m)) {
    std::optional<std::string> found;
    for (const InputRow& row : form.rows)
      if (opens_with_symbol(m.substr(at), row.symbol) && (!found || row.symbol.size() > found->size()))
        found = row.symbol;
    if (found) return found;
  }
  return std::nullopt;
}

std::optional<std::string> refusal_of(std::string_view message, std::string_view symbol) {
  for (size_t at : clause_starts(message)) {
    std::string_view clause = message.substr(at);
    if (!opens_with_symbol(clause, symbol)) continue;
    if (clause.ends_with(".")) clause.remove_suffix(1);
    return std::string(clause);
  }
  return std::nullopt;
}

std::vector<std::string> empty_required_inputs(const InputForm& form) {
  std::vector<std::string> empty;
  if (form.is_formula && !form.target) return empty;
  for (const InputRow& row : form.rows)
    if (row.required && !(form.target && row.symbol == *form.target) && trim_ascii_space(row.value).empty())
      empty.push_back(row.symbol);
  return empty;
}

std::string_view shown_meaning(const InputRow& row) {
  const std::string_view meaning = trim_ascii_space(row.meaning);
  return meaning == row.symbol ? std::string_view() : meaning;
}

std::string enter_message(const InputForm& form, std::span<const std::string> symbols) {
  std::string message = "Enter ";
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (i) message += i + 1 == symbols.size() ? " and " : ", ";
    message += symbols[i];
    for (const InputRow& row : form.rows)
      if (row.symbol == symbols[i]) {
        if (const std::string_view meaning = shown_meaning(row); !meaning.empty())
          (message += " (") += std::string(meaning) + ")";
        break;
      }
  }
  return message + ".";
}

namespace {

// How far a typed number lies from 1 in orders of magnitude; an overflow is infinitely far.
// Nothing for zero and for a text that is no number.
std::optional<double> orders_from_one(std::string_view text) {
  const auto read = read_typed_quantity(text);
  if (!read || read->number.value == 0.0 || std::isnan(read->number.value)) return std::nullopt;
  return std::fabs(std::log10(std::fabs(read->number.value)));
}

}  // namespace

std::vector<std::string> extreme_inputs(const InputForm& form) {
  std::vector<std::string> extreme;
  double farthest = 0.0;
  for (const InputRow& row : form.rows) {
    if (form.target && row.symbol == *form.target) continue;
    if (row.type == InputType::Choice || row.type == InputType::Boolean || row.type == InputType::Text) continue;
    std::optional<double> orders;
    // A list's entries lie between blanks, commas, semicolons and brackets.
    const std::string_view value = row.value;
    size_t begin = 0;
    for (size_t i = 0; i <= value.size(); ++i) {
      if (i < value.size() && std::string_view(" \t,;[]()").find(value[i]) == std::string_view::npos) continue;
      if (i > begin)
        if (const std::optional<double> o = orders_from_one(value.substr(begin, i - begin)))
          orders = std::max(orders.value_or(0.0), *o);
      begin = i + 1;
    }
    if (!orders || *orders < farthest) continue;
    if (*orders > farthest) extreme.clear();
    farthest = *orders;
    extreme.push_back(row.symbol);
  }
  return extreme;
}

Computation run_compute(const ModelEntry& entry, const InputForm& form) {
  if (std::vector<std::string> empty = empty_required_inputs(form); !empty.empty()) {
    // The row's label as the form shows it: the engine's message would name the capability
    // key and show a call in program syntax.
    Computation done;
    done.result.outcome = NEEDS_INPUT;
    done.result.message = enter_message(form, empty);
    done.result.empty_inputs = std::move(empty);
    done.request = build_compute_request(form).request;
    return done;
  }
  // Built (on first use) before the clock starts: building the model is not the solve's time.
  const Model& model = entry.accessor();
  ComputeRequest request = build_compute_request(form);

  auto start = std::chrono::steady_clock::now();
  MeteredAnswer solved = solve_metered(model, request.request);
  auto stop = std::chrono::steady_clock::now();

  const CapData* cap = nullptr;
  const Explain* explain = nullptr;
  if (entry.id == "geometry") {
    const ModelDocument& doc = load_model_document(GEOMETRY_MODEL_INDEX);
    cap = doc.find_cap(form.key);
    explain = doc.find_explain(form.key);
  }
  Computation done;
  done.result = read_compute_answer(solved.answer, form, request.explain_inputs, cap, explain);
  if (stop > start) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(stop - start).count();
    done.result.elapsed_ms =
        (static_cast<double>(ns % 1000000000) / 1e9 + static_cast<double>(ns / 1000000000)) * 1000.0;
  }
  if (!done.result.solved && done.result.message.ends_with(std::string(NUMBERS_OUT_OF_RANGE) + "."))
    done.result.out_of_range_inputs = extreme_inputs(form);
  done.request = std::move(request.request);
  done.solved = std::move(solved);
  return done;
}

ComputeResult stopped_unexpectedly_result() {
  ComputeResult r;
  r.outcome = INTERNAL_ERROR;
  r.message = std::string(STOPPED_UNEXPECTEDLY);
  return r;
}

// ---- Result channel ---------------------------------------------------------------------------

bool ResultSender::send(WorkerMessage message) const {
  if (!state_) return false;
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (!state_->receiver_alive) return false;  // `message` is dropped on return
  state_->queue.push_back(std::move(message));
  return true;
}

void ResultReceiver::close() {
  if (!state_) return;
  std::deque<WorkerMessage> dropped;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->receiver_alive = false;
    dropped.swap(state_->queue);
  }
  state_.reset();
}

ResultReceiver& ResultReceiver::operator=(ResultReceiver&& other) noexcept {
  if (this != &other) {
    close();
    state_ = std::move(other.state_);
  }
  return *this;
}

ResultReceiver::~ResultReceiver() { close(); }

std::optional<WorkerMessage> ResultReceiver::try_recv() {
  if (!state_) return std::nullopt;
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->queue.empty()) return std::nullopt;
  WorkerMessage m = std::move(state_->queue.front());
  state_->queue.pop_front();
  return m;
}

std::pair<ResultSender, ResultReceiver> make_result_channel() {
  auto state = std::make_shared<detail::ChannelState>();
  return {ResultSender(state), ResultReceiver(state)};
}

// ---- Workers -------------------------------------------------------------------------------------

namespace {

ComputedMessage computed_message(const ComputeJob& job) {
  ComputedMessage msg;
  msg.serial = job.serial;
  msg.dark = job.dark;
  try {
    Computation done = run_compute(job.model_entry, job.form);
    if (done.result.solved) {
      size_t not_drawn = 0;
      msg.figures = make_figures(job.model_entry.accessor(), figure_request(done.request), done.solved, job.dark,
                                 FIGURE_SCALE, steady_clock_micros, &not_drawn);
      msg.figures_note = not_drawn_message(not_drawn, msg.figures.size());
    }
    msg.result = std::move(done.result);
    msg.request = std::move(done.request);
  } catch (...) {
    // Whatever escaped is dropped with its description; the page shows a plain failure.
    msg.result = stopped_unexpectedly_result();
    msg.request.reset();
    msg.figures.clear();
    msg.figures_note.clear();
  }
  return msg;
}

void* worker_entry(void* arg) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(arg));
  try {
    (*body)();
  } catch (...) {
    // A worker body never lets a failure out; this keeps an escape from ending the process.
  }
  return nullptr;
}

}  // namespace

void run_compute_job(ComputeJob job) {
  ComputedMessage msg = computed_message(job);
  // A receiver that is gone (the application was dropped) makes the send fail: the message
  // is dropped without a word.
  job.sender.send(WorkerMessage(std::move(msg)));
  if (job.context) job.context();
}

void rerender_figures(RerenderJob job) {
  for (FigureImage& f : job.figures) f.image = render_figure(f.svg, job.dark, FIGURE_SCALE);
  job.sender.send(WorkerMessage(RerenderedMessage{std::move(job.figures), job.serial, job.dark}));
  if (job.context) job.context();
}

bool spawn_worker(std::function<void()> body) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool ok = pthread_attr_setstacksize(&attr, WORKER_STACK_BYTES) == 0 &&
            pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0;
  if (ok) {
    auto* heap_body = new (std::nothrow) std::function<void()>(std::move(body));
    if (!heap_body) {
      pthread_attr_destroy(&attr);
      return false;
    }
    pthread_t thread;
    if (pthread_create(&thread, &attr, &worker_entry, heap_body) != 0) {
      delete heap_body;
      ok = false;
    }
  }
  pthread_attr_destroy(&attr);
  return ok;
}

bool start_compute_job(ComputeJob job) { return start_compute_job(std::move(job), &spawn_worker); }

bool start_compute_job(ComputeJob job, SpawnWorkerFn spawn) {
  // The job is shared with the thread body so that it is still here when the thread cannot
  // be started.
  auto shared = std::make_shared<ComputeJob>(std::move(job));
  if (spawn([shared] { run_compute_job(std::move(*shared)); })) return true;
  ComputedMessage msg;
  msg.result = stopped_unexpectedly_result();
  msg.serial = shared->serial;
  msg.dark = shared->dark;
  shared->sender.send(WorkerMessage(std::move(msg)));
  if (shared->context) shared->context();
  return false;
}

}  // namespace ov
