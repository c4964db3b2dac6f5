/*
 * Keeps a long-lived HTTP event stream open and turns its events into push notifications.
 * Registration loads or makes the token; the stream connects once there is both a token and a
 * started stream. Bytes go from the connector to the parser, and finished events to handle(). An
 * ended or silent stream goes through streamEnded(), which plans the next attempt with a growing
 * pause. A generation number, raised whenever an attempt begins or is given up, lets callbacks of
 * older attempts recognise themselves and do nothing.
 */
#include "platform/linux/LinuxPushChannel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <algorithm>
#include <utility>

namespace qm {

// ---------------------------------------------------------------------------
// Event stream parsing

void EventStreamParser::reset() {
  // lastId_ and retry_ are kept on purpose: the next connection sends the last id and respects the
  // server's pause.
  buffer_.clear();
  scanned_ = 0;
  type_.clear();
  data_.clear();
  hasData_ = false;
}

std::vector<EventStreamParser::Event> EventStreamParser::feed(QByteArrayView bytes, bool* ok) {
  std::vector<Event> out;
  if (ok) *ok = true;
  buffer_.append(bytes);
  qsizetype start = 0;
  // The partial line kept from the last piece was searched already: the
  // search goes on where it stopped, so a long line arriving byte by byte
  // costs its length once, not its length squared.
  qsizetype end = scanned_;
  for (;;) {
    const qsizetype from = end;
    while (end < buffer_.size() && buffer_[end] != '\n' && buffer_[end] != '\r') ++end;
    scannedTotal_ += end - from;
    if (end >= buffer_.size()) break;
    // A CR at the very end may be the first half of a CRLF.
    if (buffer_[end] == '\r' && end + 1 >= buffer_.size()) break;
    // With "data: a\r" in one piece and "\n" in the next, the first call stops at index 7 and
    // keeps the CR. The second resumes there, takes the line and skips both characters, so the LF
    // does not count as an empty line that ends the event.
    line(QByteArrayView(buffer_).sliced(start, end - start), out);
    start = end + ((buffer_[end] == '\r' && buffer_[end + 1] == '\n') ? 2 : 1);
    end = start;
    // An event may grow over many short lines, so its collected data is limited here and the
    // unfinished line below. Events completed earlier in the piece are still returned.
    if (data_.size() > kMaxEventBytes) {
      if (ok) *ok = false;
      reset();
      return out;
    }
  }
  buffer_.remove(0, start);
  scanned_ = end - start;
  if (buffer_.size() > kMaxEventBytes) {
    if (ok) *ok = false;
    reset();
  }
  return out;
}

void EventStreamParser::line(QByteArrayView l, std::vector<Event>& out) {
  if (l.isEmpty()) {
    // hasData_ is separate from data_ being empty: a bare "data" line still makes an event with
    // empty data, while an event without a data line is dropped. Lines "data: a" and "data: b"
    // give "a\nb", the last line feed being chopped.
    if (hasData_) {
      QByteArray data = data_;
      if (data.endsWith('\n')) data.chop(1);
      out.push_back({type_.isEmpty() ? QStringLiteral("message") : type_, data, lastId_});
    }
    type_.clear();
    data_.clear();
    hasData_ = false;
    return;
  }
  if (l.front() == ':') return;  // a comment (keep-alive)
  const qsizetype colon = l.indexOf(':');
  const QByteArrayView field = colon < 0 ? l : l.first(colon);
  QByteArrayView value = colon < 0 ? QByteArrayView() : l.sliced(colon + 1);
  // One space after the colon belongs to the syntax; further spaces are part of the value.
  if (!value.isEmpty() && value.front() == ' ') value = value.sliced(1);
  if (field == "event") {
    type_ = QString::fromUtf8(value);
  } else if (field == "data") {
    data_.append(value).append('\n');
    hasData_ = true;
  } else if (field == "id") {
    if (!value.contains('\0')) lastId_ = QString::fromUtf8(value);
  } else if (field == "retry") {
    // Nine digits at most keep the number within an int.
    bool digits = !value.isEmpty() && value.size() <= 9;
    for (char c : value) digits = digits && c >= '0' && c <= '9';
    if (digits) retry_ = value.toByteArray().toInt();
  }
}

// ---------------------------------------------------------------------------
// The Qt connector

QtEventStreamConnector::QtEventStreamConnector() : manager_(std::make_unique<QNetworkAccessManager>()) {}

QtEventStreamConnector::~QtEventStreamConnector() { close(); }

void QtEventStreamConnector::open(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                                  Handlers handlers) {
  close();
  QNetworkRequest req(QUrl(url, QUrl::StrictMode));
  for (const auto& [name, value] : headers) req.setRawHeader(name, value);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  // A redirect is reported as its own status and not followed, so the token in the headers goes to
  // no other address.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // Zero turns off Qt's transfer timeout, which would cut a quiet stream; the channel watches for
  // silence itself.
  req.setTransferTimeout(0);
  QNetworkReply* reply = manager_->get(req);
  // What waits unread stays small: a flood is held back by the connection
  // (TCP), not by this process's memory.
  reply->setReadBufferSize(kReadBufferBytes);
  reply_ = reply;
  auto h = std::make_shared<Handlers>(std::move(handlers));
  auto headersSeen = std::make_shared<bool>(false);
  auto announce = [reply, h, headersSeen] {
    if (*headersSeen) return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return;
    *headersSeen = true;
    if (h->opened) h->opened(status.toInt());
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, announce);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, h, announce] {
    // Makes sure the status is reported before the first bytes, whichever signal comes first.
    announce();
    const QByteArray bytes = reply->readAll();
    if (!bytes.isEmpty() && h->data) h->data(bytes);
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, h] {
    if (reply_ == reply) reply_ = nullptr;
    reply->deleteLater();
    if (h->ended) h->ended();
  });
}

