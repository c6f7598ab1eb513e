// SIGTERM, SIGINT and SIGHUP, the signals that ask a tool to end, end it as they would without
// a handler (its exit status says the signal), but never in the middle of a step that must
// not be cut: the answers made so far go out, every one of them whole, and a figure's file
// being written is removed. The steps register here; one handler runs them all.
//
// A stretch of the tool's own work that the steps must not meet half done (an answer being
// added to those pending, or written) is an EndingDeferred scope: a signal that arrives during
// it is noted, and the tool ends as the scope closes, after the stretch. Anywhere else (a
// request being answered, a read waiting for input) the handler runs the steps and the tool
// ends at once; the request being answered then goes unanswered.
//
// The tools run on one thread: the handler always interrupts the thread whose stretch it
// would otherwise meet.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace ov::tool {

// A step run before the tool ends: async-signal-safe, and sound whenever no EndingDeferred
// scope is open.
using EndingStep = void (*)();

namespace ending_detail {

inline constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
inline constexpr int kMostSteps = 4;

inline EndingStep steps[kMostSteps];
inline volatile sig_atomic_t step_count = 0;
inline volatile sig_atomic_t deferring = 0;
inline volatile sig_atomic_t deferred = 0;  // the signal that came during a deferred stretch

inline sigset_t signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : kSignals) sigaddset(&set, sig);
  return set;
}

// Runs the steps and ends the program by `sig` with its default action: from the handler as
// it returns, elsewhere at once. Async-signal-safe.
inline void end_by(int sig) {
  for (sig_atomic_t i = 0; i < step_count; ++i) steps[i]();
  signal(sig, SIG_DFL);
  raise(sig);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  _exit(128 + sig);  // not reached: the signal's default action ends the program
}

inline void on_signal(int sig) {
  if (deferring) {
    deferred = sig;
    return;
  }
  end_by(sig);
}

}  // namespace ending_detail

// Adds `step` to those run when an ending signal arrives (once, however often it is added).
// The first call installs the handler, for each ending signal the program was not started to
// ignore (SIGHUP under nohup stays ignored).
inline void on_ending_signal(EndingStep step) {
  using namespace ending_detail;
  for (sig_atomic_t i = 0; i < step_count; ++i)
    if (steps[i] == step) return;
  if (step_count == kMostSteps) return;
  steps[step_count] = step;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  step_count = step_count + 1;
  if (step_count > 1) return;
  struct sigaction action {};
  action.sa_handler = on_signal;
  action.sa_mask = signal_set();
  // A deferred signal leaves the interrupted read or write to go on where it was.
  action.sa_flags = SA_RESTART;
  for (const int sig : kSignals) {
    struct sigaction before {};
    if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
  }
}

// A stretch an ending signal does not cut (see above). Scopes may nest; the outermost one's
// end is where a signal noted during them ends the tool.
class EndingDeferred {
 public:
  EndingDeferred() : outer_(ending_detail::deferring) {
    ending_detail::deferring = 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
  }
  ~EndingDeferred() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    ending_detail::deferring = outer_;
    if (!outer_ && ending_detail::deferred) ending_detail::end_by(ending_detail::deferred);
  }
  EndingDeferred(const EndingDeferred&) = delete;
  EndingDeferred& operator=(const EndingDeferred&) = delete;

 private:
  sig_atomic_t outer_;
};

}  // namespace ov::tool
