// Question answering: a question in words to the ask result. A question is first matched
// against the model's documented questions; only when none matches is it read freely
// against the best-ranked capabilities, and the best reading decided on and solved.
//
// Any thread, several at once; the model's cached ask index is shared. Never fails: every
// failure is an outcome and a message inside the result. `ask_result_json` writes a result for
// the command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "engine/model.h"
#include "engine/records.h"

namespace ov {

// Only this many characters of a text are read as words (a byte that is not UTF-8 counts as
// one): a longer question is refused.
inline constexpr size_t MAX_QUESTION_CHARS = 2000;

// Another capability that reads the question about as well.
struct AskAlternative {
  std::string capability;  // its key
  std::string name;        // its name; empty when the model has no such capability
};

// A value the question states and the reading places that no computation can take, with why.
// A number written beyond the doubles ("1e400", or "1e-400", which they hold only as 0) is
// refused by the reader, which knows how it was written, wherever it stands: alone, in a tuple
// or a list, or in an equation. NaN and inf reach the engine, which refuses them.
struct RefusedValue {
  std::string input;  // the input's symbol; its read value is NaN
  std::string why;    // "1e-400 is too small to compute with": lower case, no full stop
};

struct AskResult {
  Outcome outcome = Outcome::InternalError;  // SOLVED, NEEDS_INPUT, AMBIGUOUS or another
  std::string message;
  // The key of the read capability; none when no capability was read (then name, kind,
  // inputs, target and the request's target stay empty and no answer is held).
  std::optional<std::string> capability;
  std::string name;
  std::string kind;  // "formula", "procedure", or empty for a key the model does not have
  // The read inputs, one per symbol (a repeated symbol keeps its first place and last value).
  InputList inputs;
  std::optional<std::string> target;          // the asked output as read
  std::optional<std::string> request_target;  // what the engine was asked: a formula's target only
  std::string reading;                        // "form", "reader", or empty
  // Present (maybe empty) when the result lists them.
  std::optional<std::vector<AskAlternative>> alternatives;
  std::optional<std::vector<std::string>> needs;  // an incomplete reading's missing inputs
  std::optional<Answer> answer;                   // the engine's answer when it was solved
  // Read values refused before solving (the message says so too); a reading holding one is
  // not solved.
  std::vector<RefusedValue> refused;
};

// The ask result as its JSON object. Without a capability: "outcome", "capability": null,
// "inputs": {}, "target": null, "message", then "alternatives" and "reading" when present.
// With one: "capability", "name", "kind", "inputs", "target", "request" {"key", "inputs",
// "target"}, "reading", "alternatives" when present, "outcome", "needs" when present,
// "message", "answer" when present.
Json ask_result_json(const AskResult& result);

// The ask result of `question` against the model.
AskResult ask_question(const Model& model, std::string_view question);

// What the capability `key` alone reads in `question`, as the free reading reads it: the
// values it places (in the capability's input order) and the required inputs it leaves
// without one. Never solved. For a reading the user picks over the reader's own, whose form
// must show what the question stated and nothing else. None when the model has no such
// capability or the question has nothing to read.
// `target` is the result the reading leads with; a question that names another result than
// that one keeps no values.
// `left_out` says why values the question states are not among `inputs`, one sentence each,
// lower case without a full stop ("stated but not placed: 10 (...)", "stated but not read: 2
// blorps (...)"): a form left empty where the question stated something is not to be told
// that the question gave nothing. `refused` are the values placed that no computation takes.
struct CapabilityReading {
  InputList inputs;
  std::vector<std::string> needs;
  std::optional<std::string> target;
  std::vector<std::string> left_out;
  std::vector<RefusedValue> refused;
};
std::optional<CapabilityReading> read_question_as(const Model& model, std::string_view question,
                                                  std::string_view key);

}  // namespace ov
