// The numbers a question writes that no decimal writes (a fraction "1/6", a root "√18", the
// radius of a circle's equation x^2 + y^2 = 18): the form and the request keep them as
// written, so that the engine, and Compute from the form, decide on the value written rather
// than on its double (0.16666666666666666 is another number than 1/6).
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <string>
#include <utility>
#include <vector>

#include "reader/internal/candidate.h"
#include "reader/internal/words.h"

namespace ov {

// A value read and the text that writes it exactly.
using WrittenNumber = std::pair<double, std::string>;

// The candidate's inputs whose values were read from such numbers, the question's Number
// tokens and `more` (the values read from an equation), take their texts: a number input as
// that text, a list's entry as a text entry. A double that the question also writes otherwise
// (as a decimal, or as another such number) is no one value: it stays a number.
void keep_written_numbers(const std::vector<Token>& tokens, const std::vector<WrittenNumber>& more, Candidate& candidate);

}  // namespace ov
