// What one client may cost the service: the size of a request's head and
// body, the time it may take to arrive, the sockets and workers that idle or
// slow clients may hold, and push streams whose readers went away. Talks to
// the service over raw sockets, since an ordinary client cannot misbehave.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DevServiceFixture.h"
#include "qmdev/PushHub.h"
#include "qmdev/RequestReader.h"

namespace qmdev::test {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Generous bound of every wait for the service: only a fault reaches it.
constexpr auto kEventDeadline = 20s;

// One loopback connection driven by hand.
class RawClient {
 public:
  // `from`: the loopback address the client sends from (all of 127/8 is
  // this machine), so that tests can play several clients.
  explicit RawClient(int port, const char* from = nullptr) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (from) {
      sockaddr_in source{};
      source.sin_family = AF_INET;
      ::inet_pton(AF_INET, from, &source.sin_addr);
      ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source);
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawClient() { close(); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }

  // False once the service has closed the connection (it may refuse a
  // request before it has all of it).
  bool send(std::string_view data) {
    while (!data.empty()) {
      const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  // Whether bytes (or the end of the stream) arrived within `wait`.
  bool readable(std::chrono::milliseconds wait) {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
  }

  // Reads until `done` holds for the text so far or the service closes the
  // connection; false when the deadline passes first.
  bool readUntil(const std::function<bool(const std::string&)>& done) {
    const auto deadline = SteadyClock::now() + kEventDeadline;
    while (!done(text_)) {
      if (closed_) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
      if (left <= 0ms || !readable(left)) return false;
      readSome();
    }
    return true;
  }
  bool readUntilClosed() {
    return readUntil([this](const std::string&) { return closed_; }) || closed_;
  }
  // Reads a whole reply of a closed connection, or at least its head.
  bool readHead() {
    return readUntil([](const std::string& t) { return t.find("\r\n\r\n") != std::string::npos; });
  }

  bool closed() const { return closed_; }
  const std::string& text() const { return text_; }
  int status() const {
    if (text_.rfind("HTTP/1.", 0) != 0 || text_.size() < 12) return 0;
    return std::stoi(text_.substr(9, 3));
  }
  std::string body() const {
    const auto end = text_.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : text_.substr(end + 4);
  }

  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  void readSome() {
    char buffer[16384];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      text_.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      closed_ = true;
    }
  }

  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  std::string text_;
};

// A refusal in the service's envelope: {"error":true,"message":"…"}.
void expectEnvelope(const std::string& body, const char* message = nullptr) {
  const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(body));
  ASSERT_TRUE(doc.isObject()) << body;
  EXPECT_TRUE(doc.object()["error"].toBool()) << body;
  EXPECT_FALSE(doc.object()["message"].toString().isEmpty()) << body;
  if (message) {
    EXPECT_EQ(doc.object()["message"].toString().toStdString(), message);
  }
}

std::string lookup(const std::string& extraHeaders = {}) {
  return "GET /lookup?bundleId=com.example HTTP/1.1\r\nHost: t\r\nConnection: close\r\n" + extraHeaders + "\r\n";
}

std::string headers(std::size_t count, std::size_t valueSize) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i)
    out += "X-H" + std::to_string(i) + ": " + std::string(valueSize, 'v') + "\r\n";
  return out;
}

TEST(ConnectionLimits, AHeadWithTooManyOrTooLargeHeadersIsRefusedAndTheConnectionClosed) {
  DevService svc;
  struct Case {
    const char* name;
    std::size_t count, valueSize;  // besides Host and Connection
    int status;
  };
  const Case cases[] = {
      {"100 headers in all", 98, 8, 200},
      {"101 headers in all", 99, 8, 431},
      {"twenty thousand small headers", 20000, 1, 431},
      {"a head just under 32 KiB", 4, 7900, 200},
      {"one header beyond 32 KiB", 1, 40000, 431},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient client(svc.port());
    ASSERT_TRUE(client.connected());
    // The service may refuse and stop reading before all of it is sent.
    client.send(lookup(headers(c.count, c.valueSize)));
    ASSERT_TRUE(client.readUntilClosed()) << "the connection closes after the reply";
    EXPECT_EQ(client.status(), c.status) << client.text().substr(0, 200);
    if (c.status != 200) expectEnvelope(client.body(), "The request headers are too many or too large");
  }
  EXPECT_EQ(svc.call("GET", "/lookup?bundleId=a").status, 200) << "the service still answers";
}

