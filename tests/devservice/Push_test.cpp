// Presence pushes over the server-sent-event stream.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <condition_variable>
#include <thread>

#include "DevServiceFixture.h"
#include "qmdev/PushHub.h"
#include "service/Json.h"

namespace qmdev::test {
namespace {

using namespace std::chrono_literals;

// Reads one event stream on its own thread.
class StreamReader {
 public:
  StreamReader(int port, const std::string& token) {
    thread_ = std::thread([this, port, token] {
      httplib::Client cli("127.0.0.1", port);
      cli.set_read_timeout(30, 0);
      httplib::Headers headers;
      if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
      auto res = cli.Get(
          "/api/push/stream", headers,
          [this](const httplib::Response& r) {
            std::lock_guard lock(mutex_);
            status_ = r.status;
            contentType_ = r.get_header_value("Content-Type");
            changed_.notify_all();
            return true;
          },
          [this](const char* data, std::size_t n) {
            std::lock_guard lock(mutex_);
            text_.append(data, n);
            changed_.notify_all();
            return !stop_;
          });
      std::lock_guard lock(mutex_);
      if (res && status_ == 0) status_ = res->status;
      if (res && status_ >= 400 && text_.empty()) text_ = res->body;
      ended_ = true;
      changed_.notify_all();
    });
  }
  ~StreamReader() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    thread_.join();
  }

  // Waits (bounded) until the received text satisfies `pred`.
  bool waitFor(const std::function<bool(const std::string&)>& pred) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 20s, [&] { return pred(text_); });
  }
  bool waitEnded() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 20s, [&] { return ended_; });
  }
  std::string text() {
    std::lock_guard lock(mutex_);
    return text_;
  }
  int status() {
    std::lock_guard lock(mutex_);
    return status_;
  }
  std::string contentType() {
    std::lock_guard lock(mutex_);
    return contentType_;
  }

  // The data members of the "presence" events in a stream text.
  static std::vector<QJsonObject> presenceEvents(const std::string& all) {
    std::vector<QJsonObject> out;
    std::size_t pos = 0;
    while ((pos = all.find("event: presence\ndata: ", pos)) != std::string::npos) {
      pos += 22;
      const auto end = all.find('\n', pos);
      if (end == std::string::npos) break;
      out.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(all.substr(pos, end - pos))).object());
    }
    return out;
  }

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string text_, contentType_;
  int status_ = 0;
  bool stop_ = false, ended_ = false;
};

bool hasReady(const std::string& s) { return s.find("event: ready\ndata: ") != std::string::npos; }

class PushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceConfig config;
    config.demo = true;  // linked, three verified contacts, notifications on
    svc = std::make_unique<DevService>(config);
    ASSERT_EQ(svc->login("ident", "tok").status, 200);
  }
  // Presence changes recorded for a contact after `since`.
  int changesSince(std::int64_t contact, Millis since) {
    return svc->service().store().transact([&](Db& db) {
      auto q = db.query(
          "SELECT (SELECT COUNT(*) FROM logs WHERE contact_id = ?1 AND check_in > ?2) + "
          "(SELECT COUNT(*) FROM logs WHERE contact_id = ?1 AND check_out > ?2)",
          contact, since);
      q.next();
      return static_cast<int>(q.i64(0));
    });
  }
  std::unique_ptr<DevService> svc;
};

