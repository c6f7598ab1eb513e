#include "desktop/internal/data.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "assets/assets.h"
#include "base/console.h"
#include "geometry/geometry_model.h"

namespace ov {

namespace {

// ---- Record mapping over a JSON text ------------------------------------------------------
//
// The text is first read whole by json_parse (which reports syntax errors with their line
// and column). The records are then mapped from the parsed tree while a cursor walks the
// same, now known-valid, text alongside, so that a mapping error (a wrong type, a missing or
// repeated field, a tuple of the wrong length) can name its line and column too.

struct MapError {
  std::string message;
  size_t pos = 0;  // byte offset of the offending value in the text
};

class TextWalk {
 public:
  explicit TextWalk(std::string_view text) : text_(text) {}

  size_t skip_ws(size_t p) const {
    while (p < text_.size() &&
           (text_[p] == ' ' || text_[p] == '\t' || text_[p] == '\n' || text_[p] == '\r'))
      ++p;
    return p;
  }

  // The end of the value that starts at p (the text is valid JSON; nesting is bounded by
  // the reader that validated it).
  size_t skip_value(size_t p) const {
    if (p >= text_.size()) return p;
    char c = text_[p];
    if (c == '"') return skip_string(p);
    if (c == '{' || c == '[') {
      char close = c == '{' ? '}' : ']';
      p = skip_ws(p + 1);
      if (p < text_.size() && text_[p] == close) return p + 1;
      while (p < text_.size()) {
        if (c == '{') {
          p = skip_ws(skip_string(p));
          p = skip_ws(p + 1);  // ':'
        }
        p = skip_ws(skip_value(p));
        if (p < text_.size() && text_[p] == ',') {
          p = skip_ws(p + 1);
          continue;
        }
        return p + 1;  // the closing bracket
      }
      return p;
    }
    while (p < text_.size()) {
      char d = text_[p];
      if (d == ',' || d == ']' || d == '}' || d == ' ' || d == '\t' || d == '\n' || d == '\r')
        break;
      ++p;
    }
    return p;
  }

  // Start offsets of the items of the array at p.
  std::vector<size_t> items(size_t p) const {
    std::vector<size_t> out;
    p = skip_ws(p + 1);
    if (p < text_.size() && text_[p] == ']') return out;
    while (p < text_.size()) {
      out.push_back(p);
      p = skip_ws(skip_value(p));
      if (p < text_.size() && text_[p] == ',') {
        p = skip_ws(p + 1);
        continue;
      }
      break;
    }
    return out;
  }

  struct MemberPos {
    size_t key = 0;
    size_t value = 0;
  };
  // Offsets of the keys and values of the object at p, and of its closing brace.
  std::vector<MemberPos> members(size_t p, size_t* close) const {
    std::vector<MemberPos> out;
    p = skip_ws(p + 1);
    while (p < text_.size() && text_[p] == '"') {
      MemberPos m;
      m.key = p;
      p = skip_ws(skip_string(p));
      p = skip_ws(p + 1);  // ':'
      m.value = p;
      out.push_back(m);
      p = skip_ws(skip_value(p));
      if (p < text_.size() && text_[p] == ',') p = skip_ws(p + 1);
    }
    if (close) *close = p;
    return out;
  }

  // " at line L column C" of a byte offset (both 1-based).
  std::string where(size_t pos) const {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < pos && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    return " at line " + std::to_string(line) + " column " + std::to_string(col);
  }

 private:
  size_t skip_string(size_t p) const {
    ++p;
    while (p < text_.size() && text_[p] != '"') p += text_[p] == '\\' ? 2 : 1;
    return p + 1;
  }

  std::string_view text_;
};

// How a JSON value reads in a type error: "integer `5`", "string \"x\"", "map", ...
std::string describe(const Json& v) {
  switch (v.kind()) {
    case Json::Kind::Null: return "null";
    case Json::Kind::Bool: return std::string("boolean `") + (v.as_bool() ? "true" : "false") + "`";
    case Json::Kind::Number:
      return (v.is_integer_text() ? "integer `" : "floating point `") + v.number_text() + "`";
    case Json::Kind::String: return "string \"" + v.as_string() + "\"";
    case Json::Kind::Array: return "sequence";
    case Json::Kind::Object: return "map";
  }
  return "value";
}

[[noreturn]] void type_error(const Json& v, std::string_view expected, size_t pos) {
  throw MapError{"invalid type: " + describe(v) + ", expected " + std::string(expected), pos};
}

// A located value: the tree node and where it starts in the text.
struct At {
  const Json& v;
  size_t pos;
};

class Mapper {
 public:
  explicit Mapper(std::string_view text) : walk_(text) {}
  const TextWalk& walk() const { return walk_; }