std::string chunked(const std::string& body, std::size_t chunkSize) {
  std::string out;
  for (std::size_t at = 0; at < body.size(); at += chunkSize) {
    const std::string part = body.substr(at, chunkSize);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", part.size());
    out += size + part + "\r\n";
  }
  return out + "0\r\n\r\n";
}

TEST(ConnectionLimits, AChunkedBodyCountsAgainstTheSameCapAsASizedOne) {
  DevService svc;
  struct Case {
    const char* name;
    std::string body;
    int status;
  };
  const Case cases[] = {
      {"a chunked log-in reaches its handler", R"({"name":"chunky","device_token":"tok-c"})", 200},
      // Not JSON, so its handler refuses it; but not for its size.
      {"exactly 1 MiB", std::string(1024 * 1024, 'x'), 400},
      {"1 MiB and one byte", std::string(1024 * 1024 + 1, 'x'), 413},
      {"four MiB", std::string(4 * 1024 * 1024, 'x'), 413},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient client(svc.port());
    client.send(
        "POST /api/login HTTP/1.1\r\nHost: t\r\nContent-Type: application/json\r\nTransfer-Encoding: "
        "chunked\r\nConnection: close\r\n\r\n" +
        chunked(c.body, 7 * 1024));
    ASSERT_TRUE(client.readUntilClosed());
    EXPECT_EQ(client.status(), c.status) << client.text().substr(0, 300);
    if (c.status == 413) expectEnvelope(client.body(), "The request body is larger than 1 MiB");
  }
  EXPECT_EQ(svc.call("GET", "/api/contact", "tok-c").status, 200) << "the chunked log-in took effect";
}

TEST(ConnectionLimits, ARequestThatTakesTooLongToArriveIsCutOff) {
  ServiceConfig config;
  config.limits.requestTimeout = 300ms;
  config.limits.idleTimeout = 300ms;
  DevService svc(config);

  // A byte at a time, each well within a per-read time-out: only a bound on
  // the whole request ends it.
  RawClient slow(svc.port());
  ASSERT_TRUE(slow.send("GET /lookup HTTP/1.1\r\nHost: t\r\nX-Slow: "));
  const auto deadline = SteadyClock::now() + kEventDeadline;
  while (!slow.readable(50ms) && SteadyClock::now() < deadline) slow.send("a");
  ASSERT_TRUE(slow.readUntilClosed()) << "the service closes the connection";
  EXPECT_EQ(slow.status(), 408) << slow.text();
  expectEnvelope(slow.body());

  RawClient idle(svc.port());
  EXPECT_TRUE(idle.readUntilClosed()) << "a connection that sends nothing is closed";
  EXPECT_TRUE(idle.text().empty()) << idle.text();
}

