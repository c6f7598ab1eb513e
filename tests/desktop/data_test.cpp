// The built-in catalog and model document: their record mapping (unknown keys skipped, a
// repeated field rejected, types enforced), the failure behaviour (a damaged catalog stops
// the program, a damaged document loads empty) and the built-in data itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "desktop/internal/data.h"
#include "desktop/internal/names.h"

namespace ov {
namespace {

// A catalog with one other model ahead of the geometry one; `extra` is spliced into the
// geometry entry's topic.
std::string catalog_text(const std::string& other_entry, const std::string& geometry_caps) {
  // Both arguments go in without checks. `other_entry` is one whole object, without a trailing
  // comma since the comma is added here; `geometry_caps` is the inside of the `caps` array, whose
  // brackets are supplied here. The text ends in the list's own closing bracket, which a test
  // below relies on to splice in another entry.
  return "[\n" + other_entry +
         ",\n {\"id\": \"geometry\", \"display\": \"Geometry\", \"field\": \"F\", \"summary\": \"S\",\n"
         "  \"version\": \"1.0.3\", \"topics\": [{\"name\": \"Coordinate geometry\", \"caps\": [" +
         geometry_caps + "]}]}\n]";
}

// Complete and valid apart from not being a geometry entry, so a failure in a text built with it
// comes from the other part of that text.
const std::string kOther =
    " {\"id\": \"algebra\", \"display\": \"Algebra\", \"field\": \"F\", \"summary\": \"S\","
    " \"version\": \"1\", \"topics\": []}";
// One capability as the catalog writes it: an array of exactly three strings, read by position as
// id, title and kind.
const std::string kCap = "[\"angle_between_lines\", \"Angle between two lines\", \"procedure\"]";

TEST(Catalog, KeepsOnlyGeometryEntries) {
  Expected<Catalog, std::string> c = parse_catalog(catalog_text(kOther, kCap));
  ASSERT_TRUE(c) << c.error();
  // Two entries go in and one comes out: `kOther` parses without error but is left out of the
  // result.
  ASSERT_EQ(c->size(), 1u);
  const IndexModel& m = (*c)[0];
  EXPECT_EQ(m.id, "geometry");
  EXPECT_EQ(m.display, "Geometry");
  EXPECT_EQ(m.version, "1.0.3");
  ASSERT_EQ(m.topics.size(), 1u);
  ASSERT_EQ(m.topics[0].caps.size(), 1u);
  EXPECT_EQ(m.topics[0].caps[0].id, "angle_between_lines");
  EXPECT_EQ(m.topics[0].caps[0].title, "Angle between two lines");
  EXPECT_EQ(m.topics[0].caps[0].kind, "procedure");
}

// `icon` stands twice in the topic, with 5 and then 6. The rule against repeated fields covers the
// known names alone, so this text still loads, while a second `id` is refused in the damaged texts
// below.
TEST(Catalog, ExtraKeysAreIgnored) {
  std::string text =
      "[{\"id\": \"geometry\", \"display\": \"G\", \"field\": \"F\", \"summary\": \"S\","
      " \"version\": \"1\", \"colour\": {\"any\": [1, null]},"
      " \"topics\": [{\"name\": \"T\", \"icon\": 5, \"caps\": [" + kCap + "], \"icon\": 6}]}]";
  Expected<Catalog, std::string> c = parse_catalog(text);
  ASSERT_TRUE(c) << c.error();
  EXPECT_EQ((*c)[0].topics[0].name, "T");
}

TEST(Catalog, TwoGeometryEntriesAreKeptAndTheFirstWins) {
  std::string second =
      "{\"id\": \"geometry\", \"display\": \"Second\", \"field\": \"F\", \"summary\": \"S\","
      " \"version\": \"2\", \"topics\": [{\"name\": \"Other\", \"caps\": [" + kCap + "]}]}";
  std::string text = catalog_text(kOther, kCap);
  // The last `]` is the one that closes the list, so the new entry lands behind the geometry entry
  // and brings the comma that separates them.
  text.insert(text.rfind(']'), "," + second);
  Expected<Catalog, std::string> c = parse_catalog(text);
  ASSERT_TRUE(c) << c.error();
  ASSERT_EQ(c->size(), 2u);
  EXPECT_EQ((*c)[1].display, "Second");
  // Both entries have the id `geometry`; the lookup goes by list order, so the one displayed as
  // "Geometry" is found and "Second" is not.
  const IndexModel* first = find_catalog_model(*c, "geometry");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->display, "Geometry");
  std::optional<CatalogCapability> cap = find_catalog_capability(*first, "angle_between_lines");
  ASSERT_TRUE(cap);
  // The second entry lists the same capability under the topic "Other", so the topic name shows
  // that the search stayed within the model it was given.
  EXPECT_EQ(cap->topic->name, "Coordinate geometry");
  EXPECT_FALSE(find_catalog_capability(*first, "no_such_capability"));
  EXPECT_EQ(find_catalog_model(*c, "algebra"), nullptr);
}

// A well-formed list without a geometry entry is no error: the parse succeeds with nothing in it,
// and it is the later lookup that reports the absence with a null pointer.
TEST(Catalog, NoGeometryEntryLoadsEmpty) {
  Expected<Catalog, std::string> c = parse_catalog("[" + kOther + "]");
  ASSERT_TRUE(c) << c.error();
  EXPECT_TRUE(c->empty());
  EXPECT_EQ(find_catalog_model(*c, "geometry"), nullptr);
}

// Each damaged text and a fragment that its description must hold. Entries of other models
// are validated too, although they are dropped afterwards.
struct BadCatalog {
  // Names the case in the failure message; it plays no part in the check itself.
  const char* what;
  std::string text;
  // Searched for anywhere in the description, so the position that follows the reason need not be
  // spelled out in each case.
  const char* fragment;
};

TEST(Catalog, DamagedTextsAreDescribed) {
  // The fault sits in the algebra entry, and the geometry entry beside it is sound. The parse can
  // fail on this text only if entries are checked before those of other models are dropped.
  const std::string no_summary =
      " {\"id\": \"algebra\", \"display\": \"A\", \"field\": \"F\", \"version\": \"1\", \"topics\": []}";
  const std::vector<BadCatalog> cases = {
      {"missing field in a dropped entry", catalog_text(no_summary, kCap), "missing field `summary`"},
      {"capability entry of two strings",
       catalog_text(kOther, "[\"angle_between_lines\", \"Angle between two lines\"]"),
       "invalid length 2, expected a tuple of size 3"},
      {"capability entry not an array", catalog_text(kOther, "\"angle_between_lines\""),
       "expected a tuple of size 3"},
      {"repeated field",
       "[{\"id\": \"geometry\", \"id\": \"geometry\", \"display\": \"G\", \"field\": \"F\","
       " \"summary\": \"S\", \"version\": \"1\", \"topics\": []}]",
       "duplicate field `id`"},
      {"number for a string",
       "[{\"id\": 7, \"display\": \"G\", \"field\": \"F\", \"summary\": \"S\", \"version\": \"1\","
       " \"topics\": []}]",
       "invalid type: integer `7`, expected a string"},
      {"topics not a list",
       "[{\"id\": \"g\", \"display\": \"G\", \"field\": \"F\", \"summary\": \"S\", \"version\": \"1\","
       " \"topics\": {}}]",
       "expected a sequence"},
      {"entry not an object", "[[1]]", "invalid type: sequence, expected struct IndexModel"},
      {"topic not an object",
       "[{\"id\": \"g\", \"display\": \"G\", \"field\": \"F\", \"summary\": \"S\", \"version\": \"1\","
       " \"topics\": [null]}]",
       "invalid type: null, expected struct IndexTopic"},
      {"top level not a list", "{}", "invalid type: map, expected a sequence"},
      {"trailing text", "[] x", "line 1 column"},
      {"not JSON", "", "line 1 column 1"},
  };
  for (const BadCatalog& bad : cases) {
    Expected<Catalog, std::string> c = parse_catalog(bad.text);
    // A fatal check, since error() below is meant for a failed parse; the first text that loads by
    // mistake ends the test and the cases after it are not run.
    ASSERT_FALSE(c) << bad.what;
    EXPECT_NE(c.error().find(bad.fragment), std::string::npos) << bad.what << ": " << c.error();
  }
}

TEST(Catalog, DescriptionNamesLineAndColumnOfTheOffendingValue) {
  std::string text =
      "[\n"
      "  {\"id\": \"g\", \"display\": \"G\", \"field\": \"F\", \"summary\": \"S\",\n"
      "   \"version\": 3, \"topics\": []}\n"
      "]";
  Expected<Catalog, std::string> c = parse_catalog(text);
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error(), "invalid type: integer `3`, expected a string at line 3 column 15");
}

