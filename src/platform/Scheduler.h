#pragma once
// Timers and the main queue. Every timer of the application goes through this
// seam so that tests can run time forward on a virtual clock.
#include <cstdint>
#include <functional>

#include "base/Timestamp.h"

namespace qm {

using TimerId = std::uint64_t;

class Scheduler {
 public:
  virtual ~Scheduler() = default;

  // Wall-clock now.
  virtual Date now() const = 0;

  // Runs `action` on the main thread after `seconds` (once, or every
  // `seconds` when `repeat`). Returns an id for cancel(); never 0.
  virtual TimerId schedule(double seconds, bool repeat, std::function<void()> action) = 0;
  virtual void cancel(TimerId id) = 0;

  TimerId singleShot(double seconds, std::function<void()> action) {
    return schedule(seconds, false, std::move(action));
  }
  TimerId repeating(double seconds, std::function<void()> action) { return schedule(seconds, true, std::move(action)); }
  // Runs `action` on the main thread as soon as the current work is done.
  void post(std::function<void()> action) { schedule(0.0, false, std::move(action)); }
};

// A timer owned by an object: cancelled when replaced or destroyed, so a
// screen that goes away leaves nothing behind that could call into it.
class ScopedTimer {
 public:
  ScopedTimer() = default;
  ~ScopedTimer() { stop(); }
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;

  void start(Scheduler& s, double seconds, bool repeat, std::function<void()> action) {
    stop();
    scheduler_ = &s;
    if (repeat) {
      id_ = s.schedule(seconds, true, std::move(action));
    } else {
      // A one-shot timer forgets its id once it fired.
      id_ = s.schedule(seconds, false, [this, a = std::move(action)] {
        id_ = 0;
        a();
      });
    }
  }
  void stop() {
    if (scheduler_ && id_) scheduler_->cancel(id_);
    id_ = 0;
  }
  bool isActive() const { return id_ != 0; }

 private:
  Scheduler* scheduler_ = nullptr;
  TimerId id_ = 0;
};

}  // namespace qm
