// Reading the question pack. The reader is lenient where the data is descriptive (a missing
// or mistyped text is empty, a list empty, a boolean false) and strict where the engine
// computes with it (kinds, relations, dimension texts, defaults, formula trees): the first
// strict failure ends the load, and no partial pack survives.
#include "engine/pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>

#include "assets/assets.h"
#include "base/decimal.h"
#include "base/num.h"
#include "base/text.h"
#include "engine/internal/formula.h"
#include "engine/internal/pack_check.h"

namespace ov {

struct PackForms::State {
  std::string_view text;  // of the JSON array, until read
  std::once_flag read_once;
  std::vector<Json> items;
};

PackForms::PackForms(std::vector<Json> forms) : state_(std::make_shared<State>()) {
  std::call_once(state_->read_once, [&] { state_->items = std::move(forms); });
}

PackForms PackForms::deferred(std::string_view array_text) {
  PackForms forms;
  forms.state_ = std::make_shared<State>();
  forms.state_->text = array_text;
  return forms;
}

const std::vector<Json>& PackForms::list() const {
  static const std::vector<Json> kNone;
  if (!state_) return kNone;
  State& s = *state_;
  std::call_once(s.read_once, [&s] {
    auto parsed = json_parse(s.text);
    if (!parsed) throw std::runtime_error("the bundled model data is valid: \"" + parsed.error().description() + "\"");
    // As load_pack_text reads them: anything but an array is no forms.
    if (parsed->is_array()) s.items = parsed->items();
  });
  return s.items;
}

const Kind* Pack::find_kind(std::string_view name) const {
  auto it = kinds.find(std::string(name));
  return it == kinds.end() ? nullptr : &it->second;
}

const Label* Pack::find_label(std::string_view name) const {
  auto it = labels.find(std::string(name));
  return it == labels.end() ? nullptr : &it->second;
}

const Procedure* Pack::find_procedure(std::string_view key) const {
  for (const Procedure& p : procedures)
    if (p.key == key) return &p;
  return nullptr;
}

const Relation* Pack::find_relation(std::string_view key) const {
  for (const Relation& r : relations)
    if (r.key == key) return &r;
  return nullptr;
}

std::string Pack::form_unit_of_kind(std::string_view kind) const {
  const Kind* k = find_kind(kind);
  return k ? k->unit : std::string();
}

std::string Pack::answer_unit_of_kind(std::string_view kind) const {
  return kind == "number" ? std::string() : form_unit_of_kind(kind);
}

bool usable_key(std::string_view key) {
  if (key.size() > MAX_KEY_CHARS) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '_';
  });
}

InputType input_type_of(std::string_view word) {
  static constexpr std::pair<std::string_view, InputType> kWords[] = {
      {"", InputType::Number},          {"number", InputType::Number}, {"text", InputType::Text},
      {"edges", InputType::Edges},      {"vector", InputType::Vector}, {"matrix", InputType::Matrix},
      {"choice", InputType::Choice},    {"integer", InputType::Integer}, {"boolean", InputType::Boolean},
  };
  for (const auto& [w, type] : kWords)
    if (w == word) return type;
  return InputType::Other;
}

SignRule sign_rule_of(std::string_view word) {
  if (word == "nonnegative") return SignRule::Nonnegative;
  if (word == "positive") return SignRule::Positive;
  return SignRule::Any;
}

bool breaks_sign(SignRule rule, double v) {
  return (rule == SignRule::Nonnegative && v < 0) || (rule == SignRule::Positive && v <= 0);
}

CompareOp compare_op_of(std::string_view word) {
  static constexpr std::pair<std::string_view, CompareOp> kWords[] = {
      {">", CompareOp::Greater},       {"<", CompareOp::Less},         {">=", CompareOp::GreaterOrEqual},
      {"<=", CompareOp::LessOrEqual}, {"!=", CompareOp::NotEqual},
  };
  for (const auto& [w, op] : kWords)
    if (w == word) return op;
  return CompareOp::Unknown;
}

