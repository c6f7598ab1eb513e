// Building the geometry model once.
#include "geometry/lib.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/pack.h"

namespace ov {

const Model& geometry_model() {
  static std::once_flag once;
  static Model* model = nullptr;
  std::call_once(once, [] {
    auto pack = load_pack();
    if (!pack) {
      std::fprintf(stderr, "the built-in question pack does not load: %s\n", pack.error().c_str());
      std::abort();
    }
    // Never freed: the model lives until the process ends, and worker threads that are still
    // running at exit may be reading it.
    model = new Model{std::move(*pack), RunFn()};
  });
  return *model;
}

}  // namespace ov
