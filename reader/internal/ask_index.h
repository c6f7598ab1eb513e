// The ask index: what the capability search and the question reader know of a model,
// computed once from its question pack and never changed. For every capability, its texts
// as weighted word fields; for every word, a weight that favours rare words; the sorted
// vocabulary; the name words; the documented questions prepared for matching; the input
// symbols; and the procedures by input signature.
//
// `get_ask_index` keeps the indexes already built in a process-wide cache (at most 64,
// keyed by the model object and a fingerprint of its pack) and hands out shared references.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/model.h"
#include "engine/pack.h"
#include "reader/internal/forms.h"
#include "reader/internal/words.h"

namespace ov {

struct WordField {
  float weight = 0.0f;
  WordSet words;
};

// One capability: a relation of a formula model or a procedure.
struct CapEntry {
  std::string key;
  std::string name;
  std::string topic;                   // "_" as blanks; "other" (or "formulas") when empty
  std::vector<WordField> word_fields;  // seven for a procedure, six for a relation
  std::vector<std::string> texts;      // templates, questions, method (examples, equation)
  std::string statement;               // shown when no text meets the query
  std::string kind;                    // "procedure" or "formula"
  // Worked out once for the search, which needs them on every keystroke: the content words
  // of each of `texts`, and the key and name in lower case.
  std::vector<std::vector<std::string>> text_words;
  std::string key_lower;
  std::string name_lower;
  // The normalised head nouns of the name: what the capability is about ("cone" for "Cone:
  // volume, ...", "angle" for "Solid angle of a cone", both of "Polygon angles and diagonals").
  std::vector<std::string> head_words;
};

// The content words of a capability's name, sorted and unique, and their total weight.
struct NameWords {
  std::vector<std::string> words;
  float weight = 0.0f;
};

// A capability whose fields hold a word, with the largest weight of those fields.
struct WordPosting {
  uint32_t cap = 0;  // into AskIndex::caps
  float weight = 0.0f;
};

// Pairs (type, kind) of a procedure's inputs, sorted.
using InputSignature = std::vector<std::pair<InputType, std::string>>;

struct AskIndex {
  std::vector<CapEntry> caps;  // relations, then procedures, each in pack order
  std::vector<std::string> vocabulary;
  std::vector<DocumentedForm> documented_forms;
  std::vector<NameWords> name_words;  // parallel to caps
  std::unordered_map<std::string, float, WordHash, std::equal_to<>> word_weights;
  // For every word, the capabilities that hold it, in capability order: scoring a question
  // visits only the capabilities its words name instead of every field of every capability.
  std::unordered_map<std::string, std::vector<WordPosting>, WordHash, std::equal_to<>> postings;
  WordSet input_symbols;
  // The words that describe some capability (its name, key, keywords, topic, family, symbols
  // or meanings): the only words that can tell one capability from another. The words of
  // documented questions and methods ("whose", "check", "cm") describe nothing.
  WordSet descriptive_words;
  // The words of some capability's name, key or keywords: what a question says to name a
  // capability. Only such a word, when a capability lacks it, says that the question is about
  // another one; a word of a meaning or an example ("inner", "first", "acute") is ordinary.
  WordSet naming_words;
  // The head nouns of every capability's name ("cylinder", "torus", "hull"): the object a
  // question is about, wherever in the question it is named.
  WordSet name_heads;
  // Procedure keys by the signature of their required inputs, and by that of all their inputs.
  std::map<InputSignature, std::vector<std::string>> signatures;
  std::map<InputSignature, std::vector<std::string>> full_signatures;

  // The global weight of a word: 0 for a word outside every capability.
  float word_weight(std::string_view word) const {
    auto it = word_weights.find(word);
    return it == word_weights.end() ? 0.0f : it->second;
  }
};

AskIndex build_ask_index(const Model& model);

// The head nouns of a capability name: the last word of each "and"-joined part of its lead
// phrase, which ends at ":", ",", "?" or a preposition; parentheses are passed over and a
// hyphenated word gives its last part. Normalised; none for a name of stopwords only.
std::vector<std::string> name_head_words(std::string_view name);

// The input signature of the required inputs (or all inputs), sorted, without ("*", "all").
InputSignature input_signature(const std::vector<InputSpec>& inputs, bool required_only);

// SipHash-1-3 with a zero key over the pack's identity (model, version, form count, keys,
// names, template and input counts): what decides whether a cached index still fits.
uint64_t model_fingerprint(const Pack& pack);

// The index of `model`, built on the first call and shared afterwards.
std::shared_ptr<const AskIndex> get_ask_index(const Model& model);

// SipHash-1-3 of `data` under the 128-bit key (k0, k1).
uint64_t siphash13(std::string_view data, uint64_t k0 = 0, uint64_t k1 = 0);

}  // namespace ov
