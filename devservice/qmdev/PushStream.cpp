// The push stream: one server-sent-event response per open stream, fed
// from the PushHub, with a keep-alive comment whenever it has been quiet.
#include <algorithm>
#include <chrono>
#include <string_view>

#include "qmdev/ServiceInternal.h"

namespace qmdev {

namespace {

// How often a quiet stream checks that its reader is still there.
constexpr std::chrono::milliseconds kGoneCheck{1000};

}  // namespace

void Service::openPushStream(const httplib::Request& req, httplib::Response& res) {
  std::int64_t userId = 0;
  std::string hash;
  try {
    userId = authenticate(req, &hash);
  } catch (const Refusal& r) {
    res.set_header("WWW-Authenticate", "Bearer");
    sendJson(res, r.status(), envelopeJson(true, r.what()));
    return;
  }
  auto stream = hub_.open(userId, hash);
  if (!stream) {
    sendJson(res, 503, envelopeJson(true, "Too many push streams are open"));
    return;
  }
  res.status = 200;
  res.set_header("Cache-Control", "no-cache");
  PushHub* hub = &hub_;
  const auto keepAlive = config_.keepAliveInterval;
  res.set_chunked_content_provider(
      "text/event-stream",
      [hub, stream, userId, keepAlive, started = false](std::size_t, httplib::DataSink& sink) mutable {
        if (!started) {
          started = true;
          const std::string hello = "retry: 5000\nevent: ready\ndata: {\"user_id\":" + std::to_string(userId) + "}\n\n";
          return sink.write(hello.data(), hello.size());
        }
        // The wait for the next event is cut into short slices, and the
        // socket checked after each: a reader that went away frees its
        // stream (and its place under the service's cap) within a second,
        // not at the next keep-alive.
        const auto keepAliveDue = std::chrono::steady_clock::now() + keepAlive;
        for (;;) {
          const auto left =
              std::chrono::duration_cast<std::chrono::milliseconds>(keepAliveDue - std::chrono::steady_clock::now());
          const auto event = hub->next(*stream, std::clamp(left, std::chrono::milliseconds(0), kGoneCheck));
          if (!event) {
            sink.done();
            return true;
          }
          if (!event->empty()) return sink.write(event->data(), event->size());
          if (std::chrono::steady_clock::now() >= keepAliveDue) {
            static constexpr std::string_view comment = ": keep-alive\n\n";
            return sink.write(comment.data(), comment.size());
          }
          if (sink.is_writable && !sink.is_writable()) return false;
        }
      },
      [hub, stream](bool) { hub->close(stream); });
}

}  // namespace qmdev
