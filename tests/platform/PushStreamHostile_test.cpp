// The push channel against a scripted service on loopback, with the real
// connection: a flood of events arrives whole and in order while the
// channel's unread buffer stays bounded, and a stream of garbage (one
// endless line) is dropped and opened again.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "platform/linux/LinuxPushChannel.h"
#include "platform/linux/QtScheduler.h"
#include "support/Fakes.h"

namespace qm {
namespace {

// Answers each stream request with `body` after the headers and keeps the
// connection open.
class ScriptedStream {
 public:
  explicit ScriptedStream(std::function<QByteArray(int connection)> body) : body_(std::move(body)) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        const int n = ++connections;
        auto seen = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, n, seen] {
          *seen += s->readAll();
          if (!seen->contains("\r\n\r\n") || seen->isEmpty()) return;
          seen->clear();
          s->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-cache\r\n\r\n");
          s->write(body_(n));
        });
      }
    });
  }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1/api/push/stream").arg(server_.serverPort()); }
  int connections = 0;

 private:
  QTcpServer server_;
  std::function<QByteArray(int)> body_;
};

class PushStreamHostileTest : public ::testing::Test {
 protected:
  PushStreamHostileTest() : channel(secrets, scheduler) {
    channel.onRemoteNotification = [this](const QVariantMap& info, const QString&) { received.push_back(info); };
  }
  void start(const QString& url) {
    channel.registerForRemoteNotifications();
    channel.startStream(url);
  }

  test::MemorySecretStore secrets;
  QtScheduler scheduler;
  LinuxPushChannel channel;
  std::vector<QVariantMap> received;
};

TEST_F(PushStreamHostileTest, AFloodArrivesWholeAndInOrder) {
  constexpr int kEvents = 20000;
  ScriptedStream service([](int) {
    QByteArray out = "retry: 5000\nevent: ready\ndata: {\"user_id\":1}\n\n";
    for (int i = 1; i <= kEvents; ++i)
      out += "id: " + QByteArray::number(i) + "\nevent: presence\ndata: {\"contact_id\":" + QByteArray::number(i) +
             ",\"status\":\"Online\"}\n\n";
    return out;  // about 1 MiB at once: more than the channel's unread buffer holds
  });
  start(service.url());
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= std::size_t(kEvents); }, 60000)) << received.size();
  for (int i = 0; i < kEvents; ++i)
    ASSERT_EQ(received[std::size_t(i)].value("contact_id").toLongLong(), i + 1) << "event " << i;
  EXPECT_EQ(service.connections, 1) << "no reconnection";
}

TEST_F(PushStreamHostileTest, AnEndlessLineIsDroppedAndTheStreamOpenedAgain) {
  ScriptedStream service([](int connection) {
    if (connection == 1) return QByteArray("data: ") + QByteArray(EventStreamParser::kMaxEventBytes * 2, 'x');
    return QByteArray("event: presence\ndata: {\"contact_id\":3,\"status\":\"Offline\"}\n\n");
  });
  start(service.url());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 20000)) << "the second stream's event";
  EXPECT_EQ(service.connections, 2);
  EXPECT_EQ(received.front().value("contact_id").toLongLong(), 3);
}

}  // namespace
}  // namespace qm