  std::string string(At a) const {
    if (!a.v.is_string()) type_error(a.v, "a string", a.pos);
    return a.v.as_string();
  }

  std::optional<std::string> optional_string(At a) const {
    if (a.v.is_null()) return std::nullopt;
    return string(a);
  }

  // The items of a sequence with their offsets.
  std::vector<At> sequence(At a, std::string_view expected = "a sequence") const {
    if (!a.v.is_array()) type_error(a.v, expected, a.pos);
    std::vector<size_t> offs = walk_.items(a.pos);
    std::vector<At> out;
    const JsonArray& items = a.v.items();
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
      out.push_back(At{items[i], i < offs.size() ? offs[i] : a.pos});
    return out;
  }

  // A fixed-size tuple (a JSON array of exactly n items).
  std::vector<At> tuple(At a, size_t n) const {
    std::string expected = "a tuple of size " + std::to_string(n);
    std::vector<At> items = sequence(a, expected);
    if (items.size() != n)
      throw MapError{"invalid length " + std::to_string(items.size()) + ", expected " + expected,
                     a.pos};
    return items;
  }

  struct Member {
    const std::string& key;
    At value;
    size_t key_pos;
  };
  // The members of an object in order, with their offsets; `close` is the closing brace.
  std::vector<Member> object(At a, std::string_view expected, size_t* close) const {
    if (!a.v.is_object()) type_error(a.v, expected, a.pos);
    std::vector<TextWalk::MemberPos> offs = walk_.members(a.pos, close);
    std::vector<Member> out;
    const JsonObject& members = a.v.members();
    out.reserve(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
      size_t kp = i < offs.size() ? offs[i].key : a.pos;
      size_t vp = i < offs.size() ? offs[i].value : a.pos;
      out.push_back(Member{members[i].first, At{members[i].second, vp}, kp});
    }
    return out;
  }

