// The read-only record of one figure request that every family receives.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <vector>

#include "engine/pack.h"
#include "engine/records.h"
#include "figures/internal/categories.h"
#include "figures/internal/readers.h"

namespace ov::figures {

// One declared input of the capability.
struct InputInfo {
  std::optional<double> lower_bound, upper_bound;
  const InputSpec* spec = nullptr;  // the procedure's declaration; null for a formula model
  std::string symbol;
  std::string meaning;
  InputType type = InputType::Number;
  std::string unit;
  std::vector<std::string> choices;
};

struct FigureContext {
  std::string focus_output;
  Outputs outputs;                      // the base answer's outputs
  std::vector<ValueRef> series;         // at most 4
  std::string headline;                 // at most 64 characters
  std::vector<InputInfo> input_infos;
  std::optional<std::string> first_text_output;
  std::vector<std::string> text_outputs;      // at most 4
  std::vector<std::string> text_output_base;  // the base answer's short text of each
  InputList inputs;
  // The one colour of each category across the request's figures. The families read the
  // context only, but each figure that paints categories adds its own to this record.
  mutable CategoryColours colours;

  // The first declared input of that symbol, or null.
  const InputInfo* info(std::string_view symbol) const {
    for (const InputInfo& i : input_infos)
      if (i.symbol == symbol) return &i;
    return nullptr;
  }
};

}  // namespace ov::figures
