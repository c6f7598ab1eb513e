// Numbers written with more than their digits: a value is placed only when every character
// of the notation that writes it, and every word around it that changes it, has been read.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <string>
#include <vector>

#include "reader/internal/words.h"

namespace ov {

struct NotationReading {
  // One sentence per number left unread: "stated but not read: √-2 (...)".
  std::vector<std::string> doubts;
  // Whether a notation was read or doubted: the tokens no longer spell the question's text.
  bool rewritten = false;
};

// Reads the notations whose value is exact into one Number each ("√2", "sqrt(2)", "2√3", "the
// square root of 2", "2½", "⅔", "10³", "4 squared", "3 thousand", "1.5 million"); turns every
// other number that something beside it changes into a Symbol that no stage places, with the
// sentence saying why: a glyph, suffix or operator written against it ("3!", "2k", "3+1",
// "3 × 10^2"), a bound or a range ("less than 2", "at least 2", "up to 5", "between 2 and 3",
// "2 to 3", "2-3", "2 or 3"), and every number of a question that takes a value back ("radius
// not 5 but 6", "4, no wait, 5", "10 (sorry, 11)"). Numbers in a formula with variables
// ("y = 2x + 3", "(x-1)^2 + (y+2)^2 = 16") are the formula's, and left as they stand.
NotationReading read_number_notation(std::vector<Token>& tokens);

}  // namespace ov
