// The local history: how a reply is merged (the service's answer wins within
// the range it covers), live sessions, forgetting a contact, the files'
// modes whatever the umask, and the schema's versions.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QTemporaryDir>

#include "../reports/ReportTestSupport.h"
#include "history/HistoryStore.h"
#include "support/CaseNames.h"

namespace qm {
namespace {

using test::entry;
using test::ts;

struct Fixture {
  QTemporaryDir dir;
  std::unique_ptr<HistoryStore> store = HistoryStore::open(dir.filePath(QStringLiteral("h/history.sqlite")));
};

// "id@in-out" per session (live ones "-"), newest first.
std::string described(const std::vector<Logs>& sessions) {
  std::string out;
  for (const Logs& l : sessions) {
    if (!out.empty()) out += ' ';
    out += l.id ? std::to_string(*l.id) : std::string("-");
    out += '@' + formatServiceTimestamp(*l.check_in).substr(11, 5);
    out += l.check_out ? '-' + formatServiceTimestamp(*l.check_out).substr(11, 5) : std::string("-open");
  }
  return out;
}

Logs logged(std::int64_t id, const char* in, const char* out) {
  return entry(id, ts(std::string("2026-03-05T") + in + ":00.000Z"),
               out ? std::optional<Date>(ts(std::string("2026-03-05T") + out + ":00.000Z")) : std::nullopt);
}

struct MergeCase {
  const char* name;
  std::vector<Logs> stored;         // a first reply, merged at 12:00
  std::vector<const char*> pushes;  // "HH:MM on" / "HH:MM off", after it
  std::vector<Logs> reply;          // the second reply, merged at 13:00
  std::string expected;
};

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, ServiceAnswerWinsWithinItsRange) {
  const MergeCase& c = GetParam();
  Fixture f;
  ASSERT_TRUE(f.store);
  ASSERT_TRUE(f.store->mergeReply(1, c.stored, ts("2026-03-05T12:00:00.000Z")));
  for (const char* push : c.pushes) {
    const std::string p(push);
    ASSERT_TRUE(f.store->recordPresence(1, p.substr(6) == "on", ts("2026-03-05T" + p.substr(0, 5) + ":00.000Z")));
  }
  ASSERT_TRUE(f.store->mergeReply(1, c.reply, ts("2026-03-05T13:00:00.000Z")));
  EXPECT_EQ(described(f.store->sessions(1)), c.expected);
  EXPECT_EQ(f.store->refreshedAt(1), ts("2026-03-05T13:00:00.000Z"));
}

INSTANTIATE_TEST_SUITE_P(
    History, MergeTest,
    ::testing::Values(
        MergeCase{
            "SameIdOnceUpdated", {logged(1, "09:00", "09:30")}, {}, {logged(1, "09:00", "09:45")}, "1@09:00-09:45"},
        MergeCase{"OlderThanTheServiceKeepsStay",
                  {logged(1, "08:00", "08:10"), logged(2, "09:00", "09:30")},
                  {},
                  {logged(3, "10:00", "10:05"), logged(2, "09:00", "09:30")},
                  "3@10:00-10:05 2@09:00-09:30 1@08:00-08:10"},
        MergeCase{"WithinTheRangeWhatTheServiceDroppedGoes",
                  {logged(1, "09:00", "09:30"), logged(2, "10:00", "10:30")},
                  {},
                  {logged(1, "09:00", "09:30")},
                  "1@09:00-09:30"},
        MergeCase{"LiveSessionReplacedByTheLoggedOne",
                  {logged(1, "09:00", "09:30")},
                  {"12:10 on", "12:40 off"},
                  {logged(2, "12:10", "12:41"), logged(1, "09:00", "09:30")},
                  "2@12:10-12:41 1@09:00-09:30"},
        MergeCase{"RunningLiveSessionTheServiceHasNotLoggedStays",
                  {logged(1, "09:00", "09:30")},
                  {"12:50 on"},
                  {logged(1, "09:00", "09:30")},
                  "-@12:50-open 1@09:00-09:30"},
        MergeCase{"RunningLiveSessionIsTheServicesRunningOne",
                  {logged(1, "09:00", "09:30")},
                  {"12:50 on"},
                  {logged(2, "12:49", nullptr), logged(1, "09:00", "09:30")},
                  "2@12:49-open 1@09:00-09:30"},
        MergeCase{"EmptyReplyCoversNothing", {logged(1, "09:00", "09:30")}, {}, {}, "1@09:00-09:30"},
        MergeCase{"SecondOnlinePushOpensNothing", {}, {"12:10 on", "12:20 on", "12:30 off"}, {}, "-@12:10-12:30"}),
    test::ByName());

TEST(History, ForgettingAContactLeavesNothingOfIt) {
  Fixture f;
  userList_Model a;
  a.id = 1;
  a.name = QStringLiteral("Ana");
  userList_Model b = a;
  b.id = 2;
  ASSERT_TRUE(f.store->rememberContacts({a, b}));
  f.store->mergeReply(1, {logged(1, "09:00", "09:30")}, ts("2026-03-05T12:00:00.000Z"));
  f.store->mergeReply(2, {logged(5, "09:00", "09:30")}, ts("2026-03-05T12:00:00.000Z"));
  ASSERT_TRUE(f.store->forgetContact(1));
  EXPECT_TRUE(f.store->sessions(1).empty());
  EXPECT_FALSE(f.store->refreshedAt(1));
  ASSERT_EQ(f.store->contacts().size(), 1u);
  EXPECT_EQ(f.store->contacts()[0].id, 2);
  EXPECT_EQ(f.store->sessions(2).size(), 1u);
}

TEST(History, FilesAreOwnerOnlyWhateverTheUmask) {
  const mode_t old = ::umask(0);
  Fixture f;
  ASSERT_TRUE(f.store);
  f.store->mergeReply(1, {logged(1, "09:00", "09:30")}, ts("2026-03-05T12:00:00.000Z"));
  for (const char* suffix : {"", "-wal", "-shm"}) {
    struct stat st {};
    const QByteArray name = f.dir.filePath(QStringLiteral("h/history.sqlite")).toLocal8Bit() + suffix;
    ASSERT_EQ(::stat(name.constData(), &st), 0) << name.constData();
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name.constData();
  }
  struct stat dir {};
  ASSERT_EQ(::stat(f.dir.filePath(QStringLiteral("h")).toLocal8Bit().constData(), &dir), 0);
  EXPECT_EQ(dir.st_mode & 0777, 0700u);
  ::umask(old);
}

TEST(History, SchemaIsMigratedFromVersionZeroAndANewerOneIsRefused) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("history.sqlite"));
  {
    // A database from before there was a history: version 0, another table.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toLocal8Bit().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  {
    auto store = HistoryStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->schemaVersion(), HistoryStore::kSchemaVersion);
    EXPECT_TRUE(store->mergeReply(1, {logged(1, "09:00", "09:30")}, ts("2026-03-05T12:00:00.000Z")));
  }
  {
    auto again = HistoryStore::open(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->sessions(1).size(), 1u);
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toLocal8Bit().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  QString error;
  EXPECT_FALSE(HistoryStore::open(path, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("newer version")));
}

}  // namespace
}  // namespace qm
