// Local notification requests: the stored file (strict reading, a damaged
// file kept aside), firing on the virtual clock once per scheduled time and
// never twice across processes, and the systemd timers that mirror them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/linux/AtomicFile.h"
#include "platform/linux/ReminderScheduler.h"
#include "platform/linux/ReminderStore.h"
#include "platform/linux/SystemdUserTimers.h"
#include "support/Fakes.h"

namespace qm {
namespace {

// The strings are UTC, while the requests are in wall time. Berlin is an hour ahead until 29 March
// 2026, so 08:00Z in the early March tests is 09:00 there.
Date at(const char* utc) { return parseServiceTimestamp(utc).value(); }
const DeviceEnv kBerlin{"de_DE", "Europe/Berlin"};

// The components are hour, minute, weekday and day of the month, and an empty one matches any
// value. Weekdays count from Sunday as 1, so {21, 0, 3, {}} is Tuesday at 21:00.
NotificationRequest request(const QString& id, DateComponents c, bool repeats = true) {
  return {id, QStringLiteral("Time For Social Media Detox"), QStringLiteral("Stay off for 2 hour"), true, c, repeats};
}

TEST(ReminderFileFormat, WhatIsWrittenReadsBackAndAnythingElseIsRefused) {
  // Between them the three entries use each optional part: a weekday, a day of the month, a
  // one-off request and a last firing.
  QList<StoredReminder> list{
      {request("A", {9, 5, {}, {}}), at("2026-03-10T12:00:00.000Z"), std::nullopt},
      {request("B", {21, 0, 3, {}}, false), at("2026-03-10T12:00:00.000Z"), at("2026-03-11T20:00:00.000Z")},
      {request("C", {0, 0, {}, 31}), at("2026-03-10T12:00:00.000Z"), std::nullopt},
  };
  // request() sets sound to true, so one entry is switched to false; a reader that ignored the
  // stored value would otherwise still pass.
  list[1].request.sound = false;
  const auto back = decodeReminders(encodeReminders(list), nullptr);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, list);

