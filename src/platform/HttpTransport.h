#pragma once
// One HTTP exchange. The production transport is QNetworkAccessManager; tests
// script replies and read what was sent.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

namespace qm {

struct HttpRequest {
  QString url;                                   // full address, sent exactly as given
  QByteArray method;                             // "GET", "POST", "PUT", "DELETE"
  QList<QPair<QByteArray, QByteArray>> headers;  // in order
  std::optional<QByteArray> body;
  // No byte moving for this long ends the exchange as a transport failure;
  // 0 leaves it to the network stack.
  int transferTimeoutMs = 0;
  // The whole exchange, from sending to the last byte of the reply, within
  // this long, however the bytes trickle in; 0: no deadline of its own.
  int deadlineMs = 0;
  // A reply larger than this fails as soon as its size shows (by its length
  // or as it arrives, before more is buffered); 0 means the transport's own
  // limit, kMaxReplyBytes.
  qint64 maxReplyBytes = 0;

  QByteArray header(const QByteArray& name) const {
    for (const auto& h : headers)
      if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
  }
  bool hasHeader(const QByteArray& name) const {
    for (const auto& h : headers)
      if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  }
};

struct HttpReply {
  bool ok = false;  // transport outcome; the status code does not decide it
  int status = 0;   // HTTP status, 0 when none was received
  QByteArray body;
  QString errorText;  // transport error, for diagnostics only
};

// Largest reply body accepted; a larger one is a transport failure.
inline constexpr qint64 kMaxReplyBytes = 32ll * 1024 * 1024;

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Never blocks; calls `done` exactly once, on the main thread.
  virtual void send(const HttpRequest& request, std::function<void(HttpReply)> done) = 0;
};

}  // namespace qm
