// Results named by several words.
#include "reader/internal/compound_names.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "reader/internal/values.h"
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



// What a count counts, in the words it goes by: its symbol's ("n_vertices": vertex,
// "reflex_vertices": reflex vertex), its meaning's ("number of hull vertices": hull vertex),
// and each of these without the words of the capability's object ("hull" of a convex hull).
std::vector<std::vector<std::string>> counted_things(const Procedure& procedure, const OutputSpec& o) {
  std::vector<std::vector<std::string>> things;
  const auto add = [&](std::vector<std::string> words) {
    if (!words.empty() && std::find(things.begin(), things.end(), words) == things.end()) things.push_back(std::move(words));
  };
  std::vector<std::string> parts = symbol_parts(o.symbol);
  if (!parts.empty() && parts.front() == "n") parts.erase(parts.begin());
  if (!parts.empty() && parts.back() == "count") parts.pop_back();
  if (std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return code_point_count(p) > 1; })) {
    for (std::string& p : parts) p = normalize_word(p);
    add(parts);
  }
  constexpr std::string_view COUNT = "number of ";
  if (o.meaning.starts_with(COUNT)) {
    // Up to what says more of them: "(0, 1 or 2)", "n(n-3)/2", "above 180 degrees".
    std::vector<std::string> words;
    bool whole = true;
    for (const Token& t : model_text_tokens(std::string_view(o.meaning).substr(COUNT.size()))) {
      if (t.kind != TokenKind::Word || code_point_count(t.lower) == 1) {
        whole = t.text == "(" || t.kind == TokenKind::Word;
        break;
      }
      words.push_back(t.norm);
    }
    if (whole && !words.empty() && !is_stopword(words.back())) add(std::move(words));
  }
  const WordSet object_words = capability_object_words(procedure);
  for (size_t i = 0, n = things.size(); i < n; ++i) {
    std::vector<std::string> rest;
    for (const std::string& w : things[i])
      if (!object_words.contains(w)) rest.push_back(w);
    add(std::move(rest));
  }
  return things;
}

// A count named the ways people write one: "number of vertices", "vertex count", "count of
// the vertices", "vertices number".
void add_count_names(std::vector<Name>& names, const Procedure& procedure, const OutputSpec& o) {
  for (const std::vector<std::string>& thing : counted_things(procedure, o)) {
    for (std::string_view counter : {"number", "count"}) {
      std::vector<std::string> before = {std::string(counter), "of"};
      before.insert(before.end(), thing.begin(), thing.end());
      add_one_name(names, std::move(before), o);
      std::vector<std::string> after = thing;
      after.emplace_back(counter);
      add_one_name(names, std::move(after), o);
    }
  }
}

std::vector<Name> output_names(const Procedure& procedure) {
  std::vector<Name> names;
  for (const OutputSpec& o : procedure.outputs) {
    if (is_count(o)) add_count_names(names, procedure, o);
    // "sum of interior angle" is also "interior angle sum", "area of hull" "hull area", and
    // "arc length" "length of arc" ("the length of the arc").
    const auto add_turned = [&](std::vector<std::string> words) {
      if (const auto of = std::find(words.begin(), words.end(), "of"); of != words.end()) {
        std::vector<std::string> turned(of + 1, words.end());
        turned.insert(turned.end(), words.begin(), of);
        add_name(names, std::move(turned), o);
      } else if (words.size() >= 2) {
        std::vector<std::string> turned = {words.back(), "of"};
        turned.insert(turned.end(), words.begin(), words.end() - 1);
        add_name(names, std::move(turned), o);
      }
      add_name(names, std::move(words), o);
    };
    add_turned(meaning_name(o.meaning));
    std::vector<std::string> parts = symbol_parts(o.symbol);
    if (std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return code_point_count(p) > 1; }))
      add_turned(std::move(parts));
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

