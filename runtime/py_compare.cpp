// Ordering: the three-way comparison behind sorting, the < and <= operators (one work step
// each), set inclusion, identity, min()/max(), and sorted() and list.sort() with and without
// a key (decorated once: number and number-led tuple keys sort as words, by a radix sort when
// no tie can reach the keys themselves).
#include <algorithm>
#include <bit>
#include <cmath>

#include "runtime/py.h"
#include "runtime/internal/pympf.h"

namespace ov {

namespace {

bool is_num(const PyValue& v) { return v.is_small_int() || v.is_float(); }
bool is_exact(const PyValue& v) { return v.is_bigint() || v.is_fraction(); }

Expected<PyOrd, PyError> cmp_doubles(double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return unexpected(py_unsupported(pymsg::NAN_ORDER));
  return x < y ? PyOrd::Less : (x > y ? PyOrd::Greater : PyOrd::Equal);
}

Expected<PyOrd, PyError> cmp_bytes(const std::string& x, const std::string& y) {
  int c = x.compare(y);  // std::string compares as unsigned bytes (char_traits<char>)
  return c < 0 ? PyOrd::Less : (c > 0 ? PyOrd::Greater : PyOrd::Equal);
}

// Nesting depth of sequence comparisons: a list that contains itself would otherwise
// recurse until the stack runs out.
thread_local int cmp_depth = 0;
constexpr int CMP_DEPTH_LIMIT = 2000;
constexpr std::string_view NESTING_TOO_DEEP = "nesting too deep";

// No user code runs inside a comparison, so the sequences cannot change under it.
Expected<PyOrd, PyError> cmp_seq(const std::vector<PyValue>& x, const std::vector<PyValue>& y) {
  if (cmp_depth >= CMP_DEPTH_LIMIT) return unexpected(py_unsupported(NESTING_TOO_DEEP));
  struct Guard {
    Guard() { ++cmp_depth; }
    ~Guard() { --cmp_depth; }
  } guard;
  size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    const PyValue& a = x[i];
    const PyValue& b = y[i];
    // Numbers of one kind decide here, with the answers py_eq and py_cmp would give; a NaN
    // takes the general path (unequal to itself, then no order).
    if (a.is_float() && b.is_float()) {
      double u = a.float_value(), w = b.float_value();
      if (!std::isnan(u) && !std::isnan(w)) {
        if (u != w) return u < w ? PyOrd::Less : PyOrd::Greater;
        continue;
      }
    } else if (a.is_small_int() && b.is_small_int()) {
      int64_t u = a.int_value(), w = b.int_value();
      if (u != w) return u < w ? PyOrd::Less : PyOrd::Greater;
      continue;
    }
    if (!py_eq(a, b)) return py_cmp(a, b);
  }
  return x.size() < y.size() ? PyOrd::Less : (x.size() > y.size() ? PyOrd::Greater : PyOrd::Equal);
}

bool set_contains(const std::vector<PyValue>& xs, const PyValue& v) {
  for (const auto& x : xs)
    if (py_eq(x, v)) return true;
  return false;
}

}  // namespace

Expected<PyOrd, PyError> py_cmp(const PyValue& a, const PyValue& b) {
  if (a.is_small_int() && b.is_small_int()) {
    int64_t x = a.int_value(), y = b.int_value();
    return x < y ? PyOrd::Less : (x > y ? PyOrd::Greater : PyOrd::Equal);
  }
  if (a.is_float() && b.is_float()) return cmp_doubles(a.float_value(), b.float_value());
  if (a.is_mpf() || b.is_mpf()) {
    auto o = mpf_cmp(a, b);
    if (!o) return unexpected(py_unsupported(pymsg::MPF_NO_ORDER));
    return *o;
  }
  if (!a.is_expr() && !b.is_expr()) {
    if (is_exact(a) || is_exact(b)) {
      auto o = py_cmp_exact(a, b);
      if (!o) return unexpected(std::move(o).error());
      if (!*o) return unexpected(py_unsupported(pymsg::NAN_ORDER));
      return **o;
    }
    if (!(is_num(a) && is_num(b))) {
      if (a.is_str() && b.is_str()) return cmp_bytes(a.str(), b.str());
      if ((a.is_list() && b.is_list()) || (a.is_tuple() && b.is_tuple())) return cmp_seq(a.items(), b.items());
      return unexpected(py_type_error(pymsg::NOT_SUPPORTED_LT));
    }
  }
  auto x = py_as_f64(a);
  if (!x) return unexpected(std::move(x).error());
  auto y = py_as_f64(b);
  if (!y) return unexpected(std::move(y).error());
  return cmp_doubles(*x, *y);
}

