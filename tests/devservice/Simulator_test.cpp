// The presence simulator: reproducible, consistent sessions with a day
// profile, and what the contact list and the logs show of them.
#include <gtest/gtest.h>

#include <QByteArray>

#include <sqlite3.h>

#include "DevServiceFixture.h"
#include "qmdev/Simulator.h"
#include "qmdev/Store.h"
#include "service/Json.h"
#include "service/Records.h"

namespace qmdev::test {
namespace {

constexpr Millis kMinute = 60 * 1000;
constexpr Millis kDay = 24 * 60 * kMinute;

struct Session {
  Millis in;
  std::optional<Millis> out;
  bool operator==(const Session&) const = default;
};

// A state file with one user and `contacts` contacts, simulated from kStart.
class SimulatedStore {
 public:
  SimulatedStore(std::uint64_t seed, int contacts = 1) : store_(dir_.path() / "s.sqlite3"), sim_({seed, 0}) {
    store_.transact([&](Db& db) {
      db.exec("INSERT INTO users(identity, created_at, linked) VALUES('u', ?1, 1)", kStart);
      for (int i = 0; i < contacts; ++i) {
        db.exec(
            "INSERT INTO contacts(user_id, name, phone, code, is_verified, created_at) VALUES(1, 'c', '4911', '49', 1, "
            "?1)",
            kStart);
        sim_.startContact(db, db.lastInsertId(), kStart);
      }
    });
  }
  std::vector<PresenceChange> runUntil(Millis t) {
    return store_.transact([&](Db& db) { return sim_.runUntil(db, t); });
  }
  std::vector<Session> sessions(std::int64_t contact = 1) {
    return store_.transact([&](Db& db) {
      std::vector<Session> out;
      auto q = db.query("SELECT check_in, check_out FROM logs WHERE contact_id = ?1 ORDER BY id", contact);
      while (q.next()) out.push_back({q.i64(0), q.optI64(1)});
      return out;
    });
  }
  Store& store() { return store_; }

