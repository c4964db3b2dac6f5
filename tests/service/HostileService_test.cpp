// The production transport against services that misbehave on purpose: a
// reply that never ends, a trickle of one byte at a time, silence. What the
// transport buffers stays bounded and the whole request has a deadline on
// the scheduler's clock.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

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
