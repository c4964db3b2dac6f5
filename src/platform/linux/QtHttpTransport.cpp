#include "platform/linux/QtHttpTransport.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "platform/linux/QtScheduler.h"

namespace qm {
namespace {

// One exchange in flight: the reply read so far and how it ends.
struct Exchange {
  QPointer<QNetworkReply> reply;
  std::function<void(HttpReply)> done;
  QByteArray body;
  qint64 limit = kMaxReplyBytes;
  std::shared_ptr<qint64> buffered;  // the transport's total, this body included
  qint64 counted = 0;                // this body's part of it
  QString failure;                   // set before an abort of ours: why the exchange ended
  TimerId deadline = 0;
  bool finished = false;
};

}  // namespace

QtHttpTransport::QtHttpTransport(Scheduler* deadlines)
    : ownScheduler_(deadlines ? nullptr : std::make_unique<QtScheduler>()),
      scheduler_(deadlines ? *deadlines : *ownScheduler_) {
  // A redirect is followed only to the same scheme, host and port: the
  // bearer and a log-in body (identity, device token) never go to another
  // origin. A redirect elsewhere ends the call as a transport failure.
  manager_.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QtHttpTransport::~QtHttpTransport() = default;

void QtHttpTransport::send(const HttpRequest& request, std::function<void(HttpReply)> done) {
  QNetworkRequest req(QUrl(request.url, QUrl::StrictMode));
  for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
  if (request.transferTimeoutMs > 0) req.setTransferTimeout(request.transferTimeoutMs);
  // HEAD goes as HEAD: sent as a custom verb, the reply would wait for a
  // body that never comes until the server closes the connection.
  QNetworkReply* reply = request.method == "HEAD" ? manager_.head(req)
                         : request.body           ? manager_.sendCustomRequest(req, request.method, *request.body)
                                                  : manager_.sendCustomRequest(req, request.method);
  // The network layer stops reading from the socket once this much waits
  // unread, so what it holds stays bounded whatever the server sends.
  reply->setReadBufferSize(kReadBufferBytes);

  auto x = std::make_shared<Exchange>();
  x->reply = reply;
  x->done = std::move(done);
  x->limit = request.maxReplyBytes > 0 ? std::min(request.maxReplyBytes, kMaxReplyBytes) : kMaxReplyBytes;
  x->buffered = buffered_;
  Scheduler* scheduler = &scheduler_;

  const auto complete = [x, scheduler](HttpReply r) {
    if (x->finished) return;
    x->finished = true;
    if (x->deadline) scheduler->cancel(x->deadline);
    *x->buffered -= x->counted;
    x->counted = 0;
    if (x->reply) x->reply->deleteLater();
    x->body = QByteArray();
    if (auto done = std::move(x->done)) done(std::move(r));
  };
  // Ends the exchange from our side; the abort's own `finished` then finds
  // it done.
  const auto fail = [x, complete](const QString& why) {
    if (x->finished) return;
    x->failure = why;
    QPointer<QNetworkReply> reply = x->reply;
    complete({false, 0, {}, why});
    if (reply) reply->abort();
  };
  const auto drain = [x, fail] {
    if (x->finished || !x->reply) return;
    while (x->reply->bytesAvailable() > 0) {
      // Never more than one byte past the cap is taken in.
      const qint64 room = x->limit - x->body.size() + 1;
      const qint64 n = std::min(x->reply->bytesAvailable(), room);
      // Grown by half at a time up to the cap, never to twice the cap.
      if (x->body.capacity() < x->body.size() + n)
        x->body.reserve(std::min(x->limit + 1, std::max(x->body.size() + n, x->body.capacity() * 3 / 2)));
      const qsizetype before = x->body.size();
      x->body += x->reply->read(n);
      x->counted += x->body.size() - before;
      *x->buffered += x->body.size() - before;
      if (x->body.size() > x->limit) return fail(QStringLiteral("reply larger than the allowed size"));
      if (*x->buffered > kMaxReplyBytes) return fail(QStringLiteral("replies in flight larger than the allowed size"));
    }
  };

  if (request.deadlineMs > 0)
    x->deadline = scheduler_.singleShot(request.deadlineMs / 1000.0, [x, fail] {
      x->deadline = 0;
      fail(QStringLiteral("no whole reply within the request's time"));
    });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [x, fail] {
    bool known = false;
    const qint64 length = x->reply ? x->reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known) : 0;
    if (known && length > x->limit) fail(QStringLiteral("reply larger than the allowed size"));
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
  QObject::connect(reply, &QNetworkReply::finished, reply, [x, drain, complete] {
    if (x->finished || !x->reply) return;
    drain();
    if (x->finished) return;
    QNetworkReply* reply = x->reply;
    HttpReply r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP error status with a body still counts as a delivered reply:
    // the envelope decides, not the status code.
    const auto err = reply->error();
    r.ok = err == QNetworkReply::NoError || (err >= 201 && err <= 499 && r.status != 0);
    if (r.ok)
      r.body = std::move(x->body);
    else
      r.errorText = reply->errorString();
    complete(std::move(r));
  });
}

}  // namespace qm