 private:
  TempDir dir_;
  Store store_;
  Simulator sim_;
};

TEST(Simulator, SameSeedGivesTheSameSessionsHoweverTimeIsStepped) {
  SimulatedStore once(42), stepped(42), other(43);
  once.runUntil(kStart + 3 * kDay);
  for (Millis t = kStart; t <= kStart + 3 * kDay; t += 7 * kMinute + 13) stepped.runUntil(t);
  stepped.runUntil(kStart + 3 * kDay);
  other.runUntil(kStart + 3 * kDay);
  ASSERT_GT(once.sessions().size(), 20u);
  EXPECT_EQ(once.sessions(), stepped.sessions());
  EXPECT_NE(once.sessions(), other.sessions());
}

TEST(Simulator, SessionsAlternateWithoutOverlap) {
  SimulatedStore s(7, 3);
  const auto changes = s.runUntil(kStart + 10 * kDay);
  for (std::int64_t c = 1; c <= 3; ++c) {
    SCOPED_TRACE(c);
    const auto sessions = s.sessions(c);
    ASSERT_GT(sessions.size(), 50u);
    for (std::size_t i = 0; i < sessions.size(); ++i) {
      const bool last = i + 1 == sessions.size();
      if (!last) {
        ASSERT_TRUE(sessions[i].out) << "only the newest session may be open";
        EXPECT_GE(*sessions[i].out - sessions[i].in, 10 * 1000);
        EXPECT_LE(*sessions[i].out - sessions[i].in, 90 * kMinute);
        EXPECT_GE(sessions[i + 1].in - *sessions[i].out, 30 * 1000) << "an offline gap separates sessions";
      }
    }
  }
  // Every change of a contact with notifications on is reported, in order.
  std::size_t expected = 0;
  for (std::int64_t c = 1; c <= 3; ++c)
    for (const auto& session : s.sessions(c)) expected += session.out ? 2 : 1;
  EXPECT_EQ(changes.size(), expected);
  EXPECT_TRUE(std::is_sorted(changes.begin(), changes.end(),
                             [](const PresenceChange& a, const PresenceChange& b) { return a.at < b.at; }));
}

TEST(Simulator, EveningsAreBusierThanNights) {
  SimulatedStore s(3, 3);
  s.runUntil(kStart + 30 * kDay);
  int night = 0, evening = 0;
  for (std::int64_t c = 1; c <= 3; ++c) {
    for (const auto& session : s.sessions(c)) {
      const int hour = static_cast<int>(session.in % kDay / (60 * kMinute));
      night += hour >= 1 && hour < 5;
      evening += hour >= 19 && hour < 23;
    }
  }
  EXPECT_GT(evening, 8 * std::max(night, 1)) << "evening " << evening << ", night " << night;
  // About 28 sessions a day for an average contact.
  const double perDay = static_cast<double>(s.sessions(1).size() + s.sessions(2).size() + s.sessions(3).size()) / 90;
  EXPECT_GT(perDay, 10);
  EXPECT_LT(perDay, 60);
}

class ServiceSimulation : public ::testing::Test {
 protected:
  qm::JsonReply json(const Reply& r) { return qm::JsonReply(QByteArray::fromStdString(r.body)); }
  qm::userList_Model contact(std::size_t index = 0) {
    const auto list = qm::decodeUserList(QByteArray::fromStdString(svc.call("GET", "/api/contact", "tok").body));
    EXPECT_TRUE(list && list->contacts && list->contacts->size() > index);
    return list->contacts->at(index);
  }
  std::vector<qm::Logs> logs(const std::string& id) {
    const auto log = qm::decodeUserLog(
        QByteArray::fromStdString(svc.call("POST", "/api/logs", "tok", R"({"contact_id":)" + id + "}").body));
    EXPECT_TRUE(log && log->logs);
    return log ? *log->logs : std::vector<qm::Logs>{};
  }
  std::string add(const std::string& phone) {
    const Reply r =
        svc.call("POST", "/api//contact", "tok", R"({"name":"Kim","phone":")" + phone + R"(","code":"49"})");
    return json(r).text("contact_id").toStdString();
  }
  void verify(const std::string& id) {
    const std::string code = json(svc.call("GET", "/dev/otp/" + id, "tok")).text("code").toStdString();
    ASSERT_TRUE(json(svc.call("POST", "/api/contact/verify", "tok",
                              R"({"contact_id":)" + id + R"(,"verification_code":")" + code + R"("})"))
                    .succeeded());
  }
  void link() {
    const Reply init = svc.call("GET", "/api//user/init?phone=4915100000001", "tok");
    ASSERT_EQ(svc.call("GET", "/dev/pair/" + json(init).text("code").toStdString()).status, 200);
  }
  // Advances in five-second steps (shorter than any session or gap) until
  // the first contact's status is `status`.
  bool advanceUntilStatus(const char* status) {
    for (int i = 0; i < 24 * 720; ++i) {
      svc.advance(5);
      const bool reached = svc.service().store().transact([&](Db& db) {
        auto q = db.query("SELECT status FROM contacts ORDER BY id LIMIT 1");
        return q.next() && q.text(0) == status;
      });
      if (reached) return true;
    }
    return false;
  }

