#include "qmdev/Clock.h"

namespace qmdev {

Millis systemNowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ScaledClock::ScaledClock(Millis start, double speed)
    : start_(start), speed_(speed), origin_(std::chrono::steady_clock::now()) {}

Millis ScaledClock::now() const {
  const auto real = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - origin_).count();
  return start_ + static_cast<Millis>(real * speed_);
}

}  // namespace qmdev
