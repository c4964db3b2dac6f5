// The detox reminder screen on the test platform: the switch, the lists,
// the time picker and its toolbar, the detail text, and Save with its
// checks; the saved reminder fires through the real scheduler of local
// notifications on the virtual clock, in Berlin's calendar and zone.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "detox/DetoxReminder.h"
#include "detox/Detox_ViewController.h"
#include "support/Fakes.h"
#include "support/Outlets.h"
#include "ui/AlertCenter.h"
#include "ui/DropDown.h"
#include "ui/TimePicker.h"
#include "ui/ToggleSwitch.h"

namespace qm::test {
namespace {

using K = UserDefaultsKeys;
Date at(const char* utc) { return parseServiceTimestamp(utc).value(); }

// Row numbers in the interval list, handed to choose() as they are, so they have to keep the order
// of that list.
enum Interval { Day = 0, Week = 1, Month = 2 };

// Each test opens the screen, makes its choices through the screen's own controls and actions, and
// reads the result from the alerts, the stored settings and the fake platform. takeAlert() also
// clears the alert, so a helper that raises one has to take it before the next step looks.
class DetoxTest : public ::testing::Test {
 protected:
  DetoxTest() : pinned(DeviceEnv{"en_US", "Europe/Berlin"}) {
    app.ctx.navigator = &navigator;
    window.resize(390, 844);
  }

  // The screen as it opens on `now` (UTC).
  Detox_ViewController* open(const char* now = "2026-03-10T12:00:00.000Z") {
    // The clock is set first, so that the screen is built and loaded at the chosen moment. The
    // window owns the screen; a test that opens another one deletes the former itself.
    app.platform.scheduler.setNow(at(now));
    navigator.stack = {QStringLiteral("Main_ViewController"), QStringLiteral("Detox_ViewController")};
    screen = new Detox_ViewController(app.ctx, &window);
    screen->setGeometry(window.rect());
    screen->loadIfNeeded();
    screen->viewWillAppear();
    screen->show();
    window.show();
    return screen;
  }

  AlertCenter* alerts() { return AlertCenter::of(&window); }
  // The title of the alert on show, tapped away ("" for none).
  QString takeAlert() {
    const Alert* a = alerts()->current();
    if (!a) return QString();
    const QString title = a->title;
    EXPECT_TRUE(a->message.isEmpty()) << title.toStdString();
    EXPECT_TRUE(alerts()->tap(QStringLiteral("Ok")));
    return title;
  }

  QLineEdit* startTime() { return outlet<QLineEdit>(screen, "Start_Time_TextField"); }
  QString detail() { return outlet<QLabel>(screen, "DetailText_lbl")->text(); }
  ToggleSwitch* toggle() { return outlet<ToggleSwitch>(screen, "DetoxSwitch"); }

  void switchOn() {
    screen->DetoxSwitch_Action();
    ASSERT_EQ(takeAlert(), "Please fill detail and set Social Media Detox Reminder.");
  }
  void pickTime(int hour, int minute) {
    screen->timePicker()->open();
    // Sets the time one minute early and turns the wheel by one, so that a wheel's report writes
    // the field. For a full hour the minute wraps: 9:00 is set as 9:59, and one turn brings the
    // minute to 0 with the hour still 9.
    screen->timePicker()->setTime(QTime(hour, minute == 0 ? 59 : minute - 1));
    screen->timePicker()->minuteWheel()->turn(1);  // the wheel's report
    screen->timePicker()->doneButton()->click();
  }
  void choose(int tag, int row) {
    // Tag 0 is the interval list and tag 1 the duration list. Rows count from 0, so duration row 1
    // stands for 2 hours and row 11 for 12.
    screen->DayAddList_Action(tag);
    ASSERT_TRUE(screen->listSelect()->isOpen());
    screen->listSelect()->choose(row);
  }
  // Switch on, every choice made, saved.
  void saveReminder(int hour, int minute, int interval, int durationRow = 1) {
    // The switch action flips the current state, so it is skipped when the switch is on already: a
    // second action would turn it off and remove what is pending.
    if (!app.ctx.settings.getBool(K::DetoxSwitch_On)) switchOn();
    pickTime(hour, minute);
    choose(0, interval);
    choose(1, durationRow);
    screen->Save_Action();
    ASSERT_EQ(takeAlert(), "Social Media Detox Reminder Set Successfully.");
  }
  QList<NotificationRequest> pending() { return app.platform.localNotifications.pending(); }
  std::size_t fired() const { return app.platform.userNotifications.presented.size(); }
  // Runs the clock up to `utc`.
  void runTo(const char* utc) {
    // `utc` must not lie before the virtual now, as the clock is advanced by the difference in
    // seconds.
    const Date until = at(utc);
    app.platform.scheduler.advance(std::chrono::duration<double>(until - app.platform.scheduler.now()).count());
  }

