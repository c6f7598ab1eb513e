// The terms reading of a question for a formula model.
#include "reader/stated_quantities.h"

namespace ov {

TermsReading read_question_terms(const Model& model, const std::vector<Token>& tokens, size_t count) {
  (void)model;
  (void)tokens;
  (void)count;
  return TermsReading{};
}

bool contains_phrase(const std::vector<std::string>& words, const std::vector<std::string>& phrase) {
  (void)words;
  (void)phrase;
  return false;
}

}  // namespace ov
