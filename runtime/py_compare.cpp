// Ordering: the three-way comparison behind sorting, the < and <= operators (one work step
// each), set inclusion, identity, min()/max() with and without key, sorted() and list.sort().
#include <algorithm>
#include <cmath>

#include "runtime/py.h"
#include "runtime/pympf.h"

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

bool py_is(const PyValue& a, const PyValue& b) {
  if (a.is_none()) return b.is_none();
  if (a.is_bool()) return b.is_bool() && a.bool_value() == b.bool_value();
  if (a.is_int())
    return b.is_int() && a.int_value() == b.int_value() && a.int_value() >= -5 && a.int_value() <= 256;
  if (a.is_str() || a.is_list() || a.is_tuple() || a.is_dict() || a.is_set()) return a.same_object(b);
  return false;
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

PyResult py_min_max_key(const PyValue& iterable, const PyValue& key, bool is_max) {
  auto c = py_collect(iterable);
  if (!c) return unexpected(std::move(c).error());
  auto& items = *c;
  if (items.empty()) return unexpected(empty_error(is_max));
  if (!key.is_function()) return unexpected(py_type_error(pymsg::NOT_CALLABLE));
  size_t best = 0;
  auto bk = py_call(key, std::span<const PyValue>(&items[0], 1));
  if (!bk) return bk;
  PyValue best_key = std::move(*bk);
  for (size_t i = 1; i < items.size(); ++i) {
    auto k = py_call(key, std::span<const PyValue>(&items[i], 1));
    if (!k) return k;
    auto r = is_max ? py_lt(best_key, *k) : py_lt(*k, best_key);
    if (!r) return unexpected(std::move(r).error());
    if (*r) {
      best = i;
      best_key = std::move(*k);
    }
  }
  return items[best];
}

namespace {

// Stable merge sort (insertion sort below INSERTION_MAX items) of any element type under a
// caller's "less". The same items under the same answers give the same permutation whatever
// the element type, so a sort may order keyed copies of its items instead of the items.
constexpr size_t INSERTION_MAX = 20;

template <class T, class Less>
void insertion_sort(std::vector<T>& v, size_t lo, size_t hi, Less& less) {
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
void merge_sort(std::vector<T>& v, std::vector<T>& buf, size_t lo, size_t hi, Less& less) {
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

template <class T, class Less>
void stable_sort_by(std::vector<T>& v, Less& less) {
  if (v.size() <= INSERTION_MAX) {
    insertion_sort(v, 0, v.size(), less);
    return;
  }
  std::vector<T> buf(v.size() / 2 + 1);  // the longest left run
  merge_sort(v, buf, 0, v.size(), less);
}

// A tuple with its leading number copied beside it: the key-sort form (key, position, item)
// mostly decides on that number, which is then read without reaching into the tuple.
struct Keyed {
  union {
    double f;
    int64_t i;
  } key{};
  PyValue v;
};

// Stable sort by py_cmp; a failing comparison counts as "not less" and is remembered (the
// last one wins) while the sort runs to its end.
class Sorter {
 public:
  std::optional<PyError> error;

  bool less(const PyValue& x, const PyValue& y) {
    if (x.is_float() && y.is_float()) {
      double a = x.float_value(), b = y.float_value();
      if (!std::isnan(a) && !std::isnan(b)) return a < b;
    }
    auto o = py_cmp(x, y);
    if (!o) {
      error = std::move(o).error();
      return false;
    }
    return *o == PyOrd::Less;
  }

  void sort(std::vector<PyValue>& v) {
    if (sort_plain_floats(v)) return;
    if (sort_keyed_tuples(v)) return;
    auto cmp = [this](const PyValue& x, const PyValue& y) { return less(x, y); };
    stable_sort_by(v, cmp);
  }

 private:
  // Floats without NaN order by their doubles alone, and a stable sort of the doubles is
  // the same permutation the general merge sort makes (-0.0 and 0.0 keep their order).
  static bool sort_plain_floats(std::vector<PyValue>& v) {
    if (v.size() <= INSERTION_MAX) return false;
    std::vector<double> xs;
    xs.reserve(v.size());
    for (const auto& x : v) {
      if (!x.is_float() || std::isnan(x.float_value())) return false;
      xs.push_back(x.float_value());
    }
    std::stable_sort(xs.begin(), xs.end());
    for (size_t i = 0; i < xs.size(); ++i) v[i] = py_float(xs[i]);
    return true;
  }

  // Non-empty tuples all led by floats without NaN, or all led by ints (bools included):
  // unequal leading numbers answer as the tuple comparison would, equal ones defer to it,
  // so the comparisons, their answers and any error are the general sort's.
  bool sort_keyed_tuples(std::vector<PyValue>& v) {
    if (v.size() <= INSERTION_MAX) return false;
    // One pass reads each tuple once; on an item of another form the items go back.
    std::vector<Keyed> keyed(v.size());
    bool floats = false, ints = false;
    for (size_t n = 0; n < v.size(); ++n) {
      bool fits = v[n].is_tuple() && !v[n].items().empty();
      if (fits) {
        const PyValue& k = v[n].items()[0];
        if (k.is_float() && !std::isnan(k.float_value()) && !ints) {
          floats = true;
          keyed[n].key.f = k.float_value();
        } else if (k.is_small_int() && !floats) {
          ints = true;
          keyed[n].key.i = k.int_value();
        } else {
          fits = false;
        }
      }
      if (!fits) {
        for (size_t m = 0; m < n; ++m) v[m] = std::move(keyed[m].v);
        return false;
      }
      keyed[n].v = std::move(v[n]);
    }
    auto cmp = [this, floats](const Keyed& x, const Keyed& y) {
      if (floats ? x.key.f != y.key.f : x.key.i != y.key.i) return floats ? x.key.f < y.key.f : x.key.i < y.key.i;
      return less(x.v, y.v);
    };
    stable_sort_by(keyed, cmp);
    for (size_t n = 0; n < v.size(); ++n) v[n] = std::move(keyed[n].v);
    return true;
  }
};

}  // namespace

PyResult py_sorted(const PyValue& iterable, bool reverse) {
  auto c = py_collect(iterable);
  if (!c) return unexpected(std::move(c).error());
  Sorter s;
  s.sort(*c);
  if (s.error) return unexpected(std::move(*s.error));
  if (reverse) std::reverse(c->begin(), c->end());
  return py_list_from_vec(std::move(*c));
}

PyResult py_list_sort(const PyValue& list) {
  if (!list.is_list()) return unexpected(py_type_error(pymsg::SORT_NON_LIST));
  std::vector<PyValue> items = list.items();
  Sorter s;
  s.sort(items);
  if (s.error) return unexpected(std::move(*s.error));
  list.items() = std::move(items);
  return py_none();
}

}  // namespace ov
