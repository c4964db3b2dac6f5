#pragma once
#include <QNetworkAccessManager>

#include "platform/HttpTransport.h"

namespace qm {

// HTTP over QNetworkAccessManager. TLS certificates are verified (Qt's
// default, never switched off); replies over kMaxReplyBytes fail.
class QtHttpTransport final : public HttpTransport {
 public:
  QtHttpTransport();
  void send(const HttpRequest& request, std::function<void(HttpReply)> done) override;

 private:
  QNetworkAccessManager manager_;
};

}  // namespace qm
