#pragma once
#include <QNetworkAccessManager>
#include <memory>

#include "platform/HttpTransport.h"
#include "platform/Scheduler.h"

namespace qm {

class QtScheduler;

// HTTP over QNetworkAccessManager. TLS certificates are verified (Qt's
// default, never switched off). A reply is read as it arrives through a
// bounded network buffer and fails as soon as it passes its cap, so an
// endless reply costs at most the cap; a request's deadline runs on the
// scheduler (its own Qt timers when none is given).
class QtHttpTransport final : public HttpTransport {
 public:
  explicit QtHttpTransport(Scheduler* deadlines = nullptr);
  ~QtHttpTransport() override;
  void send(const HttpRequest& request, std::function<void(HttpReply)> done) override;

  // What the network layer may hold for a reply before the transport has
  // read it.
  static constexpr qint64 kReadBufferBytes = 256 * 1024;

 private:
  // What all replies in flight hold together: at most kMaxReplyBytes, so
  // that several endless replies at once cost no more than one.
  std::shared_ptr<qint64> buffered_ = std::make_shared<qint64>(0);
  std::unique_ptr<QtScheduler> ownScheduler_;
  Scheduler& scheduler_;
  QNetworkAccessManager manager_;
};

}  // namespace qm
