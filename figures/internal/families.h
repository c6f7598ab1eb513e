// The figure families that the dispatcher offers a request to, in its fixed order. Each looks
// at the request for itself and returns a figure body, or nothing when the answer does not
// suit it. Each family lives in its own file, family_<name>.cpp.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <optional>
#include <vector>

#include "figures/internal/budget.h"
#include "figures/internal/context.h"
#include "figures/internal/svg.h"
#include "figures/internal/sweep_plan.h"

namespace ov::figures {

// ---- Families that solve further points --------------------------------------------------
MaybeBody sweep_figure(SweepBudget& budget, const FigureContext& ctx, const SweepPlan& plan, uint64_t n);
// The order in which m positions are visited: both ends, then midpoints breadth first.
std::vector<uint64_t> bisection_order(uint64_t m);
MaybeBody choice_figure(SweepBudget& budget, const FigureContext& ctx);
MaybeBody grid_figure(SweepBudget& budget, const FigureContext& ctx, const SweepPlan& a, const SweepPlan& b);
// The grid's side for k points allowed: 0 to 11 (no grid below 5).
uint64_t grid_side(uint64_t k);
// `count` values taken evenly from the list (all of it when it is no longer).
std::vector<double> pick_evenly(const std::vector<double>& values, uint64_t count);

// ---- Answer-shape families and fallbacks (no solve) ----------------------------------------
MaybeBody plane_points_figure(const FigureContext& ctx);
MaybeBody list_figure(const FigureContext& ctx);
MaybeBody matrix_heat_map(const FigureContext& ctx);
MaybeBody keyed_values_figure(const FigureContext& ctx, uint64_t minimum);
MaybeBody side_by_side_figure(const FigureContext& ctx, uint64_t minimum);

// ---- Families of logic, genetics, networks, roots, ciphers and prefixes -------------------
// Their places in the dispatcher's order are fixed; each looks at the request for itself.
MaybeBody truth_table_figure(SweepBudget& budget, const FigureContext& ctx);
std::vector<FigureBody> genotype_figure(SweepBudget& budget, const FigureContext& ctx);
MaybeBody network_figure(const FigureContext& ctx);
MaybeBody roots_figure(SweepBudget& budget, const FigureContext& ctx, const SweepPlan* plan);
MaybeBody alphabet_shift_figure(const FigureContext& ctx);
MaybeBody prefix_figure(SweepBudget& budget, const FigureContext& ctx);
// Whether a sweep candidate is kept beside the request's network node names.
bool node_names_filter(const SweepPlan& plan, const std::vector<std::string>& node_names,
                       const std::vector<InputInfo>& infos);
// Whether a text input reads as an assignment list or a logic formula (the truth table's).
bool is_logic_text(std::string_view text);

// ---- Shared by families --------------------------------------------------------------------
// The meaning of the first output of that name when not empty, else its symbol; the name
// itself when no output has it.
std::string output_display_name(const Outputs& outputs, std::string_view name);
// A matrix of 1 to 40 rows of 1 to 40 finite numbers each, all rows one length.
std::optional<std::vector<std::vector<double>>> read_matrix(const Json& value);

}  // namespace ov::figures
