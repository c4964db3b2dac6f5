#pragma once
#include <QTimer>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Scheduler.h"

namespace qm {

// Timers on the main event loop. The timer objects are kept and used again
// once they have fired or been cancelled, so that something scheduled
// frame after frame (an animation's next step, posted work) makes no new
// object each time.
class QtScheduler final : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;
  QtScheduler(const QtScheduler&) = delete;
  QtScheduler& operator=(const QtScheduler&) = delete;
  Date now() const override;
  TimerId schedule(double seconds, bool repeat, std::function<void()> action) override;
  void cancel(TimerId id) override;

  // Timer objects made so far.
  std::size_t timersMade() const { return made_; }

 private:
  class Timer;
  void fire(Timer* t);
  void release(Timer* t);

  std::vector<Timer*> active_;  // few at a time: found by a scan
  std::vector<Timer*> idle_;
  std::vector<std::unique_ptr<Timer>> owned_;
  TimerId next_ = 1;
  std::size_t made_ = 0;
};

}  // namespace qm
