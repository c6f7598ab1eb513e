// Figure rendering (see render.h).
//
// [SECTION] Numbers in attributes
// [SECTION] Path clipping
// [SECTION] Preparing the text
// [SECTION] Fonts
// [SECTION] Drawing
#include "figures/render.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>

#include "assets/assets.h"

namespace ov {

// [SECTION] Numbers in attributes ------------------------------------------------------------

namespace {
constexpr double kAttributeLimit = 100000;
constexpr double kClipThreshold = 3000;
constexpr double kBoxLeft = -4000, kBoxRight = 4520, kBoxTop = -4000, kBoxBottom = 4340;
}  // namespace

std::string svg_number_text(double v) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s.empty() || s == "-") return "0";
  return s;
}

namespace {

// The text read whole as a double, an infinity for a value beyond the doubles' range; NaN
// when it does not read. The texts here hold only digits, points, signs and exponents.
double read_attribute_number(const std::string& text) {
  if (text.empty()) return std::nan("");
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() ? v : std::nan("");
}

}  // namespace

std::string clamp_svg_numbers(std::string_view value) {
  std::string out, number;
  auto flush = [&]() {
    if (number.empty()) return;
    const double v = read_attribute_number(number);
    if (std::isinf(v)) {
      out += "0";
    } else if (std::isnan(v) || std::fabs(v) <= kAttributeLimit) {
      out += number;  // in range, or a text that does not read (a lone minus, "1.2.3")
    } else {
      out += svg_number_text(std::copysign(kAttributeLimit, v));
    }
    number.clear();
  };
  for (char c : value) {
    if ((c >= '0' && c <= '9') || c == '.') {
      number += c;
    } else if (c == '+' || c == '-') {
      if (number.empty() || number.back() == 'e' || number.back() == 'E') {
        number += c;
      } else {
        flush();
        out += c;
      }
    } else if (c == 'e' || c == 'E') {
      if (number.empty()) out += c;
      else number += c;
    } else {
      flush();
      out += c;
    }
  }
  flush();
  return out;
}

// [SECTION] Path clipping ----------------------------------------------------------------------

namespace {

struct PathCommand {
  char letter;
  std::vector<double> numbers;
};

// The commands of a polyline path, or none when it is anything else (curves, Z, a number that
// does not read, a number before the first command, an odd count of numbers).
std::optional<std::vector<PathCommand>> read_polyline(std::string_view d) {
  std::vector<PathCommand> commands;
  std::string number;
  bool ok = true;
  auto end_number = [&]() {
    if (number.empty()) return;
    const double v = read_attribute_number(number);
    if (std::isnan(v) || commands.empty()) ok = false;
    else commands.back().numbers.push_back(v);
    number.clear();
  };
  for (char c : d) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter && c != 'e' && c != 'E') {
      end_number();
      commands.push_back({c, {}});
    } else if (c == ' ' || c == ',') {
      end_number();
    } else if (c == '-' && !(number.ends_with("e") || number.ends_with("E"))) {
      end_number();
      number += c;
    } else {
      number += c;
    }
  }
  end_number();
  if (!ok) return std::nullopt;
  for (const PathCommand& cmd : commands)
    if ((cmd.letter != 'M' && cmd.letter != 'L') || cmd.numbers.size() % 2 != 0) return std::nullopt;
  return commands;
}

bool inside_box(double x, double y) { return x >= kBoxLeft && x <= kBoxRight && y >= kBoxTop && y <= kBoxBottom; }

// Liang-Barsky over t in [0, 1]; none when the segment misses the box.
std::optional<std::pair<double, double>> clip_segment(double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - kBoxLeft, kBoxRight - x0, y0 - kBoxTop, kBoxBottom - y0};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  return std::make_pair(t0, t1);
}

}  // namespace

