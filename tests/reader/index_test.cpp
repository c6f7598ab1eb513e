// The ask index over a small fixture pack, its fingerprint and its process-wide cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "reader/internal/ask_index.h"
#include "tests/reader/fixture.h"

namespace ov {
namespace {

using test::fixture_model;

// Copies the set into a sorted vector, so that an expected list can be compared without relying on
// the order in which the set gives its words.
std::vector<std::string> sorted(const WordSet& set) {
  std::vector<std::string> v(set.begin(), set.end());
  std::sort(v.begin(), v.end());
  return v;
}

TEST(AskIndex, CapabilitiesAndWordFields) {
  const Model model = fixture_model();
  const AskIndex index = build_ask_index(model);
  // An ASSERT, because the lines below index caps[0] to caps[3] and must not run on a shorter
  // list.
  ASSERT_EQ(index.caps.size(), 4u);
  EXPECT_EQ(index.caps[0].key, "polygon_area");
  EXPECT_EQ(index.caps[0].topic, "plane figures");
  EXPECT_EQ(index.caps[2].topic, "other");  // an empty topic
  EXPECT_EQ(index.caps[3].kind, "procedure");
  // The count is the same for a capability with no keywords or topic, so a field's position tells
  // its source.
  for (const CapEntry& c : index.caps) EXPECT_EQ(c.word_fields.size(), 7u) << c.key;

  const std::vector<WordField>& polygon = index.caps[0].word_fields;
  EXPECT_EQ(polygon[1].weight, 3.5f);
  EXPECT_EQ(sorted(polygon[1].words), (std::vector<std::string>{"area", "polygon"}));  // from the key
  // Words are compared in their stored form, "vertice" here and "archimede" below, not in
  // dictionary spelling.
  EXPECT_EQ(sorted(polygon[4].words), (std::vector<std::string>{"enclosed", "order", "region", "vertice"}));
  // No keywords, no topic: fields 3 and 4 stay, empty.
  EXPECT_TRUE(index.caps[2].word_fields[2].words.empty());
  EXPECT_TRUE(index.caps[2].word_fields[3].words.empty());
  EXPECT_EQ(index.caps[1].texts, (std::vector<std::string>{
                                     "Find the convex hull of the points [[0,0],[2,0],[1,1],[1,3]].", "monotone chain"}));
  // The statement is also the last of the texts above.
  EXPECT_EQ(index.caps[1].statement, "monotone chain");
}

TEST(AskIndex, WordWeightsVocabularyAndNames) {
  // The model is a temporary that ends with this statement, so all that is read below has to be
  // held by the index itself.
  const AskIndex index = build_ask_index(fixture_model());
  // ln(4/df + 1): a word of one capability of four, and of two (area: a name and a name).
  EXPECT_EQ(index.word_weight("sphere"), 1.6094379425048828f);
  // With four capabilities, df 1 gives ln(4/1 + 1) = ln 5 = 1.609 and df 2 gives ln(4/2 + 1) = ln
  // 3 = 1.099. Counting occurrences instead of capabilities would give "enclosed" ln(4/3 + 1) =
  // 0.847.
  EXPECT_EQ(index.word_weight("area"), 1.0986123085021973f);
  // "enclosed" twice in polygon_area's fields and once in sphere_volume's counts two.
  EXPECT_EQ(index.word_weight("enclosed"), index.word_weight("area"));
  // A word of no capability has df 0, which the formula cannot divide by; its weight is 0.
  EXPECT_EQ(index.word_weight("unknown"), 0.0f);

  // The binary searches below need this order; with no equal neighbours in a sorted list, no word
  // stands twice.
  EXPECT_TRUE(std::is_sorted(index.vocabulary.begin(), index.vocabulary.end()));
  EXPECT_EQ(std::adjacent_find(index.vocabulary.begin(), index.vocabulary.end()), index.vocabulary.end());
  EXPECT_EQ(index.vocabulary.size(), index.word_weights.size());
  // A hyphenated word is findable whole and by each of its parts.
  for (const char* w : {"counter-clockwise", "counter", "clockwise", "archimede", "pts"})
    EXPECT_TRUE(std::binary_search(index.vocabulary.begin(), index.vocabulary.end(), w)) << w;

  EXPECT_EQ(index.name_words[0].words, (std::vector<std::string>{"area", "polygon"}));
  // The sum of the two words' weights: ln 3 for "area" and ln 5 for "polygon", 1.0986 + 1.6094 =
  // 2.7081.
  EXPECT_EQ(index.name_words[0].weight, 2.70805025100708f);
  // A symbol that several capabilities share is held once.
  EXPECT_EQ(sorted(index.input_symbols), (std::vector<std::string>{"pts", "r", "shown"}));
}

TEST(AskIndex, SignaturesAndForms) {
  const AskIndex index = build_ask_index(fixture_model());
  using Sig = InputSignature;
  using Keys = std::map<Sig, std::vector<std::string>>;
  constexpr InputType kChoice = InputType::Choice, kNumber = InputType::Number, kVector = InputType::Vector;
  // Only required inputs count here, so circle_area, whose choice input is optional, falls
  // together with sphere_volume. Keys under one signature keep the order of caps, not the
  // alphabet's.
  EXPECT_EQ(index.signatures, (Keys{
                                  {{{kNumber, "length"}}, {"circle_area", "sphere_volume"}},
                                  {{{kVector, "length"}}, {"polygon_area", "convex_hull"}},
                              }));
  // Optional inputs count too, which parts circle_area from sphere_volume.
  EXPECT_EQ(index.full_signatures, (Keys{
                                       {{{kNumber, "length"}, {kChoice, "text"}}, {"circle_area"}},
                                       {{{kNumber, "length"}}, {"sphere_volume"}},
                                       {{{kVector, "length"}}, {"polygon_area", "convex_hull"}},
                                   }));
  // The form whose question is not a text is left out.
  ASSERT_EQ(index.documented_forms.size(), 2u);
  EXPECT_EQ(index.documented_forms[0].key, "sphere_volume");
  ASSERT_EQ(index.documented_forms[0].slots.size(), 1u);
  EXPECT_EQ(index.documented_forms[0].slots[0].position, 6u);
  // A form that records a refusal is kept like one that records a reading.
  EXPECT_EQ(index.documented_forms[1].outcome, OUT_OF_SCOPE);
}

TEST(AskIndex, EmptyPack) {
  const AskIndex index = build_ask_index(fixture_model(R"({"kinds": {}, "relations": []})"));
  EXPECT_TRUE(index.caps.empty());
  EXPECT_TRUE(index.vocabulary.empty());
  EXPECT_TRUE(index.signatures.empty());
  EXPECT_TRUE(index.full_signatures.empty());
  EXPECT_TRUE(index.documented_forms.empty());
}

TEST(AskIndex, InputSignatureSortsPairs) {
  std::vector<InputSpec> inputs(3);
  inputs[0].type = InputType::Vector;
  inputs[0].kind = "length";
  // The type is left unset: the signatures below rely on Number as the default, and on inputs
  // being required unless marked otherwise.
  inputs[1].kind = "number";
  inputs[2].type = InputType::Choice;
  inputs[2].kind = "text";
  inputs[2].required = false;
  // Number comes first although it was given second, so capabilities that list the same inputs in
  // another order share a signature.
  EXPECT_EQ(input_signature(inputs, true),
            (InputSignature{{InputType::Number, "number"}, {InputType::Vector, "length"}}));
  EXPECT_EQ(input_signature(inputs, false), (InputSignature{{InputType::Number, "number"},
                                                            {InputType::Vector, "length"},
                                                            {InputType::Choice, "text"}}));
}

// Golden values from CPython's SipHash-1-3 with a zero key (tests/reader/data/gen_fingerprint.py).
TEST(Fingerprint, SipHashAsCPythonComputesIt) {
  // The lengths 1, 7, 8 and 9 lie around SipHash's 8-byte word: 7 bytes still fit the last block
  // beside the length byte, 8 fill a word and leave that block only the length, and 9 carry one
  // byte over.
  const std::pair<std::string, uint64_t> cases[] = {
      {"a", 4644417185603328019ULL},
      {"abcdefg", 7904145750247929094ULL},
      {"abcdefgh", 4574395652268504554ULL},
      {"abcdefghi", 17913969820989044453ULL},
  };
  for (const auto& [data, expected] : cases) EXPECT_EQ(siphash13(data), expected) << data;
  std::string bytes;
  // Starts with a zero byte, so the hash must go by the string's size and not stop at a
  // terminator.
  for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<char>(i));
  EXPECT_EQ(siphash13(bytes), 8493894268803903686ULL);