// GoogleTest runs suites whose names end in DeathTest ahead of the others, so the child process is
// started before a later test creates threads. Keep the suffix if the suite is renamed.
TEST(CatalogDeathTest, DamagedCatalogStopsTheProgram) {
  // The pattern is matched against the child's standard error, and the `^` wants the message at
  // its very start. `field`, `summary` and the rest are missing as well, but the report names
  // `display`.
  EXPECT_DEATH(catalog_or_die("[{\"id\": \"geometry\"}]"),
               "^the bundled index is valid: missing field `display`");
}

TEST(Catalog, BuiltInCatalogHasTheGeometryModel) {
  const Catalog& c = load_catalog();
  ASSERT_EQ(c.size(), 1u);
  // Equal addresses show that the second call hands back the same catalog and does not parse the
  // built-in text again.
  EXPECT_EQ(&c, &load_catalog());
  const IndexModel& m = c[0];
  EXPECT_EQ(m.display, "Geometry");
  EXPECT_EQ(m.field, "Mathematics & Statistics");
  EXPECT_EQ(m.version, "1.0.3");
  // Fatal because the loop below indexes `m.topics` by the positions of the expected table, which
  // has 13 rows.
  ASSERT_EQ(m.topics.size(), 13u);
  // Compared position by position, so the order of the topics is checked along with their names
  // and sizes. A capability added to the built-in data needs its topic's count raised here and the
  // total of 76 below.
  const std::vector<std::pair<std::string, size_t>> topics = {
      {"Computational geometry", 12}, {"Conic sections", 2}, {"Coordinate geometry", 11},
      {"Curves", 4}, {"Plane figures", 10}, {"Polygons", 7}, {"Polyhedra", 1},
      {"Solid coordinate geometry", 8}, {"Solid geometry", 2}, {"Solids", 10},
      {"Spherical geometry", 3}, {"Surfaces", 2}, {"Transformations", 4}};
  // One set for all the topics, so an id may not return even under a different topic;
  // find_catalog_capability is given an id without a topic and could not tell two such entries
  // apart.
  std::set<std::string> keys;
  for (size_t i = 0; i < topics.size(); ++i) {
    const IndexTopic& t = m.topics[i];
    EXPECT_EQ(t.name, topics[i].first);
    EXPECT_EQ(t.caps.size(), topics[i].second) << t.name;
    for (size_t j = 0; j < t.caps.size(); ++j) {
      EXPECT_EQ(t.caps[j].kind, "procedure");
      EXPECT_TRUE(keys.insert(t.caps[j].id).second) << t.caps[j].id << " listed twice";
      // The first title has no predecessor. The comparison is strict, so two equal titles in a
      // topic fail just as a wrong order does.
      if (j > 0) {
        EXPECT_LT(t.caps[j - 1].title, t.caps[j].title) << t.name;
      }
    }
  }
  // The sum of the topic sizes above: 12 + 2 + 11 + 4 + 10 + 7 + 1 + 8 + 2 + 10 + 3 + 2 + 4 = 76.
  EXPECT_EQ(keys.size(), 76u);
  std::optional<CatalogCapability> hull = find_catalog_capability(m, "convex_hull");
  ASSERT_TRUE(hull);
  EXPECT_EQ(hull->cap->title, "Convex hull of points in the plane");
  EXPECT_EQ(hull->topic->name, "Computational geometry");
}