namespace {

using LoadError = std::string;

const Json kNull;

// A member of an object, or null when absent (or when `v` is not an object: such elements
// are read with every key missing).
const Json& member(const Json& v, std::string_view key) {
  const Json* m = v.find(key);
  return m ? *m : kNull;
}

std::string text(const Json& v, std::string_view key) {
  const Json& m = member(v, key);
  return m.is_string() ? m.as_string() : std::string();
}

std::vector<std::string> text_list(const Json& v, std::string_view key) {
  std::vector<std::string> out;
  const Json& m = member(v, key);
  if (!m.is_array()) return out;
  for (const Json& item : m.items())
    if (item.is_string()) out.push_back(item.as_string());
  return out;
}

bool boolean(const Json& v, std::string_view key) {
  const Json& m = member(v, key);
  return m.is_bool() && m.as_bool();
}

Expected<Formula, LoadError> formula(const Json& v, std::string_view key) {
  return expr_from_json(member(v, key));
}

Expected<std::vector<Formula>, LoadError> formula_list_of(const Json& v, std::string_view key) {
  const Json& m = member(v, key);
  if (!m.is_array()) return unexpected(LoadError("expected a list"));
  std::vector<Formula> out;
  out.reserve(m.items().size());
  for (const Json& item : m.items()) {
    auto f = expr_from_json(item);
    if (!f) return unexpected(std::move(f).error());
    out.push_back(std::move(*f));
  }
  return out;
}

// "min"/"max": an integer literal keeps its digits as display text, another finite number is
// shown in Python's repr; anything else is no bound.
std::optional<Bound> bound(const Json& v, std::string_view key) {
  const Json& m = member(v, key);
  if (!m.is_number()) return std::nullopt;
  if (auto i = m.as_int64()) return Bound{static_cast<double>(*i), std::to_string(*i)};
  double d = m.as_double();
  if (!std::isfinite(d)) return std::nullopt;
  return Bound{d, num_repr(d)};
}

// "min_length"/"max_length": a plain non-negative integer literal below 2^64.
std::optional<uint64_t> count(const Json& v, std::string_view key) {
  const Json& m = member(v, key);
  if (!m.is_number()) return std::nullopt;
  const std::string& t = m.number_text();
  if (t.empty()) return std::nullopt;
  unsigned __int128 n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
    if (n > UINT64_MAX) return std::nullopt;
  }
  return static_cast<uint64_t>(n);
}

Expected<Kind, LoadError> read_kind(const std::string& name, const Json& v) {
  Kind k;
  k.name = name;
  std::vector<std::string> dims = text_list(v, "dim");
  for (size_t i = 0; i < dims.size() && i < kDimensionCount; ++i) {
    auto e = parse_rational(dims[i]);
    if (!e) return unexpected("bad dimension of " + name);
    k.dim[i] = *e;
  }
  k.unit = text(v, "unit");
  k.difference = boolean(v, "difference");
  return k;
}

Expected<std::optional<SymbolDefault>, LoadError> read_default(const Json& v,
                                                               const std::string& relation_key) {
  const Json& d = member(v, "default");
  if (!d.is_object()) return std::optional<SymbolDefault>();
  SymbolDefault out;
  const Json* value = d.find("value");
  if (value && value->is_number()) {
    double x = value->as_double();
    out.value = std::isfinite(x) ? x : 0.0;
  } else if (value && value->is_string()) {
    std::string_view t = trim_white_space(value->as_string());
    if (t.empty()) return unexpected(LoadError("cannot parse float from empty string"));
    auto x = read_decimal_double(t);
    if (!x) return unexpected(LoadError("invalid float literal"));
    out.value = *x;
  } else {
    return unexpected(relation_key + ": bad default");
  }
  out.unit = text(d, "unit");
  const Json& assumption = member(d, "assumption");
  if (assumption.is_string()) out.assumption = assumption.as_string();
  out.unless = text_list(d, "unless");
  return std::optional<SymbolDefault>(std::move(out));
}

Expected<RelationForm, LoadError> read_relation_form(const Json& v) {
  RelationForm f;
  const Json& alt = member(v, "alt");
  if (alt.is_object()) {
    auto a = expr_from_json(alt);
    if (!a) return unexpected(std::move(a).error());
    f.alt = std::move(*a);
  }
  if (member(v, "variants").is_array()) {
    auto vs = formula_list_of(v, "variants");
    if (!vs) return unexpected(std::move(vs).error());
    f.variants = std::move(*vs);
  }
  auto form = formula(v, "form");
  if (!form) return unexpected(std::move(form).error());
  f.form = std::move(*form);
  auto terms = formula_list_of(v, "terms");
  if (!terms) return unexpected(std::move(terms).error());
  f.terms = std::move(*terms);
  auto bounded = formula_list_of(v, "bounded_terms");
  if (!bounded) return unexpected(std::move(bounded).error());
  f.bounded_terms = std::move(*bounded);
  return f;
}

