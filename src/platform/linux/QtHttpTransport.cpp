#include "platform/linux/QtHttpTransport.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace qm {

// A redirect is followed only to the same scheme, host and port: the bearer
// and a log-in body (identity, device token) never go to another origin. A
// redirect elsewhere ends the call as a transport failure.
QtHttpTransport::QtHttpTransport() { manager_.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy); }

void QtHttpTransport::send(const HttpRequest& request, std::function<void(HttpReply)> done) {
  QNetworkRequest req(QUrl(request.url, QUrl::StrictMode));
  for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
  if (request.transferTimeoutMs > 0) req.setTransferTimeout(request.transferTimeoutMs);
  // HEAD goes as HEAD: sent as a custom verb, the reply would wait for a
  // body that never comes until the server closes the connection.
  QNetworkReply* reply = request.method == "HEAD" ? manager_.head(req)
                         : request.body           ? manager_.sendCustomRequest(req, request.method, *request.body)
                                                  : manager_.sendCustomRequest(req, request.method);
  auto finished = std::make_shared<bool>(false);
  auto complete = [reply, finished, done](HttpReply r) {
    if (*finished) return;
    *finished = true;
    reply->deleteLater();
    done(std::move(r));
  };
  const qint64 limit = request.maxReplyBytes > 0 ? std::min(request.maxReplyBytes, kMaxReplyBytes) : kMaxReplyBytes;
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                   [reply, complete, limit](qint64 received, qint64 total) {
                     if (received > limit || total > limit) {
                       reply->abort();
                       complete({false, 0, {}, QStringLiteral("reply larger than the allowed size")});
                     }
                   });
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, complete, limit] {
    HttpReply r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP error status with a body still counts as a delivered reply:
    // the envelope decides, not the status code.
    const auto err = reply->error();
    const bool protocolLevel = err == QNetworkReply::NoError || (err >= 201 && err <= 499 && r.status != 0);
    r.body = reply->readAll();
    r.ok = protocolLevel && r.body.size() <= limit;
    if (!r.ok) {
      r.errorText = reply->errorString();
      r.body.clear();
    }
    complete(std::move(r));
  });
}

}  // namespace qm
