// The production HTTP transport against a scripted server on loopback.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "platform/linux/QtHttpTransport.h"

namespace qm {
namespace {

// Answers each request with the next canned response (the last one
// repeats) and keeps what it received.
class ScriptedServer {
 public:
  explicit ScriptedServer(QByteArray response, QList<QByteArray> then = {}) : responses_(std::move(then)) {
    responses_.prepend(std::move(response));
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        auto pending = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, pending] {
          const QByteArray bytes = s->readAll();
          received += bytes;
          *pending += bytes;
          const qsizetype end = pending->indexOf("\r\n\r\n");
          if (end < 0) return;
          const QByteArray head = pending->left(end);
          qsizetype length = 0;
          for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
          if (pending->size() < end + 4 + length) return;
          pending->remove(0, end + 4 + length);
          s->write(responses_.at(std::min<qsizetype>(requests++, responses_.size() - 1)));
          s->flush();
          if (extraBytes > 0) s->write(QByteArray(extraBytes, 'x'));
          if (!keepOpen) s->disconnectFromHost();
        });
      }
    });
  }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

  QByteArray received;
  int requests = 0;
  qsizetype extraBytes = 0;
  bool keepOpen = false;  // the connection stays up after the response

 private:
  QTcpServer server_;
  QList<QByteArray> responses_;
};

struct Result {
  int calls = 0;
  HttpReply reply;
};

Result exchange(const HttpRequest& req) {
  QtHttpTransport transport;
  Result r;
  transport.send(req, [&r](HttpReply reply) {
    ++r.calls;
    r.reply = std::move(reply);
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return r.calls > 0; }, 10000));
  QCoreApplication::processEvents();  // a second completion would show up here
  return r;
}

TEST(QtHttpTransport, StatusCodeDoesNotDecideAndBodyIsKept) {
  ScriptedServer server(
      "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\n"
      "Content-Length: 15\r\nConnection: close\r\n\r\n{\"error\":false}");
  const Result r = exchange({server.base() + "/api//user/info", "GET", {{"Accept", "application/json"}}, std::nullopt});
  EXPECT_EQ(r.calls, 1);
  EXPECT_TRUE(r.reply.ok);
  EXPECT_EQ(r.reply.status, 500);
  EXPECT_EQ(r.reply.body, "{\"error\":false}");
  EXPECT_TRUE(server.received.startsWith("GET /api//user/info HTTP/1.1\r\n")) << server.received.left(60).constData();
}

TEST(QtHttpTransport, DeleteSendsItsBody) {
  ScriptedServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
  const Result r = exchange({server.base() + "/api/contact",
                             "DELETE",
                             {{"Authorization", "Bearer t"}, {"Content-Type", "application/json"}},
                             QByteArray(R"({"contact_id":12})")});
  EXPECT_TRUE(r.reply.ok);
  EXPECT_TRUE(server.received.startsWith("DELETE /api/contact HTTP/1.1"));
  EXPECT_TRUE(server.received.endsWith(R"({"contact_id":12})"));
  EXPECT_TRUE(server.received.contains("Authorization: Bearer t\r\n"));
  // The framing and the defaults the service has always seen.
  EXPECT_TRUE(server.received.contains("\r\nHost: " + server.base().mid(7).toUtf8() + "\r\n"));
  EXPECT_TRUE(server.received.contains("\r\nContent-Length: 17\r\n"));
  EXPECT_TRUE(server.received.contains("\r\nUser-Agent: Mozilla/5.0\r\n"));
}

TEST(QtHttpTransport, AChunkedReplyIsJoined) {
  ScriptedServer server(
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
      "6\r\n{\"erro\r\n9;part=2\r\nr\":false}\r\n0\r\n\r\n");
  server.keepOpen = true;  // the last chunk ends the reply, not the close
  const Result r = exchange({server.base() + "/api/contact", "GET", {}, std::nullopt});
  EXPECT_TRUE(r.reply.ok) << r.reply.errorText.toStdString();
  EXPECT_EQ(r.reply.body, "{\"error\":false}");
}

TEST(QtHttpTransport, AHeaderThatWouldSplitTheRequestIsNotSent) {
  ScriptedServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
  const Result r =
      exchange({server.base() + "/api/contact", "GET", {{"Authorization", "Bearer t\r\nX-Injected: 1"}}, std::nullopt});
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.reply.ok);
  EXPECT_TRUE(server.received.isEmpty()) << server.received.constData();
}

