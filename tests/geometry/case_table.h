// Reference case tables of the geometry procedures: one case per line,
//   id | inputs (JSON object) | outcome | payload | residual
// made by a plain-Python rendering of the procedures run once with CPython (the generators
// beside the tables in data/). `expect_case_table` runs every case through `run` and compares
// the outcome, the rounded outputs (value, kind and order), the refusal text and the residual.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ov::testing {

// How a table's residuals must agree with the computed ones: bit for bit (NaN with NaN), or
// close: both within the 1e-9 threshold and within a part in a thousand (or 1e-15) of each
// other, or both above it (a failing answer is withheld whatever its residual, and may as
// well be withheld by a refusal or an internal failure).
enum class Residuals { Exact, Close };

// Runs every case of data/<file>; fails the calling test on each case that differs.
void expect_case_table(const std::string& file, Residuals residuals);

// Runs procedure `id` on `rounds` random draws of extreme and degenerate numbers (zeros of
// both signs, the smallest and largest doubles, NaN, the infinities) for its number inputs
// and for each item of its vector inputs (name, length): every answer is one of the three
// results, and one that passes its check has only finite outputs (`nullable` may be null).
void expect_sound_on_extreme_inputs(const std::string& id, const std::vector<std::string>& numbers,
                                    const std::vector<std::pair<std::string, size_t>>& vectors,
                                    const std::vector<std::string>& nullable = {}, int rounds = 2000);

}  // namespace ov::testing