// ---- Model document ---------------------------------------------------------------------

std::string document_text(const std::string& cap_body, const std::string& extra = "") {
  // `cap_body` is the whole value of the capability `k`, braces included. `extra` lands after
  // `caps` at the top level and must bring its own leading comma, as in `, "display": "again"`.
  return "{\"id\": \"geometry\", \"display\": \"Geometry\", \"caps\": {\"k\": " + cap_body + "}" +
         extra + "}";
}

TEST(ModelDocument, ExtraTopLevelKeysAreIgnored) {
  std::string text =
      "{\"field\": \"F\", \"summary\": \"S\", \"topics\": [{\"name\": \"T\", \"caps\": [\"k\"]}],"
      " \"id\": \"geometry\", \"dist\": \"geometry-orvane\", \"display\": \"Geometry\","
      " \"version\": \"1.0.3\", \"caps\": {\"k\": {\"name\": \"K\"}},"
      " \"explain\": {\"k\": {\"short\": \"s\", \"standard\": null}}}";
  Expected<ModelDocument, std::string> d = parse_model_document(text);
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->dist, "geometry-orvane");
  EXPECT_EQ(d->version, "1.0.3");
  ASSERT_NE(d->find_explain("k"), nullptr);
  EXPECT_EQ(d->find_explain("k")->short_text, "s");
  // A null `standard` is read as no value and does not make the document fail.
  EXPECT_FALSE(d->find_explain("k")->standard);
  EXPECT_EQ(d->find_explain("other"), nullptr);
}

