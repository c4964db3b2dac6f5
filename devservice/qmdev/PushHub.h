#pragma once
// Server-sent-event streams, the desktop stand-in for the phone's push
// service. Each open stream belongs to one user and one bearer credential;
// events for a user go to all of that user's streams. Events published while
// a user has no stream open are dropped, as a push to an unreachable device.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace qmdev {

class PushHub {
 public:
  struct Limits {
    std::size_t streamsPerUser = 2;     // opening another closes the oldest
    std::size_t streamsInTotal = 16;    // beyond: refused
    std::size_t queuedPerStream = 256;  // a slow reader loses the oldest
  };

  class Stream;

  explicit PushHub(Limits limits) : limits_(limits) {}
  PushHub() : PushHub(Limits{}) {}

  // Opens a stream; none when the hub is full or shutting down.
  std::shared_ptr<Stream> open(std::int64_t userId, const std::string& tokenHash);
  void close(const std::shared_ptr<Stream>& stream);

  // Queues one formatted event for every stream of the user.
  void publish(std::int64_t userId, const std::string& event);

  // Closes the user's streams opened with another credential (the device
  // logged in again with a new token).
  void closeStale(std::int64_t userId, const std::string& currentTokenHash);

  // Wakes and ends every stream; no new stream opens afterwards.
  void shutdown();

  // Waits up to `wait` for the next event of the stream. Returns the event,
  // an empty text when the wait ran out, or nothing when the stream ended.
  std::optional<std::string> next(Stream& stream, std::chrono::milliseconds wait);

  std::size_t openStreams() const;
  std::size_t openStreams(std::int64_t userId) const;

 private:
  Limits limits_;
  mutable std::mutex mutex_;
  std::list<std::shared_ptr<Stream>> streams_;  // oldest first
  bool shutdown_ = false;
};

class PushHub::Stream {
 public:
  std::int64_t userId() const { return userId_; }

 private:
  friend class PushHub;
  std::int64_t userId_ = 0;
  std::string tokenHash_;
  std::deque<std::string> queue_;
  bool closed_ = false;
  std::condition_variable wake_;
};

}  // namespace qmdev
