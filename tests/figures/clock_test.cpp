// The figure list on a fast and on a slow machine: the builder's clock decides how many
// points a sweep gets, and nothing else. Values near the largest double once made the figures
// of a slow machine read "inf" (a sweep of fewer points, the bars drawn in its place) where a
// fast machine's did not, so a loaded machine showed none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json.h"
#include "figures/make.h"
#include "geometry/geometry_model.h"

namespace ov {
namespace {

// A clock that moves on by `step` microseconds each time it is read: 0 is a machine too fast
// to measure, 1000 a loaded one whose sweeps get fewer points, 250000 one whose first reading
// after the start already ends the quarter second, so that no sweep gets a point.
struct SteppingClock {
  int64_t step;
  int64_t now = 0;
  int64_t operator()() {
    const int64_t t = now;
    now += step;
    return t;
  }
};

TEST(FigureClock, OnlyTheSweepPointsDependOnTheSpeed) {
  const std::string kSweep = "Great-circle distance as longitude of point 2 varies";
  const std::string kBars = "The computed values side by side";
  struct Case {
    const char* request;
    int64_t step;
    std::vector<std::string> titles;
    const char* sweep_points;  // in the sweep's caption, when there is a sweep
  };
  const char* const kGreatCircle =
      R"({"key":"great_circle_distance","inputs":{"lat1":0,"lon1":0,"lat2":0,"lon2":90,"radius":1e308}})";
  const char* const kNearest = R"({"key":"nearest_neighbor","inputs":{"px":"1.7e308","py":"3","points":"0 0, 5 5, 2 3"}})";
  // Sweeps whose values reach the largest double are drawn like any other.
  const std::string kRadiusSweep =
      "Great-circle distance as sphere radius (default 6371, the mean Earth rad... varies";
  const std::string kNearestSweep = "Its distance as x of the query point varies";
  const Case cases[] = {
      {kGreatCircle, 0, {kSweep, kRadiusSweep}, "(24 solutions)"},
      {kGreatCircle, 1000, {kSweep, kRadiusSweep}, "(24 solutions)"},
      {kGreatCircle, 250000, {kBars}, nullptr},
      {kNearest, 0, {kNearestSweep, kBars}, "(3 solutions)"},
      {kNearest, 1000, {kNearestSweep, kBars}, "(3 solutions)"},
      {kNearest, 250000, {kBars}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " at " + std::to_string(c.step) + " us a reading");
    const FigureClock clock = SteppingClock{c.step};
    const SolvedWithFigures done = solve_with_figures(geometry_model(), *json_parse(c.request), clock);
    EXPECT_EQ(done.not_drawn, 0u);
    std::vector<std::string> titles;
    for (const Figure& f : done.figures) titles.push_back(f.title);
    EXPECT_EQ(titles, c.titles);
    if (c.sweep_points && !done.figures.empty()) {
      EXPECT_NE(done.figures[0].caption.find(c.sweep_points), std::string::npos) << done.figures[0].caption;
    }
  }
}

}  // namespace
}  // namespace ov