void QtEventStreamConnector::close() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  // abort() emits finished at once, so the handlers are disconnected first: closing does not call
  // ended, and a caller that wants a retry must call streamEnded() itself.
  reply->disconnect();
  reply->abort();
  reply->deleteLater();
}

// ---------------------------------------------------------------------------
// The channel

LinuxPushChannel::~LinuxPushChannel() {
  ++*generation_;
  if (connector_) connector_->close();
}

void LinuxPushChannel::registerForRemoteNotifications() {
  if (secrets_.unreadable().contains(QString::fromLatin1(kTokenKey))) {
    // The kept token could not be read: making a new one would replace the
    // credential the service knows. Try again at the next registration.
    scheduler_.post([this] {
      if (onRegistrationFailed) onRegistrationFailed(QStringLiteral("the secret store did not answer"));
    });
    return;
  }
  QByteArray token;
  if (auto kept = secrets_.get(QString::fromLatin1(kTokenKey))) {
    token = QByteArray::fromHex(kept->toLatin1());
  }
  // A missing token or one of another length is replaced: eight 32-bit words make 32 bytes, kept
  // as 64 hex digits.
  if (token.size() != 32) {
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    token = QByteArray(reinterpret_cast<const char*>(words), sizeof words);
    secrets_.set(QString::fromLatin1(kTokenKey), QString::fromLatin1(token.toHex()));
  }
  token_ = token;
  // Delivered later, on the main queue, like the platform's answer.
  scheduler_.post([this, token] {
    if (onToken) onToken(token);
    // Covers a stream started before there was a token. A retry already planned keeps its pause.
    if (streaming_ && !open_ && !connecting_ && !retryTimer_.isActive()) connectStream();
  });
}

void LinuxPushChannel::deviceKnown() {
  if (!streaming_ || open_ || connecting_) return;
  // Skips what is left of the pause instead of waiting it out.
  retryTimer_.stop();
  connectStream();
}

void LinuxPushChannel::startStream(const QString& url, std::unique_ptr<EventStreamConnector> connector) {
  stopStream();
  url_ = url;
  connector_ = connector ? std::move(connector) : std::make_unique<QtEventStreamConnector>();
  streaming_ = true;
  retry_ = kFirstRetrySeconds;
  if (!token_.isEmpty()) connectStream();
}