TEST(ConnectionLimits, FiftySlowOrIdleClientsLeaveRoomForANormalRequest) {
  ServiceConfig config;
  // Long enough that no client is cut off during the test: the normal
  // request must get through while all of them hold their sockets.
  config.limits.requestTimeout = 10min;
  config.limits.idleTimeout = 10min;
  DevService svc(config);

  std::vector<std::unique_ptr<RawClient>> slow, idle;
  for (int i = 0; i < 25; ++i) {
    slow.push_back(std::make_unique<RawClient>(svc.port()));
    ASSERT_TRUE(slow.back()->send("GET /lookup HTTP/1.1\r\nHost: t\r\nX-Slow: "));
  }
  for (int i = 0; i < 25; ++i) {
    idle.push_back(std::make_unique<RawClient>(svc.port()));
    ASSERT_TRUE(idle.back()->connected());
  }

  RawClient normal(svc.port());
  ASSERT_TRUE(normal.send(lookup()));
  // The slow clients keep sending while the normal one waits for its reply.
  const auto deadline = SteadyClock::now() + kEventDeadline;
  while (!normal.readable(100ms) && SteadyClock::now() < deadline)
    for (auto& s : slow) s->send("a");
  ASSERT_TRUE(normal.readUntilClosed());
  EXPECT_EQ(normal.status(), 200) << normal.text();
  EXPECT_NE(normal.body().find("\"bundleId\":\"com.example\""), std::string::npos) << normal.body();
  for (auto& s : slow) EXPECT_FALSE(s->closed());
}

// A kept-alive connection's next request may be read by the worker that
// served the last one. Whole, pipelined or in parts, each is answered in
// order, and a part of one never keeps the only worker from others.
TEST(ConnectionLimits, AKeptAliveClientsNextRequestsAreServedAndItsPartsHoldNoWorker) {
  ServiceConfig config;
  config.limits.workers = 1;
  config.limits.requestTimeout = 10min;
  config.limits.idleTimeout = 10min;
  DevService svc(config);
  const std::string request = "GET /lookup?bundleId=com.example HTTP/1.1\r\nHost: t\r\n\r\n";
  const auto replies = [](std::size_t n) {
    return [n](const std::string& t) {
      std::size_t seen = 0;
      for (auto at = t.find("\"bundleId\":\"com.example\""); at != std::string::npos;
           at = t.find("\"bundleId\":\"com.example\"", at + 1))
        ++seen;
      return seen >= n;
    };
  };

  RawClient kept(svc.port());
  ASSERT_TRUE(kept.send(request));
  ASSERT_TRUE(kept.readUntil(replies(1)));
  ASSERT_TRUE(kept.send(request)) << "at once, as a client does";
  ASSERT_TRUE(kept.readUntil(replies(2)));
  ASSERT_TRUE(kept.send(request + request)) << "two in one write";
  ASSERT_TRUE(kept.readUntil(replies(4)));

  // Half a request: the other client is still served by the one worker.
  ASSERT_TRUE(kept.send(request.substr(0, 20)));
  RawClient other(svc.port());
  ASSERT_TRUE(other.send(lookup()));
  ASSERT_TRUE(other.readUntilClosed());
  EXPECT_EQ(other.status(), 200) << other.text();
  ASSERT_TRUE(kept.send(request.substr(20)));
  ASSERT_TRUE(kept.readUntil(replies(5)));
  EXPECT_FALSE(kept.closed());
  EXPECT_EQ(kept.text().find("HTTP/1.1 4"), std::string::npos) << kept.text();
}

TEST(ConnectionLimits, BeyondTheConnectionCapTheLongestIdleConnectionMakesRoom) {
  ServiceConfig config;
  config.limits.maxConnections = 4;
  config.limits.idleTimeout = 10min;
  DevService svc(config);
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 4; ++i) idle.push_back(std::make_unique<RawClient>(svc.port()));

  RawClient normal(svc.port());
  ASSERT_TRUE(normal.send(lookup()));
  ASSERT_TRUE(normal.readUntilClosed());
  EXPECT_EQ(normal.status(), 200) << normal.text();
  EXPECT_TRUE(idle.front()->readUntilClosed()) << "the first idle connection made room";
}

