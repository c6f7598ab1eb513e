// Marks that say nothing about the question: emoji and pictographs, arrows and stars, a
// hashtag, an aside in brackets ("(urgent)", "(quick one)"), chat words ("pls", "thx"),
// smileys (":)"), quote marks, the signs that part the values from the asked words ("->",
// "=>", " | "), a closing "= ?" and the brackets around asked words ("[area]"). They name no
// result and no value, so they are taken out before anything reads the question: the words on
// either side of one read as they do without it.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <vector>

#include "reader/internal/words.h"

namespace ov {

// Removes the marks from the tokens; a token after a removed one counts as after a space,
// since the mark stood between them. A mark between a value (its number, unit or bracket)
// and the words after it leaves a comma, as it parted them. A run of question marks ("??")
// is one.
void drop_marks(std::vector<Token>& tokens);

}  // namespace ov
