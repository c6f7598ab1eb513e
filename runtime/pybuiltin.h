// The Python builtins that compiled procedures call: subscripts and slices, len, int, float,
// complex, Fraction, sum, zip, reversed, enumerate, the `in` test and
// itertools.combinations (eager, and a lazy walk for callers that only iterate). None of
// them counts a work step of its own; sum() counts the steps of the additions it makes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/py.h"

namespace ov {

// x[k]: str by code point, list and tuple by index (negative from the end), dict by key
// (Key error with the key's repr), re.Match by group.
PyResult py_getitem(const PyValue& container, const PyValue& key);
// x[k] = v on a list or dict (the value is consumed even on failure).
PyStatus py_setitem(const PyValue& container, const PyValue& key, PyValue value);
// x[a:b:c] with absent bounds as std::nullopt. A str gives a str, a tuple a tuple, any
// other iterable a list.
PyResult py_getslice(const PyValue& v, std::optional<int64_t> start, std::optional<int64_t> stop,
                     std::optional<int64_t> step);
PyResult py_len(const PyValue& v);

// int(x), float(x), complex(re, im), Fraction(x).
PyResult py_int(const PyValue& v);
PyResult py_float(const PyValue& v);
PyResult py_complex(const PyValue& re, const PyValue& im);
PyResult py_fraction(const PyValue& v);

// sum(iterable, start); start absent means the int 0. Integers are added exactly; once the
// rest is numeric, one compensated double loop (Neumaier) finishes the sum.
PyResult py_sum(const PyValue& iterable, const std::optional<PyValue>& start = std::nullopt);
PyResult py_zip(std::span<const PyValue> iterables);
PyResult py_reversed(const PyValue& iterable);
PyResult py_enumerate(const PyValue& iterable);
// item in container.
Expected<bool, PyError> py_contains(const PyValue& container, const PyValue& item);

// itertools.combinations(iterable, r) as a list of tuples in lexicographic index order.
// More than 10,000,000 tuples is refused (Unsupported "an integer beyond 64 bits"): the list
// would not fit in memory.
PyResult itertools_combinations(const PyValue& iterable, const PyValue& r);

// The same tuples one at a time, for loops that only iterate: no size refusal, since
// nothing is kept. The argument checks and their errors are those of
// itertools_combinations, and like it the walk counts no work step of its own.
class CombinationsIter {
 public:
  // The next r-tuple, or none at the end.
  std::optional<PyValue> next();

 private:
  friend Expected<CombinationsIter, PyError> itertools_combinations_iter(const PyValue&,
                                                                        const PyValue&);
  std::vector<PyValue> items_;
  std::vector<size_t> idx_;
  size_t r_ = 0;
  bool done_ = false;
};
Expected<CombinationsIter, PyError> itertools_combinations_iter(const PyValue& iterable,
                                                                const PyValue& r);

}  // namespace ov
