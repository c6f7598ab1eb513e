// The window's ask action on values written in many notations (the reader's table,
// tests/reader/number_notation_cases.h): the form it fills is the one the page shows, and one
// press of Compute on it either answers the question's value or is not sent for an empty row.
// A value the reader does not read is in no field, and the reading asks for it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/desktop/asked_form.h"
#include "tests/reader/number_notation_cases.h"

namespace ov {
namespace {

TEST(AskNotation, TheFormComputesTheQuestionsValueOrWaitsForIt) {
  for (const notation::NotationCase& c : notation::CASES)
    test::expect_form_answers_or_waits({c.question, c.capability, c.target, c.input,
                                        std::isnan(c.value) ? std::nullopt : std::optional<double>(c.value), c.read});
}

}  // namespace
}  // namespace ov
