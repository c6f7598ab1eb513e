// Category colours and extents (see categories.h).
#include "figures/internal/categories.h"

#include <algorithm>
#include <cmath>

namespace ov::figures {

namespace {
constexpr size_t kColours = 4;
constexpr size_t kNone = static_cast<size_t>(-1);
}  // namespace

std::vector<size_t> CategoryColours::assign(const std::vector<std::string>& labels) {
  std::vector<size_t> out(labels.size(), kNone);
  auto taken = [&](size_t k) { return std::find(out.begin(), out.end(), k) != out.end(); };
  auto held = [&](size_t k) {
    return std::any_of(known_.begin(), known_.end(), [&](const auto& e) { return e.second == k; });
  };
  for (size_t i = 0; i < labels.size(); ++i)
    for (const auto& [label, k] : known_)
      if (label == labels[i] && !taken(k)) out[i] = k;
  for (size_t i = 0; i < labels.size(); ++i) {
    if (out[i] != kNone) continue;
    size_t pick = kNone;
    for (size_t k = 0; k < kColours && pick == kNone; ++k)
      if (!taken(k) && !held(k)) pick = k;
    for (size_t k = 0; k < kColours && pick == kNone; ++k)
      if (!taken(k)) pick = k;
    // More categories than colours: they repeat, as the figures' own order would.
    out[i] = pick == kNone ? i % kColours : pick;
    const bool known = std::any_of(known_.begin(), known_.end(), [&](const auto& e) { return e.first == labels[i]; });
    if (!known) known_.emplace_back(labels[i], out[i]);
  }
  return out;
}

CategoryLine category_line(const std::vector<double>& values, const std::vector<const std::string*>& labels,
                           const std::vector<std::optional<double>>& narrowed) {
  const size_t n = values.size();
  auto differ = [&](size_t a, size_t b) { return labels[a] && labels[b] && *labels[a] != *labels[b]; };
  CategoryLine out;
  out.single.assign(n, false);
  for (size_t i = 1; i + 1 < n; ++i) out.single[i] = differ(i - 1, i) && differ(i + 1, i);
  for (size_t i = 0; i + 1 < n; ++i) {
    const bool at_single = out.single[i] || out.single[i + 1];
    out.at_single.push_back(at_single);
    if (at_single) out.changes.push_back(out.single[i] ? values[i] : values[i + 1]);
    else if (i < narrowed.size() && narrowed[i]) out.changes.push_back(*narrowed[i]);
    else out.changes.push_back((values[i] + values[i + 1]) / 2);
  }
  return out;
}

std::optional<double> simplest_between(double a, double b) {
  if (!(a < b) || !std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
  const double big = std::max(std::fabs(a), std::fabs(b));
  // From the power of ten above both ends (where only 0 can lie between) down to the digits
  // of the doubles there.
  const int top = big > 0 ? static_cast<int>(std::floor(std::log10(big))) + 1 : 0;
  const double mid = a / 2 + b / 2;
  for (int e = top; e >= top - 17 && e > -300; --e) {
    // k x 10^e, with a division for negative e so that the double is the decimal's nearest.
    auto value = [&](double k) { return e >= 0 ? k * std::pow(10.0, e) : k / std::pow(10.0, -e); };
    const double k = std::round(e >= 0 ? mid / std::pow(10.0, e) : mid * std::pow(10.0, -e));
    std::optional<double> best;
    for (double c : {k, k - 1, k + 1}) {
      const double v = value(c);
      if (v > a && v < b && (!best || std::fabs(v - mid) < std::fabs(*best - mid))) best = v;
    }
    if (best) return best;
  }
  return std::nullopt;
}

}  // namespace ov::figures