TEST(ConnectionLimits, OneClientsUnfinishedRequestsLeaveTheOthersServed) {
  ServiceConfig config;
  config.limits.requestTimeout = 10min;
  config.limits.idleTimeout = 10min;
  DevService svc(config);

  // One client (by its address) begins 300 requests and finishes none.
  std::vector<std::unique_ptr<RawClient>> hog;
  for (int i = 0; i < 300; ++i) {
    hog.push_back(std::make_unique<RawClient>(svc.port(), "127.0.0.2"));
    ASSERT_TRUE(hog.back()->connected()) << i;
    hog.back()->send("GET /lookup HTTP/1.1\r\nHost: t\r\nX-Slow: ");
  }
  // Every other client is served meanwhile.
  for (int i = 0; i < 30; ++i) {
    RawClient other(svc.port(), i % 2 ? "127.0.0.3" : "127.0.0.1");
    ASSERT_TRUE(other.send(lookup())) << i;
    ASSERT_TRUE(other.readUntilClosed()) << i;
    ASSERT_EQ(other.status(), 200) << i << ": " << other.text();
  }
  // The hog keeps its share and is told why beyond it.
  int open = 0;
  for (auto& h : hog) {
    if (!h->readable(0ms)) {
      ++open;
      continue;
    }
    ASSERT_TRUE(h->readUntilClosed());
    // A connection that had sent nothing yet may be closed to make room,
    // without a reply; a request begun beyond the share is told why.
    if (h->text().empty()) continue;
    EXPECT_EQ(h->status(), 503) << h->text();
    expectEnvelope(h->body());
  }
  EXPECT_GT(open, 0);
  EXPECT_LE(open, static_cast<int>(config.limits.partialRequestsPerClient));
}

TEST(ConnectionLimits, BeyondItsShareAClientsOwnLongestIdleConnectionMakesRoom) {
  ServiceConfig config;
  config.limits.idleTimeout = 10min;
  config.limits.connectionsPerClient = 3;
  DevService svc(config);
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 3; ++i) idle.push_back(std::make_unique<RawClient>(svc.port(), "127.0.0.2"));
  RawClient elsewhere(svc.port(), "127.0.0.3");  // another client's idle connection stays

  RawClient fourth(svc.port(), "127.0.0.2");
  ASSERT_TRUE(fourth.send(lookup()));
  ASSERT_TRUE(fourth.readUntilClosed());
  EXPECT_EQ(fourth.status(), 200) << fourth.text();
  EXPECT_TRUE(idle.front()->readUntilClosed()) << "the client's own first idle connection made room";
  EXPECT_FALSE(elsewhere.readable(0ms));
}

// A push stream opened by hand; the service's reply head and first event.
std::unique_ptr<RawClient> openStream(int port, const std::string& token) {
  auto client = std::make_unique<RawClient>(port);
  client->send("GET /api/push/stream HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer " + token + "\r\n\r\n");
  client->readUntil([](const std::string& t) {
    return t.find("event: ready") != std::string::npos ||
           (t.rfind("HTTP/1.1 200", 0) != 0 && t.find("\r\n\r\n") != std::string::npos);
  });
  return client;
}

TEST(ConnectionLimits, AVanishedPushReaderFreesItsStreamForAnother) {
  ServiceConfig config;
  // No keep-alive write for the length of the test: the stream must notice
  // its reader is gone without one.
  config.keepAliveInterval = 10min;
  DevService svc(config);
  PushHub& hub = svc.service().pushHub();

  // Sixteen streams fill the service: two for each of eight users.
  std::vector<std::unique_ptr<RawClient>> streams;
  for (int user = 0; user < 9; ++user)
    ASSERT_EQ(svc.login("user" + std::to_string(user), "tok" + std::to_string(user)).status, 200);
  for (int user = 0; user < 8; ++user) {
    for (int k = 0; k < 2; ++k) {
      streams.push_back(openStream(svc.port(), "tok" + std::to_string(user)));
      ASSERT_EQ(streams.back()->status(), 200) << streams.back()->text();
    }
  }
  ASSERT_EQ(hub.openStreams(), 16u);
  {
    auto refused = openStream(svc.port(), "tok8");
    EXPECT_EQ(refused->status(), 503) << refused->text();
  }

  streams.front()->close();  // the reader goes away without a word
  ASSERT_TRUE(QTest::qWaitFor([&] { return hub.openStreams() < 16; }, 20000)) << "the stream was not freed";
  auto late = openStream(svc.port(), "tok8");
  EXPECT_EQ(late->status(), 200) << late->text();
  EXPECT_NE(late->text().find("event: ready"), std::string::npos);
}