// The value that the name ending at token `last` labels, when the question states one there:
// "slant height 5", "a lateral area of 20", "base radius = 3", "perimeter: (2, 1), ...".
std::optional<size_t> labelled_value(const std::vector<Token>& tokens, size_t last) {
  size_t k = last + 1;
  // "edge length 3": the measure of the thing named labels the value too.
  if (k < tokens.size() && (tokens[k].norm == "length" || tokens[k].norm == "size")) ++k;
  const bool of = k < tokens.size() && tokens[k].lower == "of";
  if (k < tokens.size() && (of || tokens[k].lower == "is" || tokens[k].lower == "=" || tokens[k].lower == ":")) ++k;
  // "sum of interior angles 9 sided polygon": a number before "sided" or "-gon" counts the
  // object the name is of.
  if (k < tokens.size() && tokens[k].kind == TokenKind::Number) {
    size_t n = k + 1;
    if (n < tokens.size() && tokens[n].text == "-") ++n;
    if (n < tokens.size() && (tokens[n].lower == "sided" || tokens[n].lower == "gon")) return std::nullopt;
  }
  // "the angles of a 9 sided polygon": the number counts the object the name is of. Points
  // after "of" are what the result is of ("number of vertices of (0,0), (4,1), ...").
  if (k < tokens.size() && (tokens[k].kind == TokenKind::Number || (tokens[k].kind == TokenKind::List && !of))) return k;
  return std::nullopt;
}

// Whether the name `words` of a result, ending at token `last`, states a value the question
// gives rather than asks for that result. A number after it may be the result's own value
// ("an area of 20", "slant height 5"); points after it are a value only of an input that
// takes a list and goes by that name too. Otherwise they are what the result is of: a result
// the capability only gives is asked before them ("triangle perimeter: (2, 1), (10, 3), ...",
// "hull area = (0, 0), ...").
bool states_value(const Procedure& procedure, const std::vector<Token>& tokens, const std::vector<std::string>& words,
                  size_t last) {
  const std::optional<size_t> value = labelled_value(tokens, last);
  if (!value) return false;
  if (tokens[*value].kind != TokenKind::List) return true;
  return std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& in) {
    if (in.type != InputType::Vector && in.type != InputType::Matrix) return false;
    const WordSet named = input_words(in);
    return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return is_stopword(w) || named.contains(w); });
  });
}

struct Match {
  const Name* name = nullptr;
  size_t begin = 0;  // the question words [begin, end)
  size_t end = 0;
};

// "number of vertices", "the count of faces", "edges count": a count the question writes of
// things no count of the capability counts (the vertices of a cylinder), or that two of its
// counts count alike (the hull's and the Voronoi diagram's vertices), as the question writes
// it; none where every count it writes is one the capability gives, counts a stated input
// ("the number of sides is 9"), or is of units ("number of degrees"). Beside it, the one count
// the first such words name with words of the capability's object between them ("boundary
// lattice points count"), which no name of one count writes whole.
struct CountWritten {
  std::optional<std::string> ungiven;
  const OutputSpec* named = nullptr;
  std::vector<std::string> words;  // the named count's words, as the question writes them
};