TEST_F(PushTest, PresenceChangesOfContactsWithNotificationsOnArePushed) {
  // Contact 1 stays silent; contacts 2 and 3 push.
  ASSERT_EQ(svc->call("PUT", "/api/contact", "tok", R"({"name":"Anna","notification":"0","contact_id":1})").status,
            200);
  StreamReader reader(svc->port(), "tok");
  ASSERT_TRUE(reader.waitFor(hasReady));
  EXPECT_EQ(reader.status(), 200);
  EXPECT_EQ(reader.contentType().rfind("text/event-stream", 0), 0u) << reader.contentType();

  const Millis from = svc->clock().now();
  svc->advance(6 * 3600);
  const int first = changesSince(1, from);
  ASSERT_GT(first, 0) << "contact 1 changed presence meanwhile";
  // Then advance until contact 2 changes again: its event comes after any
  // event of the first stretch.
  const Millis mid = svc->clock().now();
  for (int i = 0; i < 1000 && changesSince(2, mid) == 0; ++i) svc->advance(600);
  ASSERT_GT(changesSince(2, mid), 0);
  const int expected = changesSince(2, from) + changesSince(3, from);
  ASSERT_TRUE(reader.waitFor([&](const std::string& text) {
    return StreamReader::presenceEvents(text).size() >= static_cast<std::size_t>(expected);
  })) << reader.text();

  const auto events = StreamReader::presenceEvents(reader.text());
  EXPECT_EQ(events.size(), static_cast<std::size_t>(expected));
  for (const auto& e : events) {
    ASSERT_TRUE(e["contact_id"].isDouble()) << "contact_id is a JSON integer";
    EXPECT_NE(e["contact_id"].toInt(), 1) << "contact 1 has notifications off";
    ASSERT_TRUE(e["status"].isString());
    const QString status = e["status"].toString();
    EXPECT_TRUE(status == QLatin1String("Online") || status == QLatin1String("Offline"));
    EXPECT_TRUE(e["aps"].toObject()["alert"].toString().endsWith(QLatin1String(" is ") + status));
  }
  // The last event of contact 2 tells its current status.
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if ((*it)["contact_id"].toInt() != 2) continue;
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(svc->call("GET", "/api/contact", "tok").body));
    EXPECT_EQ((*it)["status"].toString(), doc.object()["contacts"].toArray()[1].toObject()["status"].toString());
    break;
  }
}

TEST_F(PushTest, KeepAliveCommentsFlowWhileNothingHappens) {
  StreamReader reader(svc->port(), "tok");
  ASSERT_TRUE(reader.waitFor(hasReady));
  EXPECT_TRUE(reader.waitFor([](const std::string& s) { return s.find("\n: keep-alive\n\n") != std::string::npos; }));
}

TEST_F(PushTest, TheStreamNeedsTheBearerOfALoggedInDevice) {
  for (const std::string token : {"", "unknown"}) {
    StreamReader reader(svc->port(), token);
    ASSERT_TRUE(reader.waitEnded());
    EXPECT_EQ(reader.status(), 401);
    EXPECT_NE(reader.text().find("\"error\":true"), std::string::npos) << reader.text();
  }
}

TEST_F(PushTest, ANewTokenEndsTheStreamsOfTheOldOne) {
  StreamReader reader(svc->port(), "tok");
  ASSERT_TRUE(reader.waitFor(hasReady));
  ASSERT_EQ(svc->login("ident", "tok2").status, 200);
  EXPECT_TRUE(reader.waitEnded());
  EXPECT_EQ(svc->service().pushHub().openStreams(), 0u);
}

TEST_F(PushTest, StoppingTheServiceEndsOpenStreams) {
  StreamReader reader(svc->port(), "tok");
  ASSERT_TRUE(reader.waitFor(hasReady));
  svc->service().stop();
  EXPECT_TRUE(reader.waitEnded());
}

TEST(PushHubLimits, AUsersOldestStreamMakesRoomAndTheTotalIsCapped) {
  PushHub hub({.streamsPerUser = 2, .streamsInTotal = 3, .queuedPerStream = 2});
  auto a1 = hub.open(1, "h"), a2 = hub.open(1, "h"), a3 = hub.open(1, "h");
  ASSERT_TRUE(a1 && a2 && a3);
  EXPECT_EQ(hub.next(*a1, 0ms), std::nullopt) << "the oldest stream of the user was closed";
  EXPECT_EQ(hub.openStreams(1), 2u);
  auto b1 = hub.open(2, "h");
  ASSERT_TRUE(b1);
  EXPECT_FALSE(hub.open(3, "h")) << "the hub is full";

  // A slow reader keeps the newest events.
  for (int i = 0; i < 3; ++i) hub.publish(2, "e" + std::to_string(i));
  EXPECT_EQ(hub.next(*b1, 0ms), "e1");
  EXPECT_EQ(hub.next(*b1, 0ms), "e2");
  EXPECT_EQ(hub.next(*b1, 0ms), "") << "nothing left: a keep-alive turn";
  hub.shutdown();
  EXPECT_EQ(hub.next(*b1, 0ms), std::nullopt);
  EXPECT_FALSE(hub.open(2, "h"));
}

}  // namespace
}  // namespace qmdev::test