std::string clip_path_data(std::string_view d) {
  auto commands = read_polyline(d);
  if (!commands) return clamp_svg_numbers(d);
  bool large = false;
  for (const PathCommand& cmd : *commands)
    for (double v : cmd.numbers) large |= std::fabs(v) > kClipThreshold;
  if (!large) return std::string(d);

  std::string out;
  bool has_pen = false, has_prev = false;
  double pen_x = 0, pen_y = 0;    // the last written position
  double prev_x = 0, prev_y = 0;  // the previous point as written
  auto write_point = [&](char letter, double x, double y) {
    out += letter;
    out += svg_number_text(x);
    out += ',';
    out += svg_number_text(y);
    out += ' ';
  };
  for (const PathCommand& cmd : *commands) {
    for (size_t i = 0; i + 1 < cmd.numbers.size(); i += 2) {
      const double x = cmd.numbers[i], y = cmd.numbers[i + 1];
      const bool move = (cmd.letter == 'M' && i == 0) || !has_prev;
      if (move) {
        has_pen = inside_box(x, y);
        if (has_pen) {
          write_point('M', x, y);
          pen_x = x, pen_y = y;
        }
      } else if (auto t = clip_segment(prev_x, prev_y, x, y)) {
        const double dx = x - prev_x, dy = y - prev_y;
        const double sx = prev_x + t->first * dx, sy = prev_y + t->first * dy;
        const double ex = prev_x + t->second * dx, ey = prev_y + t->second * dy;
        if (!has_pen || pen_x != sx || pen_y != sy) write_point('M', sx, sy);
        write_point('L', ex, ey);
        has_pen = true;
        pen_x = ex, pen_y = ey;
      }
      has_prev = true;
      prev_x = x, prev_y = y;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? "M0,0" : out;
}

// [SECTION] Preparing the text -----------------------------------------------------------------

namespace {

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool is_clamped_attribute(std::string_view name) {
  static constexpr std::string_view kNames[] = {"x",  "y",  "r",  "cx", "cy",    "x1",     "y1",
                                                "x2", "y2", "rx", "ry", "width", "height", "points"};
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

}  // namespace

std::string prepare_figure_svg(std::string_view svg, bool dark) {
  std::string out;
  out.reserve(svg.size());
  size_t pos = 0;
  while (true) {
    const size_t eq = svg.find("=\"", pos);
    if (eq == std::string_view::npos) break;
    const size_t value_start = eq + 2;
    const size_t close = svg.find('"', value_start);
    if (close == std::string_view::npos) break;
    size_t name_start = eq;
    while (name_start > pos && is_name_char(svg[name_start - 1])) --name_start;
    const std::string_view name = svg.substr(name_start, eq - name_start);
    const bool spaced = name_start > 0 && svg[name_start - 1] == ' ';
    const std::string_view value = svg.substr(value_start, close - value_start);
    out.append(svg.substr(pos, value_start - pos));
    if (spaced && name == "d") out += clip_path_data(value);
    else if (spaced && is_clamped_attribute(name)) out += clamp_svg_numbers(value);
    else out.append(value);
    out += '"';
    pos = close + 1;
  }
  out.append(svg.substr(pos));
  if (dark) swap_to_dark_greys(out);
  return out;
}

void swap_to_dark_greys(std::string& svg) {
  replace_all(svg, "#85828f", "#b4b1bf");
  replace_all(svg, "#7f7c8a", "#b9b6c4");
  replace_all(svg, "#8a8794", "#a19eac");
}

// [SECTION] Fonts ----------------------------------------------------------------------------------

namespace {

// Generic families name the embedded faces; nothing else is configured, so no system font
// can be chosen.
constexpr const char* kFontConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
</fontconfig>
)";

constexpr const char* kFaces[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"};

// The font file as an anonymous in-memory file: fontconfig and FreeType open fonts by path,
// and the program keeps no files of its own.
bool add_embedded_face(FcConfig* config, const char* name) {
  auto bytes = asset_bytes(name);
  if (!bytes) return false;
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes->size()) {
    const ssize_t n = write(fd, bytes->data() + written, bytes->size() - written);
    if (n <= 0) {
      close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The descriptor stays open for the life of the process: the faces are read through it.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
}

bool build_font_config() {
  FcConfig* config = FcConfigCreate();
  if (!config) return false;
  bool ok = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontConfig), FcFalse) == FcTrue;
  for (const char* face : kFaces) ok = add_embedded_face(config, face) && ok;
  FcConfigSetRescanInterval(config, 0);
  // The renderer's text layout asks fontconfig's current configuration for fonts; the
  // program draws no other text through fontconfig, so this one is the program's own.
  if (FcConfigSetCurrent(config) != FcTrue) ok = false;
  FcConfigDestroy(config);  // the current configuration holds its own reference
  return ok;
}

}  // namespace

bool load_figure_svg_options() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = build_font_config(); });
  return ok;
}