  void SetUp() override { ASSERT_TRUE(json(svc.login("ident", "tok")).succeeded()); }
  DevService svc;
};

TEST_F(ServiceSimulation, NothingIsRecordedBeforeTheContactIsVerifiedAndTheAccountLinked) {
  const std::string id = add("4915200000001");
  svc.advance(2 * 24 * 3600);
  EXPECT_TRUE(logs(id).empty());
  verify(id);
  svc.advance(2 * 24 * 3600);
  EXPECT_TRUE(logs(id).empty()) << "the account is not linked";
  EXPECT_EQ(contact().is_first_log, 1);
  link();
  svc.advance(2 * 24 * 3600);
  EXPECT_FALSE(logs(id).empty());
}

TEST_F(ServiceSimulation, ARunningSessionShowsOnlineAndComesFirst) {
  link();
  const std::string id = add("4915200000001");
  verify(id);
  ASSERT_TRUE(advanceUntilStatus("Online"));
  auto c = contact();
  EXPECT_EQ(c.is_first_log, 1) << "the first session is not recorded until it ends";
  auto entries = logs(id);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(entries[0].check_out);
  EXPECT_EQ(entries[0].check_in, c.last_seen);

  ASSERT_TRUE(advanceUntilStatus("Offline"));
  c = contact();
  EXPECT_EQ(c.is_first_log, 0);
  entries = logs(id);
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_TRUE(entries[0].check_out);
  EXPECT_EQ(c.last_seen, entries[0].check_out);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(*entries[0].check_out - *entries[0].check_in).count();
  char expected[64];
  std::snprintf(expected, sizeof expected, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  EXPECT_EQ(entries[0].durations, QString::fromLatin1(expected));

  ASSERT_TRUE(advanceUntilStatus("Online"));
  entries = logs(id);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(entries[0].check_out) << "newest first: the running session leads";
  EXPECT_TRUE(entries[1].check_out);
}

TEST(ServiceDemo, NewUsersGetALinkedAccountAndSixtyDaysOfHistory) {
  ServiceConfig config;
  config.demo = true;
  DevService svc(config);
  auto json = [](const Reply& r) { return qm::JsonReply(QByteArray::fromStdString(r.body)); };
  ASSERT_TRUE(json(svc.login("ident", "tok")).succeeded());
  EXPECT_EQ(json(svc.call("GET", "/api//user/info", "tok")).text({"instance_data", "phone_connected"}),
            QLatin1String("true"));
  const auto list = qm::decodeUserList(QByteArray::fromStdString(svc.call("GET", "/api/contact", "tok").body));
  ASSERT_TRUE(list && list->contacts);
  ASSERT_EQ(list->contacts->size(), 3u);
  for (const auto& c : *list->contacts) {
    EXPECT_EQ(c.is_verified, 1);
    EXPECT_EQ(c.is_notification, 1);
    EXPECT_EQ(c.is_first_log, 0);
    const auto log = qm::decodeUserLog(QByteArray::fromStdString(
        svc.call("POST", "/api/logs", "tok", R"({"contact_id":)" + std::to_string(*c.id) + "}").body));
    ASSERT_TRUE(log && log->logs && !log->logs->empty());
    const auto oldest = qm::millisOf(*log->logs->back().check_in);
    EXPECT_GE(oldest, kStart - 60 * kDay);
    EXPECT_LT(oldest, kStart - 58 * kDay);
    EXPECT_LE(qm::millisOf(*log->logs->front().check_in), kStart);
  }
  // A second log-in of the same identity does not add more.
  ASSERT_TRUE(json(svc.login("ident", "tok2")).succeeded());
  EXPECT_EQ(
      qm::decodeUserList(QByteArray::fromStdString(svc.call("GET", "/api/contact", "tok2").body))->contacts->size(),
      3u);
}

// Rows of the state file, read beside the running service.
std::int64_t countRows(const DevService& svc, const char* sql) {
  sqlite3* db = nullptr;
  const std::string file = (svc.dataDir() / "devservice.sqlite3").string();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  sqlite3_stmt* stmt = nullptr;
  std::int64_t n = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    n = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return n;
}

TEST(ServiceDemo, WorldsAreMadeAtTheFirstCallAndTheUnusedLongestMakesRoom) {
  ServiceConfig config;
  config.demo = true;
  config.maxDemoWorlds = 3;
  DevService svc(config);
  auto contacts = [&](const std::string& token) {
    const auto list = qm::decodeUserList(QByteArray::fromStdString(svc.call("GET", "/api/contact", token).body));
    return list && list->contacts ? list->contacts->size() : std::size_t(99);
  };

  // A flood of log-ins makes no worlds.
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(svc.login("flood-" + std::to_string(i), "flood-tok-" + std::to_string(i)).status, 200) << i;
  EXPECT_EQ(countRows(svc, "SELECT COUNT(*) FROM contacts"), 0);

  for (const char* who : {"a", "b", "c"}) {
    ASSERT_EQ(svc.login(who, std::string("tok-") + who).status, 200);
    EXPECT_EQ(contacts(std::string("tok-") + who), 3u) << who;
    svc.advance(61);
  }
  contacts("tok-a");  // a is used again: b is now the one unused longest
  svc.advance(61);
  ASSERT_EQ(svc.login("d", "tok-d").status, 200);
  EXPECT_EQ(contacts("tok-d"), 3u);
  EXPECT_EQ(countRows(svc, "SELECT COUNT(*) FROM contacts"), 9) << "three worlds at most";
  EXPECT_EQ(countRows(svc,
                      "SELECT COUNT(DISTINCT user_id) FROM contacts WHERE user_id IN "
                      "(SELECT id FROM users WHERE identity IN ('a', 'c', 'd'))"),
            3);

  // b comes back to a fresh world (its history made again), and the cap holds.
  EXPECT_EQ(contacts("tok-b"), 3u);
  EXPECT_EQ(countRows(svc, "SELECT COUNT(*) FROM contacts"), 9);
}

}  // namespace
}  // namespace qmdev::test