  // A change to the fixture's identity needs a new golden value here.
  EXPECT_EQ(model_fingerprint(fixture_model().pack), 16362367806005616997ULL);
  EXPECT_EQ(model_fingerprint(Pack{}), 10665899291700332550ULL);
}

TEST(Fingerprint, OnlyIdentityCounts) {
  const uint64_t base = model_fingerprint(fixture_model().pack);
  // Replaces the first match only. If the text is not in the fixture, find gives npos and replace
  // throws, so a stale search text fails the test instead of comparing an unchanged pack.
  auto changed = [](const std::string& from, const std::string& to) {
    std::string text = test::FIXTURE_PACK;
    text.replace(text.find(from), from.size(), to);
    return model_fingerprint(fixture_model(text).pack);
  };
  EXPECT_EQ(changed("What is the area", "How large is the area"), base);  // a question's wording
  EXPECT_EQ(changed("\"plane_figures\"", "\"figures\""), base);            // a topic
  // The search text runs on into the question to pick out one capability's empty templates list.
  EXPECT_NE(changed("\"templates\": [], \"questions\": [\"Find", "\"templates\": [\"x\"], \"questions\": [\"Find"), base);
  EXPECT_NE(changed("{\"q\": 7}", "{\"q\": 7}, {\"q\": 8}"), base);  // one form more
  EXPECT_NE(changed("Sphere volume", "Ball volume"), base);
}

TEST(AskIndexCache, BuiltOncePerModelAndPack) {
  const Model a = fixture_model();
  // Equal in content to the first, but both live at once, so their addresses differ.
  const Model b = fixture_model();
  std::shared_ptr<const AskIndex> first = get_ask_index(a);
  EXPECT_EQ(get_ask_index(a), first);
  std::shared_ptr<const AskIndex> other = get_ask_index(b);  // another model object
  // The first index is still held, so the new one cannot reuse its address and pass for it.
  EXPECT_NE(other, first);
  EXPECT_EQ(other->caps.size(), 4u);
}

TEST(AskIndexCache, ConcurrentFirstCallsEachGetACompleteIndex) {
  const Model model = fixture_model();
  // Sized before the threads start: each writes its own element, and nothing reallocates under
  // them.
  std::vector<std::shared_ptr<const AskIndex>> got(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i) threads.emplace_back([&, i] { got[i] = get_ask_index(model); });
  // Joining makes the threads' writes visible to the reads below; destroying a thread still
  // joinable would end the program.
  for (std::thread& t : threads) t.join();
  for (const auto& index : got) EXPECT_EQ(index->caps.size(), 4u);
  // Later calls find the first stored entry, whichever thread stored it.
  std::shared_ptr<const AskIndex> later = get_ask_index(model);
  EXPECT_TRUE(std::find(got.begin(), got.end(), later) != got.end());
}

// Past 64 indexes the oldest goes; a search that still holds it keeps using it.
TEST(AskIndexCache, EvictsTheOldestBeyondSixtyFour) {
  // Held by pointer, so that each model keeps its address while the vector grows.
  std::vector<std::unique_ptr<Model>> models;
  models.push_back(std::make_unique<Model>(fixture_model()));
  std::shared_ptr<const AskIndex> held = get_ask_index(*models[0]);
  // With the first model's index these make 65, one past the limit. Entries left by earlier tests
  // are older and go before it.
  for (int i = 0; i < 64; ++i) {
    models.push_back(std::make_unique<Model>(fixture_model()));
    get_ask_index(*models.back());
  }
  std::shared_ptr<const AskIndex> rebuilt = get_ask_index(*models[0]);
  EXPECT_NE(rebuilt, held);
  // Eviction gives up only the cache's share of the index; this pointer keeps it alive.
  EXPECT_EQ(held->caps.size(), 4u);
  // The rebuilt index was stored again, so this call finds it.
  EXPECT_EQ(get_ask_index(*models[0]), rebuilt);
}

}  // namespace
}  // namespace ov
