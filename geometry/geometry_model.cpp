// The geometry model: the built-in question pack and the `run` entry, in a cell built once.
#include "geometry/geometry_model.h"

#include <stdexcept>
#include <string>

#include "engine/pack.h"
#include "geometry/internal/model_cell.h"
#include "geometry/internal/run.h"

namespace ov {

namespace {

BuildOnceCell<Model>& cell() {
  static BuildOnceCell<Model> c;
  return c;
}

// The build step: loads the pack and sets the run entry. On failure nothing is stored.
Model* init_model() {
  auto pack = load_pack();
  if (!pack) throw std::runtime_error("the bundled model data is valid: \"" + pack.error() + "\"");
  RunFn entry = [](std::string_view id, const ProcInputs& inputs) { return run(id, inputs); };
  return new Model{std::move(*pack), std::move(entry)};
}

}  // namespace

void force_geometry_model() { cell().force(init_model); }

const Model& geometry_model() { return cell().get(init_model); }

}  // namespace ov
