// ov-figures: the figures of solve requests from the command line. Reads one request per
// line ({"key", "inputs", "target"}), solves it, and writes one JSON line per request:
// {"outcome": the answer's outcome, "figures": [{"slug", "title", "caption", "svg"}, ...]},
// the figures the page would show for the light theme, or with --theme dark for the dark one
// (the SVG with the dark greys). With --png DIR it also writes each figure's raster (scale 1)
// on the theme's card colour as DIR/<slug>.png (see figure_files.h); a figure that cannot be
// drawn gets no file.
// With --pack FILE the requests are solved against the question pack in FILE instead of the
// geometry model: one of the figure fixture packs (tests/figures/data/*_pack.json), whose
// native procedures are computed by the fixtures' compiled runs, or any pack of closed forms.
#include <cairo.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "base/expected.h"
#include "base/json.h"
#include "engine/engine.h"
#include "figures/make.h"
#include "figures/render.h"
#include "tools/figure_files.h"
#include "tools/line_reader.h"
#include "tools/request_limit.h"
#include "tools/tool_model.h"
#include "tools/tool_options.h"

namespace {

constexpr ov::tool::Help kHelp = {
    "ov-figures", "usage: ov-figures [--pack FILE] [--png DIR] [--theme light|dark] < requests.jsonl",
    "  in:  one request per line, as ov-solve reads it (blank lines are skipped)\n"
    "  out: one line per request, a JSON object: {\"outcome\", \"figures\": [{\"slug\", \"title\", \"caption\",\n"
    "       \"svg\"}, ...]}, the figures of a SOLVED answer; any other outcome has no figures and a\n"
    "       \"message\" saying why, as has a SOLVED answer some of whose figures were not drawn\n"
    "options:\n"
    "  --png DIR      also write each figure's raster as DIR/<slug>.png (a slug met again in the run:\n"
    "                 DIR/<slug>-2.png, -3 and so on)\n"
    "  --theme T      the light (default) or dark theme's colours\n"
    "  --pack FILE    solve against the question pack in FILE (a figure fixture pack or a pack of\n"
    "                 closed forms) instead of the geometry model\n"
    "  -h, --help     this help;  -V, --version  the version line\n"
    "exit status: 0 when the input ends, 1 when FILE cannot be loaded, standard input cannot be read,\n"
    "  standard output cannot be written or a PNG file could not be written (every line is still\n"
    "  answered), 2 on a wrong command line\n"
    "example:\n"
    "  echo '{\"key\":\"sphere_measures\",\"inputs\":{\"radius\":2}}' | ov-figures\n"};

// The figure card's colour in each theme, as the page fills it.
constexpr uint32_t kLightCard = 0xFFFFFF, kDarkCard = 0x1D1C25;

// The PNG file of the figure's raster over an opaque background of the card it is shown on;
// the encoder's reason when it fails.
ov::Expected<std::string, std::string> png_bytes(const ov::FigureRaster& raster, uint32_t card_rgb) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(raster.width), static_cast<int>(raster.height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    const char* reason = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return ov::unexpected(std::string(reason));
  }
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (uint32_t y = 0; y < raster.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
    for (uint32_t x = 0; x < raster.width; ++x) {
      const uint8_t* p = &raster.pixels[(static_cast<size_t>(y) * raster.width + x) * 4];
      const uint32_t a = p[3];
      auto over = [&](uint8_t c, int shift) {
        const uint32_t bg = (card_rgb >> shift) & 0xFF;
        return static_cast<uint32_t>((c * a + bg * (255 - a) + 127) / 255);
      };
      row[x] = 0xFF000000u | (over(p[0], 16) << 16) | (over(p[1], 8) << 8) | over(p[2], 0);
    }
  }
  cairo_surface_mark_dirty(surface);
  std::string bytes;
  auto append = [](void* closure, const unsigned char* chunk, unsigned int size) {
    try {
      static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(chunk), size);
    } catch (const std::bad_alloc&) {
      return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
  };
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &bytes);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return ov::unexpected(std::string(cairo_status_to_string(status)));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const ov::tool::CommandLine options =
      ov::tool::read_command_line(argc, argv, kHelp, {{"--png", true, "a folder"}, {"--pack", true, "a file"}, {"--theme", true}});
  if (options.exit) return *options.exit;
  const std::optional<std::string_view> png_option = options.value("--png");
  const std::optional<std::string_view> pack_path = options.value("--pack");
  const std::string_view theme = options.value("--theme").value_or("light");
  if (theme != "dark" && theme != "light")
    return ov::tool::usage_error(kHelp, "unknown theme '" + ov::quoted_prefix(theme) + "' (dark or light)");
  const bool dark = theme == "dark";
  ov::Model pack_model;
  const ov::Model* answering = ov::tool::answering_model(pack_path, kHelp, pack_model);
  if (!answering) return 1;
  const ov::Model& model = *answering;
  std::optional<ov::tool::FigureFiles> png_files;
  if (png_option) png_files.emplace(std::string(*png_option));
  // A raster asked for and not written fails the run, though every line is still answered: a
  // script must not take the missing files for written ones.
  bool png_failed = false;
  // A line answered without figures says why, as ov-solve's answer does.
  auto refusal = [](std::string_view outcome, std::string message) {
    ov::Json out = ov::Json::object();
    out.set("outcome", ov::Json(std::string(outcome)));
    out.set("message", ov::Json(std::move(message)));
    out.set("figures", ov::Json::array());
    return ov::json_write(out);
  };
  const ov::Answer long_line = ov::tool::request_too_long_answer(), oom = ov::out_of_memory_answer();
  const std::string too_long = refusal(ov::outcome_code(long_line.outcome), long_line.message);
  const std::string out_of_memory = refusal(ov::outcome_code(oom.outcome), oom.message);
  const ov::tool::LineRules rules = {.max_line = ov::tool::MAX_REQUEST_BYTES, .map_files = false, .flush_each = true,
                                     .too_long = too_long, .out_of_memory = out_of_memory};
  const int status = ov::tool::answer_lines(
      kHelp, rules, [&](std::string_view line) -> std::optional<std::string> {
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) return std::nullopt;
        auto request = ov::json_parse(line);
        if (!request)
          return refusal(ov::outcome_code(ov::UNRECOGNIZED_FORMAT), "not a JSON request: " + request.error().description());
        ov::SolvedWithFigures done = ov::solve_with_figures(model, std::move(*request));
        const ov::Answer& answer = done.solved.answer;
        if (answer.outcome != ov::SOLVED) return refusal(ov::outcome_code(answer.outcome), answer.message);
        ov::Json out = ov::Json::object();
        ov::Json figures = ov::Json::array();
        out.set("outcome", ov::Json(ov::outcome_code(answer.outcome)));
        if (std::string note = ov::not_drawn_message(done.not_drawn, done.figures.size()); !note.empty())
          out.set("message", ov::Json(std::move(note)));
        for (ov::Figure& f : done.figures) {
          if (png_files)
            if (auto raster = ov::render_figure(f.svg, dark, 1.0f)) {
              const std::string name = png_files->next_name(f.slug);
              auto bytes = png_bytes(*raster, dark ? kDarkCard : kLightCard);
              const std::string reason = bytes ? png_files->write(name, *bytes) : bytes.error();
              if (!reason.empty()) {
                ov::tool::say(kHelp, "cannot write " + png_files->path(name) + ": " + reason);
                png_failed = true;
              }
            }
          ov::Json fig = ov::Json::object();
          fig.set("slug", ov::Json(f.slug));
          fig.set("title", ov::Json(f.title));
          fig.set("caption", ov::Json(f.caption));
          if (dark) ov::swap_to_dark_greys(f.svg);
          fig.set("svg", ov::Json(f.svg));
          figures.push_back(std::move(fig));
        }
        out.set("figures", std::move(figures));
        return ov::json_write(out);
      });
  return status != 0 || png_failed ? 1 : 0;
}
