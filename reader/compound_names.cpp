// Results named by several words.
#include "reader/internal/compound_names.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

// Words a name reads the same with or without: "the sum of all the interior angles".
constexpr std::array<std::string_view, 7> SKIPPED = {"the", "a", "an", "all", "its", "their", "each"};

// Words that make a whole of an output's values. Not "number": "the number of Delaunay
// edges" counts what an output that is a count names ("Delaunay edges").
constexpr std::array<std::string_view, 2> WHOLE_WORDS = {"sum", "total"};

bool one_of(std::string_view w, const auto& table) { return std::find(table.begin(), table.end(), w) != table.end(); }

struct Name {
  std::vector<std::string> words;  // normalised, skipped words left out
  size_t content = 0;              // the words that are no stopwords
  const OutputSpec* output = nullptr;
};

size_t content_count(const std::vector<std::string>& words) {
  return static_cast<size_t>(std::count_if(words.begin(), words.end(), [](const std::string& w) { return !is_stopword(w); }));
}

void add_one_name(std::vector<Name>& names, std::vector<std::string> words, const OutputSpec& o) {
  const size_t content = content_count(words);
  if (content < 2) return;
  names.push_back({std::move(words), content, &o});
}

// A name with the ways people write it too: a lateral area is a "lateral surface (area)" and a
// "curved (surface) area", a total area a "total surface (area)".
void add_name(std::vector<Name>& names, std::vector<std::string> words, const OutputSpec& o) {
  if (words.size() == 2 && words[1] == "area" && words[0] != "surface") {
    add_one_name(names, {words[0], "surface", "area"}, o);
    add_one_name(names, {words[0], "surface"}, o);
    if (words[0] == "lateral") {
      add_one_name(names, {"curved", "surface", "area"}, o);
      add_one_name(names, {"curved", "area"}, o);
    }
  }
  add_one_name(names, std::move(words), o);
}

// The name an output's meaning opens with: "sum of the interior angles, degrees" is "sum of
// interior angle", "each interior angle of the regular polygon" is "interior angle" (a name of
// two words before "of" is whole without what it is of), "mean curvature H" is "mean
// curvature". A meaning that is a formula ("base area * height", "lateral + base") names
// nothing.
std::vector<std::string> meaning_name(const std::string& meaning) {
  std::vector<std::string> words;
  size_t before_of = 0;
  bool after_of = false;
  for (const Token& t : model_text_tokens(meaning)) {
    if (t.kind != TokenKind::Word) {
      const bool ends = t.kind == TokenKind::Number || t.text == "," || t.text == "(" || t.text == ";";
      if (!ends) return {};  // an operator: the meaning is a formula
      break;
    }
    if (code_point_count(t.lower) == 1 || t.lower == "in" || t.lower == "for") break;  // a letter, a unit
    if (t.lower == "pi" || t.lower == "sqrt") return {};
    if (one_of(t.lower, SKIPPED)) continue;
    if (t.lower == "of") {
      if (before_of >= 2 && !after_of) break;
      after_of = true;
    } else if (!after_of) {
      ++before_of;
    }
    words.push_back(t.norm);
  }
  return words;
}

std::vector<Name> output_names(const Procedure& procedure) {
  std::vector<Name> names;
  for (const OutputSpec& o : procedure.outputs) {
    std::vector<std::string> words = meaning_name(o.meaning);
    // "sum of interior angle" is also "interior angle sum", "area of hull" "hull area".
    if (const auto of = std::find(words.begin(), words.end(), "of"); of != words.end()) {
      std::vector<std::string> turned(of + 1, words.end());
      turned.insert(turned.end(), words.begin(), of);
      add_name(names, std::move(turned), o);
    }
    add_name(names, std::move(words), o);
    std::vector<std::string> parts = symbol_parts(o.symbol);
    if (std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return code_point_count(p) > 1; }))
      add_name(names, std::move(parts), o);
  }
  return names;
}

// The question's words in order, the skipped ones left out; any other token breaks a name.
struct QuestionWord {
  std::string word;  // empty: a token that is no word
  size_t token = 0;
};

std::vector<QuestionWord> question_words(const std::vector<Token>& tokens) {
  std::vector<QuestionWord> words;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) {
      words.push_back({"", i});
      continue;
    }
    if (one_of(tokens[i].lower, SKIPPED)) continue;
    words.push_back({tokens[i].norm, i});
  }
  return words;
}

