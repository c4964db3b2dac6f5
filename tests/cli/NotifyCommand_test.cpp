// `quillmark-cli notify`: a due reminder is delivered once and not twice, a
// running application is left to deliver its own, a damaged file is kept
// aside with a clear error, and the listing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QTemporaryDir>
#include <sstream>

#include "Cli.h"
#include "CliRun.h"
#include "NotifyCommand.h"
#include "platform/linux/AtomicFile.h"
#include "platform/linux/ReminderStore.h"

namespace qm::cli {
namespace {

Date at(const char* utc) { return parseServiceTimestamp(utc).value(); }

class NotifyCommandTest : public ::testing::Test {
 protected:
  NotifyCommandTest() : pinned(DeviceEnv{"en_US", "Europe/Berlin"}) {
    // Daily at 09:00 Berlin (08:00 UTC in March), weekly on Tuesdays at 21:30.
    const QList<StoredReminder> list{
        {{"DAY", "Time For Social Media Detox", "for 2 hour", true, {9, 0, {}, {}}, true},
         at("2026-03-09T12:00:00.000Z"),
         std::nullopt},
        {{"WEEK", "Time For Social Media Detox", "for 1 hour", false, {21, 30, 3, {}}, true},
         at("2026-03-09T12:00:00.000Z"),
         std::nullopt},
    };
    EXPECT_TRUE(ReminderFile(dir.path()).save(list, nullptr));
  }

  struct Run {
    int code = -1;
    std::string out, err;
  };
  Run run(QStringList args, const char* now) {
    std::istringstream in;
    std::ostringstream out, err;
    const Date clock = at(now);
    CliContext ctx{{in, out, err}, [clock] { return clock; }};
    ctx.present = [this](const NotificationRequest& r, QString*) {
      shown.append(r.identifier);
      return true;
    };
    Run r;
    r.code = test::runToEnd(QStringList{"notify"} + args + QStringList{"--data", dir.path()}, ctx);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  ScopedDeviceEnv pinned;
  QTemporaryDir dir;
  QStringList shown;
};

TEST_F(NotifyCommandTest, ADueReminderIsDeliveredOnceAndNotTwice) {
  Run r = run({"--due"}, "2026-03-10T07:59:00.000Z");
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_EQ(r.out, "Nothing is due.\n");

  r = run({"--due"}, "2026-03-10T08:00:00.200Z");  // the timer, a moment late
  EXPECT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(shown, QStringList{"DAY"});
  EXPECT_EQ(r.out, "Delivered DAY.\n");

  r = run({"--due"}, "2026-03-10T08:00:01.000Z");
  EXPECT_EQ(shown, QStringList{"DAY"}) << "not twice";

  run({"--due"}, "2026-03-10T20:30:00.000Z");  // Tuesday 21:30 Berlin
  EXPECT_EQ(shown, (QStringList{"DAY", "WEEK"}));
  run({"--due"}, "2026-03-11T08:00:00.000Z");
  EXPECT_EQ(shown, (QStringList{"DAY", "WEEK", "DAY"})) << "the next day's firing";
}

TEST_F(NotifyCommandTest, ARunningApplicationDeliversItsOwn) {
  QLockFile marker(ReminderFile::runningMarkerPath(dir.path()));
  ASSERT_TRUE(marker.tryLock(0));
  const Run r = run({"--due"}, "2026-03-10T08:00:00.000Z");
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_NE(r.out.find("Quillmark is running"), std::string::npos);
  marker.unlock();
  run({"--due"}, "2026-03-10T08:00:00.500Z");
  EXPECT_EQ(shown, QStringList{"DAY"}) << "the firing was still open";
}

TEST_F(NotifyCommandTest, ADamagedFileGivesAClearErrorAndIsKeptAside) {
  const QString path = QDir(dir.path()).filePath("reminders.json");
  ASSERT_TRUE(writeFileAtomically(path, "{\"format\":1,\"requests\":[{\"identifier\":7}]}"));
  const Run r = run({"--due"}, "2026-03-10T08:00:00.000Z");
  EXPECT_EQ(r.code, kExitLocalState);
  EXPECT_NE(r.err.find("is damaged: request 1 is malformed; kept aside as"), std::string::npos) << r.err;
  const QStringList aside = QDir(dir.path()).entryList({"reminders.json.corrupt-*"});
  ASSERT_EQ(aside.size(), 1);
  QByteArray kept;
  ASSERT_TRUE(readWholeFile(QDir(dir.path()).filePath(aside[0]), kept));
  EXPECT_EQ(kept, "{\"format\":1,\"requests\":[{\"identifier\":7}]}");
  EXPECT_FALSE(QFile::exists(path)) << "never replaced by an empty list";
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(NotifyCommandTest, ListingAndBadArguments) {
  const Run list = run({"--list"}, "2026-03-10T08:00:00.000Z");
  EXPECT_EQ(list.code, kExitOk);
  EXPECT_EQ(list.out,
            "DAY\tdaily at 09:00\tTime For Social Media Detox\n"
            "WEEK\tevery Tuesday at 21:30\tTime For Social Media Detox\n");
  for (const QStringList& bad : {QStringList{}, QStringList{"--due", "--list"}, QStringList{"--soon"}}) {
    const Run r = run(bad, "2026-03-10T08:00:00.000Z");
    EXPECT_EQ(r.code, kExitBadInput) << bad.join(' ').toStdString();
    EXPECT_FALSE(r.err.empty());
  }
}

TEST_F(NotifyCommandTest, JsonListsThePendingAndNamesTheDelivered) {
  const Run list = run({"--list", "--json"}, "2026-03-10T08:00:00.000Z");
  ASSERT_EQ(list.code, kExitOk) << list.err;
  const QJsonArray pending = QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).array();
  ASSERT_EQ(pending.size(), 2) << list.out;
  EXPECT_EQ(pending[0].toObject(), (QJsonObject{{"identifier", "DAY"},
                                                {"when", "daily at 09:00"},
                                                {"repeats", true},
                                                {"title", "Time For Social Media Detox"},
                                                {"body", "for 2 hour"},
                                                {"sound", true}}));
  EXPECT_EQ(pending[1].toObject()["when"], "every Tuesday at 21:30");
  EXPECT_EQ(pending[1].toObject()["sound"], false);

  const std::pair<const char*, QJsonObject> dues[] = {
      {"2026-03-10T07:59:00.000Z", {{"delivered", QJsonArray{}}, {"deliveredByApp", false}}},
      {"2026-03-10T08:00:00.200Z", {{"delivered", QJsonArray{"DAY"}}, {"deliveredByApp", false}}},
  };
  for (const auto& [now, expected] : dues) {
    const Run due = run({"--due", "--json"}, now);
    EXPECT_EQ(due.code, kExitOk) << due.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(due.out)).object(), expected) << due.out;
  }
  QLockFile marker(ReminderFile::runningMarkerPath(dir.path()));
  ASSERT_TRUE(marker.tryLock(0));
  const Run byApp = run({"--due", "--json"}, "2026-03-11T08:00:00.000Z");
  EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(byApp.out)).object(),
            (QJsonObject{{"delivered", QJsonArray{}}, {"deliveredByApp", true}}));
}

}  // namespace
}  // namespace qm::cli
