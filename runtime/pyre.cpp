// The re module: Python patterns on PCRE2 (8-bit, UTF, Unicode properties for \d \w \s \b).
#define PCRE2_CODE_UNIT_WIDTH 8
#include "runtime/pyre.h"

#include <pcre2.h>

#include <map>

namespace ov {

namespace {

// Resource limits of one engine call. A pattern that backtracks exponentially (such as
// (a+)+$ against a long text that does not match) must end with an error, not hang: the
// match limit bounds the work, the heap limit the interpreter's backtracking memory.
constexpr uint32_t MATCH_LIMIT = 10'000'000;
// Equal to the match limit, so it sets no tighter bound of its own.
constexpr uint32_t DEPTH_LIMIT = 10'000'000;
// PCRE2 takes this limit in KiB: 256 * 1024 KiB is 256 MiB.
constexpr uint32_t HEAP_LIMIT_KIB = 256 * 1024;
constexpr size_t JIT_STACK_MAX = 8 * 1024 * 1024;

// Wraps a message as a ReError failure whose text starts with "re.error: ", which to_py_error
// later passes on unchanged.
ReFailure re_error(std::string_view inner) {
  return ReFailure{ReFailure::Kind::ReError, "re.error: " + std::string(inner)};
}

std::string engine_message(int code) {
  PCRE2_UCHAR buf[256];
  // A negative result means that the code is unknown or the text did not fit the buffer; the
  // number is then reported instead.
  int n = pcre2_get_error_message(code, buf, sizeof buf);
  if (n < 0) return "engine error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

// Per-thread engine state: the match context with its limits, the JIT stack, and a match
// data block grown to the largest group count seen.
struct ThreadEngine {
  pcre2_match_context* mctx = nullptr;
  pcre2_jit_stack* jit_stack = nullptr;
  pcre2_match_data* md = nullptr;
  uint32_t md_pairs = 0;

  ThreadEngine() {
    mctx = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(mctx, MATCH_LIMIT);
    pcre2_set_depth_limit(mctx, DEPTH_LIMIT);
    pcre2_set_heap_limit(mctx, HEAP_LIMIT_KIB);
    // The stack starts at 32 KiB and may grow to 8 MiB. If it cannot be created, matching goes on
    // with the engine's default JIT stack, and search() falls back to the interpreter when that
    // one runs out.
    jit_stack = pcre2_jit_stack_create(32 * 1024, JIT_STACK_MAX, nullptr);
    if (jit_stack) pcre2_jit_stack_assign(mctx, nullptr, jit_stack);
  }
  ~ThreadEngine() {
    if (md) pcre2_match_data_free(md);
    if (jit_stack) pcre2_jit_stack_free(jit_stack);
    pcre2_match_context_free(mctx);
  }
  pcre2_match_data* data(uint32_t pairs) {
    // The block is replaced, not extended, so its old offsets are lost and pointers into it die.
    // That is why search() copies the offsets out before it returns. It starts at 16 pairs and
    // does not shrink.
    if (!md || md_pairs < pairs) {
      if (md) pcre2_match_data_free(md);
      md_pairs = pairs < 16 ? 16 : pairs;
      md = pcre2_match_data_create(md_pairs, nullptr);
    }
    return md;
  }
};

ThreadEngine& thread_engine() {
  // Built on a thread's first search and freed when the thread ends. Nested use on one thread
  // shares the same match data block.
  thread_local ThreadEngine engine;
  return engine;
}

}  // namespace

struct ReProgram::Code {
  // Owned through ReProgram, whose destructor frees this pointer and then the wrapper; deleting a
  // Code alone would leak the compiled pattern.
  pcre2_code* code = nullptr;
};

ReProgram::~ReProgram() {
  for (Code* c : codes_) {
    // A slot can still be empty when re_build gave up after an earlier form.
    if (c) {
      pcre2_code_free(c->code);
      delete c;
    }
  }
}

int ReProgram::group_of_name(std::string_view name) const {
  for (const auto& [n, g] : group_names_)
    if (n == name) return g;
  return -1;
}

// ---- Positions ------------------------------------------------------------------------

static bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t re_next_cp(std::string_view text, size_t byte) {
  // Stepping past the end must still advance: the match walks loop while the offset is <= size,
  // and an empty match at the very end finishes them through this + 1.
  if (byte >= text.size()) return byte + 1;
  ++byte;
  while (byte < text.size() && is_continuation(static_cast<unsigned char>(text[byte]))) ++byte;
  return byte;
}

// Zero and negative positions give 0, and positions past the end give text.size(). In "éa"
// position 1 is byte 2, because é takes two bytes.
size_t re_byte_of_cp(std::string_view text, int64_t cp) {
  if (cp <= 0) return 0;
  size_t byte = 0;
  for (int64_t i = 0; i < cp && byte < text.size(); ++i) byte = re_next_cp(text, byte);
  return byte;
}

// The reverse of re_byte_of_cp: counts the bytes before the offset that begin a code point. For
// "éa" and byte 2 it counts one lead byte and skips one continuation byte, giving 1.
size_t re_cp_of_byte(std::string_view text, size_t byte) {
  if (byte > text.size()) byte = text.size();
  size_t n = 0;
  for (size_t i = 0; i < byte; ++i)
    if (!is_continuation(static_cast<unsigned char>(text[i]))) ++n;
  return n;
}

// ---- Translation ----------------------------------------------------------------------

// The text between '{' and the next '}' reads as a quantifier: n, n, , n,m or ,m.
static bool quantifier_body(std::string_view body) {
  // digits() accepts an empty string, so the empty body has to be refused first, and a lone "," by
  // the last test. "3", "3,", ",3" and "1,3" pass.
  if (body.empty()) return false;
  size_t comma = body.find(',');
  auto digits = [](std::string_view s) {
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (comma == std::string_view::npos) return digits(body);
  std::string_view lo = body.substr(0, comma), hi = body.substr(comma + 1);
  if (!digits(lo) || !digits(hi)) return false;  // a second comma lands in hi and fails here
  return !(lo.empty() && hi.empty());
}

// Python takes global inline flags only at the start of a pattern ("(?im)..."); an 'm' there
// makes '$' a line anchor just like the M flag, so '$' is left to the engine then.
static bool leading_inline_multiline(std::string_view p) {
  size_t i = 0;
  bool multiline = false;
  // Walks over consecutive flag groups: "(?i)(?m)x" reads i, then m, and returns true. It stops at
  // "(?:" because no flag letter follows, and at "(?i:" because the letters do not end in ')'.
  while (p.substr(i, 2) == "(?") {
    size_t j = i + 2;
    bool m = false;
    while (j < p.size() && std::string_view("aiLmsux").find(p[j]) != std::string_view::npos) {
      m = m || p[j] == 'm';
      ++j;
    }
    if (j == i + 2 || j >= p.size() || p[j] != ')') break;
    multiline = multiline || m;
    i = j + 1;
  }
  return multiline;
}

Expected<std::string, ReFailure> re_translate(std::string_view p, uint32_t flags) {
  // Changes only this function's copy of the flags. The inline group itself is copied to the
  // output, where the engine reads it.
  if (leading_inline_multiline(p)) flags |= RE_FLAG_M;
  std::string out;
  out.reserve(p.size() + 16);
  bool in_class = false;
  size_t i = 0;
  while (i < p.size()) {
    char c = p[i];
    if (c == '\\') {
      if (i + 1 >= p.size()) return unexpected(re_error("bad escape (end of pattern)"));
      // An escape is copied as a pair with its whole code point, so that an escaped bracket, brace
      // or dollar never reaches the cases below and a multi-byte character is not cut.
      size_t next = re_next_cp(p, i + 1);
      // Python's \Z matches only at the very end, while the engine's \Z also matches before a
      // final newline; the engine's \z has the Python meaning.
      if (!in_class && p[i + 1] == 'Z') {
        out += "\\z";
      } else {
        out.append(p.substr(i, next - i));
      }
      i = next;
      continue;
    }
    if (in_class) {
      // Python reads '[' inside a class as a plain character. Unescaped, the engine could take a
      // sequence such as "[:alpha:]" as a POSIX class.
      if (c == '[') {
        out += "\\[";
      } else {
        out += c;
        if (c == ']') in_class = false;
      }
      ++i;
      continue;
    }
    switch (c) {
      case '[': {
        out += '[';
        in_class = true;
        ++i;
        if (i < p.size() && p[i] == '^') {
          out += '^';
          ++i;
        }
        // A ']' directly after "[" or "[^" is a member of the class, not its end: "[]a]" becomes
        // "[\]a]". It is consumed here because the class branch above would close on it.
        if (i < p.size() && p[i] == ']') {
          out += "\\]";
          ++i;
        }
        continue;
      }
      case '$':
        // Without M, '$' is spelled out as the end of the text or the place before one final
        // newline: in "ab\n" it matches at offsets 2 and 3.
        if (flags & RE_FLAG_M)
          out += '$';
        else
          out += "(?:\\z|(?=\\n\\z))";
        ++i;
        continue;
      case '{': {
        size_t close = p.find('}', i + 1);
        // A quantifier is copied whole, since its '}' would otherwise be escaped by the case
        // below. "a{,3}" becomes "a{0,3}" to give the missing lower bound. Other braces are
        // literal: "a{x}" becomes "a\{x\}".
        if (close != std::string_view::npos && quantifier_body(p.substr(i + 1, close - i - 1))) {
          std::string_view body = p.substr(i + 1, close - i - 1);
          out += '{';
          if (body[0] == ',') out += '0';
          out.append(body);
          out += '}';
          i = close + 1;
        } else {
          out += "\\{";
          ++i;
        }
        continue;
      }
      case '}':
        out += "\\}";
        ++i;
        continue;
      default:
        out += c;
        ++i;
    }
  }
  return out;
}

// ---- Compiling --------------------------------------------------------------------------

namespace {

// Returns a compiled pattern that the caller owns; re_build puts it into a Code at once so that
// ReProgram frees it.
Expected<pcre2_code*, ReFailure> compile_one(const std::string& text) {
  struct Context {
    pcre2_compile_context* c = pcre2_compile_context_create(nullptr);
    Context() {
      // Fixes the newline to \n whatever default the library was built with; this decides what '.'
      // excludes and where the multiline anchors match.
      pcre2_set_newline(c, PCRE2_NEWLINE_LF);
      pcre2_set_compile_extra_options(c, PCRE2_EXTRA_ALT_BSUX);
    }
    ~Context() { pcre2_compile_context_free(c); }
  };
  // Made once per thread and reused, because its settings are the same for every pattern.
  thread_local Context context;
  pcre2_compile_context* cctx = context.c;
  int err = 0;
  PCRE2_SIZE off = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_ALT_BSUX, &err, &off, cctx);
  if (!code) return unexpected(re_error(engine_message(err)));
  // JIT is an optimisation only: a pattern the JIT refuses still runs interpreted.
  (void)pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  return code;
}

}  // namespace

Expected<ReProgramRef, ReFailure> re_build(std::string_view pattern, uint32_t flags) {
  // Checked before anything is compiled: a flag outside I, M, S and X is reported as unsupported,
  // not silently dropped.
  if (flags & ~(RE_FLAG_I | RE_FLAG_M | RE_FLAG_S | RE_FLAG_X))
    return unexpected(ReFailure{ReFailure::Kind::Unsupported, "re flags " + std::to_string(flags)});
  std::string prefix;
  if (flags) {
    prefix = "(?";
    if (flags & RE_FLAG_I) prefix += 'i';
    if (flags & RE_FLAG_M) prefix += 'm';
    if (flags & RE_FLAG_S) prefix += 's';
    if (flags & RE_FLAG_X) prefix += 'x';
    prefix += ')';
  }
  auto translated = re_translate(pattern, flags);
  if (!translated) return unexpected(translated.error());
  const std::string& P = *translated;
  // The order must match the numeric values of ReProgram::Form, which search() uses as the index:
  // plain, anchored at the start, anchored at both ends, anchored at the end. The (?:...) keeps
  // alternatives together: without it "\Aa|b" would anchor only a. Being non-capturing, it leaves
  // group numbers the same in each form.
  const std::string texts[4] = {prefix + P, prefix + "\\A(?:" + P + ")",
                                prefix + "\\A(?:" + P + ")\\z", prefix + "(?:" + P + ")\\z"};

  std::shared_ptr<ReProgram> prog(new ReProgram());
  for (int f = 0; f < 4; ++f) {
    auto code = compile_one(texts[f]);
    // Returning here drops prog, and its destructor frees the forms that were already compiled.
    if (!code) return unexpected(code.error());
    prog->codes_[f] = new ReProgram::Code{*code};
  }
  // Group count and names are read from the plain form and hold for the other three too, since the
  // wrappers add no groups.
  pcre2_code* search = prog->codes_[0]->code;
  uint32_t count = 0;
  pcre2_pattern_info(search, PCRE2_INFO_CAPTURECOUNT, &count);
  prog->group_count_ = static_cast<int>(count);
  uint32_t name_count = 0, entry_size = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(search, PCRE2_INFO_NAMECOUNT, &name_count);
  pcre2_pattern_info(search, PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
  pcre2_pattern_info(search, PCRE2_INFO_NAMETABLE, &table);
  for (uint32_t k = 0; k < name_count; ++k) {
    PCRE2_SPTR e = table + static_cast<size_t>(k) * entry_size;
    // Each table entry starts with the group number in two bytes, high byte first, followed by the
    // name ending in a zero byte. Bytes 1 and 4 give 256 + 4 = 260.
    int group = (e[0] << 8) | e[1];
    prog->group_names_.emplace_back(std::string(reinterpret_cast<const char*>(e + 2)), group);
  }
  prog->pattern_ = std::string(pattern);
  prog->flags_ = flags;
  return ReProgramRef(std::move(prog));
}

// ---- Searching --------------------------------------------------------------------------

Expected<bool, ReFailure> ReProgram::search(Form form, std::string_view text, size_t start,
                                            bool anchored, std::vector<ReSpan>& spans,
                                            bool utf_checked) const {
  ThreadEngine& eng = thread_engine();
  // One pair for each group plus pair 0 for the whole match.
  const uint32_t pairs = static_cast<uint32_t>(group_count_) + 1;
  pcre2_match_data* md = eng.data(pairs);
  pcre2_code* code = codes_[static_cast<int>(form)]->code;
  // An empty view may hold a null pointer, so a real empty string is passed in its place.
  PCRE2_SPTR subject = reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
  uint32_t options = (anchored ? PCRE2_ANCHORED : 0) | (utf_checked ? PCRE2_NO_UTF_CHECK : 0);
  // The engine gets the whole text and a byte offset, not a substring, so lookbehind and \b still
  // see the characters before start. The offset must lie on a code point boundary, above all when
  // the UTF check is skipped.
  int rc = pcre2_match(code, subject, text.size(), start, options, md, eng.mctx);
  if (rc == PCRE2_ERROR_JIT_STACKLIMIT)  // the interpreter keeps its frames on the heap
    rc = pcre2_match(code, subject, text.size(), start, options | PCRE2_NO_JIT, md, eng.mctx);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  // Reaching a resource limit ends up here as an error; it is not reported as "no match".
  if (rc < 0) return unexpected(re_error(engine_message(rc)));
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
  spans.assign(pairs, ReSpan{});
  // The shared block can have more pairs than this pattern has groups, so the loop stops at pairs.
  // Groups that took no part keep the default ReSpan from assign().
  for (uint32_t g = 0; g < pairs; ++g) {
    if (ov[2 * g] == PCRE2_UNSET) continue;
    size_t s = ov[2 * g], e = ov[2 * g + 1];
    if (e < s) e = s;  // \K can report an end before the start
    spans[g] = ReSpan{true, s, e};
  }
  return true;
}

// The successive-match walk, handing each match's spans to `f` as it is found.
template <class F>
static Expected<void, ReFailure> each_successive(const ReProgram& prog, std::string_view text, F&& f) {
  std::vector<ReSpan> spans;
  size_t next = 0;
  bool have_last = false;
  size_t last_end = 0;
  bool checked = false;  // the first search validates the text from offset 0 to its end
  while (next <= text.size()) {
    auto found = prog.search(ReProgram::Form::Search, text, next, false, spans, checked);
    checked = true;
    if (!found) return unexpected(found.error());
    if (!*found) break;
    const size_t s = spans[0].start, e = spans[0].end;
    if (s == e) {
      next = re_next_cp(text, e);
      // Drops an empty match that touches the end of the last reported one. For "a*" on "baac" the
      // walk reports (0,0), (1,3) and (4,4); the empty match at 3 is skipped because the previous
      // match ended there. next was already moved on, so the loop still advances.
      if (have_last && last_end == e) continue;
    } else {
      next = e;
    }
    have_last = true;
    last_end = e;
    // The pointer refers to a vector that the next search overwrites, so f must copy what it wants
    // to keep.
    f(spans.data());
  }
  return {};
}

Expected<void, ReFailure> re_successive(const ReProgram& prog, std::string_view text,
                                        std::vector<ReSpan>& out) {
  // The output is flat: group g of match k is at k * per + g. Matches are appended, and those
  // found before a failure stay in out.
  const size_t per = static_cast<size_t>(prog.group_count()) + 1;
  return each_successive(prog, text, [&](const ReSpan* sp) { out.insert(out.end(), sp, sp + per); });
}

Expected<void, ReFailure> re_successive_from(const ReProgram& prog, std::string_view text,
                                             size_t start, std::vector<ReSpan>& out) {
  std::vector<ReSpan> spans;
  size_t at = start;
  bool checked = false;
  while (at <= text.size()) {
    auto found = prog.search(ReProgram::Form::Search, text, at, false, spans, checked);
    checked = true;
    if (!found) return unexpected(found.error());
    if (!*found) break;
    out.insert(out.end(), spans.begin(), spans.end());
    // Unlike each_successive, this walk keeps an empty match that touches the previous end: "a*"
    // on "baac" from offset 1 gives (1,3), (3,3) and (4,4). After an empty match it steps one code
    // point, or it would find the same match forever.
    at = spans[0].start == spans[0].end ? re_next_cp(text, spans[0].end) : spans[0].end;
  }
  return {};
}

// ---- Replacement templates --------------------------------------------------------------

static void append_group(std::string& out, std::string_view text, const ReSpan& sp) {
  // A group that took no part adds nothing, which differs from the None that group_text gives.
  if (sp.participated) out.append(text.substr(sp.start, sp.end - sp.start));
}

Expected<void, ReFailure> re_expand(const ReProgram& prog, std::string_view repl,
                                    std::string_view text, const ReSpan* spans,
                                    std::string& out) {
  const uint64_t groups = static_cast<uint64_t>(prog.group_count());
  size_t i = 0;
  while (i < repl.size()) {
    char c = repl[i];
    // A lone backslash at the end of the template is copied as it is.
    if (c != '\\' || i + 1 >= repl.size()) {
      out += c;
      ++i;
      continue;
    }
    char d = repl[i + 1];
    if (d >= '0' && d <= '9') {
      uint64_t n = static_cast<uint64_t>(d - '0');
      size_t len = 2;
      // Takes at most two digits, and takes the second whenever there is one: "\123" is group 12
      // followed by the text "3". "\0" inserts the whole match.
      if (i + 2 < repl.size() && repl[i + 2] >= '0' && repl[i + 2] <= '9') {
        n = n * 10 + static_cast<uint64_t>(repl[i + 2] - '0');
        len = 3;
      }
      if (n > groups) return unexpected(re_error("invalid group reference " + std::to_string(n)));
      append_group(out, text, spans[n]);
      i += len;
      continue;
    }
    if (d == 'g') {
      // "\g<name>": the character after 'g' is taken as the opening bracket.
      size_t name_start = i + 2 < repl.size() ? re_next_cp(repl, i + 2) : repl.size();
      size_t close = name_start <= repl.size() ? repl.find('>', name_start) : std::string_view::npos;
      if (close == std::string_view::npos) return unexpected(re_error("missing >"));
      std::string_view name = repl.substr(name_start, close - name_start);
      std::string_view digits = name;
      if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
      // 19 digits always fit in 64 bits, so n cannot wrap when numeric stays true. Longer digit
      // strings, an empty name and anything with another character are looked up as group names
      // instead.
      bool numeric = !digits.empty() && digits.size() <= 19;
      uint64_t n = 0;
      for (char ch : digits) {
        if (ch < '0' || ch > '9') {
          numeric = false;
          break;
        }
        n = n * 10 + static_cast<uint64_t>(ch - '0');
      }
      int group;
      if (numeric) {
        if (n > groups) return unexpected(re_error("invalid group reference " + std::to_string(n)));
        group = static_cast<int>(n);
      } else {
        group = prog.group_of_name(name);
        if (group < 0) return unexpected(re_error("unknown group name '" + std::string(name) + "'"));
      }
      append_group(out, text, spans[group]);
      i = close + 1;
      continue;
    }
    switch (d) {
      case '\\': out += '\\'; break;
      case 'a': out += '\a'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      default:
        if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z'))
          return unexpected(re_error(std::string("bad escape \\") + d));
        // Any other character: the backslash is kept and the character follows as usual.
        out += '\\';
        i += 1;
        continue;
    }
    i += 2;
  }
  return {};
}

}  // namespace ov

// ==== The value layer ========================================================================

namespace ov {

namespace {

// An unsupported feature keeps its own error kind, while pattern and engine errors become a
// general Python error with the same text.
PyError to_py_error(const ReFailure& f) {
  return f.kind == ReFailure::Kind::Unsupported ? py_unsupported(f.text) : py_other_error(f.text);
}

struct PatternKey {
  std::string pattern;
  int64_t flags;
  // Compares flags first because that is cheaper than comparing strings; the same pattern under
  // different flags is a separate entry.
  bool operator<(const PatternKey& o) const {
    if (flags != o.flags) return flags < o.flags;
    return pattern < o.pattern;
  }
};

// PATTERN_CACHE: per thread, never trimmed; compiled patterns never cross threads.
std::map<PatternKey, PyValue>& pattern_cache() {
  thread_local std::map<PatternKey, PyValue> cache;
  return cache;
}

constexpr std::string_view STR_REQUIRED = "a str is required";

PyValue new_match(const ReProgramRef& prog, std::vector<ReSpan> spans, const PyValue& text) {
  auto* m = new PyReMatchObj();
  m->prog = prog;
  // The repr of a match reads these base fields.
  m->subject = text;
  // Byte offsets, as in spans; pyre_match_method converts them to code points when asked. They
  // must be read before spans is moved from below, and spans must hold at least the whole match.
  m->start = static_cast<int64_t>(spans[0].start);
  m->end = static_cast<int64_t>(spans[0].end);
  m->spans = std::move(spans);
  return PyValue::make_obj(PyTag::Match, m);
}

PyValue group_text(std::string_view text, const ReSpan& sp) {
  // An absent group is None, while a group that matched nothing is an empty string.
  if (!sp.participated) return py_none();
  return py_str_from(text.substr(sp.start, sp.end - sp.start));
}

// The group number of a key, or -1 (str: a name; bool is not an int here).
int group_index(const PyReMatchObj& m, const PyValue& key) {
  if (key.is_str()) return m.prog->group_of_name(key.str());
  if (key.is_int()) {
    int64_t g = key.int_value();
    // Negative numbers are refused too, so -1 can stand for any bad key. Callers turn it into an
    // index error.
    if (g >= 0 && g <= m.prog->group_count()) return static_cast<int>(g);
  }
  return -1;
}

}  // namespace

const PyRePatternObj* pyre_pattern_obj(const PyValue& v) {
  // Both the tag and the object's real type must agree; otherwise the result is null, which
  // callers test. The pointer is borrowed from v.
  return v.is(PyTag::Pattern) ? dynamic_cast<const PyRePatternObj*>(v.obj()) : nullptr;
}

const PyReMatchObj* pyre_match_obj(const PyValue& v) {
  return v.is(PyTag::Match) ? dynamic_cast<const PyReMatchObj*>(v.obj()) : nullptr;
}

PyResult pyre_compile(std::string_view pattern, int64_t flags) {
  auto& cache = pattern_cache();
  PatternKey key{std::string(pattern), flags};
  // Only patterns that compiled are stored, so a failing one is tried again on each call.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // This has to come before the cast to 32 bits: a value such as 2**32 would otherwise be cut to 0
  // and accepted.
  if (flags < 0 || (flags & ~int64_t{RE_FLAG_I | RE_FLAG_M | RE_FLAG_S | RE_FLAG_X}))
    return unexpected(py_unsupported("re flags " + std::to_string(flags)));
  auto prog = re_build(pattern, static_cast<uint32_t>(flags));
  if (!prog) return unexpected(to_py_error(prog.error()));
  auto* obj = new PyRePatternObj();
  obj->pattern = std::string(pattern);
  obj->prog = std::move(*prog);
  obj->flags = static_cast<uint32_t>(flags);
  PyValue v = PyValue::make_obj(PyTag::Pattern, obj);
  cache[key] = v;
  return v;
}

static Expected<const PyRePatternObj*, PyError> pattern_of(const PyValue& pattern) {
  const PyRePatternObj* p = pyre_pattern_obj(pattern);
  if (!p) return unexpected(py_type_error("a compiled pattern is required"));
  return p;
}

PyResult pyre_match_mode(const PyValue& pattern, std::string_view mode, const PyValue& text,
                         int64_t pos) {
  auto p = pattern_of(pattern);
  if (!p) return unexpected(p.error());
  if (!text.is_str()) return unexpected(py_type_error(STR_REQUIRED));
  const ReProgram& prog = *(*p)->prog;
  std::string_view t = text.str();
  // pos counts code points while the engine works in bytes. A negative pos starts at 0, and one
  // past the end starts at the end of the text.
  const size_t S = re_byte_of_cp(t, pos);
  ReProgram::Form form;
  bool anchored = false;
  if (S == 0) {
    // Any mode other than "search" and "match" is handled as a full match, so the caller has to
    // check the name first.
    form = mode == "search"  ? ReProgram::Form::Search
           : mode == "match" ? ReProgram::Form::Match
                             : ReProgram::Form::Fullmatch;
  } else if (mode == "search") {
    form = ReProgram::Form::Search;
  } else {
    // A match must begin exactly at S: anchoring the search there gives the same first
    // match as searching on and rejecting a later start, without scanning the rest.
    form = mode == "match" ? ReProgram::Form::Search : ReProgram::Form::Tail;
    anchored = true;
  }
  std::vector<ReSpan> spans;
  auto found = prog.search(form, t, S, anchored, spans);
  if (!found) return unexpected(to_py_error(found.error()));
  if (!*found) return py_none();
  return new_match((*p)->prog, std::move(spans), text);
}

PyResult pyre_findall(const PyValue& pattern, const PyValue& text, int64_t pos) {
  auto p = pattern_of(pattern);
  if (!p) return unexpected(p.error());
  if (!text.is_str()) return unexpected(py_type_error(STR_REQUIRED));
  const ReProgram& prog = *(*p)->prog;
  std::string_view t = text.str();
  const size_t S = re_byte_of_cp(t, pos);
  std::vector<ReSpan> all;
  // The two walks differ over empty matches: the one from 0 drops an empty match touching the
  // previous end, the other keeps it.
  auto ok = S == 0 ? re_successive(prog, t, all) : re_successive_from(prog, t, S, all);
  if (!ok) return unexpected(to_py_error(ok.error()));
  const size_t per = static_cast<size_t>(prog.group_count()) + 1;
  std::vector<PyValue> items;
  items.reserve(all.size() / per);
  // In findall an absent group is an empty string, not None.
  auto text_of = [&](const ReSpan& sp) {
    return sp.participated ? py_str_from(t.substr(sp.start, sp.end - sp.start)) : py_str_from("");
  };
  for (size_t m = 0; m < all.size(); m += per) {
    // The item depends on the group count: no groups gives the whole match, one group gives that
    // group's text, and more give a tuple without the whole match.
    if (per == 1) {
      items.push_back(text_of(all[m]));
    } else if (per == 2) {
      items.push_back(text_of(all[m + 1]));
    } else {
      std::vector<PyValue> groups;
      groups.reserve(per - 1);
      for (size_t g = 1; g < per; ++g) groups.push_back(text_of(all[m + g]));
      items.push_back(py_tuple_from_vec(std::move(groups)));
    }
  }
  return py_list_from_vec(std::move(items));
}

PyResult pyre_split(const PyValue& pattern, const PyValue& text, int64_t maxsplit) {
  auto p = pattern_of(pattern);
  if (!p) return unexpected(p.error());
  if (!text.is_str()) return unexpected(py_type_error(STR_REQUIRED));
  const ReProgram& prog = *(*p)->prog;
  std::string_view t = text.str();
  const size_t per = static_cast<size_t>(prog.group_count()) + 1;
  std::vector<PyValue> items;
  size_t prev = 0;
  int64_t used = 0;
  // The pieces are built as the matches come; an engine failure drops them all.
  auto ok = each_successive(prog, t, [&](const ReSpan* m) {
    // Zero or a negative maxsplit means no limit. Once the limit is reached the walk still runs on
    // without adding pieces, so an engine error later in the text fails the call.
    if (maxsplit > 0 && used >= maxsplit) return;
    // Each match adds the text before it and then its groups: "(,)" on "a,b" gives "a", "," and,
    // from the last push, "b". Empty matches split as well: "x*" on "ab" gives "", "a", "b", "".
    items.push_back(py_str_from(t.substr(prev, m[0].start - prev)));
    for (size_t g = 1; g < per; ++g) items.push_back(group_text(t, m[g]));
    prev = m[0].end;
    ++used;
  });
  if (!ok) return unexpected(to_py_error(ok.error()));
  items.push_back(py_str_from(t.substr(prev)));
  return py_list_from_vec(std::move(items));
}

PyResult pyre_sub(const PyValue& pattern, const PyValue& repl, const PyValue& text) {
  auto p = pattern_of(pattern);
  if (!p) return unexpected(p.error());
  if (!text.is_str()) return unexpected(py_type_error(STR_REQUIRED));
  const ReProgram& prog = *(*p)->prog;
  std::string_view t = text.str();
  std::vector<ReSpan> all;
  // The matches are all collected before any replacement runs. A replacement function may use re
  // itself and overwrite the thread's match data without disturbing this loop.
  auto ok = re_successive(prog, t, all);
  if (!ok) return unexpected(to_py_error(ok.error()));
  // Returns before repl is looked at, so a wrong repl type or a bad template raises an error only
  // when something matched.
  if (all.empty()) return text;
  if (!repl.is_str() && !repl.is_function())
    return unexpected(py_type_error("repl must be a str or a function"));
  const size_t per = static_cast<size_t>(prog.group_count()) + 1;
  std::string out;
  out.reserve(t.size());
  size_t prev = 0;
  for (size_t m = 0; m < all.size(); m += per) {
    // prev is the end of the last match, so this copies the untouched text between two matches;
    // the append after the loop adds the rest.
    out.append(t.substr(prev, all[m].start - prev));
    if (repl.is_str()) {
      auto ex = re_expand(prog, repl.str(), t, &all[m], out);
      if (!ex) return unexpected(to_py_error(ex.error()));
    } else {
      // The function gets a match object with its own copy of this match's spans. Its result goes
      // through py_str, and an error it raises ends the whole substitution.
      std::vector<ReSpan> spans(all.begin() + static_cast<ptrdiff_t>(m),
                                all.begin() + static_cast<ptrdiff_t>(m + per));
      PyValue arg = new_match((*p)->prog, std::move(spans), text);
      auto r = py_call(repl, std::span<const PyValue>(&arg, 1));
      if (!r) return unexpected(r.error());
      out += py_str(*r);
    }
    prev = all[m].end;
  }
  out.append(t.substr(prev));
  return py_str_from(std::move(out));
}

Expected<std::vector<std::vector<ReSpan>>, PyError> pyre_collect_matches(const PyValue& pattern,
                                                                        std::string_view text) {
  auto p = pattern_of(pattern);
  if (!p) return unexpected(p.error());
  const ReProgram& prog = *(*p)->prog;
  std::vector<ReSpan> all;
  auto ok = re_successive(prog, text, all);
  if (!ok) return unexpected(to_py_error(ok.error()));
  const size_t per = static_cast<size_t>(prog.group_count()) + 1;
  std::vector<std::vector<ReSpan>> out;
  out.reserve(all.size() / per);
  // Cuts the flat list into one vector per match, with the whole match at index 0 and the groups
  // after it.
  for (size_t m = 0; m < all.size(); m += per)
    out.emplace_back(all.begin() + static_cast<ptrdiff_t>(m),
                     all.begin() + static_cast<ptrdiff_t>(m + per));
  return out;
}

PyResult pyre_pattern_method(const PyValue& pattern, std::string_view name,
                             std::span<const PyValue> args) {
  const bool known = name == "search" || name == "match" || name == "findall" ||
                     name == "split" || name == "sub";
  if (!known) return unexpected(py_unsupported("re." + std::string(name)));
  // sub takes the replacement first and the text second; the other methods take the text first.
  const size_t need = name == "sub" ? 2 : 1;
  if (args.size() < need) return unexpected(py_type_error(std::string(name) + "()"));
  const PyValue& text = name == "sub" ? args[1] : args[0];
  if (!text.is_str()) return unexpected(py_type_error(STR_REQUIRED));
  if (name == "sub") return pyre_sub(pattern, args[0], text);
  // The optional second argument is maxsplit for split and a start position in code points for the
  // others; 0 means no limit or the start of the text.
  int64_t n = 0;
  if (args.size() >= 2) {
    auto v = py_as_i64(args[1]);
    if (!v) return unexpected(v.error());
    n = *v;
  }
  if (name == "findall") return pyre_findall(pattern, text, n);
  if (name == "split") return pyre_split(pattern, text, n);
  return pyre_match_mode(pattern, name, text, n);
}

PyResult match_group(const PyValue& match, const PyValue& key) {
  const PyReMatchObj* m = pyre_match_obj(match);
  // Worded for subscripting, as this also serves lookups by key on a value that may not be a
  // match.
  if (!m) return unexpected(py_type_error("object is not subscriptable"));
  int g = group_index(*m, key);
  if (g < 0) return unexpected(py_index_error());
  // g is at most the group count and spans holds one more entry than that, so the index is in
  // range.
  return group_text(m->subject_text(), m->spans[static_cast<size_t>(g)]);
}

PyResult pyre_match_method(const PyValue& match, std::string_view name,
                           std::span<const PyValue> args) {
  const PyReMatchObj* m = pyre_match_obj(match);
  if (!m) return unexpected(py_type_error("a match is required"));
  std::string_view t = m->subject_text();
  if (name == "group") {
    if (args.empty()) return group_text(t, m->spans[0]);
    if (args.size() == 1) return match_group(match, args[0]);
    std::vector<PyValue> out;
    out.reserve(args.size());
    // One bad key fails the whole call, and the groups already gathered are dropped.
    for (const PyValue& k : args) {
      auto g = match_group(match, k);
      if (!g) return unexpected(g.error());
      out.push_back(std::move(*g));
    }
    return py_tuple_from_vec(std::move(out));
  }
  if (name == "groups") {
    // The default replaces groups that took no part; a group that matched an empty string keeps
    // it. A pattern without groups gives an empty tuple.
    PyValue dflt = args.empty() ? py_none() : args[0];
    std::vector<PyValue> out;
    for (size_t g = 1; g < m->spans.size(); ++g)
      out.push_back(m->spans[g].participated ? group_text(t, m->spans[g]) : dflt);
    return py_tuple_from_vec(std::move(out));
  }
  if (name == "start" || name == "end" || name == "span") {
    int g = args.empty() ? 0 : group_index(*m, args[0]);
    if (g < 0) return unexpected(py_index_error());
    const ReSpan& sp = m->spans[static_cast<size_t>(g)];
    // A group that exists but took no part gives -1, or (-1, -1) for span; a key that names no
    // group is an index error instead.
    int64_t s = -1, e = -1;
    if (sp.participated) {
      s = static_cast<int64_t>(re_cp_of_byte(t, sp.start));
      // Counts only inside the match and adds s, so the text before it is not scanned twice. For
      // "b" in "éab" the bytes are 3 to 4: s = 2 and e = 2 + 1 = 3.
      e = s + static_cast<int64_t>(re_cp_of_byte(t.substr(sp.start), sp.end - sp.start));
    }
    if (name == "start") return py_int(s);
    if (name == "end") return py_int(e);
    return py_tuple_from_vec({py_int(s), py_int(e)});
  }
  return unexpected(py_unsupported("Match." + std::string(name)));
}

}  // namespace ov