TEST(ModelDocument, CapabilityWithOnlyNameTakesDefaults) {
  Expected<ModelDocument, std::string> d = parse_model_document(document_text("{\"name\": \"K\"}"));
  ASSERT_TRUE(d) << d.error();
  // document_text writes no `dist` and no `explain`, so these two show that a document may leave
  // them out; without `display` or `caps` it is refused, as the damaged cases show.
  EXPECT_TRUE(d->dist.empty());
  EXPECT_TRUE(d->explain.empty());
  const CapData* c = d->find_cap("k");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name, "K");
  EXPECT_TRUE(c->kind.empty());
  EXPECT_TRUE(c->purpose.empty());
  EXPECT_TRUE(c->question.empty());
  EXPECT_TRUE(c->eq.empty());
  EXPECT_TRUE(c->conditions.empty());
  EXPECT_TRUE(c->cond_math.empty());
  EXPECT_TRUE(c->outputs.empty());
  EXPECT_TRUE(c->example.empty());
  EXPECT_FALSE(c->math);
  EXPECT_FALSE(c->target);
}

TEST(ModelDocument, FullCapabilityEntry) {
  // Style 255 is the largest accepted, and 256 is among the damaged cases. The first output
  // carries an unknown key `x` and the second leaves out its symbol and unit; neither stops the
  // load.
  std::string cap =
      "{\"name\": \"Arc\", \"kind\": \"procedure\", \"purpose\": \"P\","
      " \"eq\": [[\"x\", 0], [\"2\", 1], [\"0\", 2], [\"y\", 255]],"
      " \"conditions\": [\"a > 0\", \"b > 0\", {\"odd\": 1}],"
      " \"outputs\": [{\"symbol\": \"length\", \"meaning\": \"arc length\", \"unit\": \"\", \"x\": 1},"
      " {\"meaning\": \"m\"}],"
      " \"question\": \"Q?\", \"target\": null,"
      " \"math\": [\"g\", [[\"n\", \"1.50\"], [\"s\", 1.0]]],"
      " \"cond_math\": [[\"i\", \"a\"], null],"
      " \"example\": {\"a\": [\"1\", \"\"], \"x0\": [\"0\", \"m\"], \"a\": [\"2\", \"cm\"]}}";
  Expected<ModelDocument, std::string> d = parse_model_document(document_text(cap));
  ASSERT_TRUE(d) << d.error();
  const CapData& c = *d->find_cap("k");
  ASSERT_EQ(c.eq.size(), 4u);
  EXPECT_EQ(c.eq[1].text, "2");
  EXPECT_EQ(c.eq[1].style, 1);
  EXPECT_EQ(c.eq[3].style, 255);
  ASSERT_EQ(c.conditions.size(), 3u);
  EXPECT_EQ(c.conditions[0].as_string(), "a > 0");
  // Conditions are kept as JSON values of whatever type they had: an object among the strings is
  // stored as it is, and a reader has to check the type before using one as text.
  EXPECT_TRUE(c.conditions[2].is_object());
  ASSERT_EQ(c.outputs.size(), 2u);
  EXPECT_EQ(c.outputs[0].meaning, "arc length");
  EXPECT_TRUE(c.outputs[1].symbol.empty());
  EXPECT_FALSE(c.target);
  ASSERT_TRUE(c.math);
  // Numbers inside token trees keep their decimal text.
  EXPECT_EQ(json_write(*c.math), "[\"g\",[[\"n\",\"1.50\"],[\"s\",1.0]]]");
  // Trees are matched to conditions by index, and the two lists may differ in length: here three
  // conditions stand against two entries, one of them null.
  ASSERT_NE(c.condition_tree(0), nullptr);
  EXPECT_EQ(c.condition_tree(1), nullptr);  // null entry
  EXPECT_EQ(c.condition_tree(2), nullptr);  // beyond the list
  // A key repeated within the example map keeps its last value.
  ASSERT_EQ(c.example.size(), 2u);
  // The pair is replaced as a whole: `a` comes first as "1" without a unit, then as "2" in cm, and
  // nothing of the first pair remains.
  EXPECT_EQ(c.example.at("a").value, "2");
  EXPECT_EQ(c.example.at("a").unit, "cm");
  EXPECT_EQ(c.example.at("x0").unit, "m");
}

