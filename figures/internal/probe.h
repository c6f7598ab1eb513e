// Sweep plan probing: each candidate input is solved at a few nearby values to learn whether
// the answer responds to it and which spread shows the response; the responsive candidates
// become the ranked plan list.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <vector>

#include "figures/internal/budget.h"
#include "figures/internal/context.h"
#include "figures/internal/sweep_plan.h"

namespace ov::figures {

// The plans, best first (equal scores keep the candidate order); may be empty.
std::vector<SweepPlan> probe_plans(std::vector<SweepPlan> candidates, const FigureContext& ctx, SweepBudget& budget);

}  // namespace ov::figures
