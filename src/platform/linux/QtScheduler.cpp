/*
 * Runs actions on the Qt event loop, with one QTimer per id held in a map until it fires once, is
 * cancelled or the scheduler goes away.
 */
#include "platform/linux/QtScheduler.h"

#include <chrono>

namespace qm {

QtScheduler::~QtScheduler() {
  for (auto& [id, t] : timers_) delete t;
}

Date QtScheduler::now() const {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

TimerId QtScheduler::schedule(double seconds, bool repeat, std::function<void()> action) {
  const TimerId id = next_++;
  auto* timer = new QTimer;
  timer->setSingleShot(!repeat);
  timer->setTimerType(Qt::PreciseTimer);
  // Adding 0.5 before the cut to int rounds to the nearest millisecond: 0.0126 s gives 13, not 12.
  timer->setInterval(static_cast<int>(seconds * 1000.0 + 0.5));
  QObject::connect(timer, &QTimer::timeout, [this, id, repeat, a = std::move(action)] {
    if (!repeat) {
      // Forget the timer before running: the action may schedule or cancel.
      auto it = timers_.find(id);
      if (it != timers_.end()) {
        // The running action is stored in this timer's connection, so deletion waits until control
        // is back in the event loop.
        it->second->deleteLater();
        timers_.erase(it);
      }
      a();
    } else {
      a();
    }
  });
  timers_.emplace(id, timer);
  timer->start();
  return id;
}

void QtScheduler::cancel(TimerId id) {
  auto it = timers_.find(id);
  // A one-shot that has already fired is no longer in the map, so cancelling it late does nothing.
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

}  // namespace qm