bool set_is_subset(const PyValue& a, const PyValue& b) {
  const auto& ys = b.items();
  for (const auto& x : a.items())
    if (!set_contains(ys, x)) return false;
  return true;
}

Expected<bool, PyError> py_lt(const PyValue& a, const PyValue& b) {
  if (!count_work_step_ok()) return unexpected(work_limit_error());
  if (a.is_set() || b.is_set()) {
    if (!(a.is_set() && b.is_set())) return unexpected(py_unsupported_operand("<"));
    return set_is_subset(a, b) && !set_is_subset(b, a);
  }
  if (a.is_mpf() || b.is_mpf()) {
    auto o = mpf_cmp(a, b);
    return o && *o == PyOrd::Less;
  }
  bool an = is_num(a) || a.is_bigint(), bn = is_num(b) || b.is_bigint();
  if (an && bn && (a.is_float() || b.is_float()) && !a.is_bigint() && !b.is_bigint())
    return *py_as_f64(a) < *py_as_f64(b);  // IEEE: a NaN gives false
  auto o = py_cmp(a, b);
  if (!o) return unexpected(std::move(o).error());
  return *o == PyOrd::Less;
}

Expected<bool, PyError> py_le(const PyValue& a, const PyValue& b) {
  if (!count_work_step_ok()) return unexpected(work_limit_error());
  if (a.is_set() || b.is_set()) {
    if (!(a.is_set() && b.is_set())) return unexpected(py_unsupported_operand("<="));
    return set_is_subset(a, b);
  }
  auto numeric = [](const PyValue& v) { return is_num(v) || v.is_bigint() || v.is_mpf(); };
  if (numeric(a) && numeric(b)) {
    bool exact = (a.is_small_int() && (b.is_small_int() || b.is_bigint())) || a.is_bigint() || b.is_bigint();
    if (!exact) {
      auto x = py_as_f64(a);
      auto y = py_as_f64(b);
      if (!x) return unexpected(std::move(x).error());
      if (!y) return unexpected(std::move(y).error());
      return *x <= *y;
    }
  }
  auto o = py_cmp(a, b);
  if (!o) return unexpected(std::move(o).error());
  return *o != PyOrd::Greater;
}

namespace {

PyError empty_error(bool is_max) { return py_value_error(is_max ? pymsg::MAX_EMPTY : pymsg::MIN_EMPTY); }

}  // namespace

PyResult py_min_max(std::span<const PyValue> args, bool is_max) {
  std::vector<PyValue> cands;
  if (args.size() == 1) {
    auto c = py_collect(args[0]);
    if (!c) return unexpected(std::move(c).error());
    cands = std::move(*c);
  } else {
    cands.assign(args.begin(), args.end());
  }
  if (cands.empty()) return unexpected(empty_error(is_max));
  size_t best = 0;
  for (size_t i = 1; i < cands.size(); ++i) {
    auto r = is_max ? py_lt(cands[best], cands[i]) : py_lt(cands[i], cands[best]);
    if (!r) return unexpected(std::move(r).error());
    if (*r) best = i;
  }
  return cands[best];
}

