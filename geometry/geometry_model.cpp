// The geometry model: the built-in question pack and the `run` entry, in a cell built once.
#include "geometry/geometry_model.h"

#include <stdexcept>
#include <string>

#include "engine/pack.h"
#include "geometry/internal/model_cell.h"
#include "geometry/internal/procedure_rows.h"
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
  // The procedures' own list limits, point lists and named values, which the pack does not
  // declare.
  for (const ProcedureRow* row : procedure_rows())
    for (const ParamSpec& param : row->parameters()) {
      if (!param.most_points && !param.point_dims && !param.earth_word) continue;
      for (Procedure& proc : pack->procedures)
        if (proc.key == row->id)
          for (InputSpec& in : proc.inputs) {
            if (in.symbol != param.name) continue;
            if (param.most_points) in.refused_past = static_cast<uint64_t>(*param.most_points) * 2;
            in.point_dims = param.point_dims;
            if (param.earth_word) in.named_value = NamedValue{"earth", 6371.0};
          }
    }
  RunFn entry = [](std::string_view id, const ProcInputs& inputs) { return run(id, inputs); };
  return new Model{std::move(*pack), std::move(entry)};
}

}  // namespace

void force_geometry_model() { cell().force(init_model); }

const Model& geometry_model() { return cell().get(init_model); }

}  // namespace ov
