// What a freely read question answers with: the best complete reading, solved; AMBIGUOUS
// when another complete reading comes close or asks for the same quantity (unless each such
// reading takes the same values into the same inputs and shows the same solved value), or
// when a far better reading of another capability is incomplete; the best incomplete reading with what
// it still needs; or OUT_OF_SCOPE when no capability read it.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/model.h"
#include "reader/internal/ask_index.h"
#include "reader/internal/ask_result.h"
#include "reader/internal/candidate.h"
#include "reader/internal/word_scores.h"

namespace ov {

// The ask result for the candidates (best first), the scored capabilities and the notes.
AskResult choose_reading(const Model& model, const AskIndex& index, const std::vector<Candidate>& candidates,
                    const std::vector<CapScore>& scored, const std::vector<std::string>& notes);

// The normalised head words of the meaning of the candidate's target output; none without.
std::optional<std::vector<std::string>> target_head_words(const Model& model, const Candidate& candidate);

// The capability and its name for each key, in order.
std::vector<AskAlternative> make_alternatives(const Model& model, const std::vector<std::string>& keys);

// The keys of the first `n` scored capabilities.
std::vector<std::string> top_capability_keys(const AskIndex& index, const std::vector<CapScore>& scored, size_t n);

}  // namespace ov