namespace {

// Stable merge sort (insertion sort below INSERTION_MAX items) of any element type under a
// caller's "less". The same items under the same answers give the same permutation whatever
// the element type, so a sort may order decorated records of its items instead of the items.
constexpr size_t INSERTION_MAX = 20;

template <class T, class Less>
void insertion_sort(T* v, size_t lo, size_t hi, Less& less) {
  for (size_t i = lo + 1; i < hi; ++i) {
    size_t j = i;
    if (!less(v[i], v[j - 1])) continue;
    T x = std::move(v[i]);
    do {
      v[j] = std::move(v[j - 1]);
      --j;
    } while (j > lo && less(x, v[j - 1]));
    v[j] = std::move(x);
  }
}

template <class T, class Less>
void merge_sort(T* v, T* buf, size_t lo, size_t hi, Less& less) {
  if (hi - lo <= INSERTION_MAX) {
    insertion_sort(v, lo, hi, less);
    return;
  }
  size_t mid = lo + (hi - lo) / 2;
  merge_sort(v, buf, lo, mid, less);
  merge_sort(v, buf, mid, hi, less);
  if (!less(v[mid], v[mid - 1])) return;  // already in order
  // The left run moves out to buf[0 .. mid - lo) and merges back from there.
  const size_t left = mid - lo;
  for (size_t i = 0; i < left; ++i) buf[i] = std::move(v[lo + i]);
  size_t i = 0, j = mid, k = lo;
  while (i < left && j < hi) {
    if (less(v[j], buf[i]))
      v[k++] = std::move(v[j++]);
    else
      v[k++] = std::move(buf[i++]);
  }
  while (i < left) v[k++] = std::move(buf[i++]);
}

// Sorts v[0 .. n); buf holds at least n / 2 + 1 elements (the longest left run).
template <class T, class Less>
void stable_sort_by(T* v, T* buf, size_t n, Less& less) {
  if (n <= INSERTION_MAX)
    insertion_sort(v, 0, n, less);
  else
    merge_sort(v, buf, 0, n, less);
}

// Decorated records.
// Each sort key (the item, or a tuple's leading items) is read once into one or two
// unsigned words whose order and equality are py_cmp's and py_eq's for that column: a
// column is either all ints and bools (exact 64-bit order), or all NaN-free floats and ints
// within 2^53 (which convert to doubles exactly; -0.0 folded onto 0.0). Words that differ
// decide as py_cmp would, so they never fail; equal words defer to the full comparison of
// the keys only when a later tuple item could still decide. The merge sort then makes the
// general sort's comparisons with the general sort's answers: the same permutation and the
// same recorded error.
template <int W>
struct SortRecord {
  uint64_t w[W];
  uint32_t pos;  // index of the key (and item) it stands for; lists stay far below 2^32 items
};

enum class Column : uint8_t { None, Int, Float };

constexpr int64_t EXACT_DOUBLE_INT = int64_t{1} << 53;
constexpr uint64_t SIGN_BIT = uint64_t{1} << 63;

// What one column holds: all bools and ints, and/or all NaN-free floats and ints within 2^53.
struct ColumnScan {
  bool ints = true;
  bool doubles = true;
  void see(const PyValue& v) {
    if (v.is_small_int()) {
      int64_t i = v.int_value();
      doubles = doubles && i >= -EXACT_DOUBLE_INT && i <= EXACT_DOUBLE_INT;
    } else {
      ints = false;
      doubles = doubles && v.is_float() && !std::isnan(v.float_value());
    }
  }
  Column kind() const { return ints ? Column::Int : (doubles ? Column::Float : Column::None); }
};

uint64_t word_of(Column c, const PyValue& v) {
  if (c == Column::Int) return static_cast<uint64_t>(v.int_value()) ^ SIGN_BIT;
  double d = v.is_float() ? v.float_value() : static_cast<double>(v.int_value());
  if (d == 0.0) d = 0.0;  // -0.0 == 0.0
  uint64_t b = std::bit_cast<uint64_t>(d);
  return (b & SIGN_BIT) ? ~b : b | SIGN_BIT;
}

// Per-thread room for a sort's records, merge buffer, order and keys, kept between sorts up
// to SCRATCH_KEEP bytes each: on a large list, fresh memory costs a page fault per page
// touched, more than the sort itself. No sort runs inside another's comparisons (they call
// no user code), so records and order need one each per thread; keys are guarded apart.
constexpr size_t SCRATCH_KEEP = size_t{8} << 20;

template <class T>
std::vector<T>& thread_scratch() {
  thread_local std::vector<T> s;
  return s;
}

template <class T>
void release_if_large(std::vector<T>& v) {
  if (v.capacity() * sizeof(T) > SCRATCH_KEEP) std::vector<T>().swap(v);
}

// Stable LSD radix sort of records by their words (w[0] most significant), 11 bits a pass;
// a pass whose digit is the same in every record is skipped. tmp holds n records. Records
// equal in their words keep their order, so when no comparison can reach the keys this is
// the permutation the merge sort makes.
template <int W>
void radix_sort(SortRecord<W>* v, SortRecord<W>* tmp, size_t n) {
  constexpr int BITS = 11, DIGITS = (64 + BITS - 1) / BITS, PASSES = W * DIGITS;
  constexpr size_t SIZE = size_t{1} << BITS;
  // Pass p sorts by digit p % DIGITS of word W - 1 - p / DIGITS: least significant first.
  auto digit = [](const SortRecord<W>& r, int p) {
    return static_cast<size_t>(r.w[W - 1 - p / DIGITS] >> (BITS * (p % DIGITS))) & (SIZE - 1);
  };
  thread_local std::vector<uint32_t> counts;  // W * 48 KiB, kept for the next sort
  counts.assign(PASSES * SIZE, 0);
  for (size_t i = 0; i < n; ++i)
    for (int p = 0; p < PASSES; ++p) ++counts[p * SIZE + digit(v[i], p)];
  SortRecord<W>* src = v;
  SortRecord<W>* dst = tmp;
  for (int p = 0; p < PASSES; ++p) {
    uint32_t* c = counts.data() + p * SIZE;
    if (c[digit(src[0], p)] == n) continue;
    uint32_t sum = 0;
    for (size_t d = 0; d < SIZE; ++d) {
      uint32_t k = c[d];
      c[d] = sum;
      sum += k;
    }
    for (size_t i = 0; i < n; ++i) dst[c[digit(src[i], p)]++] = src[i];
    std::swap(src, dst);
  }
  if (src != v) std::copy(src, src + n, v);
}

// Stable sort of keys by py_cmp; a failing comparison counts as "not less" and is
// remembered (the last one wins) while the sort runs to its end. Unless one failed, emit(pos)
// is then called with each key's position in sorted order.
class Sorter {
 public:
  std::optional<PyError> error;

