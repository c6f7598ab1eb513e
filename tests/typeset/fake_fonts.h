// Text metrics without a toolkit: every character is half the size wide and the first
// baseline lies 0.8 of the size below the top, so expected layouts can be worked out by hand.
// Characters of the private-use area are missing from every family.
#pragma once

#include <string_view>

#include "base/json.h"
#include "base/text.h"
#include "typeset/formula_box.h"

namespace ov::testing_fonts {

class FakeFonts final : public FormulaFonts {
 public:
  TextMetrics measure(std::string_view text, MathFamily, float size) const override {
    return {0.5f * size * static_cast<float>(code_point_count(text)), 0.8f * size};
  }
  bool has_glyph(MathFamily, char32_t c) const override { return c < 0xE000 || c > 0xF8FF; }
};

inline Json tree(std::string_view text) {
  auto j = json_parse(text);
  return j.has_value() ? *j : Json();
}

}  // namespace ov::testing_fonts
