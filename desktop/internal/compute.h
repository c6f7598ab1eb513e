// The desktop's computation front end: a capability's input form (prefilled with its worked
// example), one compute run from the form to the engine and back into a result with its
// explanation, and the worker threads that run computes off the UI thread and send their
// results back over the result channel.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/json.h"
#include "desktop/internal/data.h"
#include "engine/engine.h"
#include "figures/make.h"

namespace ov {

struct Pack;

// ---- Input forms -------------------------------------------------------------------------

struct InputRow {
  std::string symbol;    // also the key in the worked example and in the request
  std::string meaning;
  std::string kind_unit;  // default unit of the input's kind: "1" dimensionless, "" none
  InputType type = InputType::Number;  // picks the widget
  std::vector<std::string> choices;  // the allowed words of a "choice" input, in order
  std::string value;     // edited by the user; starts as the example's value text
  std::string unit;      // edited by the user; starts as the example's unit, else kind_unit
  std::string example_value;
  std::string example_unit;
  bool required = true;

  // Whether the row has a unit box: its kind has a unit other than the pure number's "1".
  bool has_unit_box() const { return !is_no_unit(kind_unit); }
};

struct InputForm {
  std::string key;
  std::vector<InputRow> rows;  // declaration order
  std::optional<std::string> target;          // formula capabilities only
  std::optional<std::string> example_target;  // `target` as built
  std::optional<std::string> asked;           // the output a question asked for, listed first
  std::string_view model = "geometry";
  bool is_formula = false;
};

// The form of a capability of the geometry model, prefilled from the model document's worked
// example; nothing when the key names neither a relation nor a procedure of the pack.
// Builds the geometry model first when it does not exist yet.
std::optional<InputForm> build_input_form(std::string_view key);

// The same over a given pack and document (`document` may be null: no example values).
std::optional<InputForm> build_input_form_from(const Pack& pack, const ModelDocument* document,
                                               std::string_view key);

// ---- Compute requests and results ---------------------------------------------------------

struct ResultRow {
  std::string name;       // the output's symbol
  std::string meaning;    // label: the form row's meaning, else the document's output meaning
  std::string text;       // the value as shown
  std::string full_text;  // every digit the answer holds ("Copy every digit")
  std::string unit;       // empty for a dimensionless value
};

struct ComputeResult {
  Outcome outcome = Outcome::InternalError;
  std::string message;
  std::vector<ResultRow> rows;        // only when solved
  std::string name_line;              // only when solved
  std::vector<std::string> assumptions;  // only when solved
  std::optional<std::string> explanation;
  double elapsed_ms = 0.0;  // the engine's time on the request text
  bool solved = false;
  std::vector<std::string> empty_inputs;  // required rows left empty, when that stopped the request
  // The inputs of the most extreme magnitude, when the numbers were beyond the arithmetic.
  std::vector<std::string> out_of_range_inputs;
};

// The engine request of a form and the inputs part of its explanation context.
struct ComputeRequest {
  Request request;         // each filled row's value text, with its unit text when the kind has one
  Json explain_inputs;     // {symbol: {"value": typed value, "unit": unit}}
};
ComputeRequest build_compute_request(const InputForm& form);

// A trimmed value text typed for the explanation context: a boolean (for "boolean" inputs),
// an integer, a finite double, else the text itself.
Json typed_input_value(std::string_view text, InputType input_type);
// The number an optional input's meaning declares as its default: "x of the centre (default 0)"
// gives 0, "sphere radius (default 6371, the mean Earth radius)" gives 6371; nothing when the
// meaning declares none or a default that is not a number.
std::optional<std::string> declared_default(std::string_view meaning);

// Reads the engine's answer into a result. `cap` and `explain` are the capability's entries
// in the model document (null when absent or for a model other than geometry).
ComputeResult read_compute_answer(const Answer& answer, const InputForm& form, const Json& explain_inputs,
                                  const CapData* cap, const Explain* explain);

// The input a refusal is about: the symbol of the form's row that opens the message or one
// of its ": " clauses, followed by ":", "=" or " must " ("Convex hull ...: points: needs at
// least 3 points, got 2", "Sphere: ...: radius must be positive", "a1='x' is not a number").
// None for a solved result and for a message that names no row so; the longest symbol wins,
// so "a1: ..." is never the row "a".
std::optional<std::string> refused_input(const ComputeResult& result, const InputForm& form);

// The clause of `message` that refuses the input `symbol`, as refused_input finds it, up to
// the message's end without its full stop: "Sphere: volume and surface area: radius must be a
// finite number." gives "radius must be a finite number" for radius. None when no clause
// opens with the symbol so.
std::optional<std::string> refusal_of(std::string_view message, std::string_view symbol);

// One computation: the result the page shows, and the request with the answer it got and the
// work its solve took, which the figures are drawn from.
struct Computation {
  ComputeResult result;
  Request request;
  MeteredAnswer solved;
};

// The required rows of `form` left empty (blank or spaces), in form order; a formula's target
// is no input. None for a formula with no target chosen: there the engine picks the unknown.
std::vector<std::string> empty_required_inputs(const InputForm& form);
// The meaning a row shows beside its symbol: none when it only repeats the symbol (the
// sphere's radius is "radius").
std::string_view shown_meaning(const InputRow& row);
// What the empty required rows `symbols` ask for, each by the label its field shows, its symbol
// and its meaning: "Enter lat1 (latitude of point 1, degrees) and lon1 (longitude of point 1)."
std::string enter_message(const InputForm& form, std::span<const std::string> symbols);

// The inputs a refusal of numbers too large or too small to compute with came from, a refusal
// that names none: the rows holding the number farthest from 1 in orders of magnitude (an
// overflow farthest of all), in form order; none when no row holds a number other than 0.
std::vector<std::string> extreme_inputs(const InputForm& form);

// One computation on the calling thread: the form's request goes to the engine, timed, and
// the answer comes back as a result. A form with an empty required row is not sent: it comes
// back NeedsInput with `enter_message` naming every such row, listed in `empty_inputs` (the
// command-line tools, which do not come here, keep the engine's own message). Every failure of
// the engine comes back as the result's outcome; an exception escaping it is the caller's.
Computation run_compute(const ModelEntry& entry, const InputForm& form);

// The result shown when a computation failed on its worker (or its worker never started).
ComputeResult stopped_unexpectedly_result();
inline constexpr std::string_view STOPPED_UNEXPECTEDLY =
    "This computation stopped unexpectedly. Try other inputs.";

// ---- Workers and their messages ------------------------------------------------------------

// Figures are drawn at two raster pixels per SVG unit for the screen.
inline constexpr float FIGURE_SCALE = 2.0f;

// What a worker sends after a compute.
struct ComputedMessage {
  ComputeResult result;
  std::optional<Request> request;    // none after a failure
  std::vector<FigureImage> figures;  // empty unless solved (and figures exist)
  std::string figures_note;          // why figures were left out; empty when none was
  uint64_t serial = 0;
  bool dark = false;
};

// What a worker sends after drawing a page's figures again for the other theme: the same
// figures in the same order, each with its new raster or none.
struct RerenderedMessage {
  std::vector<FigureImage> figures;
  uint64_t serial = 0;
  bool dark = false;
};

using WorkerMessage = std::variant<ComputedMessage, RerenderedMessage>;

namespace detail {
struct ChannelState {
  std::mutex mutex;
  std::deque<WorkerMessage> queue;
  bool receiver_alive = true;
};
}  // namespace detail

class ResultReceiver;

// The sending end of the result channel: cheap to copy, usable from any thread, never blocks.
class ResultSender {
 public:
  ResultSender() = default;
  // False when the receiving end is gone; the message is then dropped.
  bool send(WorkerMessage message) const;

