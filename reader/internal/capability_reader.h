// One reading of a question by one capability: its values placed into the capability's
// inputs, the required inputs still missing, the values left over, the asked result and
// every doubt, as a `Candidate`. Never fails and never solves.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <vector>

#include "engine/pack.h"
#include "reader/internal/ask_index.h"
#include "reader/internal/candidate.h"
#include "reader/internal/words.h"

namespace ov {

// How the capability came to read the question: ranked among the others by the reader, or
// picked by the user over the reader's own reading. A pick settles which of two capabilities
// of the same inputs the question means, so the values are not withheld for want of the words
// that tell the two apart; every other doubt stands.
enum class ReadingOrigin { Ranked, Picked };

Candidate read_for_capability(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                              const std::vector<Token>& tokens, ReadingOrigin origin = ReadingOrigin::Ranked);

// Refuses each list input of the candidate that holds a number no double holds ("(1e400, 2)",
// "[0, 1e-400]"), for that number as written, as the number written alone is refused: its
// value made NaN, so that no form shows it and no computation takes the infinity or the 0 the
// doubles hold it as.
void refuse_lists_beyond_doubles(Candidate& candidate);

}  // namespace ov