 private:
  TextWalk walk_;
};

// Walks one record object: hands each member that is a field to `on_field` (which returns
// false for keys that are not fields: those are skipped, whatever their value), rejects a
// field given twice, and then a missing required field.
template <class OnField>
void read_record(const Mapper& m, At a, std::string_view expected,
                 std::initializer_list<std::string_view> required, OnField on_field) {
  size_t close = a.pos;
  std::vector<Mapper::Member> members = m.object(a, expected, &close);
  std::set<std::string, std::less<>> seen;
  for (const Mapper::Member& mem : members) {
    if (seen.count(mem.key)) {
      // Only fields are remembered, so a repeated unknown key stays skipped.
      throw MapError{"duplicate field `" + mem.key + "`", mem.key_pos};
    }
    if (on_field(mem.key, mem.value)) seen.insert(mem.key);
  }
  for (std::string_view f : required)
    if (!seen.count(f)) throw MapError{"missing field `" + std::string(f) + "`", close};
}

// A JSON object read as a hash map; a repeated key keeps its last value.
template <class T, class ReadValue>
std::unordered_map<std::string, T> read_map(const Mapper& m, At a, ReadValue read_value) {
  size_t close = 0;
  std::unordered_map<std::string, T> out;
  for (const Mapper::Member& mem : m.object(a, "a map", &close))
    out.insert_or_assign(mem.key, read_value(mem.value));
  return out;
}

// ---- Catalog records ----------------------------------------------------------------------

IndexCap read_index_cap(const Mapper& m, At a) {
  std::vector<At> t = m.tuple(a, 3);
  return IndexCap{m.string(t[0]), m.string(t[1]), m.string(t[2])};
}

IndexTopic read_index_topic(const Mapper& m, At a) {
  IndexTopic topic;
  read_record(m, a, "struct IndexTopic", {"name", "caps"}, [&](const std::string& k, At v) {
    if (k == "name") {
      topic.name = m.string(v);
    } else if (k == "caps") {
      for (At item : m.sequence(v)) topic.caps.push_back(read_index_cap(m, item));
    } else {
      return false;
    }
    return true;
  });
  return topic;
}

IndexModel read_index_model(const Mapper& m, At a) {
  IndexModel model;
  read_record(m, a, "struct IndexModel", {"id", "display", "field", "summary", "version", "topics"},
              [&](const std::string& k, At v) {
                if (k == "id") model.id = m.string(v);
                else if (k == "display") model.display = m.string(v);
                else if (k == "field") model.field = m.string(v);
                else if (k == "summary") model.summary = m.string(v);
                else if (k == "version") model.version = m.string(v);
                else if (k == "topics")
                  for (At item : m.sequence(v)) model.topics.push_back(read_index_topic(m, item));
                else return false;
                return true;
              });
  return model;
}

// ---- Model document records ---------------------------------------------------------------

uint8_t read_style(At a) {
  if (!a.v.is_number() || !a.v.is_integer_text()) type_error(a.v, "u8", a.pos);
  std::optional<int64_t> n = a.v.as_int64();
  if (!n || *n < 0 || *n > 255)
    throw MapError{"invalid value: integer `" + a.v.number_text() + "`, expected u8", a.pos};
  return static_cast<uint8_t>(*n);
}

Output read_output(const Mapper& m, At a) {
  Output out;
  read_record(m, a, "struct Output", {}, [&](const std::string& k, At v) {
    if (k == "symbol") out.symbol = m.string(v);
    else if (k == "meaning") out.meaning = m.string(v);
    else if (k == "unit") out.unit = m.string(v);
    else return false;
    return true;
  });
  return out;
}

Explain read_explain(const Mapper& m, At a) {
  Explain e;
  read_record(m, a, "struct Explain", {}, [&](const std::string& k, At v) {
    if (k == "short") e.short_text = m.optional_string(v);
    else if (k == "standard") e.standard = m.optional_string(v);
    else return false;
    return true;
  });
  return e;
}

CapData read_cap_data(const Mapper& m, At a) {
  CapData c;
  read_record(m, a, "struct CapData", {"name"}, [&](const std::string& k, At v) {
    if (k == "name") {
      c.name = m.string(v);
    } else if (k == "kind") {
      c.kind = m.string(v);
    } else if (k == "purpose") {
      c.purpose = m.string(v);
    } else if (k == "eq") {
      for (At piece : m.sequence(v)) {
        std::vector<At> t = m.tuple(piece, 2);
        c.eq.push_back(EqPiece{m.string(t[0]), read_style(t[1])});
      }
    } else if (k == "math") {
      if (!v.v.is_null()) c.math = v.v;
      else c.math.reset();
    } else if (k == "conditions") {
      for (At item : m.sequence(v)) c.conditions.push_back(item.v);
    } else if (k == "cond_math") {
      for (At item : m.sequence(v))
        c.cond_math.push_back(item.v.is_null() ? std::nullopt : std::optional<Json>(item.v));
    } else if (k == "outputs") {
      for (At item : m.sequence(v)) c.outputs.push_back(read_output(m, item));
    } else if (k == "question") {
      c.question = m.string(v);
    } else if (k == "target") {
      c.target = m.optional_string(v);
    } else if (k == "example") {
      c.example = read_map<ExampleValue>(m, v, [&](At ev) {
        std::vector<At> t = m.tuple(ev, 2);
        return ExampleValue{m.string(t[0]), m.string(t[1])};
      });
    } else {
      return false;
    }
    return true;
  });
  return c;
}

ModelDocument read_model_document(const Mapper& m, At a) {
  ModelDocument d;
  read_record(m, a, "struct ModelDocument", {"id", "display", "caps"},
              [&](const std::string& k, At v) {
                if (k == "id") d.id = m.string(v);
                else if (k == "dist") d.dist = m.string(v);
                else if (k == "display") d.display = m.string(v);
                else if (k == "version") d.version = m.string(v);
                else if (k == "caps")
                  d.caps = read_map<CapData>(m, v, [&](At cv) { return read_cap_data(m, cv); });
                else if (k == "explain")
                  d.explain = read_map<Explain>(m, v, [&](At ev) { return read_explain(m, ev); });
                else return false;
                return true;
              });
  return d;
}

// Parses `text` and maps it with `read`; errors come back as the reader's description.
template <class T, class Read>
Expected<T, std::string> map_text(std::string_view text, Read read) {
  Expected<Json, JsonError> parsed = json_parse(text);
  if (!parsed) return unexpected(parsed.error().description());
  Mapper m(text);
  size_t start = m.walk().skip_ws(0);
  try {
    return read(m, At{*parsed, start});
  } catch (const MapError& e) {
    return unexpected(e.message + m.walk().where(e.pos));
  }
}

}  // namespace

// ---- Catalog --------------------------------------------------------------------------------

Expected<Catalog, std::string> parse_catalog(std::string_view text) {
  // Every entry is mapped (and so validated) before the filtering.
  Expected<Catalog, std::string> all = map_text<Catalog>(text, [](const Mapper& m, At a) {
    Catalog c;
    for (At item : m.sequence(a)) c.push_back(read_index_model(m, item));
    return c;
  });
  if (!all) return all;
  Catalog kept;
  for (IndexModel& model : *all)
    if (model.id == "geometry") kept.push_back(std::move(model));
  return kept;
}

Catalog catalog_or_die(std::string_view text) {
  Expected<Catalog, std::string> c = parse_catalog(text);
  if (!c) {
    // The catalog is part of the program: a damaged one is a build defect, not a user error.
    write_console(stderr, "the bundled index is valid: " + c.error() + "\n");
    std::abort();
  }
  return std::move(*c);
}

const Catalog& load_catalog() {
  static const Catalog catalog = catalog_or_die(asset_bytes("catalog.json").value_or(""));
  return catalog;
}

const IndexModel* find_catalog_model(const Catalog& catalog, std::string_view model_id) {
  for (const IndexModel& m : catalog)
    if (m.id == model_id) return &m;
  return nullptr;
}

std::optional<CatalogCapability> find_catalog_capability(const IndexModel& model,
                                                         std::string_view key) {
  for (const IndexTopic& t : model.topics)
    for (const IndexCap& c : t.caps)
      if (c.id == key) return CatalogCapability{&c, &t};
  return std::nullopt;
}

// ---- Model document -------------------------------------------------------------------------

const Json* CapData::condition_tree(size_t i) const {
  if (i >= cond_math.size() || !cond_math[i]) return nullptr;
  return &*cond_math[i];
}

const CapData* ModelDocument::find_cap(std::string_view key) const {
  auto it = caps.find(std::string(key));
  return it == caps.end() ? nullptr : &it->second;
}

const Explain* ModelDocument::find_explain(std::string_view key) const {
  auto it = explain.find(std::string(key));
  return it == explain.end() ? nullptr : &it->second;
}

Expected<ModelDocument, std::string> parse_model_document(std::string_view text) {
  return map_text<ModelDocument>(text, [](const Mapper& m, At a) {
    return read_model_document(m, a);
  });
}

ModelDocument model_document_or_empty(std::string_view text) {
  Expected<ModelDocument, std::string> d = parse_model_document(text);
  if (!d) return ModelDocument{};  // dropped without a word: the page has its fallbacks
  return std::move(*d);
}

// ---- Model table ----------------------------------------------------------------------------

std::string_view ModelEntry::document() const {
  return asset_bytes(document_asset).value_or(std::string_view());
}

const std::array<ModelEntry, MODEL_COUNT> MODELS = {{
    {"geometry", &geometry_model, "model_document.json"},
}};

std::optional<size_t> model_index(std::string_view model_id) {
  for (size_t i = 0; i < MODELS.size(); ++i)
    if (MODELS[i].id == model_id) return i;
  return std::nullopt;
}

const ModelDocument& load_model_document(size_t index) {
  if (index >= MODELS.size()) {
    write_console(stderr, "load_model_document: model index " + std::to_string(index) + " out of range\n");
    std::abort();
  }
  static std::array<std::once_flag, MODEL_COUNT> once;
  static std::array<ModelDocument, MODEL_COUNT> slots;
  std::call_once(once[index], [index] { slots[index] = model_document_or_empty(MODELS[index].document()); });
  return slots[index];
}

}  // namespace ov