 private:
  friend std::pair<ResultSender, ResultReceiver> make_result_channel();
  explicit ResultSender(std::shared_ptr<detail::ChannelState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::ChannelState> state_;
};

// The one receiving end. Dropping it makes every later send fail and frees what was queued.
class ResultReceiver {
 public:
  ResultReceiver() = default;
  ResultReceiver(ResultReceiver&&) noexcept = default;
  ResultReceiver& operator=(ResultReceiver&& other) noexcept;
  ResultReceiver(const ResultReceiver&) = delete;
  ResultReceiver& operator=(const ResultReceiver&) = delete;
  ~ResultReceiver();

  // The oldest message, without waiting; nothing when the channel is empty.
  std::optional<WorkerMessage> try_recv();

 private:
  friend std::pair<ResultSender, ResultReceiver> make_result_channel();
  explicit ResultReceiver(std::shared_ptr<detail::ChannelState> s) : state_(std::move(s)) {}
  void close();
  std::shared_ptr<detail::ChannelState> state_;
};

std::pair<ResultSender, ResultReceiver> make_result_channel();

// Asks the UI for a new frame; callable from any thread. May be empty.
using RepaintRequest = std::function<void()>;

struct ComputeJob {
  ResultSender sender;
  InputForm form;       // a copy: the page goes on editing its own
  ModelEntry model_entry;
  RepaintRequest context;
  uint64_t serial = 0;
  bool dark = false;
};

// The whole body of a compute thread: computes, sends exactly one ComputedMessage (the
// INTERNAL_ERROR result when anything escapes the computation), then asks for a new frame.
void run_compute_job(ComputeJob job);

struct RerenderJob {
  ResultSender sender;
  std::vector<FigureImage> figures;  // texts copied, rasters shared with the page
  RepaintRequest context;
  uint64_t serial = 0;
  bool dark = false;  // the theme to draw for
};

// The whole body of a figure re-render thread: draws every figure again from its SVG text for
// the job's theme, sends one RerenderedMessage, then asks for a new frame.
void rerender_figures(RerenderJob job);

// Every thread the desktop starts has a stack of this size.
inline constexpr size_t WORKER_STACK_BYTES = 64ull * 1024 * 1024;

// Runs `body` on a new detached thread with a 64 MiB stack. False when the thread could not
// be started (`body` is then dropped unrun).
bool spawn_worker(std::function<void()> body);

// Starts `run_compute_job` on a new worker thread. When no thread can be started the job's
// answer is still sent, on the calling thread: the INTERNAL_ERROR result, so the page does
// not stay busy waiting for a message that would never come. False in that case.
bool start_compute_job(ComputeJob job);

// The same with another way of starting threads (a test stands in one that fails).
using SpawnWorkerFn = bool (*)(std::function<void()> body);
bool start_compute_job(ComputeJob job, SpawnWorkerFn spawn);

}  // namespace ov
