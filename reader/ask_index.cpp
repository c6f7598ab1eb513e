// Building the ask index from a model's question pack.
#include "reader/internal/ask_index.h"

#include <algorithm>
#include <cmath>

#include "runtime/pystr.h"

namespace ov {

namespace {

// Turns a key such as "heat_transfer" into "heat transfer", so that its parts can be read as
// separate words.
std::string underscores_as_blanks(std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

// The union of the content words of `texts`, at `weight`.
WordField word_field(float weight, const std::vector<std::string_view>& texts) {
  WordField f;
  f.weight = weight;
  for (std::string_view t : texts)
    for (std::string& w : key_words(t)) insert_word(f.words, std::move(w));
  return f;
}

// Only the equation reaches `texts` and `statement` without being in a word field, so its words
// get no posting and no weight from it; they are kept only in `text_words`.
CapEntry relation_entry(const Relation& r) {
  CapEntry e;
  e.key = r.key;
  e.name = r.name;
  const std::string family = underscores_as_blanks(r.family);
  // The fallback fills `topic` alone. The word field below is still built from the empty family,
  // so "formulas" does not become a word of the entry.
  e.topic = family.empty() ? "formulas" : family;
  e.kind = "formula";
  // Owns the joined strings, because the word field below is built from views into them.
  std::vector<std::string> symbol_texts;
  for (const RelationSymbol& s : r.symbols) symbol_texts.push_back(s.desc + " " + underscores_as_blanks(s.kind));
  const std::string key_text = underscores_as_blanks(r.key);
  // The order of these fields is a contract: `build_ask_index` picks them by position, taking the
  // first two as naming and the first four as describing the relation. A field inserted here must
  // be matched by the counts there.
  e.word_fields.push_back(word_field(4.0f, {r.name}));
  e.word_fields.push_back(word_field(3.5f, {key_text}));
  e.word_fields.push_back(word_field(2.0f, {family}));
  e.word_fields.push_back(word_field(1.5f, {symbol_texts.begin(), symbol_texts.end()}));
  e.word_fields.push_back(word_field(1.0f, {r.examples.begin(), r.examples.end()}));
  e.word_fields.push_back(word_field(0.7f, {r.assumptions.begin(), r.assumptions.end()}));
  e.texts = r.examples;
  e.texts.push_back(r.equation);
  e.statement = r.equation;
  return e;
}

CapEntry procedure_entry(const Procedure& p) {
  CapEntry e;
  e.key = p.key;
  e.name = p.name;
  const std::string topic = underscores_as_blanks(p.topic);
  e.topic = topic.empty() ? "other" : topic;
  e.kind = "procedure";
  // These views point into `p`, which outlives them; nothing is copied until the word fields and
  // `texts` are filled.
  std::vector<std::string_view> meanings;
  for (const InputSpec& in : p.inputs) meanings.push_back(in.meaning);
  for (const OutputSpec& out : p.outputs) meanings.push_back(out.meaning);
  std::vector<std::string_view> examples(p.templates.begin(), p.templates.end());
  examples.insert(examples.end(), p.questions.begin(), p.questions.end());
  const std::string key_text = underscores_as_blanks(p.key);
  // Position matters here too: the first three fields are taken as naming and the first five as
  // describing. Keywords, which relations lack, make both counts one higher than theirs.
  e.word_fields.push_back(word_field(4.0f, {p.name}));
  e.word_fields.push_back(word_field(3.5f, {key_text}));
  e.word_fields.push_back(word_field(3.0f, {p.keywords.begin(), p.keywords.end()}));
  e.word_fields.push_back(word_field(2.0f, {topic}));
  e.word_fields.push_back(word_field(1.5f, meanings));
  e.word_fields.push_back(word_field(1.0f, examples));
  e.word_fields.push_back(word_field(0.7f, {p.method}));
  e.texts.assign(examples.begin(), examples.end());
  e.texts.push_back(p.method);
  e.statement = p.method;
  return e;
}

// The words after which a name's lead phrase qualifies its head rather than naming it.
constexpr std::string_view HEAD_ENDING_WORDS[] = {"about", "across", "along", "among", "around", "at",
                                                  "between", "by", "for", "from", "in", "into",
                                                  "of", "on", "over", "per", "subtended", "through",
                                                  "to", "under", "with"};

}  // namespace

// Keeps the last content word before each "and" and before the end of the lead phrase. "Work and
// power of a motor" gives the heads of "work" and "power": "and" closes the first, "of" stops the
// scan, and the final `close_part` adds the second. Empty when no content word comes before the
// stop.
std::vector<std::string> name_head_words(std::string_view name) {
  std::vector<std::string> heads;
  std::string last;
  const auto close_part = [&] {
    if (last.empty()) return;
    // Of a dashed word only the last part counts, so "heat-flux" yields "flux". The parts are
    // views into `last`, which therefore must not be cleared until `word` is made.
    const std::vector<std::string_view> parts = split_at_dashes(last);
    const std::string word = normalize_word(without_apostrophes(parts.back()));
    if (!word.empty() && !is_stopword(word) &&
        std::find(heads.begin(), heads.end(), word) == heads.end())
      heads.push_back(word);
    last.clear();
  };
  int depth = 0;
  for (const Token& t : tokenize_question(name)) {
    if (t.text == "(") {
      ++depth;
    } else if (t.text == ")") {
      // Held at zero so that a stray ")" cannot make the next "(" look like the outer level and
      // let its words in.
      depth = std::max(depth - 1, 0);
    } else if (depth > 0) {
      continue;
    } else if (t.kind != TokenKind::Word) {
      // Other tokens that are not words are passed over: they neither end the phrase nor replace
      // `last`.
      if (t.text == ":" || t.text == "," || t.text == "?") break;
    } else if (std::find(std::begin(HEAD_ENDING_WORDS), std::end(HEAD_ENDING_WORDS), t.lower) !=
               std::end(HEAD_ENDING_WORDS)) {
      // Tested before the stopword branch, which would pass over an ending word that is also a
      // stopword, or take it as a head if it is not.
      break;
    } else if (t.lower == "and") {
      close_part();
    } else if (!is_stopword(t.lower)) {
      // Each content word replaces the one before, so "mean kinetic energy" ends with "energy".
      last = t.lower;
    }
  }
  close_part();
  return heads;
}

// Sorting makes the signature independent of input order, while repeats stay: two inputs of the
// same type and kind give two entries, not one.
InputSignature input_signature(const std::vector<InputSpec>& inputs, bool required_only) {
  InputSignature sig;
  for (const InputSpec& in : inputs) {
    if (required_only && !in.required) continue;
    sig.emplace_back(in.type, in.kind);
  }
  std::stable_sort(sig.begin(), sig.end());
  return sig;
}

AskIndex build_ask_index(const Model& model) {
  const Pack& pack = model.pack;
  AskIndex index;
  // Relations come first, then procedures. Postings refer to a capability by its position in
  // `caps`, and `name_words` follows the same order, so `caps` must not be reordered afterwards.
  for (const Relation& r : pack.relations) index.caps.push_back(relation_entry(r));
  for (const Procedure& p : pack.procedures) index.caps.push_back(procedure_entry(p));
  for (CapEntry& e : index.caps) {
    // Runs parallel to `texts`: entry i holds the words of text i.
    for (const std::string& t : e.texts) e.text_words.push_back(key_words(t));
    e.key_lower = str_lower(e.key);
    e.name_lower = str_lower(e.name);
    e.head_words = name_head_words(e.name);
  }

  // A word counts once per capability, whatever its fields and weights.
  std::unordered_map<std::string, uint32_t, WordHash, std::equal_to<>> df;
  for (uint32_t c = 0; c < index.caps.size(); ++c) {
    WordSet seen;
    for (const WordField& f : index.caps[c].word_fields)
      for (const std::string& w : f.words) {
        if (!insert_word(seen, w)) ++df[w];
        std::vector<WordPosting>& list = index.postings[w];
        // Capabilities are visited in rising order, so looking at the last posting is enough to
        // find one already made for this capability. A word in both the name (4.0) and an example
        // (1.0) keeps one posting, at 4.0.
        if (list.empty() || list.back().cap != c) list.push_back({c, f.weight});
        else list.back().weight = std::max(list.back().weight, f.weight);
      }
  }
  const float m = static_cast<float>(index.caps.empty() ? 1 : index.caps.size());
  for (const auto& [word, count] : df) {
    // The quotient and the sum in single precision, the logarithm in double.
    const float ratio = m / static_cast<float>(count) + 1.0f;
    // Rare words weigh more: among 100 capabilities, a word found in one gets ln(101), about 4.62,
    // and a word found in all gets ln(2), about 0.69. The added 1 keeps even the commonest word
    // above zero.
    index.word_weights.emplace(word, static_cast<float>(std::log(static_cast<double>(ratio))));
    index.vocabulary.push_back(word);
  }
  // `df` is unordered, so without the sort the vocabulary's order would depend on the hash table.
  std::sort(index.vocabulary.begin(), index.vocabulary.end());

  // A form that yields no value is left out, so positions in `documented_forms` need not match
  // those in `pack.forms`.
  for (const Json& form : pack.forms)
    if (std::optional<DocumentedForm> f = index_documented_forms(form, pack))
      index.documented_forms.push_back(std::move(*f));

  // A procedure's first five fields and a relation's first four describe it; the rest are
  // its examples, assumptions and method.
  for (const CapEntry& e : index.caps) {
    const size_t describing = e.kind == "procedure" ? 5 : 4;
    for (size_t f = 0; f < describing && f < e.word_fields.size(); ++f)
      for (const std::string& w : e.word_fields[f].words) insert_word(index.descriptive_words, w);
    // A procedure's name, key and keywords; a relation's name and key.
    const size_t naming = e.kind == "procedure" ? 3 : 2;
    for (size_t f = 0; f < naming && f < e.word_fields.size(); ++f)
      for (const std::string& w : e.word_fields[f].words) insert_word(index.naming_words, w);
  }

  // Symbols are stored in lower case, so "M" and "m" become one entry, and a lookup has to lower
  // its word first.
  for (const Relation& r : pack.relations)
    for (const RelationSymbol& s : r.symbols) insert_word(index.input_symbols, str_lower(s.name));
  for (const Procedure& p : pack.procedures)
    for (const InputSpec& in : p.inputs) insert_word(index.input_symbols, str_lower(in.symbol));

  // The heads are computed afresh so they can be moved from without emptying each entry's
  // `head_words`.
  for (const CapEntry& e : index.caps)
    for (std::string& w : name_head_words(e.name)) insert_word(index.name_heads, std::move(w));
  for (const CapEntry& e : index.caps) {
    NameWords n;
    n.words = key_words(e.name);
    // Repeats are removed before the weights are added up, so a word occurring twice in a name
    // counts once. This step comes after the loop that fills `word_weights`.
    std::sort(n.words.begin(), n.words.end());
    n.words.erase(std::unique(n.words.begin(), n.words.end()), n.words.end());
    for (const std::string& w : n.words) n.weight += index.word_weight(w);
    index.name_words.push_back(std::move(n));
  }

  // Each procedure is filed twice, by its required inputs and by all of them. The two signatures
  // differ only when it has optional inputs; one with no required input goes under the empty
  // signature. Procedures sharing a signature are listed in pack order.
  for (const Procedure& p : pack.procedures) {
    index.signatures[input_signature(p.inputs, true)].push_back(p.key);
    index.full_signatures[input_signature(p.inputs, false)].push_back(p.key);
  }
  return index;
}

}  // namespace ov
