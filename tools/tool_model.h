// The model a tool answers against: the question pack in `--pack FILE`, or the geometry model
// that is part of the program. A figure fixture pack's native procedures are computed by the
// fixtures' compiled runs, so every tool answers such a pack alike.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/engine.h"
#include "fixtures/fixture_runs.h"
#include "geometry/geometry_model.h"
#include "tools/tool_options.h"

namespace ov::tool {

// The pack in `pack_path`, loaded into `pack_model`, or the geometry model when there is no
// path. Null when it cannot be loaded, after saying why. The geometry model is built from the
// pack that is part of the program: should that ever fail to load, it is a defect of the
// build, not of any request, and the tool says so and stops rather than end unexplained.
inline const Model* answering_model(std::optional<std::string_view> pack_path, const Help& help, Model& pack_model) {
  if (pack_path) {
    auto pack = load_pack_file(std::string(*pack_path));
    if (!pack) {
      say(help, std::string(*pack_path) + ": " + pack.error());
      return nullptr;
    }
    pack_model.run = fixtures::fixture_run(pack->model);
    pack_model.pack = std::move(*pack);
    return &pack_model;
  }
  try {
    return &geometry_model();
  } catch (const std::exception& e) {
    say(help, e.what());
    return nullptr;
  }
}

}  // namespace ov::tool