  // Declared first, so the locale and the zone are in force before the application is built and
  // are restored only after it is gone.
  ScopedDeviceEnv pinned;
  TestApp app;
  FakeNavigator navigator;
  QWidget window;
  Detox_ViewController* screen = nullptr;
};

TEST_F(DetoxTest, TheSwitchTurnsTheFeatureOnAndOffAndOffRemovesEveryPendingRequest) {
  open();
  EXPECT_FALSE(toggle()->isOn());
  EXPECT_TRUE(screen->detoxSwitchStatus()) << "off: the next action turns it on";
  EXPECT_EQ(detail(), detox::emptyDetailText());
  switchOn();
  EXPECT_TRUE(toggle()->isOn());
  EXPECT_TRUE(app.ctx.settings.getBool(K::DetoxSwitch_On));
  EXPECT_TRUE(pending().isEmpty()) << "turning on schedules nothing yet";

  saveReminder(21, 30, Week);
  // Another request of the application goes too.
  app.platform.localNotifications.add({"OTHER", "t", "b", true, {8, 0, {}, {}}, true}, {});
  ASSERT_EQ(pending().size(), 2);
  pickTime(7, 15);
  screen->DetoxSwitch_Action();
  EXPECT_EQ(takeAlert(), "Social Media Detox Reminder Removed Successfully.");
  EXPECT_TRUE(pending().isEmpty());
  EXPECT_FALSE(toggle()->isOn());
  EXPECT_FALSE(app.ctx.settings.getBool(K::DetoxSwitch_On));
  EXPECT_TRUE(startTime()->text().isEmpty()) << "every switch action clears the start time";
  EXPECT_EQ(detail(), detox::emptyDetailText());
  EXPECT_EQ(app.ctx.settings.getText(K::DetailText_lbl), detox::emptyDetailText());
  EXPECT_TRUE(app.platform.userTimers.mirrored.back().isEmpty()) << "and its user timers";
}

// Save reports just the first thing missing, in the order switch, start time, interval, duration.
// With all three choices missing the alert names the start time.
TEST_F(DetoxTest, SaveChecksTheSwitchAndEachChoiceInOrder) {
  open();
  // Everything chosen but the switch off: nothing is scheduled.
  pickTime(21, 30);
  choose(0, Day);
  choose(1, 0);
  screen->Save_Action();
  EXPECT_EQ(takeAlert(), "Kindly Turn on the Switch in order to set Reminder");
  EXPECT_TRUE(pending().isEmpty());

  struct Case {
    bool time, interval, duration;
    const char* alert;
  } cases[] = {
      {false, false, false, "Please select start time!!"},   {false, true, true, "Please select start time!!"},
      {true, false, false, "Please select interval!!"},      {true, false, true, "Please select interval!!"},
      {true, true, false, "Please select detox duration!!"},
  };
  for (const Case& c : cases) {
    delete screen;
    open();
    // Written to the settings and followed by a second viewWillAppear(), which avoids the switch
    // action with its alert and its clearing of the start time.
    app.ctx.settings.setBool(K::DetoxSwitch_On, true);
    screen->viewWillAppear();
    if (c.time) pickTime(9, 0);
    if (c.interval) choose(0, Day);
    if (c.duration) choose(1, 2);
    screen->Save_Action();
    EXPECT_EQ(takeAlert(), c.alert);
    EXPECT_TRUE(pending().isEmpty());
  }
}

TEST_F(DetoxTest, SavingTwiceLeavesOneReminderUnderANewIdentifier) {
  open();
  saveReminder(21, 30, Day);
  ASSERT_EQ(pending().size(), 1);
  const NotificationRequest first = pending().front();
  EXPECT_EQ(first.title, "Time For Social Media Detox");
  EXPECT_EQ(first.body, "Your detox time start please do not open any social media account for 2 hour");
  EXPECT_TRUE(first.sound && first.repeats);
  // A daily reminder fixes hour and minute and leaves weekday and day empty, so it matches every
  // day.
  EXPECT_EQ(first.components, (DateComponents{21, 30, {}, {}}));
  EXPECT_EQ(first.identifier, first.identifier.toUpper());
  EXPECT_EQ(first.identifier.size(), 36);

  saveReminder(6, 45, Day, 11);
  ASSERT_EQ(pending().size(), 1);
  EXPECT_NE(pending().front().identifier, first.identifier);
  EXPECT_EQ(pending().front().components, (DateComponents{6, 45, {}, {}}));
  EXPECT_TRUE(pending().front().body.endsWith("12 hour"));
}

TEST_F(DetoxTest, AWeekReminderSavedOnATuesdayFiresOnTuesdaysAtTheChosenTime) {
  open("2026-03-10T12:00:00.000Z");  // Tuesday, 13:00 in Berlin
  saveReminder(21, 30, Week);
  // The weekday comes from the day of saving, with Sunday as 1, so Tuesday is 3. In winter Berlin
  // is an hour ahead of UTC, which puts 21:30 at 20:30 UTC.
  EXPECT_EQ(pending().front().components, (DateComponents{21, 30, 3, {}}));
  runTo("2026-03-10T20:29:59.000Z");
  EXPECT_EQ(fired(), 0u);
  runTo("2026-03-10T20:30:00.000Z");
  EXPECT_EQ(fired(), 1u) << "the same Tuesday evening";
  runTo("2026-03-17T20:29:59.000Z");
  EXPECT_EQ(fired(), 1u) << "nothing on the other days";
  runTo("2026-03-17T20:30:00.000Z");
  EXPECT_EQ(fired(), 2u);
  // Summer time from 29 March: 21:30 in Berlin is 19:30 UTC.
  runTo("2026-03-31T19:30:00.000Z");
  // The Tuesdays 10, 17, 24 and 31 March.
  EXPECT_EQ(fired(), 4u);
  EXPECT_EQ(app.platform.userNotifications.presented.back().first.title, "Time For Social Media Detox");
}

TEST_F(DetoxTest, AMonthReminderSavedOnThe31stSkipsShortMonths) {
  open("2026-03-31T06:00:00.000Z");  // 08:00 in Berlin
  saveReminder(11, 0, Month);
  // The day of the month is the day of saving. At 08:00 the chosen 11:00 is still ahead, so 31
  // March itself fires, at 09:00 UTC because summer time is two hours ahead.
  EXPECT_EQ(pending().front().components, (DateComponents{11, 0, {}, 31}));
  runTo("2026-03-31T09:00:00.000Z");
  EXPECT_EQ(fired(), 1u);
  runTo("2026-05-31T08:59:59.000Z");
  EXPECT_EQ(fired(), 1u) << "April has no 31st";
  runTo("2026-05-31T09:00:00.000Z");
  EXPECT_EQ(fired(), 2u);
}

TEST_F(DetoxTest, ADaylightSavingDayKeepsTheWallClockTime) {
  open("2026-03-28T12:00:00.000Z");  // Saturday; the clocks go forward Sunday 02:00
  // It is 13:00 in Berlin, past that day's 09:00, so the first firing falls on the Sunday of the
  // change.
  saveReminder(9, 0, Day);
  runTo("2026-03-29T06:59:59.000Z");
  EXPECT_EQ(fired(), 0u) << "09:00 winter time would have been 08:00 UTC, an hour later";
  runTo("2026-03-29T07:00:00.000Z");
  EXPECT_EQ(fired(), 1u) << "09:00 summer time";
  runTo("2026-03-30T07:00:00.000Z");
  EXPECT_EQ(fired(), 2u);
}

TEST_F(DetoxTest, ThePickerWritesItsTimeAndCancelKeepsIt) {
  open();
  startTime()->setFocus();
  TimePicker* picker = screen->timePicker();
  picker->open();
  EXPECT_TRUE(picker->isOpen());
  picker->setTime(QTime(21, 29));
  picker->minuteWheel()->turn(1);
  const QString nine = detox::startTimeText(21, 30, "en_US");
  EXPECT_EQ(nine, QString::fromUtf8("9:30\u202fPM")) << "the locale's own form, 12-hour in English";
  EXPECT_EQ(startTime()->text(), nine);
  EXPECT_TRUE(detail().startsWith("Your detox time start at " + nine + " and it'll on for --"))
      << detail().toStdString();
  // From 21 back by 22 gives -1, which wraps to 23; the minute stays 30.
  picker->hourWheel()->turn(-22);  // round the clock: 23
  EXPECT_EQ(startTime()->text(), detox::startTimeText(23, 30, "en_US"));
  picker->cancelButton()->click();
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(startTime()->text(), detox::startTimeText(23, 30, "en_US")) << "Cancel keeps what the reports wrote";
}

// The start time in each language's own form, and a save that schedules the
// picked hour and minute whatever digits the language writes them in.
TEST_F(DetoxTest, EveryLanguageShowsItsOwnTimeAndSavesThePickedOne) {
  struct Case {
    const char* locale;
    const char* text;  // 21:05 as shown
  } cases[] = {
      {"en_US", "9:05\u202fPM"},
      {"de_DE", "21:05"},
      {"fr_FR", "21:05"},
      {"fa_IR", "\u06F2\u06F1:\u06F0\u06F5"},
      {"ar_EG", "\u0669:\u0660\u0665 \u0645"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // Overrides the environment of the fixture for this round and gives it back at the end of it.
    const ScopedDeviceEnv language({c.locale, "Europe/Berlin"});
    EXPECT_EQ(detox::startTimeText(21, 5), QString::fromUtf8(c.text));
    // A 24-hour value must not carry a 12-hour marker: the pattern finds hours 13 to 23 followed
    // by AM or PM.
    EXPECT_FALSE(detox::startTimeText(21, 5).contains(QRegularExpression("(2[0-3]|1[3-9]).*(PM|AM)")));
    delete screen;
    app.platform.localNotifications.removeAllPending();
    // The application lives through all rounds, so the last round's switch setting has to go;
    // saveReminder() then turns the switch on anew.
    app.ctx.settings.setBool(K::DetoxSwitch_On, false);
    open();
    saveReminder(21, 5, Day);
    EXPECT_EQ(startTime()->text(), QString::fromUtf8(c.text));
    ASSERT_EQ(pending().size(), 1);
    EXPECT_EQ(pending()[0].components, (DateComponents{21, 5, {}, {}}));
  }
}

// A save that cannot schedule says so: no success, and nothing pending.
TEST_F(DetoxTest, ASaveThatCannotScheduleSaysSoAndStoresNothing) {
  open();
  switchOn();
  pickTime(9, 0);
  choose(0, Day);
  choose(1, 1);
  // The folder of the reminders cannot be written.
  app.platform.localNotifications.failWritesForTesting = true;
  screen->Save_Action();
  EXPECT_EQ(takeAlert(), "The Social Media Detox Reminder could not be set. Please try again.");
  EXPECT_TRUE(pending().isEmpty());
  // Two days later the clock has passed 09:00 on 11 and 12 March, when a reminder scheduled in
  // spite of the alert would have fired.
  runTo("2026-03-12T12:00:00.000Z");
  EXPECT_EQ(fired(), 0u);
}

// By keyboard: Tab goes on from the start time into the wheels, which
// turn with the arrow keys while the picker stays open; Return takes the
// time and the focus goes back to the field.
TEST_F(DetoxTest, TheWheelsTakeTheFocusAndTurnWithTheArrowKeys) {
  open();
  // QApplication::focusWidget() looks in the active window only, so the window has to be active
  // before the focus is checked.
  QApplication::setActiveWindow(&window);
  TimePicker* picker = screen->timePicker();
  startTime()->setFocus();
  ASSERT_TRUE(picker->isOpen());
  picker->setTime(QTime(21, 29));
  QTest::keyClick(startTime(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), picker->hourWheel());
  EXPECT_TRUE(picker->isOpen()) << "the focus in the picker keeps it open";
  QTest::keyClick(picker->hourWheel(), Qt::Key_Down);
  EXPECT_EQ(startTime()->text(), QString::fromUtf8("10:29\u202fPM"));
  QTest::keyClick(picker->hourWheel(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), picker->minuteWheel());
  QTest::keyClick(picker->minuteWheel(), Qt::Key_Up);
  // Up takes the minute from 29 to 28, Page Down five further to 33.
  QTest::keyClick(picker->minuteWheel(), Qt::Key_PageDown);
  EXPECT_EQ(startTime()->text(), QString::fromUtf8("10:33\u202fPM"));
  EXPECT_EQ(picker->minuteWheel()->accessibleDescription(), "33") << "a screen reader hears the value";
  // Return also moves the focus to the field, and this must not open the picker again, although
  // focusing the field opened it above.
  QTest::keyClick(picker->minuteWheel(), Qt::Key_Return);
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(QApplication::focusWidget(), startTime());
  EXPECT_EQ(startTime()->text(), QString::fromUtf8("10:33\u202fPM"));
}

TEST_F(DetoxTest, TheDetailTextIsRebuiltAndStoredOnEveryChange) {
  open();
  choose(1, 1);
  // Choices not yet made leave their gaps: an empty start time gives two spaces after "at", a
  // missing interval is written as "--".
  const QString expected =
      "Your detox time start at  and it'll on for 2 hour every --. if you want to change kindly set again and save it.";
  EXPECT_EQ(detail(), expected);
  EXPECT_EQ(app.ctx.settings.getText(K::DetailText_lbl), expected) << "stored without a save";
  EXPECT_TRUE(pending().isEmpty());

  // The next visit shows it, though nothing was saved.
  delete screen;
  // The text comes back from the settings, while the choices went with the deleted screen.
  open();
  EXPECT_EQ(detail(), expected);
  EXPECT_TRUE(outlet<QPushButton>(screen, "btnDetoxList")->text().isEmpty()) << "the lists start without a choice";
}

TEST_F(DetoxTest, RefusedPermissionIsSaidOnLoadAndOnSave) {
  // Set before open(), because the refusal is already reported on loading. That alert has to be
  // taken first, or Save could not be seen to raise the same one.
  app.platform.userNotifications.status = AuthorizationStatus::denied;
  open();
  EXPECT_EQ(takeAlert(), "Please Enable Local notification From setting!!");
  app.ctx.settings.setBool(K::DetoxSwitch_On, true);
  screen->viewWillAppear();
  pickTime(9, 0);
  choose(0, Day);
  choose(1, 0);
  screen->Save_Action();
  EXPECT_EQ(takeAlert(), "Please Enable Local notification From setting!!");
  EXPECT_TRUE(pending().isEmpty());
}

TEST_F(DetoxTest, WithoutAUserManagerTheScreenSaysRemindersNeedTheApplication) {
  for (bool present : {true, false}) {
    // The screen is opened anew for each value, with the value set beforehand. open() also shows
    // the window, without which isVisible() would be false in both rounds.
    app.platform.userTimers.present = present;
    open();
    EXPECT_EQ(outlet<QLabel>(screen, "lbl_whileRunning")->isVisible(), !present);
    delete screen;
  }
}

}  // namespace
}  // namespace qm::test
