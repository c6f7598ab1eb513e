// Differential tables of numbers a user can trust: random valid requests in three bands
// (ordinary, offset far from the origin, scaled by powers of ten), and nearly degenerate
// figures in the same three placements, with their exact answers, made once by
// data/gen_trust_cases.py. One request per line:
//   request (JSON) | expected outputs (JSON object) | band
// An expected number ["num", exact, floor] must be shown within 1e-9 of max(|exact|, floor);
// ["int", n] and ["text", s] exactly; ["null"] as null; a list of points ["pts", [[x, y], ...],
// floor] point by point, each coordinate as a number with that floor; a list of numbers
// ["nums", [x, ...], floor] number by number with that floor. Every true output of a row is a
// normal double or 0 (at the edges of the doubles, a subnormal whose floor admits the steps of
// 2^-1074 its double can be off), so every row must be SOLVED; a row whose expected outputs are the
// single member "refused" (["text", message]) must instead be refused with that message. A
// nearly degenerate figure can differ as typed and as its nearest doubles: its row expects
// {"either": [outputs as typed, outputs as doubles]}, and the answer of either is right; a
// figure with two answers equally right (rectangles tied at the least area) is written so too.
#pragma once

#include <string>

namespace ov::testing {

// Sends every row of data/<file> through the engine; fails the calling test on each row
// answered wrongly, withheld, refused or reported as a defect.
void expect_trust_table(const std::string& file);

}  // namespace ov::testing