void LinuxPushChannel::stopStream() {
  streaming_ = false;
  ++*generation_;
  retryTimer_.stop();
  silenceTimer_.stop();
  if (connector_) connector_->close();
  open_ = false;
  // Cleared without a call, so a deliberate stop does not report onStreamReady(false).
  greeted_ = false;
  connecting_ = false;
}

void LinuxPushChannel::connectStream() {
  if (!streaming_ || !connector_ || token_.isEmpty()) return;
  const int generation = ++*generation_;
  std::weak_ptr<int> alive = generation_;
  // The weak pointer lets a callback that outlives the channel notice that without touching it.
  auto current = [alive, generation] {
    auto g = alive.lock();
    return g && *g == generation;
  };
  ++attempts_;
  connecting_ = true;
  parser_.reset();
  QList<QPair<QByteArray, QByteArray>> headers{
      {"Authorization", "Bearer " + token_.toHex()},
      {"Accept", "text/event-stream"},
      {"Cache-Control", "no-cache"},
  };
  if (!parser_.lastEventId().isEmpty()) headers.append({"Last-Event-ID", parser_.lastEventId().toUtf8()});
  auto refused = std::make_shared<bool>(false);
  EventStreamConnector::Handlers h;
  h.opened = [this, current, refused](int status) {
    if (!current()) return;
    connecting_ = false;
    // A refused attempt waits for ended to plan the retry, and its body is ignored. retry_ is
    // reset only on 200, so repeated refusals keep lengthening the pause.
    if (status != 200) {
      *refused = true;
      return;
    }
    open_ = true;
    retry_ = kFirstRetrySeconds;
    silenceTimer_.start(scheduler_, kSilenceSeconds, false, [this] {
      connector_->close();
      streamEnded();
    });
  };
  h.data = [this, current, refused](const QByteArray& bytes) {
    if (!current() || *refused || !open_) return;
    // Any bytes restart the silence timer, comment lines included, so keep-alives hold the stream
    // open.
    silenceTimer_.start(scheduler_, kSilenceSeconds, false, [this] {
      connector_->close();
      streamEnded();
    });
    bool ok = true;
    const auto events = parser_.feed(bytes, &ok);
    for (const auto& e : events) {
      handle(e);
      // A notification callback may have stopped or restarted the stream; the remaining events
      // then belong to an old attempt.
      if (!current()) return;
    }
    if (!ok) {
      connector_->close();
      streamEnded();
    }
  };
  h.ended = [this, current] {
    if (!current()) return;
    streamEnded();
  };
  connector_->open(url_, headers, std::move(h));
}

void LinuxPushChannel::streamEnded() {
  // Makes a late ended from the same attempt do nothing, so one failure doubles the pause once.
  ++*generation_;
  open_ = false;
  connecting_ = false;
  silenceTimer_.stop();
  if (!streaming_) return;
  double pause = retry_;
  // The server's wish can lengthen the pause but not shorten it: 5000 gives at least 5 seconds.
  if (auto asked = parser_.retryMillis()) pause = std::max(pause, *asked / 1000.0);
  retry_ = std::min(retry_ * 2, kLastRetrySeconds);
  retryTimer_.start(scheduler_, pause, false, [this] { connectStream(); });
  // Reported once for each greeted stream, and after the retry is planned, so a callback that
  // calls stopStream() also cancels that retry.
  if (std::exchange(greeted_, false) && onStreamReady) onStreamReady(false);
}

void LinuxPushChannel::handle(const EventStreamParser::Event& e) {
  if (e.type == QLatin1String("ready")) {
    greeted_ = true;
    if (onStreamReady) onStreamReady(true);
    return;
  }
  // Presence changes, support answers, and events without a type.
  if (e.type != QLatin1String("presence") && e.type != QLatin1String("support") && e.type != QLatin1String("message"))
    return;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(e.data, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return;
  const QJsonObject o = doc.object();
  const QJsonValue alert = o.value(QLatin1String("aps")).toObject().value(QLatin1String("alert"));
  // The alert may be a plain text or an object with a body; with neither, the notification is
  // still delivered with empty text.
  const QString text = alert.isObject() ? alert.toObject().value(QLatin1String("body")).toString() : alert.toString();
  if (onRemoteNotification) onRemoteNotification(o.toVariantMap(), text);
}

}  // namespace qm
