// The re module. Its matching core, below the value layer: Python pattern syntax rewritten for
// PCRE2, the four compiled forms of a pattern, single searches, successive matches and
// replacement templates. Everything here works in byte offsets on
// UTF-8 text; the value layer (below) converts positions to code points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/expected.h"
#include "runtime/py.h"

namespace ov {

// A failure of the re core. `Unsupported` is the flags refusal ("re flags N"); every other
// failure is a re.error, whose full text ("re.error: ...") is in `text`.
struct ReFailure {
  enum class Kind { Unsupported, ReError };
  Kind kind = Kind::ReError;
  std::string text;
};

// One group of one match: whether it took part, and its byte span.
struct ReSpan {
  bool participated = false;
  size_t start = 0;
  size_t end = 0;
};

// Inline flag bits accepted by compile (Python's re.I, re.M, re.S, re.X).
inline constexpr uint32_t RE_FLAG_I = 2, RE_FLAG_M = 8, RE_FLAG_S = 16, RE_FLAG_X = 64;

// The compiled forms of one pattern (immutable once built; owned by the thread that built it).
class ReProgram {
 public:
  enum class Form { Search, Match, Fullmatch, Tail };

  ~ReProgram();
  ReProgram(const ReProgram&) = delete;
  ReProgram& operator=(const ReProgram&) = delete;

  const std::string& pattern() const { return pattern_; }
  uint32_t flags() const { return flags_; }
  int group_count() const { return group_count_; }
  // (name, group number) for the named groups, in the engine's order.
  const std::vector<std::pair<std::string, int>>& group_names() const { return group_names_; }
  // The group number of a name, or -1.
  int group_of_name(std::string_view name) const;

  // One search with `form` from byte offset `start` over the whole text (the text before
  // `start` is seen by look-behind and anchors). With `anchored`, only a match starting at
  // `start` is accepted. Fills `spans` (group_count + 1 entries) and gives true on a match,
  // false on none.
  // `utf_checked` says that an earlier call on this text (from this offset or before)
  // already validated its UTF-8, so the engine need not walk the rest of it again.
  Expected<bool, ReFailure> search(Form form, std::string_view text, size_t start, bool anchored,
                                   std::vector<ReSpan>& spans, bool utf_checked = false) const;

 private:
  friend Expected<std::shared_ptr<const ReProgram>, ReFailure> re_build(std::string_view,
                                                                       uint32_t);
  ReProgram() = default;
  struct Code;
  Code* codes_[4] = {nullptr, nullptr, nullptr, nullptr};
  std::vector<std::pair<std::string, int>> group_names_;
  int group_count_ = 0;
  std::string pattern_;
  uint32_t flags_ = 0;
};

using ReProgramRef = std::shared_ptr<const ReProgram>;

// Python pattern text to the engine's syntax (without the inline-flag prefix); fails only on
// a trailing backslash.
Expected<std::string, ReFailure> re_translate(std::string_view pattern, uint32_t flags);

// Translates and compiles the four forms (no cache: pyre_compile keeps the per-thread cache).
Expected<ReProgramRef, ReFailure> re_build(std::string_view pattern, uint32_t flags);

// Successive non-overlapping matches over the whole text, leftmost-first; an empty match
// right where the previous match ended is skipped. The spans of every match are appended
// to `out`, group_count + 1 entries per match.
Expected<void, ReFailure> re_successive(const ReProgram& prog, std::string_view text,
                                        std::vector<ReSpan>& out);

// Python's findall walk from a byte offset above 0 (no skip of adjacent empty matches).
Expected<void, ReFailure> re_successive_from(const ReProgram& prog, std::string_view text,
                                             size_t start, std::vector<ReSpan>& out);

// Appends the expansion of a str replacement template for one match (spans of that match).
Expected<void, ReFailure> re_expand(const ReProgram& prog, std::string_view repl,
                                    std::string_view text, const ReSpan* spans,
                                    std::string& out);

// Code-point and byte positions in UTF-8 text.
size_t re_byte_of_cp(std::string_view text, int64_t cp);  // clamped to [0, text length]
size_t re_cp_of_byte(std::string_view text, size_t byte);
size_t re_next_cp(std::string_view text, size_t byte);  // one code point on (or byte + 1 at the end)

}  // namespace ov

// ---- The value layer: re.Pattern and re.Match values --------------------------------------

namespace ov {

// The payload of a re.Pattern value (tag Pattern).
struct PyRePatternObj : PyPatternObj {
  ReProgramRef prog;
  uint32_t flags = 0;
};

// The payload of a re.Match value (tag Match): the spans of groups 0..group_count in bytes,
// the program (for the group names and count); the searched str is the base's `subject`.
struct PyReMatchObj : PyMatchObj {
  ReProgramRef prog;
  std::vector<ReSpan> spans;
};

// The compiled pattern of a Pattern value, or nullptr for any other value.
const PyRePatternObj* pyre_pattern_obj(const PyValue& v);
const PyReMatchObj* pyre_match_obj(const PyValue& v);

// re.compile through the calling thread's cache: the same text and flags on one thread give
// the same Pattern object. Flags outside I, M, S, X: Unsupported "re flags N".
PyResult pyre_compile(std::string_view pattern, int64_t flags);
// mode "search", "match" or anything else for fullmatch; pos in code points (clamped).
// A Match value or None.
PyResult pyre_match_mode(const PyValue& pattern, std::string_view mode, const PyValue& text,
                         int64_t pos);
PyResult pyre_findall(const PyValue& pattern, const PyValue& text, int64_t pos);
PyResult pyre_split(const PyValue& pattern, const PyValue& text, int64_t maxsplit);
PyResult pyre_sub(const PyValue& pattern, const PyValue& repl, const PyValue& text);
// The successive matches of the pattern over the text: per match, the spans (bytes) of
// groups 0..group_count.
Expected<std::vector<std::vector<ReSpan>>, PyError> pyre_collect_matches(const PyValue& pattern,
                                                                        std::string_view text);
// Methods of a Pattern value (search, match, findall, split, sub) with their argument checks.
PyResult pyre_pattern_method(const PyValue& pattern, std::string_view name,
                             std::span<const PyValue> args);
// Methods of a Match value (group, groups, start, end, span).
PyResult pyre_match_method(const PyValue& match, std::string_view name,
                           std::span<const PyValue> args);
// m[key] and m.group(key): a str, or None for a group that did not take part; Index for an
// unknown name, an out-of-range number or a key of another type.
PyResult match_group(const PyValue& match, const PyValue& key);

}  // namespace ov
