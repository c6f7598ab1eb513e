// The desktop's built-in data: the catalog of the product family's models (topics and
// capability titles), the table of models the program carries, and each model's document
// (capability texts, formulas, worked examples, explanation templates).
//
// Both texts are part of the program and are parsed once, on first use, then shared
// read-only by every thread. A damaged catalog stops the program; a damaged model document
// loads as the empty document.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/expected.h"
#include "base/json.h"

namespace ov {

struct Model;  // engine/model.h: the question pack and the run entry

// ---- Catalog ---------------------------------------------------------------------------

// One capability of a topic: written in the catalog as ["key", "title", "kind"].
struct IndexCap {
  std::string id;     // capability key
  std::string title;  // equals the capability's `name` in the model document
  std::string kind;   // "procedure" or "formula"
};

struct IndexTopic {
  std::string name;
  std::vector<IndexCap> caps;  // display order (alphabetical by title)
};

struct IndexModel {
  std::string id;
  std::string display;
  std::string field;
  std::string summary;
  std::string version;
  std::vector<IndexTopic> topics;  // display order
};

using Catalog = std::vector<IndexModel>;

// Parses a catalog text and keeps the "geometry" entries in their order. Every entry is
// validated before the others are dropped. The error is the JSON reader's description
// with line and column (records named "struct IndexModel", "struct IndexTopic", a
// capability entry "a tuple of size 3", lists "a sequence", texts "a string").
Expected<Catalog, std::string> parse_catalog(std::string_view text);

// parse_catalog, or the program stops with a text beginning "the bundled index is valid".
Catalog catalog_or_die(std::string_view text);

// The built-in catalog, parsed on the first call (concurrent first callers wait) and then
// shared until the process ends.
const Catalog& load_catalog();

// The first entry whose id equals `model_id`, or null.
const IndexModel* find_catalog_model(const Catalog& catalog, std::string_view model_id);

// The first capability entry (topics in order, entries in order) whose key equals `key`.
struct CatalogCapability {
  const IndexCap* cap = nullptr;
  const IndexTopic* topic = nullptr;
};
std::optional<CatalogCapability> find_catalog_capability(const IndexModel& model,
                                                         std::string_view key);

// ---- Model document ----------------------------------------------------------------------

// One plain-text piece of a formula: style 0 normal, 1 superscript, 2 subscript (any other
// value is drawn as normal text).
struct EqPiece {
  std::string text;
  uint8_t style = 0;
};

struct Output {
  std::string symbol;
  std::string meaning;
  std::string unit;
};

// The explanation templates of one capability; `short` in the document.
struct Explain {
  std::optional<std::string> short_text;
  std::optional<std::string> standard;
};

// A worked-example entry: the value text and the unit text as the user would type them.
struct ExampleValue {
  std::string value;
  std::string unit;
};

struct CapData {
  std::string name;
  std::string kind;
  std::string purpose;
  std::vector<EqPiece> eq;
  std::optional<Json> math;                  // formula token tree, uninterpreted; null = absent
  std::vector<Json> conditions;              // strings in the geometry document
  std::vector<std::optional<Json>> cond_math;  // by position; null entries are nullopt
  std::vector<Output> outputs;
  std::string question;
  std::optional<std::string> target;
  std::unordered_map<std::string, ExampleValue> example;  // by input symbol

  // The token tree of condition i, if it has one.
  const Json* condition_tree(size_t i) const;
};

struct ModelDocument {
  std::string id;
  std::string dist;
  std::string display;
  std::string version;
  std::unordered_map<std::string, CapData> caps;
  std::unordered_map<std::string, Explain> explain;

  const CapData* find_cap(std::string_view key) const;
  const Explain* find_explain(std::string_view key) const;
};

// Parses one model document. The error is the JSON reader's description (for tests).
Expected<ModelDocument, std::string> parse_model_document(std::string_view text);

// parse_model_document, or the empty document when the text does not load.
ModelDocument model_document_or_empty(std::string_view text);

// ---- Model table -------------------------------------------------------------------------

struct ModelEntry {
  std::string_view id;            // "geometry"
  const Model& (*accessor)();     // the shared, read-only model, built on first use
  std::string_view document_asset;  // name of the embedded model document

  // The embedded model document text (empty when the asset is missing).
  std::string_view document() const;
};

inline constexpr size_t MODEL_COUNT = 1;
extern const std::array<ModelEntry, MODEL_COUNT> MODELS;
inline constexpr size_t GEOMETRY_MODEL_INDEX = 0;

// The position of `model_id` in MODELS, or nothing.
std::optional<size_t> model_index(std::string_view model_id);

// The document of MODELS[index], parsed on the first call for that index (concurrent first
// callers wait) and shared until the process ends. An index outside MODELS stops the
// program: no caller passes one.
const ModelDocument& load_model_document(size_t index);

}  // namespace ov