CountWritten count_written(const Procedure& procedure, const std::vector<Token>& tokens) {
  CountWritten found;
  WordSet counted;
  std::vector<WordSet> each;  // per count: the words of what it counts
  std::vector<const OutputSpec*> counts;
  // Per count: the words its meaning describes it with ("lattice" of "lattice points on the
  // boundary"), which may qualify what is counted without telling one count from another.
  std::vector<WordSet> described;
  for (const OutputSpec& o : procedure.outputs)
    if (is_count(o)) {
      counts.push_back(&o);
      described.push_back(content_word_set(o.meaning));
      each.emplace_back();
      for (const std::vector<std::string>& thing : counted_things(procedure, o))
        for (const std::string& w : thing) {
          insert_word(counted, w);
          insert_word(each.back(), w);
        }
    }
  const WordSet object_words = capability_object_words(procedure);
  const auto understood = [&](const std::string& w) {
    return is_stopword(w) || counted.contains(w) || read_unit_word(w) ||
           std::any_of(procedure.inputs.begin(), procedure.inputs.end(),
                       [&](const InputSpec& in) { return input_words(in).contains(w); });
  };
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || (tokens[i].norm != "number" && tokens[i].norm != "count")) continue;
    std::vector<std::string> run;
    size_t first = i, last = i;
    // "boundary points count of a polygon": the plural before the count is what it counts,
    // and "of" opens what they are of.
    const auto qualifies = [&](size_t k) {
      return tokens[k].kind == TokenKind::Word && !is_stopword(tokens[k].lower) && !one_of(tokens[k].lower, SKIPPED);
    };
    // "count of a cube": one thing is what the count is of, never what it counts; the word
    // before it, if any, is ("corner count of a cube").
    const bool of_one = i + 2 < tokens.size() && tokens[i + 1].lower == "of" &&
                        (tokens[i + 2].lower == "a" || tokens[i + 2].lower == "an");
    const bool after_plural = i > 0 && tokens[i - 1].kind == TokenKind::Word &&
                              tokens[i - 1].norm != tokens[i - 1].lower && !is_stopword(tokens[i - 1].lower);
    if (after_plural || (of_one && i > 0 && qualifies(i - 1))) {
      // With the words that qualify it: "Voronoi vertices count", "boundary lattice points count".
      while (first > 0 && qualifies(first - 1)) run.insert(run.begin(), tokens[--first].norm);
    } else if (i + 1 < tokens.size() && tokens[i + 1].lower == "of") {
      for (size_t k = i + 2; k < tokens.size() && tokens[k].kind == TokenKind::Word; ++k) {
        if (one_of(tokens[k].lower, SKIPPED)) continue;
        if (is_stopword(tokens[k].lower)) break;
        run.push_back(tokens[k].norm);
        last = k;
      }
    }
    if (run.empty() || states_value(procedure, tokens, run, last)) continue;
    // The counts that count every word of the run but the object's, by how many of its words
    // they name: "Voronoi vertices" is one count, "vertices" of a Delaunay triangulation two.
    // Words a count's meaning only describes it with ("lattice") let the run name that count
    // when it is the only one they fit, but never make two counts rivals: "number of lattice
    // points on the boundary" goes on past the run, where the boundary tells them apart.
    size_t best = 0, tied = 0, best_described = 0, tied_described = 0;
    const OutputSpec* best_count = nullptr;
    for (size_t c = 0; c < each.size(); ++c) {
      const WordSet& words = each[c];
      size_t named = 0;
      bool all = true, all_described = true;
      for (const std::string& w : run) {
        if (words.contains(w)) ++named;
        else if (!is_stopword(w) && !object_words.contains(w)) {
          all = false;
          if (!described[c].contains(w)) all_described = false;
        }
      }
      if (named == 0) continue;
      if (all) {
        if (named > best) best = named, tied = 0;
        if (named == best) ++tied;
      }
      if (all_described) {
        if (named > best_described) best_described = named, tied_described = 0, best_count = counts[c];
        if (named == best_described) ++tied_described;
      }
    }
    const bool several = tied >= 2;
    if (!several && std::any_of(run.begin(), run.end(), understood)) {
      if (best_described > 0 && tied_described == 1 && found.named == nullptr) found.named = best_count, found.words = run;
      continue;
    }
    std::string written;
    for (size_t t = first; t <= last; ++t) written += (written.empty() ? "" : " ") + tokens[t].lower;
    found.ungiven = written;
    return found;
  }
  return found;
}

}  // namespace

bool is_count(const OutputSpec& o) {
  if (o.kind != "number") return false;
  if (o.meaning.starts_with("number of ") || o.symbol == "count" || o.symbol.starts_with("n_") ||
      o.symbol.ends_with("_count"))
    return true;
  const std::string last = lower_case(o.symbol.substr(o.symbol.rfind('_') + 1));
  return last.size() > 3 && normalize_word(last) != last;
}

WordSet capability_object_words(const Procedure& procedure) {
  return content_word_set(lower_case(procedure.name.substr(0, procedure.name.find(':'))));
}

CompoundAsked read_compound_asked(const Procedure& procedure, const std::vector<Token>& tokens) {
  const std::vector<Name> names = output_names(procedure);
  const std::vector<QuestionWord> words = question_words(tokens);
  std::vector<Match> matches;
  for (const Name& name : names)
    for (size_t at = 0; at + name.words.size() <= words.size(); ++at) {
      bool same = true;
      for (size_t k = 0; k < name.words.size() && same; ++k) same = words[at + k].word == name.words[k];
      if (same && !states_value(procedure, tokens, name.words, words[at + name.words.size() - 1].token))
        matches.push_back({&name, at, at + name.words.size()});
    }
  CountWritten count = count_written(procedure, tokens);
  if (count.ungiven) return {std::nullopt, *count.ungiven, {}};
  if (matches.empty()) {
    if (count.named != nullptr) return {count.named->symbol, {}, std::move(count.words)};
    return {};
  }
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
    return {std::nullopt, written, {}};
  }
  return {best->name->output->symbol, {}, best->name->words};
}

