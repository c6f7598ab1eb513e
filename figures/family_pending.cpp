// The families whose places in the dispatcher's order are fixed but that are not built yet:
// each makes no figure, so the dispatcher goes on with the next family. A family that is
// built moves out of this file into its own.
#include "figures/families.h"

namespace ov::figures {

MaybeBody truth_table_figure(SweepBudget&, const FigureContext&) { return std::nullopt; }

}  // namespace ov::figures
