/*
 * Runs timers and answers HTTP requests only when a test asks for it. Scheduling stores a due time
 * on the virtual clock, and advance() runs the due timers one by one, moving the clock to each.
 * Requests wait in `pending` until one is taken out and its callback called, before the answering
 * method returns.
 */
#include "support/Fakes.h"

#include <algorithm>

namespace qm::test {

TimerId VirtualScheduler::schedule(double seconds, bool repeat, std::function<void()> action) {
  const auto interval = std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0 + 0.5));
  const TimerId id = next_++;
  timers_.emplace(id, Timer{now_ + interval, order_++, interval, repeat, std::move(action)});
  return id;
}

void VirtualScheduler::advance(double seconds) {
  const Date end = now_ + std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0 + 0.5));
  for (;;) {
    // Searched afresh each round, as an action may add or cancel timers.
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
      return std::tie(a.second.due, a.second.order) < std::tie(b.second.due, b.second.order);
    });
    if (next == timers_.end() || next->second.due > end) break;
    const TimerId id = next->first;
    Timer& t = next->second;
    now_ = std::max(now_, t.due);
    // A copy, because the action may cancel its own timer, and a one-shot timer is erased before
    // it runs.
    std::function<void()> action = t.action;
    if (t.repeat) {
      // A zero interval would never let time move on.
      t.due += std::max(t.interval, std::chrono::milliseconds(1));
      t.order = order_++;
    } else {
      timers_.erase(id);
    }
    ++fired_;
    action();
  }
  now_ = std::max(now_, end);
}

void FakeHttpTransport::reply(const QByteArray& body, int status) {
  if (pending.empty()) return;
  // Removed before the callback runs, so that a request sent from inside it queues normally.
  Pending p = std::move(pending.front());
  pending.pop_front();
  p.done(HttpReply{true, status, body, {}});
}

void FakeHttpTransport::failNext() {
  if (pending.empty()) return;
  Pending p = std::move(pending.front());
  pending.pop_front();
  p.done(HttpReply{false, 0, {}, QStringLiteral("connection refused")});
}

bool FakeHttpTransport::replyTo(const QString& pathSuffix, const QByteArray& body, int status) {
  auto it = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) {
    const QString url = p.request.url;
    return url.endsWith(pathSuffix);
  });
  if (it == pending.end()) return false;
  Pending p = std::move(*it);
  pending.erase(it);
  p.done(HttpReply{true, status, body, {}});
  return true;
}

}  // namespace qm::test