// For `math` a null means the same as leaving the key out. That does not hold for each field: a
// null `kind` is refused in the damaged cases.
TEST(ModelDocument, MathNullIsAbsentAndTargetIsRead) {
  Expected<ModelDocument, std::string> d =
      parse_model_document(document_text("{\"name\": \"K\", \"math\": null, \"target\": \"v\"}"));
  ASSERT_TRUE(d) << d.error();
  EXPECT_FALSE(d->find_cap("k")->math);
  EXPECT_EQ(d->find_cap("k")->target, "v");
}

// The keys of `caps` are data and not field names, so a repeat overwrites the earlier entry.
// Inside a capability the same repetition, such as two `name` fields, fails the whole document.
TEST(ModelDocument, RepeatedCapabilityKeyKeepsItsLastValue) {
  Expected<ModelDocument, std::string> d = parse_model_document(
      "{\"id\": \"g\", \"display\": \"G\", \"caps\": {\"k\": {\"name\": \"first\"},"
      " \"k\": {\"name\": \"second\"}}}");
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->caps.size(), 1u);
  EXPECT_EQ(d->find_cap("k")->name, "second");
}

TEST(ModelDocument, DamagedDocumentsLoadEmpty) {
  // Most of these harm a single value deep inside a document that is otherwise sound, since one
  // bad value is enough to lose all of it, the valid id and display included.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"capability without name", document_text("{\"purpose\": \"P\"}")},
      {"eq style 256", document_text("{\"name\": \"K\", \"eq\": [[\"x\", 256]]}")},
      {"eq style negative", document_text("{\"name\": \"K\", \"eq\": [[\"x\", -1]]}")},
      {"eq style fractional", document_text("{\"name\": \"K\", \"eq\": [[\"x\", 1.5]]}")},
      {"eq piece of three", document_text("{\"name\": \"K\", \"eq\": [[\"x\", 1, 2]]}")},
      {"example bare number", document_text("{\"name\": \"K\", \"example\": {\"a\": 3}}")},
      {"example of one string", document_text("{\"name\": \"K\", \"example\": {\"a\": [\"3\"]}}")},
      {"repeated field in a capability", document_text("{\"name\": \"K\", \"name\": \"L\"}")},
      {"repeated field at the top", document_text("{\"name\": \"K\"}", ", \"display\": \"again\"")},
      {"repeated field in an output",
       document_text("{\"name\": \"K\", \"outputs\": [{\"unit\": \"\", \"unit\": \"\"}]}")},
      {"name not a string", document_text("{\"name\": 5}")},
      {"kind null", document_text("{\"name\": \"K\", \"kind\": null}")},
      {"conditions not a list", document_text("{\"name\": \"K\", \"conditions\": \"a\"}")},
      {"explain short a number", document_text("{\"name\": \"K\"}", ", \"explain\": {\"k\": {\"short\": 1}}")},
      {"missing display", "{\"id\": \"g\", \"caps\": {}}"},
      {"missing caps", "{\"id\": \"g\", \"display\": \"G\"}"},
      {"trailing text", document_text("{\"name\": \"K\"}") + " {}"},
      {"not JSON", "{"},
  };
  for (const auto& [what, text] : cases) {
    EXPECT_FALSE(parse_model_document(text)) << what;
    // The same text through the lenient entry point: the error seen by the parse above is turned
    // into a document without content. These checks are not fatal, so the remaining cases still
    // run.
    ModelDocument d = model_document_or_empty(text);
    EXPECT_TRUE(d.id.empty() && d.display.empty() && d.caps.empty() && d.explain.empty()) << what;
  }
}

