// Families of this builder still being written: no figure yet.
#include "figures/families.h"

namespace ov::figures {

MaybeBody choice_figure(SweepBudget&, const FigureContext&) { return std::nullopt; }
MaybeBody grid_figure(SweepBudget&, const FigureContext&, const SweepPlan&, const SweepPlan&) { return std::nullopt; }
MaybeBody plane_points_figure(const FigureContext&) { return std::nullopt; }
MaybeBody list_figure(const FigureContext&) { return std::nullopt; }

}  // namespace ov::figures
