#pragma once
// The service's notion of time. Everything the service records (sessions,
// last-seen times, link times) is stamped with Clock::now(); the presence
// simulator runs up to that instant. Production runs a scaled wall clock,
// tests a manual one that they advance by hand.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace qmdev {

// Milliseconds since the Unix epoch, UTC.
using Millis = std::int64_t;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Millis now() const = 0;
  // How many service seconds pass per real second.
  virtual double speed() const { return 1.0; }
};

Millis systemNowMillis();

// Service time = start + (real time elapsed since construction) × speed.
class ScaledClock final : public Clock {
 public:
  ScaledClock(Millis start, double speed);
  Millis now() const override;
  double speed() const override { return speed_; }

 private:
  Millis start_;
  double speed_;
  std::chrono::steady_clock::time_point origin_;
};

// A clock that only moves when told to. Thread-safe.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(Millis start) : now_(start) {}
  Millis now() const override { return now_.load(); }
  void advance(double seconds) { now_ += static_cast<Millis>(seconds * 1000.0); }
  void set(Millis t) { now_ = t; }

 private:
  std::atomic<Millis> now_;
};

}  // namespace qmdev