  // Everything except `fields` is valid here, so a refusal of an entry built this way comes from
  // the hour, minute, weekday or day under test.
  const auto entry = [](const char* fields) {
    return QByteArray(R"({"format":1,"requests":[{"identifier":"A","title":"t","body":"b","sound":true,)"
                      R"("repeats":true,"added":0,)") +
           fields + "}]}";
  };
  struct Case {
    const char* name;
    QByteArray bytes;
  } refused[] = {
      {"empty", ""},
      {"not JSON", "{\"format\":1,"},
      {"a list", "[]"},
      {"another format", R"({"format":2,"requests":[]})"},
      {"no requests", R"({"format":1})"},
      {"hour 24", entry(R"("hour":24,"minute":0)")},
      {"a fraction of a minute", entry(R"("hour":9,"minute":0.5)")},
      {"minute as text", entry(R"("hour":9,"minute":"5")")},
      {"weekday 8", entry(R"("hour":9,"minute":0,"weekday":8)")},
      {"weekday and day", entry(R"("hour":9,"minute":0,"weekday":2,"day":3)")},
      {"no identifier",
       R"({"format":1,"requests":[{"identifier":"","title":"t","body":"b","sound":true,"repeats":true,"added":0,"hour":1,"minute":1}]})"},
  };
  // A refusal has to come with a reason as well as an empty result, since the reason is what
  // load() can pass on as its error.
  for (const Case& c : refused) {
    QString why;
    EXPECT_FALSE(decodeReminders(c.bytes, &why).has_value()) << c.name;
    EXPECT_FALSE(why.isEmpty()) << c.name;
  }
  // The counterpart to the refusals: the same template with a valid day is accepted, which proves
  // that the template itself is not what gets refused.
  EXPECT_TRUE(decodeReminders(entry(R"("hour":9,"minute":0,"day":31)"), nullptr).has_value());
}

TEST(ReminderFileFormat, ADamagedFileIsMovedAsideWholeAndNeverEmptied) {
  QTemporaryDir dir;
  ReminderFile file(dir.path());
  // A missing file and a damaged one must stay distinct: the first gives an empty list with no
  // error, the second an error and a kept copy.
  EXPECT_TRUE(file.load().reminders.isEmpty()) << "no file: nothing pending";
  EXPECT_TRUE(file.load().error.isEmpty());

  // The text stops in the middle of an entry, as a write cut short would leave it.
  const QByteArray damaged = "{\"format\":1,\"requests\":[{\"identifier\":";
  ASSERT_TRUE(writeFileAtomically(file.path(), damaged));
  const ReminderFile::Loaded loaded = file.load();
  EXPECT_TRUE(loaded.error.contains(QStringLiteral("damaged"))) << loaded.error.toStdString();
  ASSERT_FALSE(loaded.keptAside.isEmpty());
  // load() itself moves the file. With the original path free, a later save cannot overwrite the
  // damaged bytes, which are compared below in their new place.
  EXPECT_FALSE(QFile::exists(file.path()));
  QByteArray kept;
  ASSERT_TRUE(readWholeFile(loaded.keptAside, kept));
  EXPECT_EQ(kept, damaged);
}

TEST(ReminderFiring, EachScheduledTimeIsDeliveredOnceWithinTheGrace) {
  // Daily at 09:00 Berlin (08:00 UTC in March), added the evening before.
  StoredReminder r{request("A", {9, 0, {}, {}}), at("2026-03-09T18:00:00.000Z"), std::nullopt};
  // takeDue() changes the list it is given: it stamps lastFired on what it returns and drops
  // one-off requests. The cases below therefore start from their own copies of r, which has never
  // fired.
  QList<StoredReminder> list{r};
  EXPECT_TRUE(takeDue(list, at("2026-03-10T07:59:59.000Z"), kBerlin).isEmpty()) << "not yet";
  EXPECT_EQ(takeDue(list, at("2026-03-10T08:00:00.000Z"), kBerlin).size(), 1);
  EXPECT_EQ(list[0].lastFired, at("2026-03-10T08:00:00.000Z"));
  // At 08:00:30Z the 08:00Z time is still within the grace, so the lastFired stamp is the only
  // thing that holds it back.
  EXPECT_TRUE(takeDue(list, at("2026-03-10T08:00:30.000Z"), kBerlin).isEmpty()) << "not twice";

  // A process that starts long after a time lets it go: no stale reminder.
  QList<StoredReminder> late{r};
  // Fourteen minutes late still counts, and the next case shows that sixty minutes does not, so
  // these checks place the end of the grace somewhere between the two.
  EXPECT_EQ(takeDue(late, at("2026-03-10T08:14:00.000Z"), kBerlin).size(), 1) << "within the grace";
  QList<StoredReminder> stale{r};
  EXPECT_TRUE(takeDue(stale, at("2026-03-10T09:00:00.000Z"), kBerlin).isEmpty());
  // Letting a time go does not end a repeating request: the next firing is simply the following
  // day's 09:00 in Berlin.
  EXPECT_EQ(nextFiring(stale, at("2026-03-10T09:00:00.000Z"), kBerlin), at("2026-03-11T08:00:00.000Z"));

  // Added a minute after today's time: first firing tomorrow.
  QList<StoredReminder> fresh{{request("A", {9, 0, {}, {}}), at("2026-03-10T08:01:00.000Z"), std::nullopt}};
  // At 08:02Z the 08:00Z time is only two minutes old and within the grace, but it lies before the
  // request's added time of 08:01Z, and times before that are not owed.
  EXPECT_TRUE(takeDue(fresh, at("2026-03-10T08:02:00.000Z"), kBerlin).isEmpty());

  // A one-off request leaves the list once delivered.
  QList<StoredReminder> once{{request("B", {9, 0, {}, {}}, false), r.added, std::nullopt}};
  EXPECT_EQ(takeDue(once, at("2026-03-10T08:00:00.000Z"), kBerlin).size(), 1);
  EXPECT_TRUE(once.isEmpty());
}

// The scheduler with its file in a temporary folder, on the virtual clock.
class ReminderSchedulerTest : public ::testing::Test {
 protected:
  // The clock starts at 08:00 in Berlin, exactly 3600 seconds before the 09:00 reminder used
  // throughout. The pinned zone keeps that true whatever zone the machine is set to.
  ReminderSchedulerTest() : pinned(kBerlin) { clock.setNow(at("2026-03-10T07:00:00.000Z")); }
  // Each call builds a scheduler over the same folder, clock, centre and timers, so a second one
  // stands for a restart or another process. The scheduler works with these fixture members, so it
  // must be destroyed before them; the tests keep it in a local variable for that. inFront is set
  // before start() so that no reminder is held back by focus from the outset.
  std::unique_ptr<ReminderScheduler> make() {
    auto s = std::make_unique<ReminderScheduler>(clock, centre, dir.path(), &timers);
    s->inFront = [] { return false; };
    s->start();
    return s;
  }
  ScopedDeviceEnv pinned;
  QTemporaryDir dir;
  test::VirtualScheduler clock;
  test::FakeUserNotifications centre;
  test::FakeUserTimers timers;
};

TEST_F(ReminderSchedulerTest, AddedRequestsPersistFireAtTheirTimeAndAreMirrored) {
  auto s = make();
  // Success is reported as an empty string, so the variable starts with text; a callback that
  // never ran would leave it there and fail the check. The clock is not advanced in between, so
  // add() must answer before it returns.
  QString error = QStringLiteral("not called");
  s->add(request("A", {9, 0, {}, {}}), [&](const QString& e) { error = e; });
  EXPECT_TRUE(error.isEmpty());
  ASSERT_FALSE(timers.mirrored.empty());
  EXPECT_EQ(timers.mirrored.back(), QList{request("A", {9, 0, {}, {}})});

  // Another application object over the same folder sees it.
  s.reset();
  // The first scheduler is already gone, so the pending request can only have come from the file.
  auto again = make();
  EXPECT_EQ(again->pending(), QList{request("A", {9, 0, {}, {}})});

  // This stops at 07:59:59Z, one second short, to show that the reminder is not early.
  clock.advance(3599);
  EXPECT_TRUE(centre.presented.empty());
  clock.advance(1);  // 09:00 Berlin
  ASSERT_EQ(centre.presented.size(), 1u);
  EXPECT_EQ(centre.presented[0].first.title, QStringLiteral("Time For Social Media Detox"));
  EXPECT_TRUE(centre.presented[0].second & NotificationOption::sound);
  clock.advance(24 * 3600);
  EXPECT_EQ(centre.presented.size(), 2u) << "every day";

  again->removeAllPending();
  EXPECT_TRUE(again->pending().isEmpty());
  EXPECT_TRUE(timers.mirrored.back().isEmpty()) << "the timers go with the requests";
  // Three more 09:00s pass without a firing, so removal also cancels whatever was already planned
  // on the clock.
  clock.advance(3 * 24 * 3600);
  EXPECT_EQ(centre.presented.size(), 2u);
}

TEST_F(ReminderSchedulerTest, AFiringAnotherProcessDeliveredIsNotShownAgain) {
  auto s = make();
  s->add(request("A", {9, 0, {}, {}}), {});
  clock.advance(3599);
  // The command line delivers 09:00 first and writes it down.
  ReminderFile file(dir.path());
  // A wait of zero succeeds only if the lock is free, so the scheduler must not keep it between
  // its own operations.
  ASSERT_TRUE(file.lock().tryLock(0));
  auto loaded = file.load();
  // The order matters for any process that delivers: take the lock, load, take what is due, save
  // the stamped list, and only then unlock. Saving after the unlock would let another process read
  // the old list and show the same firing again.
  EXPECT_EQ(takeDue(loaded.reminders, at("2026-03-10T08:00:00.000Z"), kBerlin).size(), 1);
  ASSERT_TRUE(file.save(loaded.reminders, nullptr));

  // While it still holds the lock, the application waits for it.
  clock.advance(2);
  // The clock is now at 08:00:01Z, past the firing time, so only the held lock keeps the reminder
  // from being shown.
  EXPECT_TRUE(centre.presented.empty());
  file.lock().unlock();
  clock.advance(1);
  EXPECT_TRUE(centre.presented.empty()) << "already delivered by the other process";
  // The clock moves to 08:00:02Z on the next day and passes exactly one more 09:00. The stamp
  // blocks a single scheduled time, not the request.
  clock.advance(24 * 3600);
  EXPECT_EQ(centre.presented.size(), 1u) << "the next day's is the application's";
}

// A firing is delivered once it was shown. While the window has the focus
// the application's own delegate presents nothing, so the 09:00 reminder is
// not written down; once the window is behind others it shows on the
// desktop, within the grace, and only then counts as delivered. With no
// notification service at all, nothing is written down either.
TEST_F(ReminderSchedulerTest, AFiringIsDeliveredOnlyOnceItWasShown) {
  struct PresentsNothing final : NotificationCenterDelegate {
    int willPresent(const UserNotification&) override { return 0; }
    void didReceive(const UserNotification&, std::function<void()> done) override { done(); }
  } delegate;
  centre.setDelegate(&delegate);
  auto s = make();
  bool focused = true;
  // The lambda reads the local variable by reference, so changing `focused` later changes what the
  // scheduler sees without a further call.
  s->inFront = [&] { return focused; };
  s->add(request("A", {9, 0, {}, {}}), {});
  // This reads the file afresh rather than asking the scheduler, because the file is what other
  // processes go by. An empty list also gives nullopt.
  auto lastFired = [&] {
    ReminderFile file(dir.path());
    const auto loaded = file.load();
    return loaded.reminders.isEmpty() ? std::nullopt : loaded.reminders[0].lastFired;
  };

  clock.advance(3600);  // 09:00 Berlin, the window in front
  EXPECT_TRUE(centre.presented.empty());
  EXPECT_EQ(lastFired(), std::nullopt) << "not shown, so not delivered";

  focused = false;  // another window comes in front
  clock.advance(20);
  ASSERT_EQ(centre.presented.size(), 1u) << "shown on the desktop within the grace";
  // The stamp is the scheduled time, 08:00:00Z, and not the moment of showing up to twenty seconds
  // later. That is what lets it be matched against the schedule.
  EXPECT_EQ(lastFired(), at("2026-03-10T08:00:00.000Z"));
  clock.advance(3600);
  EXPECT_EQ(centre.presented.size(), 1u) << "once";

  // The next day there is nothing to show it with.
  centre.canPresent = false;
  // The clock stands at 09:00:20Z after the steps above, so the distance to the next 08:00Z is
  // worked out from it: 82780 seconds.
  clock.advance(std::chrono::duration<double>(at("2026-03-11T08:00:00.000Z") - clock.now()).count());
  EXPECT_EQ(lastFired(), at("2026-03-10T08:00:00.000Z"));
  centre.canPresent = true;
  clock.advance(60);
  EXPECT_EQ(centre.presented.size(), 2u);
  EXPECT_EQ(lastFired(), at("2026-03-11T08:00:00.000Z"));
  // The delegate is a local of this test, while the centre belongs to the fixture and outlives it,
  // so the pointer has to be cleared before the test returns.
  centre.setDelegate(nullptr);
}

TEST_F(ReminderSchedulerTest, ADamagedFileIsKeptAsideAndTheApplicationGoesOn) {
  // The file must be in place before make(), because it is start() or the construction before it
  // that finds the damage.
  ASSERT_TRUE(writeFileAtomically(QDir(dir.path()).filePath("reminders.json"), "garbage"));
  auto s = make();
  EXPECT_TRUE(s->lastError().contains(QStringLiteral("damaged")));
  EXPECT_EQ(QDir(dir.path()).entryList({"reminders.json.corrupt-*"}).size(), 1);
  s->add(request("A", {9, 0, {}, {}}), {});
  // A second scheduler reads the request back while the first is still alive, which shows that
  // add() wrote a new, readable file after the damaged one was moved.
  EXPECT_EQ(make()->pending().size(), 1);
}

TEST_F(ReminderSchedulerTest, TheRunningMarkerIsHeldWhileTheApplicationRuns) {
  auto s = make();
  // The marker is a lock file apart from the lock on the reminders, which is taken only briefly.
  // It is held for the scheduler's whole life, so a failed tryLock(0) means one is running.
  QLockFile probe(ReminderFile::runningMarkerPath(dir.path()));
  EXPECT_FALSE(probe.tryLock(0));
  s.reset();
  EXPECT_TRUE(probe.tryLock(0));
}

// The user manager, recorded.
struct RecordingManager final : SystemdManager {
  // apply() answers at once with an empty error and accepts an empty callback. The two lists grow
  // over all calls, so a test looks at their last entry or full contents, while `applies` counts
  // the calls themselves.
  bool available() const override { return true; }
  void apply(const QStringList& s, const QStringList& r, std::function<void(const QString&)> done) override {
    stops.append(s);
    restarts.append(r);
    ++applies;
    if (done) done({});
  }
  QStringList stops, restarts;
  int applies = 0;
};

TEST(SystemdUserTimers, OnCalendarForDayWeekAndMonth) {
  struct Case {
    DateComponents components;
    const char* line;
  } cases[] = {
      {{9, 5, {}, {}}, "*-*-* 09:05:00"},    {{21, 30, 3, {}}, "Tue *-*-* 21:30:00"},
      {{0, 0, 1, {}}, "Sun *-*-* 00:00:00"}, {{7, 0, 7, {}}, "Sat *-*-* 07:00:00"},
      {{23, 59, {}, 31}, "*-*-31 23:59:00"}, {{6, 0, {}, 1}, "*-*-01 06:00:00"},
  };
  // An absent day becomes an asterisk and an absent weekday is left out. Numbers are padded to two
  // digits, so day 1 at 06:00 gives "*-*-01 06:00:00".
  for (const Case& c : cases) EXPECT_EQ(SystemdUserTimers::onCalendar(c.components), QString::fromLatin1(c.line));
}

// systemd skips a day on which the wall time does not exist; the
// application fires at the end of the gap. The unit gets a line for each
// such day, at the moment the application would fire.
TEST(SystemdUserTimers, ATimeInADaylightGapFiresWhenTheApplicationWould) {
  const Date from = at("2026-03-01T00:00:00.000Z");
  // On the last Sunday in March, Berlin clocks jump from 02:00 to 03:00, so 02:30 is missing and
  // 03:00 is the first moment after it. From this start the result covers the next three such
  // days.
  EXPECT_EQ(SystemdUserTimers::gapCalendars({2, 30, {}, {}}, from, kBerlin),
            (QStringList{"2026-03-29 03:00:00", "2027-03-28 03:00:00", "2028-03-26 03:00:00"}));
  EXPECT_EQ(SystemdUserTimers::gapCalendars({2, 30, 1, {}}, from, kBerlin).size(), 3) << "Sundays";
  EXPECT_TRUE(SystemdUserTimers::gapCalendars({2, 30, 2, {}}, from, kBerlin).isEmpty()) << "Mondays";
  EXPECT_TRUE(SystemdUserTimers::gapCalendars({9, 0, {}, {}}, from, kBerlin).isEmpty());
  // The gaps of 2027 and 2028 fall on the 28th and the 26th, so a request for the 29th meets only
  // the first.
  EXPECT_TRUE(SystemdUserTimers::gapCalendars({2, 30, {}, 29}, from, kBerlin).size() == 1) << "29 March 2026 only";
  // The application's own firing on that day is the instant the line names.
  EXPECT_EQ(nextFireDate({2, 30, {}, {}}, at("2026-03-28T12:00:00.000Z"), kBerlin), at("2026-03-29T01:00:00.000Z"));

  RecordingManager manager;
  SystemdUserTimers timers(QStringLiteral("/nonexistent"), {QStringLiteral("/bin/true"), {}, {}}, manager);
  // The gap lines depend on the current date, so the clock is replaced to keep the expected text
  // the same in whatever year the test runs.
  timers.clock = [&] { return from; };
  const ScopedDeviceEnv pinned(kBerlin);
  const QString unit = timers.timerUnit(request("A", {2, 30, {}, {}}));
  EXPECT_TRUE(unit.contains("\nOnCalendar=*-*-* 02:30:00\nOnCalendar=2026-03-29 03:00:00\n")) << unit.toStdString();

  // systemd reads the lines as the application means them.
  QProcess analyze;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TZ", "Europe/Berlin");
  analyze.setProcessEnvironment(env);
  analyze.start("systemd-analyze", {"calendar", "--base-time=2026-03-28 12:00:00", "--iterations=1", "*-*-* 02:30:00",
                                    "2026-03-29 03:00:00"});
  if (!analyze.waitForFinished(10000) || analyze.exitCode() != 0) GTEST_SKIP() << "no systemd-analyze here";
  const QString out = QString::fromUtf8(analyze.readAllStandardOutput());
  // Summer time is two hours ahead of UTC, so the 02:30 of 30 March is 00:30Z. Without the extra
  // line the reminder of the 29th would be lost.
  EXPECT_TRUE(out.contains("(in UTC): Mon 2026-03-30 00:30:00 UTC")) << "the repeating line skips the 29th";
  EXPECT_TRUE(out.contains("(in UTC): Sun 2026-03-29 01:00:00 UTC")) << out.toStdString();
}

TEST(SystemdUserTimers, WordsAreQuotedSoSystemdReadsThemBackUnchanged) {
  struct Case {
    const char* word;
    bool exec;
    const char* quoted;  // null: refused
  } cases[] = {
      {"/usr/bin/quillmark-cli", true, "\"/usr/bin/quillmark-cli\""},
      {"/home/a b/bin", true, "\"/home/a b/bin\""},
      {"100%", true, "\"100%%\""},
      {"$HOME", true, "\"$$HOME\""},
      {"XDG_DATA_HOME=/x/$y", false, "\"XDG_DATA_HOME=/x/$y\""},
      {"say \"hi\" \\ ok", true, "\"say \\\"hi\\\" \\\\ ok\""},
      {"two\nlines", true, nullptr},
      {"tab\there", false, nullptr},
  };
  // A percent sign is doubled because systemd expands specifiers. A dollar sign is doubled only
  // when `exec` is true, since variables are expanded in command lines but not in Environment.
  // Control characters give no result at all.
  for (const Case& c : cases) {
    const auto q = SystemdUserTimers::quoteWord(QString::fromUtf8(c.word), c.exec);
    if (c.quoted)
      EXPECT_EQ(q, QString::fromUtf8(c.quoted)) << c.word;
    else
      EXPECT_FALSE(q.has_value()) << c.word;
  }
  EXPECT_EQ(SystemdUserTimers::unitBaseName("5F0B9D0E-1C2A-4E47-9F1A-0B3C4D5E6F70"),
            "quillmark-reminder-5F0B9D0E-1C2A-4E47-9F1A-0B3C4D5E6F70");
  // The base name becomes a file name in the unit folder, so a slash from an identifier must not
  // survive, or the path could lead out of that folder.
  const QString odd = SystemdUserTimers::unitBaseName("../../x y");
  EXPECT_TRUE(odd.startsWith("quillmark-reminder-") && !odd.contains('/') && !odd.contains(' ')) << odd.toStdString();
}

TEST(SystemdUserTimers, UnitsFollowThePendingRequests) {
  QTemporaryDir dir;
  RecordingManager manager;
  // The space in the folder name exercises the quoting in ExecStart. The program is never created,
  // which is what makes available() false at the end.
  const QString program = QDir(dir.path()).filePath("bin dir/quillmark-cli");
  SystemdUserTimers timers(QDir(dir.path()).filePath("units"),
                           {program, {"notify", "--due"}, {{"XDG_DATA_HOME", "/data/100%"}}}, manager);
  const QDir units(QDir(dir.path()).filePath("units"));
  const QString week = SystemdUserTimers::unitBaseName("W");

  timers.mirror({request("W", {21, 30, 3, {}}), request("M", {7, 0, {}, 31})});
  QByteArray timer, service;
  ASSERT_TRUE(readWholeFile(units.filePath(week + ".timer"), timer));
  EXPECT_TRUE(timer.contains("\nOnCalendar=Tue *-*-* 21:30:00\n")) << timer.toStdString();
  EXPECT_TRUE(timer.contains("\nPersistent=false\n"));
  EXPECT_TRUE(timer.contains("\nUnit=" + week.toUtf8() + ".service\n"));
  ASSERT_TRUE(readWholeFile(units.filePath(week + ".service"), service));
  EXPECT_TRUE(service.contains("\nExecStart=\"" + program.toUtf8() + "\" \"notify\" \"--due\"\n"))
      << service.toStdString();
  EXPECT_TRUE(service.contains("\nEnvironment=\"XDG_DATA_HOME=/data/100%%\"\n"));
  // isSymLink() looks at the link itself, so it also notices one whose target is gone; exists()
  // would follow it and report nothing there. The removal check below relies on this.
  EXPECT_TRUE(QFileInfo(units.filePath("timers.target.wants/" + week + ".timer")).isSymLink());
  EXPECT_EQ(manager.restarts.size(), 2);

  // The same list again asks nothing of the manager.
  timers.mirror({request("W", {21, 30, 3, {}}), request("M", {7, 0, {}, 31})});
  EXPECT_EQ(manager.applies, 1);

  // A changed time restarts that timer; a removed request stops and
  // deletes its units.
  timers.mirror({request("W", {22, 0, 3, {}})});
  EXPECT_EQ(manager.applies, 2);
  EXPECT_EQ(manager.restarts.last(), week + ".timer");
  // The stops of all calls so far hold only M's timer, so the changed W was restarted without
  // being listed as a stop.
  EXPECT_EQ(manager.stops, QStringList{SystemdUserTimers::unitBaseName("M") + ".timer"});
  EXPECT_FALSE(units.exists(SystemdUserTimers::unitBaseName("M") + ".service"));
  EXPECT_FALSE(
      QFileInfo(units.filePath("timers.target.wants/" + SystemdUserTimers::unitBaseName("M") + ".timer")).isSymLink());

  timers.mirror({});
  EXPECT_TRUE(units.entryList({"quillmark-reminder-*"}, QDir::Files).isEmpty());
  EXPECT_FALSE(timers.available()) << "the program is not there";
}

// Whether the user manager has `unit` loaded.
bool loaded(const QString& unit) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                                                     "org.freedesktop.systemd1.Manager", "GetUnit");
  // GetUnit answers with an error for a unit that is not loaded, so the type of the reply alone is
  // the answer.
  call << unit;
  return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
}

