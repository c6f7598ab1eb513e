// Differential tables per topic: random valid requests in three bands (ordinary, offset,
// scaled by powers of ten) against their exact answers (data/gen_trust_cases.py).
#include <gtest/gtest.h>

#include "trust_table.h"

namespace ov {
namespace {

TEST(TrustDifferential, Solids) { testing::expect_trust_table("trust_solids_cases.txt"); }
TEST(TrustDifferential, PlaneMeasures) { testing::expect_trust_table("trust_plane_measures_cases.txt"); }
TEST(TrustDifferential, Space) { testing::expect_trust_table("trust_space_cases.txt"); }
TEST(TrustDifferential, Plane) { testing::expect_trust_table("trust_plane_cases.txt"); }

}  // namespace
}  // namespace ov
