// The last check before an answer is shown: the result an answer (or a prefilled form) leads
// with is held against every word of the question. The question must name that result, by any
// of its names, or name no result at all; a word that names another result of the capability,
// or a result it does not give, means the question is not answered as read.
//
// The check knows the results by their names alone, worked out here from the pack's own texts
// (symbols, meanings, names) with the ways people write them, and reads the whole question in
// any order and with any punctuation. It shares nothing with the readers that chose the
// result, so a fault of theirs cannot hide from it.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <string>
#include <string_view>
#include <vector>

#include "engine/pack.h"
#include "reader/internal/words.h"

namespace ov {

struct HeadlineCheck {
  bool passes = true;
  // Each result the question names that is not the headline, as the question writes it.
  std::vector<std::string> other;
  // Whether those words name results of this capability (true) or results it does not give.
  bool given = true;
};

// `headline` is the symbol of the output the answer leads with. Only the procedures of `pack`
// are read; `tokens` are the question's, marks taken out.
HeadlineCheck check_headline(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens,
                             std::string_view headline);

// The reason a failed check gives, lower case and without a full stop: "the question asks for
// 'centroid', and this reading leads with area".
std::string headline_reason(const Procedure& procedure, const HeadlineCheck& check, std::string_view headline);

}  // namespace ov
