// The reader of formula models: a question read against the best-scored relations of the
// pack, each reading a candidate that names the asked symbol and places the stated values.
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
#include "reader/internal/candidate.h"
#include "reader/internal/stated_quantities.h"
#include "reader/internal/word_scores.h"

namespace ov {

struct RelationReadings {
  std::vector<Candidate> candidates;  // in the order of the scored list
  std::vector<std::string> notes;     // sentences about the whole question
};

// The readings of the question by the relations among the first 40 scored capabilities.
RelationReadings read_stated_terms(const Model& model, const AskIndex& index, const std::vector<Token>& tokens,
                                   size_t count, const std::vector<CapScore>& scored);

// One relation's reading of the question, or none when the relation cannot read it.
std::optional<Candidate> read_relation(const Model& model, const TermsReading& reading, const Relation& relation,
                                       float score, const AskIndex& index);

}  // namespace ov
