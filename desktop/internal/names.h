// How the program names itself to the outside: the window title (also the About window's
// and the self-test report's heading) and the application id given to the window system
// (also the command name in the usage line).
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <string>
#include <string_view>

namespace ov {

// The project version from the build (CMake's project() is its one home).
inline constexpr std::string_view PROGRAM_VERSION = OV_VERSION;
inline constexpr std::string_view PROGRAM_MODEL_ID = "geometry";

// "ORVANE " and the display name of the catalog's "geometry" entry ("ORVANE Geometry"), or
// "ORVANE" when the catalog has no such entry. Loads the catalog on first use.
std::string make_window_title();

// "orvane-" and the model id: "orvane-geometry".
std::string make_app_id();

}  // namespace ov