TEST(ConnectionLimits, ARequestBeyondTheWorkersAndTheQueueIsRefusedAtOnce) {
  ServiceConfig config;
  config.limits.workers = 1;
  config.limits.queuedRequests = 0;
  DevService svc(config);
  // The worker counts as busy until it is done with a connection, a moment
  // after the client has its reply; so each step waits for its turn.
  ASSERT_TRUE(QTest::qWaitFor([&] { return svc.login("ident", "tok").status == 200; }, 20000));
  std::unique_ptr<RawClient> stream;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        stream = openStream(svc.port(), "tok");
        return stream->status() == 200;
      },
      20000));
  // The stream now holds the only worker, for as long as it is open.

  const Reply busy = svc.call("GET", "/lookup?bundleId=a");
  EXPECT_EQ(busy.status, 503);
  expectEnvelope(busy.body, "The service is busy; try again shortly");

  stream->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return svc.call("GET", "/lookup?bundleId=a").status == 200; }, 20000));
}

TEST(QueryStrings, InvalidUtf8IsRefusedAndNeverEchoed) {
  DevService svc;
  ASSERT_EQ(svc.login("ident", "tok").status, 200);
  struct Case {
    const char* name;
    std::string target;
    int status;
  };
  const Case cases[] = {
      {"valid UTF-8 is echoed", "/lookup?bundleId=caf%C3%A9", 200},
      {"a stray continuation byte", "/lookup?bundleId=%FF", 400},
      {"raw invalid bytes", "/lookup?bundleId=\xC3\x28", 400},
      {"an overlong slash", "/lookup?bundleId=%C0%AF", 400},
      {"a surrogate", "/lookup?bundleId=%ED%A0%80", 400},
      {"a truncated sequence", "/lookup?bundleId=%E2%82", 400},
      {"in a name", "/lookup?%FF=1", 400},
      {"on an API endpoint", "/api//user/init?phone=%FF", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient client(svc.port());
    client.send("GET " + c.target + " HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer tok\r\nConnection: close\r\n\r\n");
    ASSERT_TRUE(client.readUntilClosed());
    EXPECT_EQ(client.status(), c.status) << client.text();
    if (c.status == 400) {
      expectEnvelope(client.body(), "The query string is not valid UTF-8");
    } else {
      EXPECT_NE(client.body().find("\"bundleId\":\"caf\xC3\xA9\""), std::string::npos) << client.body();
    }
  }
}

// ---------------------------------------------------------------------------
// The request reader alone, with small limits.

struct ReaderCase {
  const char* name;
  std::string input;
  int status;           // 0: complete
  std::string request;  // what the router reads, when complete
};

ConnectionLimits smallLimits() {
  ConnectionLimits limits;
  limits.maxHeaderCount = 4;
  limits.maxHeadBytes = 256;
  limits.maxBodyBytes = 16;
  return limits;
}

struct ReaderResult {
  RequestReader::Progress progress;
  int status;
  std::string request;
  std::size_t used;
  bool askedToContinue;
};

// Feeds the input in pieces of `step` bytes until the reader is done.
ReaderResult feedInSteps(const std::string& input, std::size_t step) {
  RequestReader reader(smallLimits());
  std::size_t used = 0;
  bool askedToContinue = false;
  while (used < input.size() && reader.progress() == RequestReader::Progress::NeedMore) {
    used += reader.feed(std::string_view(input).substr(used, step));
    askedToContinue = reader.takeContinue() || askedToContinue;
  }
  const auto progress = reader.progress();
  return {progress, reader.refusalStatus(),
          progress == RequestReader::Progress::Complete ? reader.takeRequest() : std::string(), used, askedToContinue};
}

TEST(RequestReader, ReadsFramedRequestsIntoOnePlainFormAndRefusesAmbiguousOnes) {
  const ReaderCase cases[] = {
      {"no body", "GET /a HTTP/1.1\r\nHost: h\r\n\r\n", 0, "GET /a HTTP/1.1\r\nHost: h\r\n\r\n"},
      {"a sized body", "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", 0,
       "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc"},
      {"an empty sized body", "POST /a HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 0,
       "POST /a HTTP/1.1\r\nContent-Length: 0\r\n\r\n"},
      {"chunks with an extension and a trailer",
       "POST /a HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n3;x=y\r\nabc\r\nA\r\n0123456789\r\n0\r\nT: 1\r\n\r\n", 0,
       "POST /a HTTP/1.1\r\nContent-Length: 13\r\n\r\nabc0123456789"},
      {"a line break before the request line", "\r\nGET / HTTP/1.0\r\n\r\n", 0, "GET / HTTP/1.0\r\n\r\n"},
      {"a length and chunks together",
       "POST /a HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", 400, ""},
      {"two different lengths", "POST /a HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", 400, ""},
      {"a negative length", "POST /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400, ""},
      {"a length over the cap", "POST /a HTTP/1.1\r\nContent-Length: 17\r\n\r\n", 413, ""},
      {"a length too large to hold", "POST /a HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413, ""},
      {"chunks over the cap", "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n8\r\n", 413, ""},
      {"a chunk size too large to hold",
       "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFFFF\r\n", 413, ""},
      {"a chunk size that is not hexadecimal", "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400, ""},
      {"a chunk longer than its size", "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n", 400, ""},
      {"another transfer coding", "POST /a HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 501, ""},
      {"a compressed body", "POST /a HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: 2\r\n\r\nab", 415, ""},
      {"a folded header", "GET / HTTP/1.1\r\nX-A: 1\r\n  2\r\n\r\n", 400, ""},
      {"bare line feeds", "GET / HTTP/1.1\nHost: h\n\n", 400, ""},
      {"a header without a colon", "GET / HTTP/1.1\r\nHost h\r\n\r\n", 400, ""},
      {"another protocol", "PRI * HTTP/2.0\r\n\r\n", 400, ""},
      {"five headers", "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nE: 5\r\n\r\n", 431, ""},
      {"a head over its size", "GET / HTTP/1.1\r\nA: " + std::string(300, 'a') + "\r\n\r\n", 431, ""},
      {"trailers count against the head",
       "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n\r\n", 431, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReaderResult whole = feedInSteps(c.input, c.input.size());
    if (c.status == 0) {
      ASSERT_EQ(whole.progress, RequestReader::Progress::Complete);
      EXPECT_EQ(whole.request, c.request);
      EXPECT_EQ(whole.used, c.input.size());
    } else {
      ASSERT_EQ(whole.progress, RequestReader::Progress::Refused);
      EXPECT_EQ(whole.status, c.status);
    }
    // Byte by byte, as a slow client sends it, the reader ends the same way.
    const ReaderResult bytes = feedInSteps(c.input, 1);
    EXPECT_EQ(bytes.progress, whole.progress);
    EXPECT_EQ(bytes.status, whole.status);
    EXPECT_EQ(bytes.request, whole.request);
  }
}

TEST(RequestReader, LeavesTheNextRequestAndAsksForTheBodyOnce) {
  const std::string first = "POST /a HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\nab";
  const ReaderResult r = feedInSteps(first + "GET /b HTTP/1.1\r\n\r\n", 1024);
  ASSERT_EQ(r.progress, RequestReader::Progress::Complete);
  EXPECT_EQ(r.used, first.size()) << "the next request is left to the caller";
  EXPECT_TRUE(r.askedToContinue);
  EXPECT_EQ(r.request, "POST /a HTTP/1.1\r\nContent-Length: 2\r\n\r\nab");
}

}  // namespace
}  // namespace qmdev::test
