// The numbers a question writes that no decimal writes (a fraction "1/6", a root "√18", the
// radius of a circle's equation x^2 + y^2 = 18): the form and the request keep them as
// written, so that the engine, and Compute from the form, decide on the value written rather
// than on its double (0.16666666666666666 is another number than 1/6); and a message quotes
// a value written as a fraction or a root as written.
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

// The values of the question written as fractions or roots, each with its text: the question's
// Number tokens and tuples, and `more` (the values read from an equation, "-25/6" of "3x + 4y =
// 25/6"). A root whose value a decimal writes ("√16") is that decimal. A double that the
// question also writes otherwise (as a decimal, or as another such number) is no one value: it
// has no text here.
std::vector<WrittenNumber> written_numbers(const std::vector<Token>& tokens, const std::vector<WrittenNumber>& more);

// The candidate's inputs whose values are among `written` and that no decimal writes take
// their texts: a number input as that text, a list's entry as a text entry ("1/4" stays 0.25).
void keep_written_numbers(const std::vector<WrittenNumber>& written, Candidate& candidate);

}  // namespace ov
