// The push stream: one server-sent-event response per open stream, fed
// from the PushHub, with a keep-alive comment whenever it has been quiet.
#include "qmdev/ServiceInternal.h"

namespace qmdev {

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
        const auto event = hub->next(*stream, keepAlive);
        if (!event) {
          sink.done();
          return true;
        }
        const std::string text = event->empty() ? std::string(": keep-alive\n\n") : *event;
        return sink.write(text.data(), text.size());
      },
      [hub, stream](bool) { hub->close(stream); });
}

}  // namespace qmdev