TEST(QtHttpTransport, AHeadReplyEndsWithItsHeadersOnAConnectionKeptOpen) {
  // The length is the page's, not of a body that follows.
  ScriptedServer server("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 5120\r\n\r\n");
  server.keepOpen = true;
  const Result r = exchange({server.base() + "/faq/Faq_de.html", "HEAD", {}, std::nullopt});
  EXPECT_EQ(r.calls, 1);
  EXPECT_TRUE(r.reply.ok);
  EXPECT_EQ(r.reply.status, 200);
  EXPECT_TRUE(server.received.startsWith("HEAD /faq/Faq_de.html HTTP/1.1\r\n"));
}

TEST(QtHttpTransport, OversizeReplyIsAFailureNotACrash) {
  ScriptedServer server("HTTP/1.1 200 OK\r\nContent-Length: 40000000\r\nConnection: close\r\n\r\n");
  server.extraBytes = 1 << 20;
  const Result r = exchange({server.base() + "/api/logs", "POST", {}, QByteArray("{}")});
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.reply.ok);
  EXPECT_TRUE(r.reply.body.isEmpty());
}

TEST(QtHttpTransport, ARequestMaySetASmallerLimitThanTheTransports) {
  struct Case {
    const char* name;
    qint64 limit;
    qsizetype bodyBytes;
    bool declared;  // the length is announced
    bool ok;
  } cases[] = {
      {"within", 1024, 1024, true, true},
      {"announced past it", 1024, 1025, true, false},
      {"arriving past it", 1024, 4096, false, false},
      {"no limit of its own", 0, 4096, false, true},
  };
  for (const Case& c : cases) {
    const QByteArray head = c.declared ? "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(c.bodyBytes) +
                                             "\r\nConnection: close\r\n\r\n"
                                       : QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    ScriptedServer server(head + QByteArray(c.bodyBytes, 'x'));
    HttpRequest request{server.base() + "/qr/a.png", "GET", {}, std::nullopt};
    request.maxReplyBytes = c.limit;
    const Result r = exchange(request);
    EXPECT_EQ(r.calls, 1) << c.name;
    EXPECT_EQ(r.reply.ok, c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(r.reply.body.size(), c.bodyBytes) << c.name;
    }
  }
}

// A service that redirects the log-in elsewhere gets neither the bearer nor
// the body there; within its own origin the redirect is followed.
TEST(QtHttpTransport, RedirectsAreFollowedOnlyWithinTheSameOrigin) {
  ScriptedServer elsewhere("HTTP/1.1 200 OK\r\nContent-Length: 15\r\nConnection: close\r\n\r\n{\"error\":false}");
  ScriptedServer service("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + elsewhere.base().toUtf8() +
                         "/api/login\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  const HttpRequest login{service.base() + "/api/login",
                          "POST",
                          {qMakePair(QByteArray("Authorization"), QByteArray("Bearer secret-token"))},
                          QByteArray(R"({"uuid":"identity","device_token":"token"})")};
  const Result r = exchange(login);
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.reply.ok) << "a redirect to another origin is a transport failure";
  EXPECT_TRUE(elsewhere.received.isEmpty()) << elsewhere.received.constData();
  EXPECT_EQ(service.requests, 1);

  // Another port on the same host is another origin too.
  ScriptedServer sameOrigin(
      "HTTP/1.1 307 Temporary Redirect\r\nLocation: /api/v2/login\r\nContent-Length: "
      "0\r\nConnection: close\r\n\r\n",
      {"HTTP/1.1 200 OK\r\nContent-Length: 15\r\nConnection: close\r\n\r\n{\"error\":false}"});
  HttpRequest same = login;
  same.url = sameOrigin.base() + "/api/login";
  const Result followed = exchange(same);
  EXPECT_TRUE(followed.reply.ok) << followed.reply.errorText.toStdString();
  EXPECT_EQ(sameOrigin.requests, 2);
  EXPECT_TRUE(sameOrigin.received.contains("POST /api/v2/login HTTP/1.1")) << sameOrigin.received.constData();
  EXPECT_EQ(sameOrigin.received.count("Bearer secret-token"), 2);
}

TEST(QtHttpTransport, AStalledServerRunsOutOfTimeAsAFailure) {
  // Accepts the connection, reads the request, never answers.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  std::vector<QTcpSocket*> held;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = server.nextPendingConnection()) held.push_back(s);
  });
  HttpRequest req{QStringLiteral("http://127.0.0.1:%1/api/contact").arg(server.serverPort()), "GET", {}, std::nullopt};
  req.transferTimeoutMs = 200;
  const Result r = exchange(req);
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.reply.ok);
  EXPECT_FALSE(held.empty()) << "the request reached the server";
}

TEST(QtHttpTransport, RefusedConnectionCompletesOnceAsFailure) {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();  // nothing listens there now
  const Result r = exchange({QStringLiteral("http://127.0.0.1:%1/api/contact").arg(port), "GET", {}, std::nullopt});
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.reply.ok);
}

}  // namespace
}  // namespace qm
