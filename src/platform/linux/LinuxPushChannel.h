#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/KeyValueStores.h"
#include "platform/PushChannel.h"
#include "platform/Scheduler.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace qm {

// Splits a server-sent-event stream into events: "event:", "data:" (lines
// joined with "\n"), "id:" and "retry:" fields, comments (":") ignored, an
// event dispatched at the blank line that ends it.
class EventStreamParser {
 public:
  struct Event {
    QString type;  // "message" when the event names none
    QByteArray data;
    QString id;
  };
  // A line or an event longer than this ends the stream as broken.
  static constexpr qsizetype kMaxEventBytes = 64 * 1024;

  // Feeds received bytes; returns the events they complete. False in
  // `ok` when the stream exceeded the limits (the caller reconnects).
  std::vector<Event> feed(QByteArrayView bytes, bool* ok = nullptr);
  void reset();

  std::optional<int> retryMillis() const { return retry_; }
  QString lastEventId() const { return lastId_; }
  // Bytes looked at in the search for line ends since the start: each
  // received byte once, however the stream is cut into pieces.
  qint64 bytesScanned() const { return scannedTotal_; }

 private:
  void line(QByteArrayView l, std::vector<Event>& out);

  QByteArray buffer_;
  qsizetype scanned_ = 0;  // the start of buffer_ already searched: no line end in it
  qint64 scannedTotal_ = 0;
  QString type_;
  QByteArray data_;
  bool hasData_ = false;
  QString lastId_;
  std::optional<int> retry_;
};

// One open HTTP GET whose body arrives piece by piece.
class EventStreamConnector {
 public:
  struct Handlers {
    std::function<void(int status)> opened;       // headers received
    std::function<void(const QByteArray&)> data;  // body bytes
    std::function<void()> ended;                  // closed or failed; once
  };
  virtual ~EventStreamConnector() = default;
  virtual void open(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers, Handlers handlers) = 0;
  // Closes the open stream without calling `ended`.
  virtual void close() = 0;
};

// The connector over QNetworkAccessManager.
inline constexpr qint64 kReadBufferBytes = 256 * 1024;
class QtEventStreamConnector final : public EventStreamConnector {
 public:
  QtEventStreamConnector();
  ~QtEventStreamConnector() override;
  void open(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers, Handlers handlers) override;
  void close() override;

 private:
  std::unique_ptr<QNetworkAccessManager> manager_;
  QNetworkReply* reply_ = nullptr;
};

// Desktop stand-in for the platform's push registration: a random 32-byte
// token made once, kept in the secret store, and delivered at every launch
// as the platform would deliver its token.
//
// Pushes come from the service's event stream, read with the token as the
// bearer credential. When the stream drops or is refused it is opened again
// after a pause that doubles from one second up to half a minute (never
// shorter than the pause the service asks for), and that starts at one
// second again once a stream has opened. A stream that is silent for longer
// than kSilenceSeconds (the service sends keep-alive comments) counts as
// dropped.
class LinuxPushChannel : public PushChannel {
 public:
  LinuxPushChannel(SecretStore& secrets, Scheduler& scheduler) : secrets_(secrets), scheduler_(scheduler) {}
  ~LinuxPushChannel() override;
  void registerForRemoteNotifications() override;

  static constexpr const char* kTokenKey = "PushChannelToken";
  void deviceKnown() override;
  QStringList secretKeys() const override { return {QString::fromLatin1(kTokenKey)}; }
  static constexpr double kFirstRetrySeconds = 1.0;
  static constexpr double kLastRetrySeconds = 30.0;
  static constexpr double kSilenceSeconds = 60.0;

  // Reads the stream at `url` (the service base address followed by
  // "push/stream") once the token exists. Without a connector the Qt one is
  // used.
  void startStream(const QString& url, std::unique_ptr<EventStreamConnector> connector = nullptr);
  void stopStream();

  bool streamOpen() const { return open_; }
  // The service greeted an open stream (true: pushes arrive from now on), or
  // a greeted stream ended and is opened again after the pause (false).
  std::function<void(bool ready)> onStreamReady;
  int connectAttempts() const { return attempts_; }
  // The pause before the next attempt, in seconds.
  double nextRetrySeconds() const { return retry_; }

 private:
  void connectStream();
  void streamEnded();
  void handle(const EventStreamParser::Event& e);

  SecretStore& secrets_;
  Scheduler& scheduler_;
  QByteArray token_;
  QString url_;
  std::unique_ptr<EventStreamConnector> connector_;
  EventStreamParser parser_;
  ScopedTimer retryTimer_;
  ScopedTimer silenceTimer_;
  double retry_ = kFirstRetrySeconds;
  bool streaming_ = false;
  bool open_ = false;
  bool greeted_ = false;
  bool connecting_ = false;
  int attempts_ = 0;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace qm