Expected<Relation, LoadError> read_relation(const Json& v) {
  Relation r;
  const std::string key = text(v, "key");
  const Json& symbols = member(v, "symbols");
  if (!symbols.is_object()) return unexpected(LoadError("no symbols"));
  for (const std::string& name : text_list(v, "order")) {
    const Json* s = symbols.find(name);
    // A name in "order" without an entry in "symbols" leaves the relation without a symbol
    // that its forms and residuals use: the pack is unusable.
    if (!s) return unexpected(key + ": no symbol " + name);
    RelationSymbol sym;
    auto d = read_default(*s, key);
    if (!d) return unexpected(std::move(d).error());
    sym.default_value = std::move(*d);
    sym.role = text(*s, "role");
    if (sym.role.empty()) sym.role = "plain";
    sym.sign = sign_rule_of(text(*s, "sign"));
    sym.name = name;
    sym.kind = text(*s, "kind");
    sym.desc = text(*s, "desc");
    r.symbols.push_back(std::move(sym));
  }
  const Json& forms = member(v, "forms");
  if (!forms.is_object()) return unexpected(LoadError("no forms"));
  for (const auto& [target, list] : forms.members()) {
    if (!list.is_array()) return unexpected(LoadError("bad forms"));
    std::vector<RelationForm> out;
    for (const Json& item : list.items()) {
      auto f = read_relation_form(item);
      if (!f) return unexpected(std::move(f).error());
      out.push_back(std::move(*f));
    }
    r.forms[target] = std::move(out);
  }
  r.key = key;
  r.name = text(v, "name");
  r.equation = text(v, "equation");
  r.lhs = text(v, "lhs");
  r.assumptions = text_list(v, "assumptions");
  r.requires_ = text_list(v, "requires");
  r.excludes = text_list(v, "excludes");
  r.dimensions_consistent = boolean(v, "dimensions_consistent");
  auto residual = formula_list_of(v, "residual_terms");
  if (!residual) return unexpected(std::move(residual).error());
  r.residual_terms = std::move(*residual);
  auto bounded = formula_list_of(v, "residual_bounded");
  if (!bounded) return unexpected(std::move(bounded).error());
  r.residual_bounded = std::move(*bounded);
  r.family = text(v, "family");
  r.examples = text_list(v, "examples");
  return r;
}

InputSpec read_input(const Json& v) {
  InputSpec in;
  in.symbol = text(v, "symbol");
  in.kind = text(v, "kind");
  in.meaning = text(v, "meaning");
  const Json& required = member(v, "required");
  in.required = required.is_bool() ? required.as_bool() : true;
  in.type_word = text(v, "type");
  in.type = input_type_of(in.type_word);
  in.choices = text_list(v, "choices");
  in.min = bound(v, "min");
  in.max = bound(v, "max");
  in.min_length = count(v, "min_length");
  in.max_length = count(v, "max_length");
  return in;
}

Expected<Procedure, LoadError> read_procedure(const Json& v) {
  Procedure p;
  const Json& inputs = member(v, "inputs");
  if (inputs.is_array())
    for (const Json& item : inputs.items()) p.inputs.push_back(read_input(item));
  const Json& outputs = member(v, "outputs");
  if (outputs.is_array()) {
    for (const Json& item : outputs.items()) {
      OutputSpec out;
      const Json& expr = member(item, "expr");
      if (!expr.is_null()) {
        auto f = expr_from_json(expr);
        if (!f) return unexpected(std::move(f).error());
        out.expr = std::move(*f);
      }
      out.symbol = text(item, "symbol");
      out.kind = text(item, "kind");
      out.meaning = text(item, "meaning");
      p.outputs.push_back(std::move(out));
    }
  }
  const Json& conditions = member(v, "conditions");
  if (conditions.is_array()) {
    for (const Json& item : conditions.items()) {
      Condition c;
      c.text = text(item, "text");
      auto diff = formula(item, "diff");
      if (!diff) return unexpected(std::move(diff).error());
      c.diff = std::move(*diff);
      c.op = compare_op_of(text(item, "op"));
      p.conditions.push_back(std::move(c));
    }
  }
  const Json& equations = member(v, "equations");
  if (equations.is_array()) {
    for (const Json& item : equations.items()) {
      auto lhs = formula(item, "lhs");
      if (!lhs) return unexpected(std::move(lhs).error());
      auto rhs = formula(item, "rhs");
      if (!rhs) return unexpected(std::move(rhs).error());
      p.equations.push_back(Equation{std::move(*lhs), std::move(*rhs)});
    }
  }
  p.key = text(v, "key");
  p.name = text(v, "name");
  p.method = text(v, "method");
  p.primary = text(v, "primary");
  p.assumptions = text_list(v, "assumptions");
  p.structured_example = text(v, "structured_example");
  p.native = boolean(v, "native");
  p.topic = text(v, "topic");
  p.keywords = text_list(v, "keywords");
  p.templates = text_list(v, "templates");
  p.questions = text_list(v, "questions");
  return p;
}