  template <class Emit>
  void order(const std::vector<PyValue>& keys, Emit emit) {
    keys_ = &keys;
    const size_t n = keys.size();
    Column cols[2] = {Column::None, Column::None};
    size_t width = n > INSERTION_MAX ? columns(keys, cols) : 0;
    if (width == 1) return order_records<1>(cols, emit);
    if (width == 2) return order_records<2>(cols, emit);
    std::vector<uint32_t> pos(n), buf(n / 2 + 1);
    for (size_t i = 0; i < n; ++i) pos[i] = static_cast<uint32_t>(i);
    auto cmp = [this](uint32_t x, uint32_t y) { return less(x, y); };
    stable_sort_by(pos.data(), buf.data(), n, cmp);
    if (error) return;
    for (uint32_t p : pos) emit(p);
  }

 private:
  const std::vector<PyValue>* keys_ = nullptr;
  bool tail_ = false;  // whether keys equal in their words may still differ

  bool less(uint32_t x, uint32_t y) {
    auto o = py_cmp((*keys_)[x], (*keys_)[y]);
    if (!o) {
      error = std::move(o).error();
      return false;
    }
    return *o == PyOrd::Less;
  }

  // The columns every key shares: a number key is one column; tuple keys give their
  // leading items, up to two, as far as every tuple has them and each column has a kind.
  // Sets tail_; 0 when there is no column.
  size_t columns(const std::vector<PyValue>& keys, Column* cols) {
    const bool tuples = keys[0].is_tuple();
    size_t width = tuples ? 2 : 1, min_len = SIZE_MAX, max_len = 0;
    ColumnScan scans[2];
    for (const PyValue& k : keys) {
      if (k.is_tuple() != tuples) return 0;
      if (tuples) {
        const auto& items = k.items();
        min_len = std::min(min_len, items.size());
        max_len = std::max(max_len, items.size());
        width = std::min(width, items.size());
        for (size_t c = 0; c < width; ++c) scans[c].see(items[c]);
      } else {
        scans[0].see(k);
      }
    }
    size_t n = 0;
    while (n < width && (cols[n] = scans[n].kind()) != Column::None) ++n;
    tail_ = tuples && !(min_len == n && max_len == n);
    return n;
  }

