// Relation readings of a question for a formula model.
#include "reader/relation_readings.h"

namespace ov {

RelationReadings read_stated_terms(const Model& model, const AskIndex& index, const std::vector<Token>& tokens,
                                   size_t count, const std::vector<CapScore>& scored) {
  (void)model;
  (void)index;
  (void)tokens;
  (void)count;
  (void)scored;
  return RelationReadings{};
}

std::optional<Candidate> read_relation(const Model& model, const TermsReading& reading, const Relation& relation,
                                       float score, const AskIndex& index) {
  (void)model;
  (void)reading;
  (void)relation;
  (void)score;
  (void)index;
  return std::nullopt;
}

}  // namespace ov