// The two values of `note` differ in type, a number and an array, which shows that a skipped value
// is held to no type.
TEST(ModelDocument, UnknownKeysAreSkippedEvenWhenRepeated) {
  Expected<ModelDocument, std::string> d = parse_model_document(
      document_text("{\"name\": \"K\", \"note\": 1, \"note\": [true]}"));
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->find_cap("k")->name, "K");
}

TEST(ModelDocument, BuiltInDocumentLoadsOnceForEveryThread) {
  // One slot for each thread. The vector is not resized after this and each thread writes to its
  // own element, so no lock is needed.
  std::vector<const ModelDocument*> seen(4, nullptr);
  std::vector<std::thread> threads;
  // `i` is captured by value because the loop goes on changing it while the threads run; by
  // reference, threads could write to the wrong slot.
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &load_model_document(GEOMETRY_MODEL_INDEX); });
  // Joining comes before the slots are read: it makes the threads' writes visible here. The
  // pointers are used after their threads have ended, so the document must outlive the thread that
  // first asked for it.
  for (std::thread& t : threads) t.join();
  for (const ModelDocument* d : seen) EXPECT_EQ(d, seen[0]);
  const ModelDocument& doc = *seen[0];
  EXPECT_EQ(doc.id, "geometry");
  EXPECT_EQ(doc.display, "Geometry");
  // The line-circle intersection has no explanation entry.
  EXPECT_EQ(doc.find_explain("circle_line_intersection"), nullptr);
  const CapData* angle = doc.find_cap("angle_between_lines");
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->name, "Angle between two lines");
  EXPECT_EQ(angle->kind, "procedure");
}

TEST(ModelTableDeathTest, IndexOutsideTheTableStops) {
  // The count itself is the first index past the end, so this pins the boundary: the last valid
  // index is MODEL_COUNT - 1.
  EXPECT_DEATH(load_model_document(MODEL_COUNT), "out of range");
}

TEST(ModelTable, HoldsTheGeometryModel) {
  ASSERT_EQ(MODELS.size(), 1u);
  EXPECT_EQ(MODELS[0].id, "geometry");
  // Compared as an optional, because 0 is a valid index here and must not be mistaken for "not
  // found", which is the empty optional expected for `algebra` on the next line.
  EXPECT_EQ(model_index("geometry"), std::optional<size_t>(0));
  EXPECT_FALSE(model_index("algebra"));
  EXPECT_FALSE(MODELS[0].document().empty());
}

TEST(Names, WindowTitleAndAppId) {
  EXPECT_EQ(make_window_title(), "ORVANE Geometry");
  EXPECT_EQ(make_app_id(), "orvane-geometry");
}

}  // namespace
}  // namespace ov