// A capability's key names its figures, their files and their ids: one the pack cannot name
// them by refuses the pack, rather than reach a file name or an SVG attribute.
std::optional<LoadError> key_fault(const Json& v) {
  const std::string key = text(v, "key");
  if (usable_key(key)) return std::nullopt;
  return "bad key '" + quoted_prefix(key) + "': a key is at most " + std::to_string(MAX_KEY_CHARS) +
         " letters, digits and '_'";
}

Expected<Pack, std::string> read_pack(std::string_view source) {
  auto parsed = json_parse(source);
  if (!parsed) return unexpected(parsed.error().description());
  const Json& root = *parsed;
  if (auto fault = field_given_twice_fault(root)) return unexpected(std::move(*fault));
  Pack pack;

  const Json& kinds = member(root, "kinds");
  if (!kinds.is_object()) return unexpected(LoadError("no kinds"));
  for (const auto& [name, value] : kinds.members()) {
    auto k = read_kind(name, value);
    if (!k) return unexpected(std::move(k).error());
    pack.kinds[name] = std::move(*k);
  }

  const Json& relations = member(root, "relations");
  if (!relations.is_array()) return unexpected(LoadError("no relations"));
  CapabilityKeys keys;
  for (const Json& item : relations.items()) {
    if (auto fault = key_fault(item)) return unexpected(std::move(*fault));
    auto r = read_relation(item);
    if (!r) return unexpected(std::move(r).error());
    if (auto fault = relation_fault(item, *r, keys)) return unexpected(std::move(*fault));
    pack.relations.push_back(std::move(*r));
  }

  const Json& procedures = member(root, "procedures");
  if (procedures.is_array()) {
    for (const Json& item : procedures.items()) {
      if (auto fault = key_fault(item)) return unexpected(std::move(*fault));
      auto p = read_procedure(item);
      if (!p) return unexpected(std::move(p).error());
      if (auto fault = procedure_fault(item, *p, pack, keys)) return unexpected(std::move(*fault));
      pack.procedures.push_back(std::move(*p));
    }
  }

  const Json& labels = member(root, "labels");
  if (labels.is_object()) {
    for (const auto& [name, value] : labels.members()) {
      if (!value.is_array() || value.items().size() != 2) continue;
      const Json& kind = value.items()[0];
      const Json& role = value.items()[1];
      pack.labels[name] = Label{kind.is_string() ? kind.as_string() : std::string(),
                                role.is_string() ? role.as_string() : std::string()};
    }
  }

  pack.model = text(root, "model");
  pack.distribution = text(root, "distribution");
  pack.version = text(root, "version");
  pack.terms = member(root, "terms");
  const Json& forms = member(root, "forms");
  if (forms.is_array()) pack.forms = PackForms(forms.items());
  return pack;
}

size_t skip_blank(std::string_view t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
  return i;
}

// The end of the string whose opening quotation mark is at `i` (past its closing one), or npos.
size_t string_end(std::string_view t, size_t i) {
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\') ++i;
    else if (t[i] == '"') return i + 1;
  }
  return std::string_view::npos;
}