  template <int W, class Emit>
  void order_records(const Column* cols, Emit& emit) {
    const std::vector<PyValue>& keys = *keys_;
    const size_t n = keys.size();
    std::vector<SortRecord<W>>& scratch = thread_scratch<SortRecord<W>>();
    scratch.resize(2 * n);
    SortRecord<W>* recs = scratch.data();
    for (size_t i = 0; i < n; ++i) {
      const PyValue* items = keys[i].is_tuple() ? keys[i].items().data() : &keys[i];
      for (int c = 0; c < W; ++c) recs[i].w[c] = word_of(cols[c], items[c]);
      recs[i].pos = static_cast<uint32_t>(i);
    }
    auto cmp = [this](const SortRecord<W>& x, const SortRecord<W>& y) {
      for (int c = 0; c < W; ++c)
        if (x.w[c] != y.w[c]) return x.w[c] < y.w[c];
      return tail_ && less(x.pos, y.pos);
    };
    if (tail_)
      stable_sort_by(recs, recs + n, n, cmp);
    else
      radix_sort(recs, recs + n, n);
    if (!error)
      for (size_t i = 0; i < n; ++i) emit(recs[i].pos);
    release_if_large(scratch);
  }
};

// A copy of the items in sorted order, or the sort's error.
Expected<std::vector<PyValue>, PyError> sorted_copy(const std::vector<PyValue>& items) {
  std::vector<PyValue> out;
  out.reserve(items.size());
  Sorter s;
  s.order(items, [&](uint32_t p) { out.push_back(items[p]); });
  if (s.error) return unexpected(std::move(*s.error));
  return out;
}

// Reorders items by their keys (keys may be items itself) in place; on an error the items
// stay as they were.
PyStatus sort_in_place(std::vector<PyValue>& items, const std::vector<PyValue>& keys) {
  std::vector<uint32_t>& perm = thread_scratch<uint32_t>();
  perm.clear();
  Sorter s;
  s.order(keys, [&](uint32_t p) { perm.push_back(p); });
  if (s.error) return unexpected(std::move(*s.error));
  // items[j] takes the old items[perm[j]], one cycle at a time; perm[j] = j marks j done.
  for (size_t i = 0; i < perm.size(); ++i) {
    if (perm[i] == i) continue;
    PyValue first = std::move(items[i]);
    size_t j = i;
    for (size_t k = perm[j]; k != i; j = k, k = perm[j]) {
      items[j] = std::move(items[k]);
      perm[j] = static_cast<uint32_t>(j);
    }
    items[j] = std::move(first);
    perm[j] = static_cast<uint32_t>(j);
  }
  release_if_large(perm);
  return {};
}

// The keys of a keyed sort: the thread's kept vector, unless a key function's own keyed
// sort finds it taken.
class KeyStore {
 public:
  KeyStore() : shared_(!taken()) {
    if (shared_) taken() = true;
  }
  ~KeyStore() {
    if (!shared_) return;
    keys().clear();
    release_if_large(keys());
    taken() = false;
  }
  KeyStore(const KeyStore&) = delete;
  KeyStore& operator=(const KeyStore&) = delete;
  std::vector<PyValue>& keys() { return shared_ ? thread_scratch<PyValue>() : own_; }

 private:
  static bool& taken() {
    thread_local bool t = false;
    return t;
  }
  bool shared_;
  std::vector<PyValue> own_;
};

// Reorders items by key(item): the key is called once per item, in order, and its first
// error passes up at once; the comparisons are on the keys alone.
PyStatus sort_by_key_fn(std::vector<PyValue>& items, const PyValue& key) {
  KeyStore store;
  std::vector<PyValue>& keys = store.keys();
  keys.reserve(items.size());
  for (const PyValue& item : items) {
    auto k = py_call(key, std::span<const PyValue>(&item, 1));
    if (!k) return unexpected(std::move(k).error());
    keys.push_back(std::move(*k));
  }
  return sort_in_place(items, keys);
}

PyResult sorted_list(std::vector<PyValue> items, bool reverse) {
  if (reverse) std::reverse(items.begin(), items.end());
  return py_list_from_vec(std::move(items));
}

}  // namespace

PyResult py_sorted(const PyValue& iterable, bool reverse) {
  // A list or tuple is read in place: no user code runs while it is sorted.
  if (iterable.is_list() || iterable.is_tuple()) {
    auto r = sorted_copy(iterable.items());
    if (!r) return unexpected(std::move(r).error());
    return sorted_list(std::move(*r), reverse);
  }
  auto c = py_collect(iterable);
  if (!c) return unexpected(std::move(c).error());
  OV_TRY_OK(sort_in_place(*c, *c));
  return sorted_list(std::move(*c), reverse);
}

PyResult py_sorted_key(const PyValue& iterable, const PyValue& key, bool reverse) {
  // A snapshot: the key may change the iterable while it runs.
  auto c = py_collect(iterable);
  if (!c) return unexpected(std::move(c).error());
  OV_TRY_OK(sort_by_key_fn(*c, key));
  return sorted_list(std::move(*c), reverse);
}

PyResult py_list_sort(const PyValue& list) {
  if (!list.is_list()) return unexpected(py_type_error(pymsg::SORT_NON_LIST));
  OV_TRY_OK(sort_in_place(list.items(), list.items()));
  return py_none();
}

PyResult py_list_sort_key(const PyValue& list, const PyValue& key) {
  if (!list.is_list()) return unexpected(py_type_error(pymsg::SORT_NON_LIST));
  PyValue keep = list;  // the key may drop every other reference to the list
  // While the keys are made the list reads as empty; storage it gains meanwhile is a
  // change made during the sort. On an error the items were not reordered.
  std::vector<PyValue> items;
  items.swap(keep.items());
  auto r = sort_by_key_fn(items, key);
  bool modified = keep.items().capacity() != 0;
  keep.items() = std::move(items);
  if (!r) return unexpected(std::move(r).error());
  if (modified) return unexpected(py_value_error(pymsg::LIST_MODIFIED_IN_SORT));
  return py_none();
}

}  // namespace ov