namespace {

bool is_mark(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.text == ":" || t.text == "=" || t.text == "-" || t.text == "\u2014" || t.text == "\u2013");
}

}  // namespace

bool labels_values_after(const Procedure& procedure, const std::vector<Token>& tokens, size_t first, size_t last) {
  if (last + 2 >= tokens.size() || !is_mark(tokens[last + 1])) return false;
  const Token& after = tokens[last + 2];
  if (after.kind != TokenKind::Number && after.kind != TokenKind::List && after.kind != TokenKind::Word) return false;
  if (first == 0 || tokens[first - 1].kind != TokenKind::Word) return true;
  std::vector<std::string> name;
  for (const Token& t : model_text_tokens(lower_case(procedure.name)))
    if (t.kind == TokenKind::Word) name.push_back(t.norm);
  return !has_word_run(name, {tokens[first - 1].norm, tokens[first].norm});
}

std::vector<const OutputSpec*> outputs_written(const Procedure& procedure, const std::vector<Token>& tokens) {
  std::vector<const OutputSpec*> written;
  const auto add = [&](const OutputSpec* o) {
    if (std::find(written.begin(), written.end(), o) == written.end()) written.push_back(o);
  };
  // The words of what the capability is of ("Solid angle of a cone") name it, not a result.
  const WordSet object_words = capability_object_words(procedure);
  const std::vector<QuestionWord> words = question_words(tokens);
  for (const Name& name : output_names(procedure)) {
    const bool of_object = std::all_of(name.words.begin(), name.words.end(),
                                       [&](const std::string& w) { return is_stopword(w) || object_words.contains(w); });
    for (size_t at = 0; at + name.words.size() <= words.size(); ++at) {
      bool same = true;
      for (size_t k = 0; k < name.words.size() && same; ++k) same = words[at + k].word == name.words[k];
      const size_t first = words[at].token, last = words[at + name.words.size() - 1].token;
      if (same && (!of_object || labels_values_after(procedure, tokens, first, last)) &&
          !states_value(procedure, tokens, name.words, last))
        add(name.output);
    }
  }
  const auto input_word = [&](const std::string& w) {
    return std::any_of(procedure.inputs.begin(), procedure.inputs.end(),
                       [&](const InputSpec& in) { return input_words(in).contains(w); });
  };
  for (const OutputSpec& o : procedure.outputs) {
    const std::string symbol = lower_case(o.symbol);
    // A count is named as one ("number of segments"): "the length of the segment" is no count.
    if (o.meaning.starts_with("number of ")) continue;
    // A meaning of one word names its output as the symbol does ("circumradius" of radius).
    const std::vector<std::string> meaning = split_word_tokens(model_text_tokens(o.meaning));
    const std::string one_word =
        meaning.size() == 1 && code_point_count(meaning[0]) >= 3 ? normalize_word(lower_case(meaning[0])) : std::string();
    const bool by_symbol = symbol.find('_') == std::string::npos;
    if (!by_symbol && one_word.empty()) continue;
    const std::string normal_symbol = normalize_word(symbol);
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].kind != TokenKind::Word) continue;
      if (by_symbol && symbol.size() == 1) {
        // "y coordinate", "y-coordinate": an axis is named with its coordinate.
        const bool coordinate = tokens[i].lower == symbol + "-coordinate" ||
                                (tokens[i].lower == symbol && i + 1 < tokens.size() &&
                                 tokens[i + 1].norm.starts_with("coordinate"));
        if (coordinate && !states_value(procedure, tokens, {tokens[i].norm}, i)) add(&o);
        continue;
      }
      const bool named = (by_symbol && code_point_count(symbol) >= 3 && tokens[i].norm == normal_symbol) ||
                         (!one_word.empty() && tokens[i].norm == one_word);
      if (!named || input_word(tokens[i].norm) ||
          (object_words.contains(tokens[i].norm) && !labels_values_after(procedure, tokens, i, i)) ||
          states_value(procedure, tokens, {tokens[i].norm}, i))
        continue;
      add(&o);
    }
  }
  return written;
}

}  // namespace ov