// The end of the value that starts at `i`, found by its brackets and strings alone (its
// reading proper is left to the JSON reader), or npos.
size_t value_end(std::string_view t, size_t i) {
  size_t depth = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '"') {
      i = string_end(t, i);
      if (i == std::string_view::npos) return i;
    } else if (c == '[' || c == '{') {
      ++depth;
      ++i;
    } else if (c == ']' || c == '}' || c == ',') {
      if (depth == 0) return i;
      if (c != ',') --depth;
      ++i;
      if (depth == 0) return i;
    } else {
      ++i;
    }
  }
  return depth == 0 ? i : std::string_view::npos;
}

// Where the value of the top-level member `key` of the object `text` lies, when the walk over
// its members finds it once and only once; nullopt otherwise (the text then is read whole).
std::optional<std::pair<size_t, size_t>> top_level_member(std::string_view t, std::string_view key) {
  std::optional<std::pair<size_t, size_t>> found;
  size_t i = skip_blank(t, 0);
  if (i >= t.size() || t[i] != '{') return std::nullopt;
  i = skip_blank(t, i + 1);
  while (i < t.size() && t[i] == '"') {
    const size_t key_end = string_end(t, i);
    if (key_end == std::string_view::npos) return std::nullopt;
    const bool is_key = t.substr(i + 1, key_end - i - 2) == key;
    i = skip_blank(t, key_end);
    if (i >= t.size() || t[i] != ':') return std::nullopt;
    const size_t begin = skip_blank(t, i + 1);
    const size_t end = value_end(t, begin);
    if (end == std::string_view::npos) return std::nullopt;
    if (is_key) {
      if (found) return std::nullopt;
      found = std::make_pair(begin, end);
    }
    i = skip_blank(t, end);
    if (i < t.size() && t[i] == '}') return found;
    if (i >= t.size() || t[i] != ',') return std::nullopt;
    i = skip_blank(t, i + 1);
  }
  return std::nullopt;
}

}  // namespace

Expected<Pack, std::string> load_pack_text(std::string_view text, PackText keep) {
  if (keep == PackText::Copied) return read_pack(text);
  // Everything but the documented questions is read now, from the text with "[]" in their
  // place; their own text is read on first use. A pack whose questions are not one array
  // found by the walk is read whole.
  const auto forms = top_level_member(text, "forms");
  if (!forms || text[forms->first] != '[') return read_pack(text);
  std::string rest;
  rest.reserve(text.size() - (forms->second - forms->first) + 2);
  rest.append(text.substr(0, forms->first)).append("[]").append(text.substr(forms->second));
  auto pack = read_pack(rest);
  // A failure is read again from the whole text, so that its place is the text's own.
  if (!pack) return read_pack(text);
  pack->forms = PackForms::deferred(text.substr(forms->first, forms->second - forms->first));
  return pack;
}

Expected<Pack, std::string> load_pack() {
  auto bytes = asset_bytes("question_pack.json");
  if (!bytes) return unexpected(std::string("the question pack is not built in"));
  return load_pack_text(*bytes, PackText::Lasting);
}

Expected<Pack, std::string> load_pack_file(const std::string& path) {
  // Opened without waiting: a FIFO would otherwise hold the program until a writer came.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return unexpected("cannot read " + path + ": " + std::strerror(errno));
  // A pack is a regular file: a FIFO, a device or a socket may never end or never answer.
  struct stat st;
  const int stat_error = fstat(fd, &st) == 0 ? 0 : errno;
  if (stat_error || !S_ISREG(st.st_mode)) {
    close(fd);
    const std::string reason = stat_error              ? std::strerror(stat_error)
                               : S_ISDIR(st.st_mode) ? std::strerror(EISDIR)
                                                     : "not a regular file";
    return unexpected("cannot read " + path + ": " + reason);
  }
  // Read up to one byte past the limit, whatever the file claims to hold: a file may grow
  // while it is read.
  std::string bytes;
  int error = 0;
  try {
    bytes.resize(MAX_PACK_BYTES + 1);
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
  } catch (const std::bad_alloc&) {
    close(fd);
    return unexpected("not enough memory to read " + path);
  }
  close(fd);
  if (error) return unexpected("cannot read " + path + ": " + std::strerror(error));
  if (bytes.size() > MAX_PACK_BYTES)
    return unexpected(path + " is larger than " + std::to_string(MAX_PACK_BYTES >> 20) + " MB, more than a pack may hold");
  try {
    return load_pack_text(bytes);
  } catch (const std::bad_alloc&) {
    return unexpected("not enough memory to read " + path);
  }
}

}  // namespace ov
