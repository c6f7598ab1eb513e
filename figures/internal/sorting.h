// The figure builder's one sort: stable, by a "less" that may be no strict weak order (NaN
// compares neither less nor greater), so std::sort's precondition cannot be broken. Small
// lists get an insertion sort, longer ones a merge sort; both keep equal elements in order.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <algorithm>
#include <vector>

namespace ov::figures {

template <class T, class Less>
void stable_sort_by(std::vector<T>& v, Less less) {
  const size_t n = v.size();
  if (n <= 20) {
    for (size_t i = 1; i < n; ++i) {
      T item = std::move(v[i]);
      size_t j = i;
      while (j > 0 && less(item, v[j - 1])) {
        v[j] = std::move(v[j - 1]);
        --j;
      }
      v[j] = std::move(item);
    }
    return;
  }
  std::vector<T> buf(v.size());
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid, k = lo;
      while (a < mid && b < hi) buf[k++] = less(v[b], v[a]) ? std::move(v[b++]) : std::move(v[a++]);
      while (a < mid) buf[k++] = std::move(v[a++]);
      while (b < hi) buf[k++] = std::move(v[b++]);
    }
    v.swap(buf);
  }
}

inline void sort_doubles(std::vector<double>& v) {
  stable_sort_by(v, [](double a, double b) { return a < b; });
}

}  // namespace ov::figures
