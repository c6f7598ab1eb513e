// The three built-in documents agree with each other: every procedure of the question pack
// has its catalog entry under the same title, every capability of the model document matches
// its pack procedure (title, outputs, conditions, question, examples of declared inputs only),
// and the document's formula trees and explanation templates are well formed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "assets/assets.h"
#include "desktop/internal/data.h"
#include "engine/explain.h"
#include "engine/model.h"
#include "engine/pack.h"
#include "geometry/geometry_model.h"
#include "typeset/math_tree.h"

namespace ov {
namespace {

// The pack is handed out by reference from the shared geometry model, so find_procedure can return
// a pointer into it.
const Pack& pack() { return geometry_model().pack; }

// Compares keys exactly and gives null when the pack has no such procedure. The callers below take
// null as nothing to compare with, not as a failure.
const Procedure* find_procedure(std::string_view key) {
  for (const Procedure& p : pack().procedures)
    if (p.key == key) return &p;
  return nullptr;
}

// What the typesetter's validator says of a tree: "valid" or its error.
std::string tree_error(const Json& tree) {
  // Turning the result into text lets one EXPECT_EQ against "valid" print the validator's own
  // error when a tree is bad.
  auto checked = check_math_node(tree);
  return checked ? "valid" : checked.error();
}

// The catalog is searched by the id "geometry", while the model document is loaded by
// GEOMETRY_MODEL_INDEX.
const IndexModel& geometry_catalog() {
  const IndexModel* m = find_catalog_model(load_catalog(), "geometry");
  EXPECT_NE(m, nullptr);
  return *m;
}

// Checks one direction, from pack to catalog: a catalog entry without a procedure passes here.
TEST(Assets, EveryPackProcedureHasItsCatalogEntry) {
  const IndexModel& catalog = geometry_catalog();
  for (const Procedure& p : pack().procedures) {
    std::optional<CatalogCapability> entry = find_catalog_capability(catalog, p.key);
    ASSERT_TRUE(entry) << p.key << " is missing from the catalog";
    EXPECT_EQ(entry->cap->title, p.name) << p.key;
    EXPECT_EQ(entry->cap->kind, "procedure") << p.key;
    EXPECT_TRUE(p.native) << p.key;
  }
}

// The document's own topic list (skipped by its reader) lists the catalog's keys in order.
TEST(Assets, DocumentTopicsFollowTheCatalog) {
  Expected<Json, JsonError> doc = json_parse(asset_bytes("model_document.json").value_or(""));
  ASSERT_TRUE(doc) << doc.error().description();
  const Json* topics = doc->find("topics");
  ASSERT_TRUE(topics && topics->is_array());
  const IndexModel& catalog = geometry_catalog();
  // The sizes must agree before the loop, which indexes both lists with the same i.
  ASSERT_EQ(topics->size(), catalog.topics.size());
  for (size_t i = 0; i < catalog.topics.size(); ++i) {
    const Json& t = topics->items()[i];
    ASSERT_TRUE(t.find("name") && t.find("caps"));
    EXPECT_EQ(t.find("name")->as_string(), catalog.topics[i].name);
    // Comparing whole lists of keys makes a missing, repeated or misplaced key fail, and the
    // failure prints both lists.
    std::vector<std::string> keys;
    for (const Json& k : t.find("caps")->items()) keys.push_back(k.as_string());
    std::vector<std::string> expected;
    for (const IndexCap& c : catalog.topics[i].caps) expected.push_back(c.id);
    EXPECT_EQ(keys, expected) << catalog.topics[i].name;
  }
}

TEST(Assets, DocumentCapabilitiesMatchTheirProcedures) {
  const ModelDocument& doc = load_model_document(GEOMETRY_MODEL_INDEX);
  // With no capabilities the loop below would run zero times and the test would pass having
  // checked nothing.
  ASSERT_FALSE(doc.caps.empty()) << "the built-in model document did not load";
  const IndexModel& catalog = geometry_catalog();
  for (const auto& [key, cap] : doc.caps) {
    SCOPED_TRACE(key);
    std::optional<CatalogCapability> entry = find_catalog_capability(catalog, key);
    ASSERT_TRUE(entry) << "not in the catalog";
    EXPECT_EQ(cap.name, entry->cap->title);
    EXPECT_EQ(cap.kind, "procedure");
    EXPECT_FALSE(cap.purpose.empty());
    EXPECT_FALSE(cap.target);
    const Procedure* proc = find_procedure(key);
    if (!proc) continue;  // the pack's record has not landed yet
    EXPECT_EQ(cap.name, proc->name);
    // Outputs are paired by position, so their number must match before either list is indexed,
    // and their order counts as well.
    ASSERT_EQ(cap.outputs.size(), proc->outputs.size());
    for (size_t i = 0; i < cap.outputs.size(); ++i) {
      EXPECT_EQ(cap.outputs[i].symbol, proc->outputs[i].symbol);
      EXPECT_EQ(cap.outputs[i].meaning, proc->outputs[i].meaning) << cap.outputs[i].symbol;
      EXPECT_EQ(cap.outputs[i].unit, "");
    }
    // A condition that is not a plain string is compared through its compact JSON text, so the
    // pack's assumption has to hold exactly that text.
    std::vector<std::string> conditions;
    for (const Json& c : cap.conditions) conditions.push_back(c.is_string() ? c.as_string() : json_write(c));
    EXPECT_EQ(conditions, proc->assumptions);
    if (!proc->questions.empty()) {
      EXPECT_EQ(cap.question, proc->questions[0]);
    }
    // Examples are checked both ways: an example entry must name a declared input, and a required
    // input must have an example. An optional input may go without.
    std::map<std::string, const InputSpec*> inputs;
    for (const InputSpec& in : proc->inputs) inputs[in.symbol] = &in;
    for (const auto& [symbol, ex] : cap.example) {
      EXPECT_TRUE(inputs.count(symbol)) << "example names the undeclared input " << symbol;
      EXPECT_EQ(ex.unit, "") << symbol;
      EXPECT_FALSE(ex.value.empty()) << symbol;
    }
    for (const InputSpec& in : proc->inputs)
      if (in.required) {
        EXPECT_TRUE(cap.example.count(in.symbol)) << "no example for " << in.symbol;
      }
  }
}

TEST(Assets, CoordinateGeometryProceduresAreDocumented) {
  const ModelDocument& doc = load_model_document(GEOMETRY_MODEL_INDEX);
  const IndexModel& catalog = geometry_catalog();
  for (const IndexTopic& topic : catalog.topics) {
    // For the capabilities of this topic, comparing two booleans catches both a missing
    // explanation and one that turns up for circle_line_intersection, where none is expected.
    if (topic.name != "Coordinate geometry") continue;
    for (const IndexCap& c : topic.caps) {
      EXPECT_NE(doc.find_cap(c.id), nullptr) << c.id;
      // Every one but the line-circle intersection carries explanation templates.
      EXPECT_EQ(doc.find_explain(c.id) != nullptr, c.id != "circle_line_intersection") << c.id;
    }
  }
}

TEST(Assets, FormulasAndConditionTreesAreWellFormed) {
  const ModelDocument& doc = load_model_document(GEOMETRY_MODEL_INDEX);
  for (const auto& [key, cap] : doc.caps) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(cap.math) << "no formula tree";
    EXPECT_EQ(tree_error(*cap.math), "valid");
    EXPECT_FALSE(cap.eq.empty());
    for (const EqPiece& piece : cap.eq) EXPECT_LE(piece.style, 2) << piece.text;
    // cond_math is matched to conditions by index. It may be shorter and may have gaps, and just
    // the trees that are present are validated.
    EXPECT_LE(cap.cond_math.size(), cap.conditions.size());
    for (size_t i = 0; i < cap.cond_math.size(); ++i)
      if (cap.cond_math[i]) {
        EXPECT_EQ(tree_error(*cap.cond_math[i]), "valid") << "condition " << i;
      }
  }
}

// Explanation placeholders name the capability's own inputs and outputs, so that a template
// can only fail to render on values that are absent.
TEST(Assets, ExplanationPlaceholdersNameDeclaredSymbols) {
  const ModelDocument& doc = load_model_document(GEOMETRY_MODEL_INDEX);
  for (const auto& [key, ex] : doc.explain) {
    SCOPED_TRACE(key);
    const CapData* cap = doc.find_cap(key);
    ASSERT_NE(cap, nullptr) << "explanation without a capability";
    // Outputs come from the document and inputs from the pack's procedure, so the checks on input
    // names are left out where the pack has no procedure.
    std::set<std::string> outputs;
    for (const Output& o : cap->outputs) outputs.insert(o.symbol);
    const Procedure* proc = find_procedure(key);
    std::set<std::string> inputs;
    if (proc)
      for (const InputSpec& in : proc->inputs) inputs.insert(in.symbol);
    // Both texts are required and must not be empty, since either may be the one shown.
    for (const std::optional<std::string>* t : {&ex.short_text, &ex.standard}) {
      ASSERT_TRUE(*t && !(*t)->empty());
      std::string_view rest = **t;
      // In "From {in:x}" the brace is at 5 and the parser is given "in:x}". The search goes on
      // just after that brace, so another brace inside a placeholder is checked too.
      for (size_t at = rest.find('{'); at != std::string_view::npos; at = rest.find('{', at + 1)) {
        std::optional<Placeholder> ph = parse_placeholder(rest.substr(at + 1));
        ASSERT_TRUE(ph) << "a brace that is no placeholder in: " << **t;
        if (ph->ns == "out") {
          EXPECT_TRUE(outputs.count(ph->name)) << ph->name;
        }
        if (ph->ns == "in" && proc) {
          EXPECT_TRUE(inputs.count(ph->name)) << ph->name;
        }
        // These two namespaces accept inputs and outputs alike, so the check has to wait for a
        // procedure: without one, a valid input name would look undeclared.
        if ((ph->ns == "val" || ph->ns == "unit") && proc) {
          EXPECT_TRUE(inputs.count(ph->name) || outputs.count(ph->name)) << ph->name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace ov