// Whether the name that ends at token `last` labels a value the question states: "slant
// height 5", "a lateral area of 20", "base radius = 3".
bool labels_value(const std::vector<Token>& tokens, size_t last) {
  size_t k = last + 1;
  // "edge length 3": the measure of the thing named labels the value too.
  if (k < tokens.size() && (tokens[k].norm == "length" || tokens[k].norm == "size")) ++k;
  if (k < tokens.size() && (tokens[k].lower == "of" || tokens[k].lower == "is" || tokens[k].lower == "=" ||
                            tokens[k].lower == ":"))
    ++k;
  // "the angles of a 9 sided polygon": the number counts the object the name is of.
  return k < tokens.size() && (tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::List);
}

struct Match {
  const Name* name = nullptr;
  size_t begin = 0;  // the question words [begin, end)
  size_t end = 0;
};

}  // namespace

CompoundAsked read_compound_asked(const Procedure& procedure, const std::vector<Token>& tokens) {
  const std::vector<Name> names = output_names(procedure);
  const std::vector<QuestionWord> words = question_words(tokens);
  std::vector<Match> matches;
  for (const Name& name : names)
    for (size_t at = 0; at + name.words.size() <= words.size(); ++at) {
      bool same = true;
      for (size_t k = 0; k < name.words.size() && same; ++k) same = words[at + k].word == name.words[k];
      if (same && !labels_value(tokens, words[at + name.words.size() - 1].token))
        matches.push_back({&name, at, at + name.words.size()});
    }
  if (matches.empty()) return {};
  size_t longest = 0;
  for (const Match& m : matches) longest = std::max(longest, m.name->content);
  const Match* best = nullptr;
  for (const Match& m : matches) {
    if (m.name->content != longest) continue;
    if (best != nullptr && best->name->output != m.name->output) return {};
    if (best == nullptr) best = &m;
  }
  // A sum of what the name says, written around it: "sum of the exterior angles",
  // "exterior angle sum". The capability would give one angle for the sum asked.
  const auto whole = [&](size_t i) { return i < words.size() && one_of(words[i].word, WHOLE_WORDS); };
  size_t from = best->begin, to = best->end;
  if (best->begin >= 2 && words[best->begin - 1].word == "of" && whole(best->begin - 2)) from = best->begin - 2;
  else if (whole(best->end)) to = best->end + 1;
  if (from != best->begin || to != best->end) {
    std::string written;  // as the question writes it
    for (size_t t = words[from].token; t <= words[to - 1].token; ++t) written += (written.empty() ? "" : " ") + tokens[t].lower;
    return {std::nullopt, written};
  }
  return {best->name->output->symbol, "", best->name->words};
}

std::vector<const OutputSpec*> outputs_written(const Procedure& procedure, const std::vector<Token>& tokens) {
  std::vector<const OutputSpec*> written;
  const auto add = [&](const OutputSpec* o) {
    if (std::find(written.begin(), written.end(), o) == written.end()) written.push_back(o);
  };
  // The words of what the capability is of ("Solid angle of a cone") name it, not a result.
  const WordSet object_words = content_word_set(lower_case(procedure.name.substr(0, procedure.name.find(':'))));
  const std::vector<QuestionWord> words = question_words(tokens);
  for (const Name& name : output_names(procedure)) {
    if (std::all_of(name.words.begin(), name.words.end(),
                    [&](const std::string& w) { return is_stopword(w) || object_words.contains(w); }))
      continue;
    for (size_t at = 0; at + name.words.size() <= words.size(); ++at) {
      bool same = true;
      for (size_t k = 0; k < name.words.size() && same; ++k) same = words[at + k].word == name.words[k];
      if (same && !labels_value(tokens, words[at + name.words.size() - 1].token)) add(name.output);
    }
  }
  const auto input_word = [&](const std::string& w) {
    return std::any_of(procedure.inputs.begin(), procedure.inputs.end(),
                       [&](const InputSpec& in) { return input_words(in).contains(w); });
  };
  for (const OutputSpec& o : procedure.outputs) {
    const std::string symbol = lower_case(o.symbol);
    // A count is named as one ("number of segments"): "the length of the segment" is no count.
    if (symbol.find('_') != std::string::npos || o.meaning.starts_with("number of ")) continue;
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].kind != TokenKind::Word || labels_value(tokens, i)) continue;
      if (symbol.size() == 1) {
        // "y coordinate", "y-coordinate": an axis is named with its coordinate.
        const bool coordinate = tokens[i].lower == symbol + "-coordinate" ||
                                (tokens[i].lower == symbol && i + 1 < tokens.size() &&
                                 tokens[i + 1].norm.starts_with("coordinate"));
        if (coordinate) add(&o);
        continue;
      }
      if (code_point_count(symbol) < 3 || tokens[i].norm != normalize_word(symbol) || input_word(tokens[i].norm) ||
          object_words.contains(tokens[i].norm))
        continue;
      add(&o);
    }
  }
  return written;
}

}  // namespace ov