TEST(SystemdUserTimers, WithARealUserManagerAUnitIsInstalledAndRemoved) {
  DBusSystemdManager manager;
  if (!manager.available()) GTEST_SKIP() << "no systemd user manager on this machine";
  QTemporaryDir dir;
  // The timers of a test never fire: 03:00 on the 31st, removed at once.
  SystemdUserTimers timers(SystemdUserTimers::defaultUnitFolder(), {"/bin/true", {}, {}}, manager);
  // The temporary folder's unique name goes into the identifier because the units land in the
  // user's real folder, where two runs at once must not share a name.
  const QString id = QStringLiteral("test-") + QFileInfo(dir.path()).fileName().remove('.');
  const QString unit = SystemdUserTimers::unitBaseName(id) + ".timer";
  // The manager answers through the event loop, so this sends an empty request and lets qWaitFor
  // run the loop until it is answered. Checking for the unit straight after mirror() would be too
  // early.
  const auto settle = [&] {
    std::optional<QString> result;
    manager.apply({}, {}, [&](const QString& e) { result = e; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    EXPECT_EQ(result.value_or("no answer"), QString());
  };
  timers.mirror({request(id, {3, 0, {}, 31})});
  settle();  // after the mirror's own reload and restart
  EXPECT_TRUE(loaded(unit));
  timers.mirror({});
  settle();
  EXPECT_FALSE(loaded(unit));
  EXPECT_TRUE(timers.lastError().isEmpty()) << timers.lastError().toStdString();
}

}  // namespace
}  // namespace qm
