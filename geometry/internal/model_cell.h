// A cell whose value is built once, on first use, by whichever thread asks first. Later askers
// block (no spinning) until that build ends. A build that throws leaves the cell unbuilt
// (Failed) and the exception reaches the asking thread; the next ask builds again. Once Built
// the value is never rebuilt or freed, and reading it costs one acquire load.
#pragma once

#ifndef OV_INSIDE_GEOMETRY
#error "geometry/internal/ is the geometry layer's own: include the layer's public headers"
#endif

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace ov {

template <class T>
class BuildOnceCell {
 public:
  enum class State : int { Unbuilt, Building, Built, Failed };

  // The value, built by `build` (a callable returning T*, owned by the cell from then on)
  // when the cell is not Built yet.
  template <class Build>
  const T& get(Build&& build) {
    if (state_.load(std::memory_order_acquire) != static_cast<int>(State::Built)) force(std::forward<Build>(build));
    return *value_;
  }

  template <class Build>
  void force(Build&& build) {
    if (state_.load(std::memory_order_acquire) == static_cast<int>(State::Built)) return;
    std::unique_lock lock(mu_);
    for (;;) {
      auto s = static_cast<State>(state_.load(std::memory_order_acquire));
      if (s == State::Built) return;
      if (s == State::Building) {
        cv_.wait(lock);  // a failed build wakes us too: then we build again
        continue;
      }
      state_.store(static_cast<int>(State::Building), std::memory_order_relaxed);
      lock.unlock();
      T* built = nullptr;
      try {
        built = build();
      } catch (...) {
        lock.lock();
        state_.store(static_cast<int>(State::Failed), std::memory_order_release);
        cv_.notify_all();
        throw;
      }
      lock.lock();
      value_ = built;
      state_.store(static_cast<int>(State::Built), std::memory_order_release);
      cv_.notify_all();
      return;
    }
  }

  State state() const { return static_cast<State>(state_.load(std::memory_order_acquire)); }

 private:
  std::atomic<int> state_{static_cast<int>(State::Unbuilt)};
  std::mutex mu_;
  std::condition_variable cv_;
  T* value_ = nullptr;  // never freed: readers on detached threads may outlive main
};

}  // namespace ov
