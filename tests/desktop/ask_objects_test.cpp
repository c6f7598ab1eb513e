// The ask action on the reader's generated tables (tests/reader/data/asked_objects.jsonl:
// questions whose values belong to one object and one asked quantity; asked_points.jsonl: lists
// of points with the asked words anywhere and one item of a result; asked_results.jsonl: every
// result named in many ways and places; headline_families.jsonl: those results and every point
// asked with punctuation, before the values, by a point's or a letter's name, as one item, after
// an equation, as a count, an alternative where a value should be; letter_rows.jsonl: results
// named by a vertex's or a side's letter, and values offered with a word beside "or";
// whole_question.jsonl: results asked of the object the values describe or of another one, of
// a part, after two operations, as a size of a class, and proofs and comparisons; answers
// worked out in Python): the form the window fills from the reading, computed as the window
// computes it, gives the question's answer or no answer at all; a point asked leads the result
// with its coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json.h"
#include "tests/reader/asked_objects_table.h"
#include "desktop/internal/ask_action.h"
#include "desktop/internal/compute.h"
#include "desktop/internal/data.h"

namespace ov {
namespace {

using Row = test::AskedObjectRow;

std::vector<Row> read_table(const std::string& name) {
  return test::read_asked_objects(std::string(OV_TEST_DATA_DIR) + "/../../reader/data/" + name);
}

// The page's form after the reading: the read values in their rows, every other row empty.
InputForm filled_form(const AskReading& r) {
  std::optional<InputForm> form = build_input_form(r.capability.key);
  if (!form) return {};
  form->asked = r.asked;
  for (InputRow& row : form->rows) {
    row.value.clear();
    for (const AskReadInput& in : r.inputs)
      if (in.name == row.symbol) {
        row.value = in.value;
        if (row.has_unit_box()) row.unit = in.unit;
      }
  }
  return *form;
}

// The shown value of the row's asked output, when the result has it as a number.
std::optional<double> shown_value(const ComputeResult& result, const std::string& symbol) {
  for (const ResultRow& row : result.rows)
    if (row.name == symbol) {
      char* end = nullptr;
      const double v = std::strtod(row.full_text.c_str(), &end);
      if (end != row.full_text.c_str()) return v;
    }
  return std::nullopt;
}

// Each row's filled form computes its answer or nothing; with `named_leads`, the asked result
// leads the rows as the window shows them.
void check_filled_forms(const std::vector<Row>& rows, bool named_leads) {
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const std::variant<AskReading, NotRead> asked = run_ask(row.question);
    const AskReading* r = std::get_if<AskReading>(&asked);
    if (r == nullptr) {
      EXPECT_FALSE(row.must) << row.question;
      continue;
    }
    EXPECT_TRUE(!row.must || r->answered) << row.question << "\n" << r->message;
    const InputForm form = filled_form(*r);
    ASSERT_EQ(form.key, r->capability.key) << row.question;
    if (!empty_required_inputs(form).empty()) {
      EXPECT_FALSE(r->answered) << row.question;
      continue;
    }
    const Computation computed = run_compute(MODELS[GEOMETRY_MODEL_INDEX], form);
    if (!computed.result.solved) {
      EXPECT_FALSE(row.must) << row.question;
      continue;
    }
    // A class asked is shown as the class.
    if (row.text && row.capability && row.target) {
      EXPECT_EQ(form.key, *row.capability) << row.question;
      const auto shown = std::find_if(computed.result.rows.begin(), computed.result.rows.end(),
                                      [&](const ResultRow& r) { return r.name == *row.target; });
      EXPECT_TRUE(shown != computed.result.rows.end() && shown->full_text == *row.text) << row.question;
      continue;
    }
    // A fault is told and the table goes on: the rows after it may show others.
    if (!row.value || !row.capability || !row.target) {
      ADD_FAILURE() << row.question << " computes " << computed.result.name_line;
      continue;
    }
    EXPECT_EQ(form.key, *row.capability) << row.question;
    const std::optional<double> v = shown_value(computed.result, *row.target);
    if (!v) {
      ADD_FAILURE() << row.question << " shows no " << *row.target;
      continue;
    }
    if (named_leads) EXPECT_EQ(computed.result.rows.front().name, *row.target) << row.question;
    EXPECT_LE(std::fabs(*v - *row.value), 1e-9 * std::fmax(1.0, std::fabs(*row.value))) << row.question;
    // The point, every coordinate of it, leads the rows in axis order.
    EXPECT_GE(computed.result.rows.size(), row.point.size()) << row.question;
    for (size_t axis = 0; axis < std::min(row.point.size(), computed.result.rows.size()); ++axis) {
      const double c = std::strtod(computed.result.rows[axis].full_text.c_str(), nullptr);
      EXPECT_LE(std::fabs(c - row.point[axis]), 1e-9 * std::fmax(1.0, std::fabs(row.point[axis])))
          << row.question << " axis " << axis << ": " << computed.result.rows[axis].name;
    }
  }
}

TEST(AskObjects, TheFilledFormComputesTheAnswerOrNothing) { check_filled_forms(read_table("asked_objects.jsonl"), false); }

// Lists of points with the asked words anywhere, and one item of a result asked
// (asked_points.jsonl): never a whole list, nor another result, for the item.
TEST(AskObjects, PointListsAndOneItemOfAResult) { check_filled_forms(read_table("asked_points.jsonl"), false); }

// Every result of the capabilities with more than one, named by its plain and compound names
// before, between and after the values, with marks beside it (asked_results.jsonl): the form
// leads with the result the question names, with its value, or computes nothing.
TEST(AskObjects, TheFormLeadsWithTheNamedResultOrComputesNothing) {
  check_filled_forms(read_table("asked_results.jsonl"), true);
}

// The same results asked in the ways that once led an answer with another one
// (headline_families.jsonl): the form leads with the result the question names, with its
// value, or computes nothing; an alternative ("radius for or five") fills no value to compute.
TEST(AskObjects, WhateverTheWordingTheFormLeadsWithTheNamedResultOrComputesNothing) {
  check_filled_forms(read_table("headline_families.jsonl"), true);
}

// A result named by the letter of a vertex or a side, and a value offered with a word that is
// no number beside "or" (letter_rows.jsonl): the form leads with the lettered result, with its
// value, and a doubted value is left out of it.
TEST(AskObjects, ALetteredResultLeadsTheFormAndAnAlternativeStaysOut) {
  check_filled_forms(read_table("letter_rows.jsonl"), true);
}

// A result asked of the object the values describe, by the question's own nouns, or of another
// noun beside it, of a part of it, after two operations, as a size of what is only classified,
// or a proof or a comparison asked (whole_question.jsonl): the form computes the answer or
// nothing.
TEST(AskObjects, TheWholeQuestionIsReadTheFormComputesItsAnswerOrNothing) {
  check_filled_forms(read_table("whole_question.jsonl"), true);
}

}  // namespace
}  // namespace ov
