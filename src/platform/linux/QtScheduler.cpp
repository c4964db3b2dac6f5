#include "platform/linux/QtScheduler.h"

#include <algorithm>
#include <chrono>

namespace qm {

class QtScheduler::Timer final : public QTimer {
 public:
  explicit Timer(QtScheduler& owner) {
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, [this, &owner] { owner.fire(this); });
  }
  TimerId id = 0;
  bool repeat = false;
  bool running = false;    // its (repeating) action runs now
  bool cancelled = false;  // cancelled while running: released when it returns
  std::function<void()> action;
};

QtScheduler::QtScheduler() = default;
QtScheduler::~QtScheduler() = default;

Date QtScheduler::now() const {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

TimerId QtScheduler::schedule(double seconds, bool repeat, std::function<void()> action) {
  Timer* t = nullptr;
  if (!idle_.empty()) {
    t = idle_.back();
    idle_.pop_back();
  } else {
    owned_.push_back(std::make_unique<Timer>(*this));
    t = owned_.back().get();
    ++made_;
  }
  t->id = next_++;
  t->repeat = repeat;
  t->action = std::move(action);
  t->setSingleShot(!repeat);
  t->setInterval(static_cast<int>(seconds * 1000.0 + 0.5));
  active_.push_back(t);
  t->start();
  return t->id;
}

void QtScheduler::fire(Timer* t) {
  if (!t->repeat) {
    // Forgotten before it runs (the action may schedule or cancel), and its
    // object free for the next timer: the action itself is run from here.
    std::function<void()> action = std::move(t->action);
    release(t);
    action();
    return;
  }
  t->running = true;
  t->action();
  t->running = false;
  // Cancelled by its own action: the action could not go while it ran.
  if (std::exchange(t->cancelled, false)) {
    t->action = nullptr;
    idle_.push_back(t);
  }
}

void QtScheduler::release(Timer* t) {
  t->stop();
  if (const auto it = std::find(active_.begin(), active_.end(), t); it != active_.end()) {
    *it = active_.back();
    active_.pop_back();
  }
  t->id = 0;
  if (t->running) {
    t->cancelled = true;
    return;
  }
  t->action = nullptr;
  idle_.push_back(t);
}

void QtScheduler::cancel(TimerId id) {
  if (id == 0) return;
  const auto it = std::find_if(active_.begin(), active_.end(), [id](const Timer* t) { return t->id == id; });
  if (it != active_.end()) release(*it);
}

}  // namespace qm
