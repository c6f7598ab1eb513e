// Preparing a figure's text for the renderer, and the raster it gives.
#include <gtest/gtest.h>

#include "figures/internal/svg.h"
#include "figures/render.h"

namespace ov {
namespace {

TEST(RenderPrepare, PathClipping) {
  struct Case {
    const char* d;
    const char* want;
  } cases[] = {
      {"M0,0 L100,50", "M0,0 L100,50"},
      {"M0,0 L5000,0", "M0,0 L4520,0"},
      {"M-5000,0 L5000,0", "M-4000,0 L4520,0"},
      {"M0,0 L10000,10000 L0,10", "M0,0 L4340,4340 M4334.33,4340 L0,10"},
      {"M0,0 L200000,5 Z", "M0,0 L100000,5 Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(clip_path_data(c.d), c.want) << c.d;
}

TEST(RenderPrepare, NumbersAndAttributes) {
  EXPECT_EQ(clamp_svg_numbers("250000"), "100000");
  EXPECT_EQ(clamp_svg_numbers("-1e6"), "-100000");
  EXPECT_EQ(clamp_svg_numbers("1e999"), "0");
  EXPECT_EQ(clamp_svg_numbers("12e-3"), "12e-3");
  EXPECT_EQ(clamp_svg_numbers("1.2.3"), "1.2.3");
  EXPECT_EQ(svg_number_text(4520), "4520");
  EXPECT_EQ(svg_number_text(12.5), "12.5");
  EXPECT_EQ(svg_number_text(0.004), "0");
  EXPECT_EQ(svg_number_text(-0.004), "-0");
  EXPECT_EQ(prepare_figure_svg("<rect x=\"250000\" y=\"1\"/>", false), "<rect x=\"100000\" y=\"1\"/>");
  EXPECT_EQ(prepare_figure_svg("<rect\tx=\"250000\"/>", false), "<rect\tx=\"250000\"/>");
  EXPECT_EQ(prepare_figure_svg("<g transform=\"translate(250000,0)\"/>", false), "<g transform=\"translate(250000,0)\"/>");
  EXPECT_EQ(prepare_figure_svg("<rect x=\"250000/>", false), "<rect x=\"250000/>");
}

TEST(RenderPrepare, DarkThemeGreys) {
  const std::string light = ".a{fill:#85828f}.b{stroke:#8a879455}.c{fill:#7f7c8a}";
  EXPECT_EQ(prepare_figure_svg(light, false), light);
  EXPECT_EQ(prepare_figure_svg(light, true), ".a{fill:#b4b1bf}.b{stroke:#a19eac55}.c{fill:#b9b6c4}");
}

std::string doc(const char* size, const char* body) {
  return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + size + ">" + body + "</svg>";
}

TEST(Render, RasterSizesAndStraightAlpha) {
  auto big = render_figure(doc("width=\"5000\" height=\"10\"", ""), false, 1.0f);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->width, 4096u);
  EXPECT_EQ(big->height, 10u);
  auto tiny = render_figure(doc("width=\"0.2\" height=\"0.2\"", ""), false, 1.0f);
  ASSERT_TRUE(tiny);
  EXPECT_EQ(tiny->width, 1u);
  auto half = render_figure(
      doc("width=\"4\" height=\"2\"", "<rect x=\"0\" y=\"0\" width=\"2\" height=\"2\" fill=\"#e0306f\"/>"
                                       "<rect x=\"2\" y=\"0\" width=\"2\" height=\"2\" fill=\"#18a874\" fill-opacity=\"0.5\"/>"),
      false, 2.0f);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width, 8u);
  EXPECT_EQ(half->height, 4u);
  const uint8_t* opaque = &half->pixels[0];
  EXPECT_EQ((std::vector<int>{opaque[0], opaque[1], opaque[2], opaque[3]}), (std::vector<int>{0xe0, 0x30, 0x6f, 255}));
  const uint8_t* translucent = &half->pixels[7 * 4];
  EXPECT_NEAR(translucent[1], 0xa8, 2);  // the colour itself, not scaled by its alpha
  EXPECT_NEAR(translucent[3], 128, 1);
  auto empty = render_figure(doc("width=\"3\" height=\"3\"", ""), false, 1.0f);
  for (uint8_t b : empty->pixels) ASSERT_EQ(b, 0);
  EXPECT_FALSE(render_figure("", false, 1.0f));
  EXPECT_FALSE(render_figure("<svg", false, 1.0f));
}

// Every text class of the card, painted as a square through the figures' own style sheet and
// read back from the raster: at least 4.5:1 against the card of each theme (the desktop's
// card: white in light, #1d1c25 in dark), the ratio small regular text needs. No one colour
// passes on both cards, so this holds only when each theme gets its own colours.
TEST(Render, CardTextsReadInBothThemes) {
  const char* classes[] = {"ovp-t", "ovp-l", "ovp-lt", "ovp-bt", "ovp-mt", "ovp-vt"};
  struct Theme {
    bool dark;
    figures::Rgb card;
  } themes[] = {{false, {255, 255, 255}}, {true, {29, 28, 37}}};
  for (const char* cls : classes) {
    std::vector<Figure> list;
    figures::svg_document("", "swatch", list,
                          figures::FigureBody{"t", std::string("<rect class=\"") + cls +
                                                       "\" x=\"10\" y=\"10\" width=\"40\" height=\"40\"/>",
                                              "c"});
    ASSERT_EQ(list.size(), 1u);
    for (const Theme& theme : themes) {
      auto raster = render_figure(list[0].svg, theme.dark, 1.0f);
      ASSERT_TRUE(raster);
      const uint8_t* px = &raster->pixels[(30 * raster->width + 30) * 4];
      ASSERT_EQ(px[3], 255) << cls;
      const figures::Rgb text{static_cast<double>(px[0]), static_cast<double>(px[1]), static_cast<double>(px[2])};
      EXPECT_GE(figures::contrast_ratio(text, theme.card), 4.5) << cls << (theme.dark ? " dark" : " light");
    }
  }
}

}  // namespace
}  // namespace ov
