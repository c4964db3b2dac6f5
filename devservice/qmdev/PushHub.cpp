/*
 * Hands events from publishers to waiting readers through one bounded queue per stream. A single
 * hub mutex guards the list, the queues and the closed flags, and each stream's condition variable
 * waits on that same mutex. Ending a stream marks it closed, wakes its reader and drops it from
 * the list; the reader's shared pointer keeps the object alive until next() has reported the end.
 */
#include "qmdev/PushHub.h"

namespace qmdev {

std::shared_ptr<PushHub::Stream> PushHub::open(std::int64_t userId, const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  if (shutdown_) return nullptr;
  std::size_t mine = 0;
  for (const auto& s : streams_) mine += s->userId_ == userId;
  if (mine >= limits_.streamsPerUser) {
    // The list is in opening order, so the first match is this user's oldest stream. Evicting it
    // before the total is checked lets the user reconnect even when the hub is full.
    for (auto it = streams_.begin(); it != streams_.end(); ++it) {
      if ((*it)->userId_ != userId) continue;
      (*it)->closed_ = true;
      (*it)->wake_.notify_all();
      streams_.erase(it);
      break;
    }
  }
  if (streams_.size() >= limits_.streamsInTotal) return nullptr;
  auto s = std::make_shared<Stream>();
  s->userId_ = userId;
  s->tokenHash_ = tokenHash;
  streams_.push_back(s);
  return s;
}

void PushHub::close(const std::shared_ptr<Stream>& stream) {
  std::lock_guard lock(mutex_);
  stream->closed_ = true;
  stream->wake_.notify_all();
  // Finds nothing if the stream was already evicted or shut down, so closing twice does no harm.
  streams_.remove(stream);
}

void PushHub::publish(std::int64_t userId, const std::string& event) {
  std::lock_guard lock(mutex_);
  for (auto& s : streams_) {
    if (s->userId_ != userId) continue;
    if (s->queue_.size() >= limits_.queuedPerStream) s->queue_.pop_front();
    s->queue_.push_back(event);
    s->wake_.notify_all();
  }
}

void PushHub::closeStale(std::int64_t userId, const std::string& currentTokenHash) {
  std::lock_guard lock(mutex_);
  streams_.remove_if([&](const std::shared_ptr<Stream>& s) {
    if (s->userId_ != userId || s->tokenHash_ == currentTokenHash) return false;
    s->closed_ = true;
    s->wake_.notify_all();
    return true;
  });
}

void PushHub::shutdown() {
  std::lock_guard lock(mutex_);
  shutdown_ = true;
  for (auto& s : streams_) {
    s->closed_ = true;
    s->wake_.notify_all();
  }
  streams_.clear();
}

std::optional<std::string> PushHub::next(Stream& stream, std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  stream.wake_.wait_for(lock, wait, [&] { return stream.closed_ || !stream.queue_.empty(); });
  // Closing wins over queued events: whatever is still in the queue is not delivered.
  if (stream.closed_) return std::nullopt;
  // Empty text means a timeout here, so a published event must not be empty.
  if (stream.queue_.empty()) return std::string();
  std::string event = std::move(stream.queue_.front());
  stream.queue_.pop_front();
  return event;
}

std::size_t PushHub::openStreams() const {
  std::lock_guard lock(mutex_);
  return streams_.size();
}

std::size_t PushHub::openStreams(std::int64_t userId) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& s : streams_) n += s->userId_ == userId;
  return n;
}

}  // namespace qmdev