// Under AddressSanitizer, fontconfig's caches of matched faces (pattern, charset and
// language-set copies kept for the life of the process) read as leaks at exit: they are
// the library's, not ours, so the leak check passes over them in every program that draws.
#if defined(__SANITIZE_ADDRESS__)
#define OV_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OV_LEAK_CHECKED 1
#endif
#endif
#ifdef OV_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

// [SECTION] Drawing ------------------------------------------------------------------------------

namespace {

// Straight (not premultiplied) channel values: kUnpremultiply[a][c] is the channel c of a pixel
// of alpha a, rounded as (c / (a / 255) + 0.5) and held at 255. One table for all renders,
// so the per-pixel work is two lookups rather than three divisions.
struct UnpremultiplyTable {
  uint8_t v[256][256];
  UnpremultiplyTable() {
    for (int c = 0; c < 256; ++c) v[0][c] = 0;
    for (int a = 1; a < 256; ++a)
      for (int c = 0; c < 256; ++c)
        v[a][c] = a == 255 ? static_cast<uint8_t>(c)
                           : static_cast<uint8_t>(std::min(255.0, static_cast<double>(c) / (a / 255.0) + 0.5));
  }
};

const UnpremultiplyTable& unpremultiply_table() {
  static const UnpremultiplyTable table;
  return table;
}

// The drawing surface's pixels, kept per thread between renders: a figure's raster is a few
// megabytes, and memory freshly taken from the system costs a page fault per page on first
// touch, which is more than the conversion itself. Cleared before each use.
std::vector<unsigned char>& drawing_buffer() {
  thread_local std::vector<unsigned char> buffer;
  return buffer;
}

uint32_t raster_side(double units, float scale) {
  const double v = std::ceil(units * static_cast<double>(scale));
  uint32_t side = 0;
  if (v > 0) side = v >= 4096 ? 4096 : static_cast<uint32_t>(v);
  return side == 0 ? 1 : side;
}

}  // namespace

std::shared_ptr<const FigureRaster> render_figure(std::string_view svg, bool dark, float scale) {
  if (svg.empty()) return nullptr;
  load_figure_svg_options();
  const std::string text = prepare_figure_svg(svg, dark);
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return nullptr;
  }
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    g_object_unref(handle);
    return nullptr;
  }
  const uint32_t width = raster_side(w, scale), height = raster_side(h, scale);
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(width));
  if (stride <= 0) {
    g_object_unref(handle);
    return nullptr;
  }
  std::vector<unsigned char>& buffer = drawing_buffer();
  const size_t bytes = static_cast<size_t>(stride) * height;
  // A buffer grown for one very large figure is not kept for the rest of the thread's life.
  if (buffer.size() < bytes || buffer.size() > 4 * bytes + (size_t{16} << 20)) buffer.assign(bytes, 0);
  else std::fill_n(buffer.begin(), bytes, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(buffer.data(), CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                                 static_cast<int>(height), stride);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  RsvgRectangle viewport{0, 0, w, h};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  if (error) g_error_free(error);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  auto raster = std::make_shared<FigureRaster>();
  raster->width = width;
  raster->height = height;
  raster->pixels.resize(static_cast<size_t>(width) * height * 4);
  const unsigned char* data = buffer.data();
  const UnpremultiplyTable& table = unpremultiply_table();
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
    uint8_t* dst = raster->pixels.data() + static_cast<size_t>(y) * width * 4;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = row[x];  // premultiplied ARGB in a native 32-bit word
      const uint8_t* straight = table.v[p >> 24];
      dst[4 * x] = straight[(p >> 16) & 255];
      dst[4 * x + 1] = straight[(p >> 8) & 255];
      dst[4 * x + 2] = straight[p & 255];
      dst[4 * x + 3] = static_cast<uint8_t>(p >> 24);
    }
  }
  cairo_surface_destroy(surface);
  return raster;
}

}  // namespace ov
