// The production transport against services that misbehave on purpose: a
// reply that never ends, a trickle of one byte at a time, silence. What the
// transport buffers stays bounded and the whole request has a deadline on
// the scheduler's clock.
#include <gtest/gtest.h>

#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "platform/linux/HttpReplyReader.h"
#include "platform/linux/QtHttpTransport.h"
#include "support/Fakes.h"

namespace qm {
namespace {

// A loopback server that reads a request's head and then behaves as asked.
class HostileService {
 public:
  enum class Kind { endlessChunks, trickle, silence };

  explicit HostileService(Kind kind) : kind_(kind) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        socket = s;
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          request += s->readAll();
          if (answering_ || !request.contains("\r\n\r\n")) return;
          answering_ = true;
          if (kind_ == Kind::endlessChunks) {
            s->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
            QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, s] { feed(s); });
            feed(s);
          } else if (kind_ == Kind::trickle) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n{");
          }
        });
      }
    });
  }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1/api/contact").arg(server_.serverPort()); }
  bool answering() const { return answering_; }

  // One more byte of the trickle; true once the kernel has it.
  bool trickleOne() {
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) return false;
    socket->write(" ");
    return QTest::qWaitFor([this] { return socket && socket->bytesToWrite() == 0; }, 5000);
  }

  QByteArray request;
  qint64 sent = 0;  // body bytes of the endless reply handed to the socket
  QPointer<QTcpSocket> socket;

 private:
  // Keeps a little queued, so that how much goes out is set by how fast
  // the client reads.
  void feed(QTcpSocket* s) {
    static const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
    while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 4 * chunk.size()) {
      s->write(chunk);
      sent += 0x10000;
    }
  }

  Kind kind_;
  QTcpServer server_;
  bool answering_ = false;
};

// A server on a thread of its own that answers every request with `start`
// and then `repeated`, over and over, as fast as the client takes it in:
// whatever the client's thread does, the bytes keep coming.
class FloodingService final : public QThread {
 public:
  FloodingService(QByteArray start, QByteArray repeated) : start_(std::move(start)), repeated_(std::move(repeated)) {
    QThread::start();
    ready_.acquire();
  }
  ~FloodingService() override {
    quit();
    wait();
  }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1/api/login").arg(port_.load()); }
  // What went into the kernel, and whether the client has hung up.
  qint64 sent() const { return sent_; }
  bool hungUp() const { return hungUp_; }

 private:
  void run() override {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    port_ = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        auto request = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, request] {
          const QByteArray bytes = s->readAll();
          if (request->contains("\r\n\r\n")) return;  // answered already
          *request += bytes;
          if (!request->contains("\r\n\r\n")) return;
          s->write(start_);
          feed(s);
        });
        QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, s](qint64 n) {
          sent_ += n;
          feed(s);
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this] { hungUp_ = true; });
      }
    });
    ready_.release();
    exec();
  }
  void feed(QTcpSocket* s) {
    while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < (1 << 20)) s->write(repeated_);
  }

  const QByteArray start_, repeated_;
  QSemaphore ready_;
  std::atomic<quint16> port_ = 0;
  std::atomic<qint64> sent_ = 0;
  std::atomic<bool> hungUp_ = false;
};

struct Outcome {
  std::optional<HttpReply> reply;
  int calls = 0;
};

std::shared_ptr<Outcome> start(QtHttpTransport& transport, const HttpRequest& request) {
  auto out = std::make_shared<Outcome>();
  transport.send(request, [out](HttpReply r) {
    ++out->calls;
    out->reply = std::move(r);
  });
  return out;
}

HttpRequest serviceRequest(const QString& url) {
  HttpRequest r{url, "GET", {}, std::nullopt};
  r.transferTimeoutMs = 60'000;
  r.deadlineMs = 60'000;
  return r;
}

TEST(HostileService, AnEndlessReplyEndsAtTheCapHavingTakenInLittleMore) {
  HostileService service(HostileService::Kind::endlessChunks);
  test::VirtualScheduler clock;
  QtHttpTransport transport(&clock);
  HttpRequest request = serviceRequest(service.url());
  request.method = "POST";  // as the log-in goes
  request.body = QByteArray(R"({"name":"identity","device_token":"token"})");
  request.maxReplyBytes = 4 << 20;
  const auto out = start(transport, request);
  ASSERT_TRUE(QTest::qWaitFor([&] { return out->reply.has_value(); }, 60000)) << "sent " << service.sent;
  EXPECT_FALSE(out->reply->ok);
  EXPECT_TRUE(out->reply->body.isEmpty());
  EXPECT_TRUE(out->reply->errorText.contains(QLatin1String("larger"))) << out->reply->errorText.toStdString();
  // The cap, the network layer's bounded buffer and what the sockets hold
  // on loopback: nowhere near an unbounded read.
  EXPECT_LT(service.sent, request.maxReplyBytes + (32 << 20)) << "the server got rid of " << service.sent;
  QCoreApplication::processEvents();
  EXPECT_EQ(out->calls, 1);
}

