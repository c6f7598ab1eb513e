// The last check before an answer is shown: the result an answer (or a prefilled form) leads
// with is held against every word of the question. It passes only what it can place: the
// question names that result, by a name that tells it from the capability's other results, and
// names no other; or every word of the question is accounted for (the capability's object, its
// inputs' names, values and units, question and joining words) and none names a result. On both
// roads the rest of the question is read too: the result must be asked of the object the values
// describe (not of another noun, nor of a part of it), as one operation, as a number where the
// result is one and as a class where it is one, and the question must ask for a value at all
// (not a proof, an explanation or a comparison). A word
// that names another result of the capability, a result it does not give, or a word the check
// cannot place in a question that does not name the headline means the question is not
// answered as read.
//
// The check knows the results by their names alone, worked out here from the pack's own texts
// (symbols, meanings, names) with the ways people write them, and reads the whole question in
// any order and with any punctuation. It shares nothing with the readers that chose the
// result, so a fault of theirs cannot hide from it.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <optional>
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
  // In a question that names no result as the headline's, the words the check could not
  // account for, as the question writes them.
  std::vector<std::string> unplaced;
  // Every word is placed and none names a result, but the reading leads with another result
  // than the capability's first.
  bool unnamed = false;
  // Words that say the reading answers another question than the one asked, whatever result
  // it leads with: the result asked of another object or of a part of it, a second operation,
  // a number asked of a class (or a class of a number), a proof, an explanation or a
  // comparison. The reason, as `headline_reason` gives it; empty when nothing says so.
  std::string misread;
  // The reason speaks of the object the values describe (another noun's result, a part's), so
  // it says nothing where no value was read.
  bool misread_of_object = false;
};

// `headline` is the symbol of the output the answer leads with. Only the procedures of `pack`
// are read; `tokens` are the question's, marks taken out.
HeadlineCheck check_headline(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens,
                             std::string_view headline);

// Whether the question asks to show, prove, explain or compare rather than for a value ("show
// that", "explain why", "which is larger", "is it more than 25"): the reason that says so, lower
// case and without a full stop, or none.
std::optional<std::string> asks_for_no_value(const std::vector<Token>& tokens);

// The reason a failed check gives, lower case and without a full stop: "the question asks for
// 'centroid', and this reading leads with area", "the question asks for 'edge length', which
// this reading cannot place".
std::string headline_reason(const Procedure& procedure, const HeadlineCheck& check, std::string_view headline);

}  // namespace ov
