// The desktop's side of a question in words: the question reader's ask result turned into
// what the window shows, a reading of one capability (with the inputs it read, ready for
// the form's fields) or the closest capabilities when nothing read it.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "desktop/internal/app_reading.h"

namespace ov {

// Reads `question` against the geometry model and solves it when the reading is complete.
// Runs on the calling thread; never fails.
std::variant<AskReading, NotRead> run_ask(std::string_view question);

// The values that the capability `key` alone reads in `question`, as the form's fields, and
// the result it reads as asked: what another reading picked on the page fills in. Never
// solved; none for a capability the model does not have.
std::optional<AskReadAs> read_inputs_as(std::string_view question, std::string_view key);

// The example question of the ask box: the first documented question of the geometry
// model that the pack answers (a question the reader answers word for word), built once;
// empty when the model cannot be built.
const std::string& ask_example_question();

// The ask box's hint: "Ask in words, e.g. " and the example question ("Ask in words" alone
// without one).
std::string ask_hint(std::string_view example);

// A read value as the form's two fields: "12.5 cm" gives ("12.5", "cm"); a text that is not
// a number, a blank and a unit stays whole with no unit.
AskReadInput split_number_and_unit(std::string name, std::string_view text);

}  // namespace ov