// The log-in's POST against a service that floods it from its own thread:
// the client stops reading at the bound of the part of the reply that never
// ends and hangs up, having taken in little more than that bound.
TEST(HostileService, AFloodEndsAtItsBoundHavingReadLittleMore) {
  constexpr qint64 cap = 4 << 20;
  const QByteArray ok = "HTTP/1.1 200 OK\r\n";
  struct Case {
    const char* name;
    QByteArray start;
    QByteArray repeated;
    qint64 bound;  // what the client may take in at most, before its read buffer
    const char* error;
  } cases[] = {
      {"endless chunks", ok + "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n",
       "10000\r\n" + QByteArray(0x10000, ' ') + "\r\n", cap + 4096, "larger"},
      {"endless body to the close", ok + "Connection: close\r\n\r\n", QByteArray(0x10000, ' '), cap + 4096, "larger"},
      {"endless header block", ok, "X-Filler: " + QByteArray(1000, 'a') + "\r\n", HttpReplyReader::kMaxHeadBytes,
       "head larger"},
      {"endless header line", ok + "X-Filler: ", QByteArray(0x10000, 'a'), HttpReplyReader::kMaxLineBytes + 4096,
       "line longer"},
  };
  for (const Case& c : cases) {
    FloodingService service(c.start, c.repeated);
    test::VirtualScheduler clock;
    QtHttpTransport transport(&clock);
    HttpRequest request = serviceRequest(service.url());
    request.method = "POST";
    request.body = QByteArray(R"({"name":"identity","device_token":"token"})");
    request.maxReplyBytes = cap;
    const auto out = start(transport, request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->reply.has_value(); }, 60000)) << c.name;
    EXPECT_FALSE(out->reply->ok) << c.name;
    EXPECT_TRUE(out->reply->errorText.contains(QLatin1String(c.error)))
        << c.name << ": " << out->reply->errorText.toStdString();
    EXPECT_LE(transport.bytesRead(), c.bound + QtHttpTransport::kReadBufferBytes) << c.name;
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.hungUp(); }, 10000)) << c.name << ": the client hangs up";
    // Besides, what the kernel's socket buffers hold on loopback (the
    // receive side may grow to 32 MiB): nowhere near an unbounded read.
    EXPECT_LT(service.sent(), c.bound + (40 << 20)) << c.name;
    EXPECT_EQ(out->calls, 1) << c.name;
  }
}

TEST(HostileService, ATrickleDoesNotOutliveTheRequestsDeadline) {
  HostileService service(HostileService::Kind::trickle);
  test::VirtualScheduler clock;
  QtHttpTransport transport(&clock);
  const auto out = start(transport, serviceRequest(service.url()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.answering(); }, 10000));
  // A byte every half second keeps an inactivity time-out from ever
  // running out; the whole request still ends at its deadline.
  for (int step = 0; step < 119; ++step) {
    ASSERT_TRUE(service.trickleOne()) << "step " << step;
    clock.advance(0.5);
    QCoreApplication::processEvents();
    ASSERT_FALSE(out->reply.has_value()) << "ended early, at " << step * 0.5 << " s";
  }
  ASSERT_TRUE(service.trickleOne());
  clock.advance(0.5);
  ASSERT_TRUE(out->reply.has_value());
  EXPECT_FALSE(out->reply->ok);
  EXPECT_TRUE(out->reply->errorText.contains(QLatin1String("time"))) << out->reply->errorText.toStdString();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !service.socket || service.socket->state() != QAbstractSocket::ConnectedState; }, 10000))
      << "the connection is given up";
  EXPECT_EQ(out->calls, 1);
}

TEST(HostileService, SilenceEndsAtTheDeadlineAsAFailure) {
  HostileService service(HostileService::Kind::silence);
  test::VirtualScheduler clock;
  QtHttpTransport transport(&clock);
  const auto out = start(transport, serviceRequest(service.url()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.answering(); }, 10000));
  clock.advance(59.9);
  QCoreApplication::processEvents();
  EXPECT_FALSE(out->reply.has_value());
  clock.advance(0.1);
  ASSERT_TRUE(out->reply.has_value());
  EXPECT_FALSE(out->reply->ok);
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

}  // namespace
}  // namespace qm
