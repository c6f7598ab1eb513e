// The geometry model cell: Unbuilt -> Building -> Built (final), or back to Failed when the
// built-in pack does not load, from which the next ask builds again.
#include "geometry/lib.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/pack.h"
#include "geometry/run.h"

namespace ov {

namespace {

enum class CellState : int { Unbuilt, Building, Built, Failed };

struct ModelCell {
  std::atomic<int> state{static_cast<int>(CellState::Unbuilt)};
  std::mutex mu;
  std::condition_variable cv;
  // Never freed: the model lives until the process ends, and detached worker threads that
  // are still running at exit may be reading it.
  Model* model = nullptr;
};

ModelCell& cell() {
  static ModelCell c;
  return c;
}

// The build step: loads the pack and fills in the run entry. On failure nothing is stored.
Model* init_model() {
  auto pack = load_pack();
  if (!pack) throw std::runtime_error("the bundled model data is valid: \"" + pack.error() + "\"");
  RunFn entry = [](std::string_view id, const ProcInputs& inputs) { return run(id, inputs); };
  return new Model{std::move(*pack), std::move(entry)};
}

}  // namespace

void force_geometry_model() {
  ModelCell& c = cell();
  if (c.state.load(std::memory_order_acquire) == static_cast<int>(CellState::Built)) return;
  std::unique_lock lock(c.mu);
  for (;;) {
    auto s = static_cast<CellState>(c.state.load(std::memory_order_acquire));
    if (s == CellState::Built) return;
    if (s == CellState::Building) {
      c.cv.wait(lock);
      continue;
    }
    c.state.store(static_cast<int>(CellState::Building), std::memory_order_relaxed);
    lock.unlock();
    Model* built = nullptr;
    try {
      built = init_model();
    } catch (...) {
      lock.lock();
      c.state.store(static_cast<int>(CellState::Failed), std::memory_order_release);
      c.cv.notify_all();
      throw;
    }
    lock.lock();
    c.model = built;
    c.state.store(static_cast<int>(CellState::Built), std::memory_order_release);
    c.cv.notify_all();
    return;
  }
}

const Model& geometry_model() {
  ModelCell& c = cell();
  if (c.state.load(std::memory_order_acquire) != static_cast<int>(CellState::Built)) force_geometry_model();
  return *c.model;
}

}  // namespace ov
