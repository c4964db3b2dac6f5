#pragma once
#include <QObject>
#include <memory>
#include <vector>

#include "platform/HttpTransport.h"
#include "platform/Scheduler.h"

namespace qm {

class QtScheduler;
struct HttpExchange;

// HTTP/1.1 of its own over a socket (TLS for https), one connection per exchange
// (`Connection: close`). TLS certificates are verified (Qt's default, never
// switched off). The socket holds at most kReadBufferBytes unread, so the
// kernel paces the peer; the reply is read strictly as it arrives
// (HttpReplyReader) and the socket is closed the moment the reply passes its
// cap or its deadline, so an endless reply costs at most the cap. Redirects
// are followed only within the request's origin. A request's deadline and
// its transfer time-out run on the scheduler (its own Qt timers when none
// is given).
class QtHttpTransport final : public HttpTransport {
 public:
  explicit QtHttpTransport(Scheduler* deadlines = nullptr);
  ~QtHttpTransport() override;
  void send(const HttpRequest& request, std::function<void(HttpReply)> done) override;

  // What a socket may hold for a reply before the transport has read it.
  static constexpr qint64 kReadBufferBytes = 256 * 1024;
  // Redirects followed for one request, within its origin.
  static constexpr int kMaxRedirects = 50;

  // Every byte taken in from the sockets so far, heads included.
  qint64 bytesRead() const { return *bytesRead_; }

 private:
  // What all replies in flight hold together: at most kMaxReplyBytes, so
  // that several endless replies at once cost no more than one.
  std::shared_ptr<qint64> buffered_ = std::make_shared<qint64>(0);
  std::shared_ptr<qint64> bytesRead_ = std::make_shared<qint64>(0);
  std::unique_ptr<QtScheduler> ownScheduler_;
  Scheduler& scheduler_;
  QObject sockets_;  // parent of the sockets in use
  std::vector<std::weak_ptr<HttpExchange>> inFlight_;
};

}  // namespace qm
