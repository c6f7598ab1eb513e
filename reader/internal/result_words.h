// The words people use for a capability's result in ordinary English, rewritten into the
// words the capabilities' own texts use ("the two most distant points" are the farthest,
// "is closest to (5, 5)" is the nearest, "do the segments cross?" asks whether they
// intersect), a triangle's lines written by their indexed letters ("h_a", "m_b", "t_c")
// into their names and sides, its height to a side its altitude, the angle sign ("∠B")
// into the word, and a noun's count ("Voronoi vertex count") into the number of them. Read once over a question's tokens before the free reading.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <vector>

#include "reader/internal/words.h"

namespace ov {

// Rewrites each phrase of the table where it stands, keeping the other tokens as they are.
void read_result_words(std::vector<Token>& tokens);

}  // namespace ov
