/*
 * Declares a scheduler that owns its QTimers through a map; ids count up from 1, so a caller can
 * keep 0 for "no timer".
 */
#pragma once
#include <QObject>
#include <QTimer>
#include <unordered_map>

#include "platform/Scheduler.h"

namespace qm {

// Timers on the main event loop.
class QtScheduler final : public Scheduler {
 public:
  QtScheduler() = default;
  ~QtScheduler() override;
  Date now() const override;
  TimerId schedule(double seconds, bool repeat, std::function<void()> action) override;
  void cancel(TimerId id) override;

 private:
  std::unordered_map<TimerId, QTimer*> timers_;
  TimerId next_ = 1;
};

}  // namespace qm
