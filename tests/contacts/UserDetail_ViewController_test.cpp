// The contact detail screen with the test platform: what it shows of the
// contact, live status, the report's buttons, chart and session table, the
// edit popup with its one request, and deletion with its bookkeeping.
#include "contacts/UserDetail_ViewController.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QBarSeries>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QValueAxis>

#include "base/DeviceEnv.h"
#include "base/Localization.h"
#include "contacts/BarChartView.h"
#include "contacts/DetailWidgets.h"
#include "contacts/SessionTableView.h"
#include "contacts/UserDetail_TableViewCell.h"
#include "contacts/UserList_TableViewCell.h"
#include "history/HistoryStore.h"
#include "reports/LogAggregation.h"
#include "support/Accessibility.h"
#include "support/Fakes.h"
#include "support/Outlets.h"
#include "ui/AlertCenter.h"
#include "ui/Images.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;
using namespace std::chrono_literals;

// A timestamp the parser refuses makes value() throw, so a mistyped literal fails the test at once
// instead of passing on an empty date.
Date at(const char* text) { return parseServiceTimestamp(text).value(); }

// The contact the tests start from, changed field by field where a case needs it. Its id 7 is the
// number the pushes and request bodies must carry. It begins offline with notifications on and was
// last seen one hour before the test clock's noon, so a change of status, setting or time shows up
// in the labels.
userList_Model anna() {
  userList_Model c;
  c.id = 7;
  c.user_id = 1;
  c.name = QStringLiteral("Anna");
  c.is_notification = 1;
  c.phone = QStringLiteral("4915550100001");
  c.status = QStringLiteral("Offline");
  c.last_seen = at("2026-03-10T11:00:00.000Z");
  c.is_verified = 1;
  c.is_first_log = 0;
  return c;
}

// Builds one log entry. A null `out` keeps the check_out key but gives it a JSON null, which
// stands for a session still running. `durations` is independent of the two times and says ten
// minutes unless given, so tests can tell a figure computed from the times from one copied out of
// the reply: 08:00 to 08:20 must show as 20m although the entry says 00:10:00.
QJsonObject session(int id, const char* in, const char* out, const char* durations = "00:10:00") {
  QJsonObject o{{"id", id}, {"phone_id", 7}, {"check_in", in}, {"durations", durations}};
  o.insert("check_out", out ? QJsonValue(QString::fromLatin1(out)) : QJsonValue());
  return o;
}

// Wraps the entries in a successful reply with an empty message. The order of `logs` is kept, so a
// test that cares about row order must pass the newest first.
QByteArray logsReply(const QJsonArray& logs) {
  return QJsonDocument(QJsonObject{{"error", false}, {"message", ""}, {"logs", logs}}).toJson(QJsonDocument::Compact);
}

// A reply with the error flag and message but no data, as the contact requests get it. An empty
// message matters as a case of its own: the screen treats a success without text differently from
// one with text.
QByteArray envelope(bool error, const char* message) {
  return QJsonDocument(QJsonObject{{"error", error}, {"message", message}}).toJson(QJsonDocument::Compact);
}

// Holds one screen inside a plain window, with the clock, network, settings and navigation all
// faked. Time passes only when a test advances the clock, and a request stays unanswered until the
// test replies to it or fails it, so each test decides the order of events itself.
class DetailTest : public ::testing::Test {
 protected:
  // Fixes the locale and zone first, because the expected dates, week starts and hours depend on
  // them. The navigator is put into the context before the screen is built from it, and its stack
  // already names this screen on top, so leaving can be seen as the last entry going away.
  DetailTest() : env_({"en_US", "UTC"}) {
    app.ctx.navigator = &navigator;
    navigator.stack = {QStringLiteral("Main_ViewController"), QStringLiteral("UserDetail_ViewController")};
    // 390 is the phone width the fit tests measure against. The window has no layout, so the
    // screen does not follow its size and must be given the geometry by hand, here and after any
    // later resize.
    window.resize(390, 844);
    screen = new UserDetail_ViewController(app.ctx, &window);
    screen->setGeometry(window.rect());
  }

  // The screen as the contact list opens it: handed the contact, loaded,
  // shown, and its observer in place.
  void open(const userList_Model& contact = anna()) {
    // The contact comes before loading here, so the report's request is already out when open()
    // returns. Tests that need another order make these calls themselves.
    screen->setUserDetails(contact);
    screen->loadIfNeeded();
    screen->viewWillAppear();
    window.show();
    // The push observer is put in place a tenth of a second after appearing. Advancing the virtual
    // clock runs that delayed step at once; without it a push sent right after open() would go
    // unheard. The clock then stands at 12:00:00.1.
    clock().advance(0.1);
  }
  // Answers the report's request.
  void answerLogs(const QJsonArray& logs) { ASSERT_TRUE(http().replyTo("logs", logsReply(logs))); }

  // The screen's outlets, found by their names.
  template <class T>
  T* child(const char* name) const {
    // Lookup goes by object name and type, so renaming an outlet in the screen breaks these tests
    // at run time, not when they are built.
    return test::outlet<T>(screen, name);
  }
  QLabel* label(const char* name) const { return child<QLabel>(name); }
  QPushButton* button(const char* name) const { return child<QPushButton>(name); }
  BarChartView* chart() const { return child<BarChartView>("chartView"); }
  SessionTableView* table() const { return child<SessionTableView>("logs_tableView"); }
  ToggleSwitch* toggle() const { return child<ToggleSwitch>("switchNotification"); }
  QLineEdit* nameField() const { return child<QLineEdit>("tf_Contact"); }
  // A missing label is recorded as a failure but does not stop the test: the empty string returned
  // lets the remaining cells be checked too.
  static QString cellText(const QWidget* cell, const char* name) {
    const auto* l = cell->findChild<QLabel*>(QLatin1String(name));
    if (!l) ADD_FAILURE() << "no " << name << " in the row";
    return l ? l->text() : QString();
  }

  test::VirtualScheduler& clock() { return app.platform.scheduler; }
  test::FakeHttpTransport& http() { return app.platform.http; }
  // The alert now on show for this screen, or null when there is none. Tests ask again after every
  // tap or reply rather than keep the pointer, since the current alert changes with them.
  const Alert* alert() { return AlertCenter::of(screen)->current(); }
  // Counts requests since the start of the test, answered or not. The path is compared with the
  // end of the URL, so the host does not matter, while a longer path behind "contact" would not
  // count.
  int sentTo(const QByteArray& method, const QString& path) const {
    int n = 0;
    for (const HttpRequest& r : app.platform.http.sent) n += r.method == method && r.url.endsWith("/api/" + path);
    return n;
  }
  // Reads the newest request, so at least one must have been sent: back() on an empty list is
  // undefined. A request without a body gives an empty object, which then fails the comparison.
  QJsonObject lastBody() const {
    return QJsonDocument::fromJson(app.platform.http.sent.back().body.value_or("")).object();
  }
  // Posts in the same way for every payload, with no sender. The tests look at the labels straight
  // afterwards, so the screen has to react within this call.
  void push(const QVariantMap& userInfo) { app.ctx.notifications.post(NotificationNames::UserPage, nullptr, userInfo); }
  // Opens the popup and saves with `name` typed and the switch at `on`.
  void save(const QString& name, bool on) {
    // Opening has to come first, since it empties the name and puts the switch back to the known
    // setting; anything typed before would be lost. This also holds when the popup is still open
    // from a refused save.
    screen->Edit_btn_Action();
    nameField()->setText(name);
    // A click flips the switch, so it is clicked only when it differs from the wanted state. Going
    // through a click instead of setting the state exercises the same path as a user.
    if (toggle()->isOn() != on) toggle()->click();
    button("Save_Btn")->click();
  }

  // Members are destroyed from the bottom up: the window goes first and takes its child, the
  // screen, with it, while the navigator, the application context and the locale are still alive.
  // Moving `window` above `app` would let the screen outlive the context it was built from.
  ScopedDeviceEnv env_;
  test::TestApp app;  // the clock stands at 2026-03-10T12:00Z, a Tuesday
  test::FakeNavigator navigator;
  QWidget window;
  // Owned by `window` as its parent. A test may delete it early, because a deleted child leaves
  // its parent's list and is not deleted again.
  UserDetail_ViewController* screen;
};

// ---------------------------------------------------------------------------
// The contact

TEST_F(DetailTest, ShowsTheContactWithItsStatusLook) {
  // One contact state and the look it must produce. An absent status and an absent date are cases
  // of their own, distinct from empty text.
  struct Case {
    std::optional<QString> status;
    std::optional<Date> lastSeen;
    std::int64_t notification;
    const char* statusText;
    const char* image;
    QColor colour;
    const char* lastSeenText;
    const char* notificationText;
  };
  // Only "Online" earns the online picture and green; with no status at all the text is empty but
  // the look is the offline one. A missing date shows as "--". The 0x202f before AM is the narrow
  // no-break space of the en_US time format, so a plain space would not match.
  const Case cases[] = {
      {QStringLiteral("Offline"), at("2026-03-10T11:00:00.000Z"), 1, "Offline", "homeProfileIcon.png",
       QColor(255, 97, 97), "Mar 10, 2026, 11:00\u202fAM", "On"},
      {QStringLiteral("Online"), std::nullopt, 0, "Online", "homeProfileIconOnline.png", QColor(34, 248, 55), "--",
       "Off"},
      {std::nullopt, std::nullopt, 0, "", "homeProfileIcon.png", QColor(255, 97, 97), "--", "Off"},
  };
  // One screen serves all the cases in turn, so each pass also proves that nothing of the previous
  // contact stays behind, such as the red of the first case when the second is online.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statusText);
    userList_Model contact = anna();
    contact.status = c.status;
    contact.last_seen = c.lastSeen;
    contact.is_notification = c.notification;
    screen->setUserDetails(contact);
    screen->loadIfNeeded();
    screen->viewWillAppear();
    window.show();
    EXPECT_EQ(label("lblName")->text(), "Anna");
    EXPECT_EQ(label("lbl_Page_Title")->text(), "Anna Stats");
    EXPECT_EQ(label("lblPhoneNumber")->text(), "4915550100001");
    EXPECT_EQ(label("lblOnlineOfflineStatus")->text(), c.statusText);
    EXPECT_EQ(imageName(label("imageProfile")), c.image);
    // The name alone would match even if the picture were missing from the resources; this checks
    // that pixels were really loaded.
    EXPECT_FALSE(label("imageProfile")->pixmap().isNull());
    EXPECT_EQ(textColor(label("lblOnlineOfflineStatus")), c.colour);
    EXPECT_EQ(label("lblLastSeenDate")->text(), c.lastSeenText);
    EXPECT_EQ(label("lbl_Notification")->text(), c.notificationText);
    EXPECT_EQ(screen->notificationOn(), c.notification);
    screen->viewDidDisappear();
  }
}

// Covers the opposite order to open(): the missing contact must delay the report's request, not
// lose it.
TEST_F(DetailTest, ContactHandedOverAfterTheScreenIsShownStillGetsItsReport) {
  // The navigation stack loads and shows a screen before the list hands it
  // the contact.
  screen->loadIfNeeded();
  // The screen appears with nothing to show. It must send no request yet but already show its
  // progress, which the two checks below pin down.
  screen->viewWillAppear();
  window.show();
  EXPECT_EQ(sentTo("POST", "logs"), 0) << "no report request without a contact";
  EXPECT_TRUE(screen->progress().isShown());

  // The contact is set by property name, so the screen needs no direct call to receive it. If the
  // name did not match a declared property, Qt would only store a dynamic value and no request
  // would follow.
  screen->setProperty("userDetails", QVariant::fromValue(anna()));
  ASSERT_EQ(sentTo("POST", "logs"), 1);
  EXPECT_EQ(lastBody(), (QJsonObject{{"contact_id", 7}}));
  EXPECT_EQ(label("lbl_Page_Title")->text(), "Anna Stats");

  // Handing over the contact a second time refreshes it without a second request, so callers may
  // repeat the call.
  screen->setUserDetails(anna());
  EXPECT_EQ(sentTo("POST", "logs"), 1) << "the report is fetched once per screen";
}

TEST_F(DetailTest, NoNetworkAtOpeningIsToldOnce) {
  // Reachability has to be off before open(), because the report is requested during opening.
  app.platform.reachability.reachable = false;
  open();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Please check network connection.");
  // Opening runs several steps, and the user must still get one alert for all of them, with no
  // second one queued behind it.
  EXPECT_EQ(AlertCenter::of(screen)->count(), 1u);
  EXPECT_TRUE(http().sent.empty());
  EXPECT_EQ(label("lblName")->text(), "Anna") << "the stored contact is still shown";
}

// ---------------------------------------------------------------------------
// Live status

TEST_F(DetailTest, PushForAnotherContactLeavesTheScreenAsItWas) {
  open();
  // Three ways not to match contact 7: another id, no id at all, and the right digits as text. The
  // last shows that the id is matched by type as well as by value, so "7" is not taken for 7.
  for (const QVariantMap& info :
       {QVariantMap{{"contact_id", 8}, {"status", "Online"}}, QVariantMap{{"status", "Online"}},
        QVariantMap{{"contact_id", "7"}, {"status", "Online"}}}) {
    push(info);
    EXPECT_EQ(label("lblOnlineOfflineStatus")->text(), "Offline");
    EXPECT_EQ(label("lblLastSeenDate")->text(), "Mar 10, 2026, 11:00\u202fAM");
    EXPECT_EQ(imageName(label("imageProfile")), "homeProfileIcon.png");
    EXPECT_EQ(screen->userDetails()->status, QStringLiteral("Offline"));
  }
}

TEST_F(DetailTest, PushForThisContactSetsStatusAndLastSeenToNow) {
  open();
  // The push carries no time, so last seen is taken from the clock on arrival. 12:00:00 plus the
  // opening's tenth and these 125 seconds gives 12:02, while the stored contact still said 11:00.
  clock().advance(125);  // 12:02:05
  push({{"contact_id", 7}, {"status", "Online"}});
  EXPECT_EQ(label("lblOnlineOfflineStatus")->text(), "Online");
  EXPECT_EQ(label("lblLastSeenDate")->text(), "Mar 10, 2026, 12:02\u202fPM");
  EXPECT_EQ(imageName(label("imageProfile")), "homeProfileIconOnline.png");
  EXPECT_EQ(textColor(label("lblOnlineOfflineStatus")), QColor(34, 248, 55));

  // A push without a text status makes the contact offline with no text.
  push({{"contact_id", 7}, {"status", 1}});
  EXPECT_EQ(label("lblOnlineOfflineStatus")->text(), "");
  // A status of the wrong type is stored as absent, not converted to the text "1", and the picture
  // and colour fall back to the offline look with it.
  EXPECT_FALSE(screen->userDetails()->status.has_value());
  EXPECT_EQ(imageName(label("imageProfile")), "homeProfileIcon.png");
  EXPECT_EQ(textColor(label("lblOnlineOfflineStatus")), QColor(255, 97, 97));
}

TEST_F(DetailTest, ObservesPushesFromATenthOfASecondAfterAppearingUntilItDisappears) {
  screen->setUserDetails(anna());
  screen->loadIfNeeded();
  screen->viewWillAppear();
  // Sent inside the tenth of a second between appearing and observing. It is dropped and not kept
  // for later, so the label still says Offline.
  push({{"contact_id", 7}, {"status", "Online"}});
  EXPECT_EQ(label("lblOnlineOfflineStatus")->text(), "Offline") << "not observed yet";
  clock().advance(0.1);
  push({{"contact_id", 7}, {"status", "Online"}});
  EXPECT_EQ(label("lblOnlineOfflineStatus")->text(), "Online");

  // Removes the observer. The "Away" pushed next must leave the label at "Online", the last status
  // that was heard.
  screen->viewDidDisappear();
  push({{"contact_id", 7}, {"status", "Away"}});
  EXPECT_EQ(label("lblOnlineOfflineStatus")->text(), "Online");

  // A disappearance within the tenth of a second does not hold the
  // observer back; the next disappearance removes it.
  screen->viewWillAppear();
  screen->viewDidDisappear();
  clock().advance(0.1);
  // The disappearance came before there was anything to remove, and the delayed step then still
  // registered, leaving one observer on a screen that is not showing.
  EXPECT_EQ(app.ctx.notifications.observerCount(NotificationNames::UserPage), 1);
  screen->viewWillAppear();
  screen->viewDidDisappear();
  // This disappearance removes the observer left from the round before, while the step scheduled
  // by the latest appearance is still waiting.
  EXPECT_EQ(app.ctx.notifications.observerCount(NotificationNames::UserPage), 0);
  // Lets that waiting step come due before the screen is deleted, so the delete is tested with a
  // registration to clean up.
  clock().advance(0.1);
  delete screen;
  EXPECT_EQ(app.ctx.notifications.observerCount(NotificationNames::UserPage), 0) << "released with the screen";
}

// ---------------------------------------------------------------------------
// The report

TEST_F(DetailTest, WeeklyBeforeTheReplyBuildsAnEmptyWeeklyReport) {
  open();
  // The report's request is still unanswered here, so the period must be computed from an empty
  // list of sessions without failing.
  button("Weekly_Btn")->click();

  // Tuesday 10 March lies in the week of Sunday 8 to Saturday 14 under en_US. The dash stands
  // between two thin spaces (0x2009), which the comparison needs exactly.
  EXPECT_EQ(label("lbl_BarchartTitle")->text(), "Mar 8\u2009\u2013\u200914");
  EXPECT_EQ(label("lbl_loginCount")->text(), "0");
  EXPECT_EQ(table()->rowCount(), 0);
  EXPECT_EQ(chart()->xLabels(), (QStringList{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}));
  const BarChartSettings& settings = chart()->shownSettings();
  // Stops the test if the count is wrong. Seven entries must exist even with no sessions: empty
  // days are zero bars, not gaps, so each label has a bar to stand under.
  ASSERT_EQ(settings.entries.size(), 7u);
  for (const ChartEntry& e : settings.entries) EXPECT_EQ(e.y, 0);
  EXPECT_EQ(settings.extraBottomOffset, 3);
  EXPECT_EQ(chart()->drawnValues(), QList<double>(7, 0.0));
  EXPECT_EQ(sentTo("POST", "logs"), 1) << "a period change sends nothing";

  // The buttons show which kind is chosen.
  EXPECT_EQ(backgroundImage(button("Weekly_Btn")), "userDetailBtnSelected");
  EXPECT_EQ(button("Weekly_Btn")->property("textColor").value<QColor>(), QColor(Qt::white));
  // Choosing one kind must also reset the look of the other two, or two buttons would appear
  // chosen together.
  for (QPushButton* other : {button("Today_Btn"), button("Monthly_Btn")}) {
    EXPECT_EQ(backgroundImage(other), "userDetailBtnNotSelected");
    EXPECT_EQ(other->property("textColor").value<QColor>(), QColor(85, 85, 85));
  }

  // The offset stays for the other kinds.
  button("Today_Btn")->click();
  EXPECT_EQ(chart()->shownSettings().extraBottomOffset, 3);
  // The day view has one label for each hour, starting from 0.
  EXPECT_EQ(chart()->xLabels().size(), 24);
  EXPECT_EQ(chart()->xLabels().front(), "0");
}

// The bars and their labels must turn together with the first day of the locale's week. Turning
// only one of them would put Monday's minutes under another day.
TEST_F(DetailTest, WeeklyBarsNameTheirDaysAndTheAxisNamesItsUnit) {
  // Monday 9 March, 30 minutes; the week of Tuesday 10 March.
  struct Case {
    const char* locale;
    QStringList labels;
    int mondayBar;
  };
  // `mondayBar` is Monday's place counted from the locale's first day: weeks start on Sunday in
  // en_US (1), on Monday in de_DE (0) and on Saturday in ar_EG (2). The label texts stay English,
  // as no translation is installed.
  const Case cases[] = {
      {"en_US", {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}, 1},
      {"de_DE", {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"}, 0},
      {"ar_EG", {"SAT", "SUN", "MON", "TUE", "WED", "THU", "FRI"}, 2},
  };
  open();
  answerLogs({session(1, "2026-03-09T08:00:00.000Z", "2026-03-09T08:30:00.000Z")});
  EXPECT_EQ(label("lbl_Chart_hour")->text(), "Hours");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // The locale is changed for this pass only and put in place before the click, because the week
    // is laid out when the button is pressed, not when the screen is made.
    const ScopedDeviceEnv locale({c.locale, "UTC"});
    button("Weekly_Btn")->click();
    EXPECT_EQ(chart()->xLabels(), c.labels);
    const BarChartSettings& shown = chart()->shownSettings();
    ASSERT_EQ(shown.entries.size(), 7u);
    // 08:00 to 08:30 gives 30 minutes. The entry's own text says 00:10:00, so this also shows that
    // the bars are computed from the check-in and check-out times.
    EXPECT_EQ(shown.entries[std::size_t(c.mondayBar)].y, 30) << "Monday's minutes stand under MON";
    EXPECT_EQ(label("lbl_Chart_hour")->text(), "Days");
    button("Monthly_Btn")->click();
    EXPECT_EQ(label("lbl_Chart_hour")->text(), "Days");
    // Going back to the day returns the unit to Hours, so the "Days" checked for the next locale
    // must come from its own click.
    button("Today_Btn")->click();
    EXPECT_EQ(label("lbl_Chart_hour")->text(), "Hours");
  }
}

TEST_F(DetailTest, PeriodButtonsAndArrowsMoveThePeriodWithoutARequest) {
  open();
  // One session today and one yesterday, so that each single day counts 1 and the month counts 2.
  answerLogs({session(1, "2026-03-10T09:10:00.000Z", "2026-03-10T09:40:00.000Z"),
              session(2, "2026-03-09T08:00:00.000Z", "2026-03-09T08:20:00.000Z")});
  EXPECT_EQ(label("lbl_BarchartTitle")->text(), "Mar 10, 2026");
  EXPECT_EQ(label("lbl_loginCount")->text(), "1");

  button("LeftArrow_Btn")->click();
  EXPECT_EQ(label("lbl_BarchartTitle")->text(), "Mar 9, 2026");
  EXPECT_EQ(label("lbl_loginCount")->text(), "1");
  // From 08:00 to 08:20, although the entry's duration text says ten minutes.
  EXPECT_EQ(label("lbl_onlineTime")->text(), "20m");
  // Two steps from 9 March: back to today, then on to the 11th. A day after today can be shown and
  // is simply empty.
  button("RightArrow_Btn")->click();
  button("RightArrow_Btn")->click();
  EXPECT_EQ(label("lbl_BarchartTitle")->text(), "Mar 11, 2026");
  EXPECT_EQ(label("lbl_loginCount")->text(), "0");

  // The month is taken around the day on show, 11 March, so both sessions fall into it.
  button("Monthly_Btn")->click();
  EXPECT_EQ(label("lbl_BarchartTitle")->text(), "Mar 2026");
  EXPECT_EQ(label("lbl_loginCount")->text(), "2");
  EXPECT_EQ(chart()->xLabels().size(), 31);
  EXPECT_EQ(chart()->xLabels().front(), "1");
  // Every move was worked out from the entries already fetched; the only request is the one from
  // opening.
  EXPECT_EQ(http().sent.size(), 1u);
}

// The period buttons follow the period on show: a step away from today
// leaves "Today's" unchosen (and a step back chooses it again), while
// "Weekly" and "Monthly" name the kind whatever the week or month. A
// period without sessions says so where the sessions would be.
TEST_F(DetailTest, PeriodButtonsFollowThePeriodShownAndAnEmptyPeriodSaysSo) {
  open();
  answerLogs({session(1, "2026-03-10T09:10:00.000Z", "2026-03-10T09:40:00.000Z")});
  auto chosen = [this] {
    QStringList out;
    for (const char* name : {"Today_Btn", "Weekly_Btn", "Monthly_Btn"})
      if (backgroundImage(button(name)) == "userDetailBtnSelected") out << name;
    return out;
  };
  QLabel* empty = label("lbl_noSessions");
  ASSERT_NE(empty, nullptr);
  struct Step {
    const char* press;
    QStringList chosen;
    bool empty;
  };
  const Step steps[] = {
      {nullptr, {"Today_Btn"}, false},         {"RightArrow_Btn", {}, true},
      {"LeftArrow_Btn", {"Today_Btn"}, false}, {"LeftArrow_Btn", {}, true},
      {"Weekly_Btn", {"Weekly_Btn"}, false},   {"LeftArrow_Btn", {"Weekly_Btn"}, true},
      {"Monthly_Btn", {"Monthly_Btn"}, false}, {"RightArrow_Btn", {"Monthly_Btn"}, true},
      {"Today_Btn", {"Today_Btn"}, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.press ? step.press : "start");
    if (step.press) button(step.press)->click();
    EXPECT_EQ(chosen(), step.chosen);
    EXPECT_EQ(empty->isVisibleTo(screen), step.empty);
  }
  EXPECT_EQ(empty->text(), "No sessions in this period");
  EXPECT_EQ(empty->accessibleName(), empty->text());
}

// A screen reader hears the chart as a list of its bars, "label: value",
// the whole values from the first frame of the entry animation on.
TEST_F(DetailTest, TheChartIsAListOfItsBarsForAScreenReader) {
  open();
  // 30.5 and 2.5 minutes are both exactly half-way, which shows the rounding to the even
  // neighbour: 30 and 2, where rounding up would give 31 and 3. The clock is not advanced, so
  // these texts must be right while the bars are still at their starting height.
  answerLogs({session(1, "2026-03-10T09:00:00.000Z", "2026-03-10T09:30:30.000Z"),
              session(2, "2026-03-10T10:00:00.000Z", "2026-03-10T10:02:30.000Z")});
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(chart());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), 24) << "one item per hour";
  QStringList heard;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* bar = list->child(i);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ListItem);
    // Walking up from a bar must lead to the same list object, and its index must match its place,
    // or a screen reader loses its position when moving between bars.
    EXPECT_EQ(bar->parent(), list);
    EXPECT_EQ(list->indexOfChild(bar), i);
    heard << bar->text(QAccessible::Name);
  }
  EXPECT_EQ(heard, chart()->accessibleBarTexts());
  const QStringList labels = chart()->xLabels();
  EXPECT_EQ(heard[9], labels[9] + QStringLiteral(": 30"));
  EXPECT_EQ(heard[10], labels[10] + QStringLiteral(": 2"));
  EXPECT_EQ(heard[0], labels[0] + QStringLiteral(": 0"));

  // Another period: the list follows the chart.
  button("Monthly_Btn")->click();
  // The same interface object is asked again after the change, so its children have to be counted
  // afresh from the chart and not remembered from the 24 hours.
  EXPECT_EQ(list->childCount(), static_cast<int>(chart()->accessibleBarTexts().size()));
  EXPECT_EQ(list->childCount(), 31);
}

TEST_F(DetailTest, ChartGrowsInDuringTheEntryAnimationAndThenShowsTheSeries) {
  open();
  // 09:00-09:30:30 (30.5 min), 10:00-10:02:30 (2.5 min), 11:00-11:00:30.
  answerLogs({session(1, "2026-03-10T09:00:00.000Z", "2026-03-10T09:30:30.000Z"),
              session(2, "2026-03-10T10:00:00.000Z", "2026-03-10T10:02:30.000Z"),
              session(3, "2026-03-10T11:00:00.000Z", "2026-03-10T11:00:30.000Z")});
  BarChartView* view = chart();
  ASSERT_EQ(view->drawnValues().size(), 24);
  EXPECT_EQ(view->drawnValues()[9], 0) << "the animation has just begun";

  // Half-way through, so the bar must be above zero but not yet at 30.5. Both bounds are needed to
  // tell growing from jumping.
  clock().advance(1.0);
  EXPECT_GT(view->drawnValues()[9], 0);
  EXPECT_LT(view->drawnValues()[9], 30.5);
  EXPECT_TRUE(view->isAnimating());

  // Brings the total to 2.1 seconds after the reply, by which time the animation has ended and the
  // bars hold the exact values, not rounded ones.
  clock().advance(1.1);
  EXPECT_FALSE(view->isAnimating());
  EXPECT_EQ(view->drawnValues()[9], 30.5);
  EXPECT_EQ(view->drawnValues()[10], 2.5);
  EXPECT_EQ(view->drawnValues()[11], 0.5);
  // Values rounded half to even; bars under the axis minimum have no text.
  EXPECT_EQ(view->drawnValueTexts(), (QStringList{"30", "2"}));
  // The axis begins at 1, so the bar of 0.5 at 11:00 exists in the series but stays below the
  // drawn range. That is why only two of the three bars carry a text.
  EXPECT_EQ(view->leftAxis()->min(), 1.0);
  EXPECT_GT(view->leftAxisMaximum(), 30.5);
  EXPECT_DOUBLE_EQ(view->barSeries()->barWidth(), 0.35);
  EXPECT_FALSE(view->barChart()->legend()->isVisible());
  // Besides the axes, the chart draws its day or hour labels and the
  // values of its bars, and no other text.
  const QStringList labels = view->xLabels();
  const QStringList values = view->drawnValueTexts();
  // Looks at the scene itself and not at the view's own lists, so text that the chart library adds
  // by itself, such as a title or legend entry, would be found.
  for (const QGraphicsItem* item : view->scene()->items()) {
    const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
    if (!text || !text->isVisible() || text->text().isEmpty()) continue;
    EXPECT_TRUE(labels.contains(text->text()) || values.contains(text->text())) << text->text().toStdString();
  }

  // Later reports are drawn at once.
  button("Weekly_Btn")->click();
  // 30.5 + 2.5 + 0.5 = 33.5, in the third bar of a week that starts on Sunday. The clock has not
  // moved since the click, so no animation ran.
  EXPECT_EQ(view->drawnValues()[2], 33.5) << "Tuesday";
}

TEST_F(DetailTest, SessionTableShowsThePeriodsEntriesWithRowsOnlyForThoseInView) {
  open();
  // The rows are made while the sessions are on their way, and none shows.
  const int prepared = table()->cellsMade();
  EXPECT_GT(prepared, 0);
  for (const auto* cell : table()->viewport()->findChildren<UserDetail_TableViewCell*>()) EXPECT_TRUE(cell->isHidden());
  QJsonArray logs;
  // The newest first, as the service sends them; the first one still runs.
  logs.append(session(0, "2026-03-10T11:50:00.000Z", nullptr, "00:10:00"));
  for (int i = 1; i < 600; ++i) {
    const Date in = at("2026-03-10T11:50:00.000Z") - std::chrono::seconds(60 * i);
    const QString inText = QString::fromStdString(formatServiceTimestamp(in));
    const QString outText = QString::fromStdString(formatServiceTimestamp(in + 30s));
    QJsonObject o{{"id", i}, {"phone_id", 7}, {"check_in", inText}, {"check_out", outText}, {"durations", "00:00:30"}};
    logs.append(o);
  }
  logs.append(session(900, "2026-03-09T10:00:00.000Z", "2026-03-09T10:05:00.000Z"));  // another day
  answerLogs(logs);

  SessionTableView* rows = table();
  EXPECT_EQ(rows->rowCount(), 600);
  const auto [first, last] = rows->visibleRows();
  EXPECT_EQ(first, 0);
  EXPECT_GT(last, 0);
  EXPECT_LE(rows->cellsMade(), last - first) << "row widgets only for the rows in view";
  EXPECT_EQ(rows->cellsMade(), prepared) << "the reply fills in the rows made before";

  UserDetail_TableViewCell* row0 = screen->cellAt(0);
  ASSERT_NE(row0, nullptr);
  EXPECT_EQ(cellText(row0, "lbl_date_table"), "Mar 10, 2026");
  EXPECT_EQ(cellText(row0, "lbl_online_table"), "11:50\u202fAM");
  EXPECT_EQ(cellText(row0, "lbl_offline_table"), "") << "still online";
  EXPECT_EQ(cellText(row0, "lbl_totaltime_table"), "00:10:00");

  rows->scrollToRow(450);
  UserDetail_TableViewCell* row450 = screen->cellAt(450);
  ASSERT_NE(row450, nullptr);
  EXPECT_EQ(cellText(row450, "lbl_online_table"), "4:20\u202fAM");
  EXPECT_EQ(cellText(row450, "lbl_offline_table"), "4:20\u202fAM");
  EXPECT_EQ(cellText(row450, "lbl_totaltime_table"), "00:00:30");
  EXPECT_EQ(screen->cellAt(0), nullptr);
  EXPECT_LE(rows->cellsMade(), last - first);

  // A new period starts at the top.
  button("LeftArrow_Btn")->click();
  EXPECT_EQ(rows->rowCount(), 1);
  ASSERT_NE(screen->cellAt(0), nullptr);
  EXPECT_EQ(cellText(screen->cellAt(0), "lbl_date_table"), "Mar 9, 2026");
  EXPECT_EQ(cellText(screen->cellAt(0), "lbl_offline_table"), "10:05\u202fAM");
}

TEST_F(DetailTest, ReplyAfterTheScreenHasGoneIsHandledWithoutIt) {
  open();
  // The report's request is still waiting and its reply will find the screen gone.
  delete screen;
  // Under ASan a touch of the gone screen would stop the run here.
  answerLogs({session(1, "2026-03-10T09:10:00.000Z", "2026-03-10T09:40:00.000Z")});
  // Longer than the entry animation, so any timer started by the late reply would have come due
  // within this time.
  clock().advance(3);
  EXPECT_TRUE(http().pending.empty()) << "the reply was taken";
  EXPECT_EQ(clock().pendingTimers(), 0u) << "nothing is left to run for the gone screen";
}

// ---------------------------------------------------------------------------
// Fit, outside text, accessibility

// Whether the whole of `label`'s text is drawn: it fits the label's
// contents (on as many lines as the label wraps to) and the label lies
// inside every widget around it up to `top`.
::testing::AssertionResult wholeTextShown(const QLabel* label, const QWidget* top) {
  // The contents rectangle leaves out the label's margins and frame, so text that fits the widget
  // but not its inside is counted as cut.
  const QRect box = label->contentsRect();
  const QFontMetrics metrics(label->font());
  const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
  // Measures with the label's real width and a height far beyond need (1 << 20), so the result
  // tells how tall the text wants to be. The width can still come out too large, when one word is
  // wider than the line.
  const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20), flags, label->text());
  if (needed.width() > box.width() || needed.height() > box.height())
    return ::testing::AssertionFailure() << "\"" << label->text().toStdString() << "\" needs " << needed.width() << "x"
                                         << needed.height() << ", has " << box.width() << "x" << box.height();
  // Fitting its own box is not enough if some container cuts that box, so every step up to `top`
  // is checked against its direct parent. The climb also ends at a widget without a parent, so a
  // label outside `top` does not run into null.
  for (const QWidget* w = label; w != top && w->parentWidget(); w = w->parentWidget()) {
    // The widget's own rectangle moved into its parent's coordinates, so that it can be compared
    // with the parent's rect, which starts at 0,0.
    const QRect inParent(w->mapTo(w->parentWidget(), QPoint(0, 0)), w->size());
    if (!w->parentWidget()->rect().contains(inParent))
      return ::testing::AssertionFailure() << w->objectName().toStdString() << " is cut by its parent";
  }
  return ::testing::AssertionSuccess();
}

// The German texts of the application, for as long as it lives.
struct GermanTexts {
  // The translation file lies in the compiled-in resources, so these must be registered before
  // load() can find it. The application keeps the address of `translator`, so the object has to
  // stay where it was built.
  GermanTexts() {
    qmRegisterResources();
    loaded = translator.load(QStringLiteral(":/i18n/quillmark_de.qm"));
    QCoreApplication::installTranslator(&translator);
  }
  ~GermanTexts() { QCoreApplication::removeTranslator(&translator); }
  QTranslator translator;
  bool loaded = false;
};

// The figures under the pattern are the pattern's four weeks, not the
// period shown before; back on a period they are the period's again.
TEST_F(DetailTest, PatternViewFiguresAreThoseOfItsFourWeeks) {
  open();
  answerLogs({session(4, "2026-03-10T10:00:00.000Z", "2026-03-10T10:30:00.000Z"),
              session(3, "2026-03-01T10:00:00.000Z", "2026-03-01T11:00:00.000Z"),
              // Across the window's start (11 February, 00:00): its half inside counts.
              session(2, "2026-02-10T23:30:00.000Z", "2026-02-11T00:30:00.000Z"),
              session(1, "2026-01-05T10:00:00.000Z", "2026-01-05T12:00:00.000Z")});
  clock().advance(2.5);
  struct Step {
    const char* button;
    const char* logins;
    const char* online;
  };
  const Step steps[] = {{"Today_Btn", "1", "30m"},
                        {"Pattern_Btn", "3", "2h"},
                        {"Today_Btn", "1", "30m"},
                        {"Monthly_Btn", "2", "1h 30m"},
                        {"Pattern_Btn", "3", "2h"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    button(s.button)->click();
    EXPECT_EQ(label("lbl_loginCount")->text(), QString::fromLatin1(s.logins));
    EXPECT_EQ(label("lbl_onlineTime")->text(), QString::fromLatin1(s.online));
  }
}

// Without the service the screen shows the stored history and says how old
// it is: "as of" the last refresh, in the locale's form; a reply hides it.
TEST_F(DetailTest, WithoutTheServiceTheStoredHistoryShowsAsOfItsLastRefresh) {
  enum class Service { unreachable, fails, answers };
  struct Case {
    const char* what;
    const char* locale;
    bool stored;
    Service service;
    const char* asOf;  // null: no line
    int rows;
  };
  const Case cases[] = {
      {"no network, American form", "en_US", true, Service::unreachable, "as of Mar 10, 2026, 9:30\u202fAM", 2},
      {"the request fails, British form", "en_GB", true, Service::fails, "as of 10 Mar 2026, 09:30", 2},
      {"nothing was ever fetched", "en_US", false, Service::unreachable, nullptr, 0},
      {"the service answers", "en_US", true, Service::answers, nullptr, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedDeviceEnv pinned({c.locale, "UTC"});
    test::TestApp a;
    test::FakeNavigator nav;
    a.ctx.navigator = &nav;
    QTemporaryDir dir;
    auto store = HistoryStore::open(dir.filePath(QStringLiteral("history.sqlite")));
    ASSERT_TRUE(store);
    a.ctx.history = store.get();
    if (c.stored) {
      std::vector<Logs> earlier(2);
      earlier[0].id = 2, earlier[0].check_in = at("2026-03-10T09:00:00.000Z");
      earlier[0].check_out = at("2026-03-10T09:10:00.000Z");
      earlier[1].id = 1, earlier[1].check_in = at("2026-03-10T08:00:00.000Z");
      earlier[1].check_out = at("2026-03-10T08:30:00.000Z");
      store->mergeReply(7, earlier, at("2026-03-10T09:30:00.000Z"));
    }
    a.platform.reachability.reachable = c.service != Service::unreachable;
    QWidget w;
    w.resize(390, 844);
    auto* s = new UserDetail_ViewController(a.ctx, &w);
    s->setGeometry(w.rect());
    s->setUserDetails(anna());
    s->loadIfNeeded();
    s->viewWillAppear();
    w.show();
    if (c.service == Service::fails) a.platform.http.failNext();
    if (c.service == Service::answers) {
      ASSERT_TRUE(a.platform.http.replyTo(
          "logs", logsReply({session(3, "2026-03-10T10:00:00.000Z", "2026-03-10T10:10:00.000Z"),
                             session(2, "2026-03-10T09:00:00.000Z", "2026-03-10T09:10:00.000Z"),
                             session(1, "2026-03-10T08:00:00.000Z", "2026-03-10T08:30:00.000Z")})));
    }
    a.platform.scheduler.advance(2.5);
    auto* line = test::outlet<QLabel>(s, "lbl_asOf");
    EXPECT_EQ(line->isVisible(), c.asOf != nullptr);
    if (c.asOf) {
      EXPECT_EQ(line->text(), QString::fromUtf8(c.asOf));
      EXPECT_EQ(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), line->text())
          << "a screen reader reads the line";
    }
    EXPECT_EQ(test::outlet<SessionTableView>(s, "logs_tableView")->rowCount(), c.rows);
    if (c.rows) {
      EXPECT_EQ(test::outlet<QLabel>(s, "lbl_loginCount")->text(), QString::number(c.rows));
    }
  }
}

TEST_F(DetailTest, LastSeenBoxShowsItsWholeTextAtPhoneWidth) {
  struct Case {
    // Each case brings its own zone: 14:24 UTC is 10:24 in New York, where summer time has already
    // begun on 10 March 2026, and 15:24 in Paris and Berlin.
    DeviceEnv env;
    bool german;  // the app's German table: its own date pattern
    const char* text;
  };
  const Case cases[] = {
      {{"en_US", "America/New_York"}, false, "Mar 10, 2026, 10:24\u202fAM"},
      {{"fr_FR", "Europe/Paris"}, false, "10 mars 2026, 15:24"},
      {{"de_DE", "Europe/Berlin"}, true, "10. März 2026, 15:24"},
  };
  userList_Model contact = anna();
  contact.last_seen = at("2026-03-10T14:24:00.000Z");
  ASSERT_EQ(window.width(), 390);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.locale + (c.german ? " with the German table" : ""));
    // Built in place only for the German case and destroyed at the end of the pass, so the
    // translation cannot leak into another case. The optional avoids moving an object whose
    // address is installed.
    std::optional<GermanTexts> german;
    if (c.german) {
      ASSERT_TRUE(german.emplace().loaded);
    }
    const ScopedDeviceEnv locale(c.env);
    open(contact);
    // No event loop runs in the test, so layout requests stay queued. They are delivered here,
    // before measuring; otherwise the label could still have the size it had for its previous
    // text.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(label("lblLastSeenDate")->text(), c.text);
    EXPECT_TRUE(wholeTextShown(label("lblLastSeenDate"), screen));
    // The neighbours share the row, so a date given more room must not win it by cutting them.
    for (const char* beside : {"lbl_lastseen_title", "lbl_Notification_title", "lbl_Notification"})
      EXPECT_TRUE(wholeTextShown(label(beside), screen)) << beside;
    screen->viewDidDisappear();
  }
}

// The app's texts in `language` ("de", "fr", "es"), for as long as it lives.
struct LanguageTexts {
  explicit LanguageTexts(const QString& language) {
    qmRegisterResources();
    loaded = translator.load(QStringLiteral(":/i18n/quillmark_%1.qm").arg(language));
    QCoreApplication::installTranslator(&translator);
  }
  ~LanguageTexts() { QCoreApplication::removeTranslator(&translator); }
  QTranslator translator;
  bool loaded = false;
};

// In every language the title with a short name, the period buttons and
// the captions are shown whole at phone width.
TEST_F(DetailTest, TitleButtonsAndCaptionsAreWholeInEveryLanguage) {
  struct Case {
    const char* language;
    DeviceEnv env;
  };
  const Case cases[] = {{"en", {"en_US", "UTC"}},
                        {"de", {"de_DE", "Europe/Berlin"}},
                        {"fr", {"fr_FR", "Europe/Paris"}},
                        {"es", {"es_ES", "Europe/Madrid"}}};
  ASSERT_EQ(window.width(), 390);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    std::optional<LanguageTexts> texts;
    if (QByteArray(c.language) != "en") {
      ASSERT_TRUE(texts.emplace(QString::fromLatin1(c.language)).loaded);
    }
    const ScopedDeviceEnv locale(c.env);
    delete screen;
    screen = new UserDetail_ViewController(app.ctx, &window);
    screen->setGeometry(window.rect());
    open();
    screen->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QLabel* title = label("lbl_Page_Title");
    EXPECT_EQ(title->text(), title->accessibleName()) << "the title is cut";
    for (const char* caption : {"lbl_login_txt", "lbl_onlinetime_txt", "lbl_In_Out_Time_txt", "lbl_Notification"}) {
      QLabel* l = label(caption);
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << caption;
    }
    // The longest total of a month, in this language's words.
    QLabel* total = label("lbl_onlineTime");
    screen->setOnlineTimeText(onlineTimeText(31 * 86400.0 - 60, c.env.locale));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect needed = total->fontMetrics().boundingRect(QRect(0, 0, total->contentsRect().width(), 1 << 20),
                                                           Qt::TextWordWrap, total->text());
    EXPECT_LE(needed.width(), total->contentsRect().width()) << total->text().toStdString();
    EXPECT_LE(needed.height(), total->contentsRect().height()) << total->text().toStdString();
    for (const char* name : {"Today_Btn", "Weekly_Btn", "Monthly_Btn"}) {
      QPushButton* b = button(name);
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->contentsRect().width()) << name;
    }
    screen->viewDidDisappear();
  }
}

TEST_F(DetailTest, ALongNameIsCutInTheTitleAndShownWholeWhenThereIsRoom) {
  userList_Model contact = anna();
  // Far wider than a phone's title bar, so the title has to be shortened.
  contact.name = QStringLiteral("Maximiliane Alexandrina von Hohenzollern-Sigmaringen");
  open(contact);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QLabel* title = label("lbl_Page_Title");
  const QString whole = *contact.name + " Stats";
  EXPECT_EQ(title->accessibleName(), whole);
  EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
  // Without its final ellipsis the shown text must be the beginning of the whole: cut at the end,
  // not in the middle.
  EXPECT_TRUE(whole.startsWith(title->text().chopped(1)));
  EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width());
  window.resize(1600, 844);
  // The window has no layout to pass its new width on, so the screen is resized separately. The
  // title must then be fitted again from the whole text, not from the shortened one.
  screen->setGeometry(window.rect());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(title->text(), whole) << "room for all of it";
}

TEST_F(DetailTest, OutsideTextIsShownAsPlainText) {
  // Text that Qt would draw as bold with an image if a label were left to detect the format by
  // itself.
  const QString markup = QStringLiteral("<b>x</b><img src=x>");
  userList_Model contact = anna();
  contact.name = markup;
  contact.phone = markup;
  contact.status = markup;
  open(contact);
  QJsonObject withMarkup = session(1, "2026-03-10T09:10:00.000Z", "2026-03-10T09:40:00.000Z");
  // Replaces the ten minutes set by session(), so the table's duration cell receives outside text
  // as well.
  withMarkup.insert("durations", markup);
  answerLogs({withMarkup});

  const std::pair<const char*, QString> shown[] = {{"lblName", markup},
                                                   {"lbl_Page_Title", markup + " Stats"},
                                                   {"lblPhoneNumber", markup},
                                                   {"lblOnlineOfflineStatus", markup}};
  for (const auto& [name, text] : shown) {
    // The title may be cut to its width; its whole text is its name.
    const bool title = std::string_view(name) == "lbl_Page_Title";
    // At phone width the title's visible text may be shortened, so it is compared by its
    // accessible name, which keeps the full text.
    EXPECT_EQ(title ? label(name)->accessibleName() : label(name)->text(), text) << name;
    EXPECT_EQ(label(name)->textFormat(), Qt::PlainText) << name;
  }
  UserDetail_TableViewCell* row = screen->cellAt(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(cellText(row, "lbl_totaltime_table"), markup);
  // Covers each label of the row, so one added later without a plain text format fails here too.
  for (const QLabel* l : row->findChildren<QLabel*>())
    EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();

  // A pushed status and the service's message in an alert.
  push({{"contact_id", 7}, {"status", markup}});
  EXPECT_EQ(label("lblOnlineOfflineStatus")->text(), markup);
  save(QStringLiteral("Anna"), true);
  ASSERT_TRUE(http().replyTo("contact", envelope(true, "<b>x</b><img src=x>")));
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, markup);
  int alertLabels = 0;
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    if (l->text() != markup || l->window() != &window || !l->isVisible()) continue;
    ++alertLabels;
    EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
  }
  EXPECT_GE(alertLabels, 1) << "the alert shows the message";
}

TEST_F(DetailTest, EveryControlHasAnAccessibleName) {
  open();
  // The helper returns how many controls it looked at. The lower bound keeps the test from passing
  // when it finds hardly any.
  EXPECT_GE(test::expectEveryControlNamed(screen), 12);
  // The icon-only buttons say what they do.
  const std::pair<const char*, const char*> iconOnly[] = {{"Back_Btn", "Back"},
                                                          {"Edit_Btn", "Edit"},
                                                          {"Delete_Btn", "Delete"},
                                                          {"LeftArrow_Btn", "Previous period"},
                                                          {"RightArrow_Btn", "Next period"}};
  for (const auto& [name, spoken] : iconOnly) {
    // With no text on the button, the accessible name is all that a screen reader can say, so it
    // must be set explicitly.
    EXPECT_TRUE(button(name)->text().isEmpty()) << name;
    EXPECT_EQ(button(name)->accessibleName(), spoken);
  }
}

// ---------------------------------------------------------------------------
// Edit popup

TEST_F(DetailTest, RenameSendsTheNameAsTypedAndThePageTitleFollows) {
  open();
  save(QStringLiteral(" Anna B "), true);
  ASSERT_EQ(sentTo("PUT", "contact"), 1);
  EXPECT_EQ(lastBody(), (QJsonObject{{"name", " Anna B "}, {"notification", "1"}, {"contact_id", 7}}));
  EXPECT_TRUE(screen->progress().isShown());

  ASSERT_TRUE(http().replyTo("contact", envelope(false, "Contact updated successfully")));
  EXPECT_EQ(label("lblName")->text(), " Anna B ");
  EXPECT_EQ(label("lbl_Page_Title")->text(), "Anna B Stats");
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Contact updated successfully");
  EXPECT_FALSE(screen->isEditPopupOpen());
  clock().advance(0.6);
  EXPECT_FALSE(screen->progress().isShown());
  // The next opening starts from the saved name, and a return to the
  // screen keeps it.
  screen->Edit_btn_Action();
  EXPECT_EQ(nameField()->text(), " Anna B ");
  button("Cancel_Btn")->click();
  screen->viewWillAppear();
  EXPECT_EQ(label("lbl_Page_Title")->text(), "Anna B Stats");
  EXPECT_EQ(label("lblName")->text(), " Anna B ");
}

// The screen needs both a cleared error flag and a message to take an edit as done. With the
// message empty it neither applies the name nor closes the popup nor tells the user anything.
TEST_F(DetailTest, SuccessWithoutMessageLeavesThePopupOpenAndTheNameAsItWas) {
  open();
  save(QStringLiteral("Ben"), false);
  ASSERT_TRUE(http().replyTo("contact", envelope(false, "")));
  EXPECT_EQ(label("lblName")->text(), "Anna");
  EXPECT_TRUE(screen->isEditPopupOpen());
  EXPECT_EQ(alert(), nullptr);
}

TEST_F(DetailTest, NameOfSpacesIsRefusedAndNothingIsSent) {
  open();
  // The empty string, spaces only, and a mix with tabs: the check looks past all white space,
  // although an accepted name is later sent untrimmed.
  for (const char* typed : {"", "   ", " \t  \t"}) {
    SCOPED_TRACE(typed);
    save(QString::fromLatin1(typed), false);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, "Alert!");
    EXPECT_EQ(alert()->message, "Enter Contact Name");
    // Dismisses the alert so that the next pass is judged by its own.
    AlertCenter::of(screen)->tap(Tr::L("Ok"));
    EXPECT_TRUE(screen->isEditPopupOpen());
    // save() asked for the switch to be off. Had the setting been taken before the name check, the
    // label would read OFF.
    EXPECT_EQ(label("lbl_Notification")->text(), "On") << "refused before the setting is taken";
  }
  EXPECT_EQ(sentTo("PUT", "contact"), 0);
}

TEST_F(DetailTest, EveryOpeningStartsFromTheNameOnShowAndTheKnownSetting) {
  open();
  screen->Edit_btn_Action();
  EXPECT_EQ(nameField()->text(), "Anna");
  EXPECT_TRUE(toggle()->isOn());
  nameField()->setText(QStringLiteral("draft"));
  toggle()->click();
  button("Cancel_Btn")->click();
  EXPECT_FALSE(screen->isEditPopupOpen());
  EXPECT_EQ(nameField()->text(), "draft") << "cancel resets nothing";

  screen->Edit_btn_Action();
  EXPECT_EQ(nameField()->text(), "Anna");
  EXPECT_TRUE(toggle()->isOn());
  EXPECT_TRUE(http().sent.size() == 1u) << "only the report's request";
}

TEST_F(DetailTest, NotificationLabelFollowsTheSwitchEvenWhenTheRequestFails) {
  enum class Outcome { transportFailure, refusal, noNetwork };
  struct Case {
    bool on;
    Outcome outcome;
    const char* label;
    const char* alertTitle;
  };
  const Case cases[] = {
      {false, Outcome::transportFailure, "Off", "something went wrong from server please try after sometime!"},
      {true, Outcome::refusal, "On", "Contact not found"},
      {false, Outcome::noNetwork, "Off", "Please check network connection."},
  };
  open();
  answerLogs({session(1, "2026-03-10T09:10:00.000Z", "2026-03-10T09:40:00.000Z")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alertTitle);
    const std::size_t before = http().sent.size();
    app.platform.reachability.reachable = c.outcome != Outcome::noNetwork;
    save(QStringLiteral("Anna"), c.on);
    if (c.outcome == Outcome::transportFailure) http().failNext();
    if (c.outcome == Outcome::refusal) {
      ASSERT_TRUE(http().replyTo("contact", envelope(true, "Contact not found")));
    }
    EXPECT_EQ(http().sent.size(), before + (c.outcome == Outcome::noNetwork ? 0 : 1));
    if (c.outcome != Outcome::noNetwork) {
      EXPECT_EQ(lastBody().value("notification"), c.on ? "1" : "0");
    }
    EXPECT_EQ(label("lbl_Notification")->text(), c.label);
    EXPECT_EQ(screen->notificationOn(), c.on ? 1 : 0);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, c.alertTitle);
    EXPECT_EQ(alert()->message, "");
    AlertCenter::of(screen)->tap(Tr::L("Ok"));
    EXPECT_TRUE(screen->isEditPopupOpen());
    EXPECT_EQ(label("lblName")->text(), "Anna");
    clock().advance(0.2);
    EXPECT_FALSE(screen->progress().isShown());
  }
}

// ---------------------------------------------------------------------------
// Delete

TEST_F(DetailTest, DeleteConfirmationDependsOnTheStoredDeletionTimes) {
  open();
  const std::vector<Date> times = {at("2026-03-10T10:00:00.000Z"), at("2026-03-09T10:00:00.000Z"),
                                   at("2026-03-08T10:00:00.000Z")};
  for (std::size_t stored = 0; stored <= 3; ++stored) {
    SCOPED_TRACE(stored);
    app.ctx.settings.setDates(K::DeleteTime, std::vector<Date>(times.begin(), times.begin() + long(stored)));
    button("Delete_Btn")->click();
    const Alert* a = alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->title, "Delete Contact");
    EXPECT_EQ(a->message, QString::fromUtf8(stored >= 2 ? "Once deleted you can add a new number after 1 hour!"
                                                        : "Want to delete this Number.") +
                              " Its history on this device is deleted too.");
    ASSERT_EQ(a->actions.size(), 2);
    EXPECT_EQ(a->actions[0].title, "Ok");
    EXPECT_EQ(a->actions[0].style, AlertActionStyle::Default);
    EXPECT_EQ(a->actions[1].title, "Cancel");
    EXPECT_EQ(a->actions[1].style, AlertActionStyle::Cancel);
    AlertCenter::of(screen)->tap(QStringLiteral("Cancel"));
    EXPECT_EQ(screen->deletedContactTime().size(), stored);
  }
  EXPECT_EQ(sentTo("DELETE", "contact"), 0);
}

TEST_F(DetailTest, DeleteReplies) {
  struct Case {
    const char* name;
    std::optional<QByteArray> reply;  // none: transport failure
    bool leaves;
    const char* alertTitle;
  };
  // Only a success with a message leaves the screen and records a time. A success with an empty
  // message does neither and shows no alert, so the user stays where they were.
  const Case cases[] = {
      {"deleted", envelope(false, "Contact deleted successfully"), true, "Contact deleted successfully"},
      {"success without message", envelope(false, ""), false, nullptr},
      {"refused", envelope(true, "Contact not found"), false, "Contact not found"},
      {"transport failure", std::nullopt, false, "something went wrong from server please try after sometime!"},
  };
  open();
  answerLogs({session(1, "2026-03-10T09:10:00.000Z", "2026-03-10T09:40:00.000Z")});
  const std::vector<Date> stored = {at("2026-03-10T10:00:00.000Z"), at("2026-03-09T10:00:00.000Z"),
                                    at("2026-03-08T10:00:00.000Z")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case changes the stored times, so each pass writes them again to compare with a
    // known start.
    app.ctx.settings.setDates(K::DeleteTime, stored);
    const int flushes = app.platform.settings.flushes;
    button("Delete_Btn")->click();
    AlertCenter::of(screen)->tap(QStringLiteral("Ok"));
    // One waiting request, so both the reply and the failure below are sure to reach the deletion.
    ASSERT_EQ(http().pending.size(), 1u);
    EXPECT_EQ(http().sent.back().method, "DELETE");
    EXPECT_EQ(lastBody(), (QJsonObject{{"contact_id", 7}}));
    if (c.reply) {
      ASSERT_TRUE(http().replyTo("contact", *c.reply));
    } else {
      http().failNext();
    }

    const std::vector<Date> now = app.ctx.settings.getDates(K::DeleteTime).value();
    if (c.leaves) {
      EXPECT_EQ(navigator.stack, QStringList{"Main_ViewController"});
      // The new time goes in front and the oldest, 8 March, drops out. The clock has not been
      // advanced since the tap, so now() is exactly the time recorded.
      EXPECT_EQ(now, (std::vector<Date>{clock().now(), stored[0], stored[1]})) << "newest first, at most three";
      // The times must be written out and not just set, or a restart would forget the deletion.
      EXPECT_GT(app.platform.settings.flushes, flushes);
    } else {
      EXPECT_EQ(navigator.stack.size(), 2);
      EXPECT_EQ(now, stored) << "nothing recorded";
    }
    if (c.alertTitle) {
      ASSERT_NE(alert(), nullptr);
      EXPECT_EQ(alert()->title, c.alertTitle);
      AlertCenter::of(screen)->tap(Tr::L("Ok"));
    } else {
      EXPECT_EQ(alert(), nullptr);
    }
    clock().advance(0.2);
    EXPECT_FALSE(screen->progress().isShown());
    // The first case took the top entry away. The fake navigator holds names only, so the screen
    // object lives on and restoring the list is enough for the next case.
    navigator.stack = {QStringLiteral("Main_ViewController"), QStringLiteral("UserDetail_ViewController")};
  }
}

// ---------------------------------------------------------------------------
// Export

TEST_F(DetailTest, ExportSavesThePeriodOnShowOrEverySessionAsAPrivateCsvFile) {
  open();
  screen->Export_btn_Action();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "There are no sessions to export yet.") << "nothing fetched yet";
  AlertCenter::of(screen)->tap("Ok");

  QJsonArray logs;
  // Sent with a null check-out, which becomes an empty field in the file. Its 600 seconds agree
  // both with the duration text and with the ten minutes up to noon.
  logs.append(session(1, "2026-03-10T11:50:00.000Z", nullptr));  // today, still online
  logs.append(session(2, "2026-03-10T08:00:00.000Z", "2026-03-10T08:10:00.000Z"));
  // Lies outside the day on show, so it appears only under "All Sessions". Its 300 seconds come
  // from 08:00 to 08:05, not from the entry's text of ten minutes.
  logs.append(session(3, "2026-03-02T08:00:00.000Z", "2026-03-02T08:05:00.000Z"));  // last week
  answerLogs(logs);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  struct Case {
    const char* choice;
    QString suggested;
    QStringList rows;  // after the header
  };
  const Case cases[] = {
      {"This Period",
       QStringLiteral("Anna %1.csv").arg(label("lbl_BarchartTitle")->text()),
       {R"("Anna","2026-03-10T11:50:00+00:00","","600")",
        R"("Anna","2026-03-10T08:00:00+00:00","2026-03-10T08:10:00+00:00","600")"}},
      {"All Sessions",
       QStringLiteral("Anna all sessions.csv"),
       {R"("Anna","2026-03-10T11:50:00+00:00","","600")",
        R"("Anna","2026-03-10T08:00:00+00:00","2026-03-10T08:10:00+00:00","600")",
        R"("Anna","2026-03-02T08:00:00+00:00","2026-03-02T08:05:00+00:00","300")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    screen->Export_btn_Action();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, "Export Sessions");
    ASSERT_TRUE(AlertCenter::of(screen)->tap(QString::fromLatin1(c.choice)));
    auto* dialog = screen->findChild<QFileDialog*>("saveDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    ASSERT_EQ(dialog->selectedFiles().size(), 1);
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().front()).fileName(), c.suggested);
    const QString path = dir.filePath(QString::fromLatin1(c.choice) + ".csv");
    dialog->selectFile(path);
    // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();  // the dialog's Save button
    // The closed dialog is deleted through a posted event, which waits for an event loop.
    // Delivering it here keeps findChild in the next pass from returning the old dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting after a final CRLF leaves an empty last piece. Taking it off proves the ending,
    // and what remains are the header and the rows.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), "") << "every record ends in CRLF";
    EXPECT_EQ(lines.takeFirst(), R"("contact","check_in","check_out","duration_seconds")");
    EXPECT_EQ(lines, c.rows);
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0) << "the user's alone";
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, "Sessions Saved");
    EXPECT_EQ(alert()->message, QFileInfo(path).fileName());
    AlertCenter::of(screen)->tap("Ok");
  }

  // Cancelled: nothing written, nothing said.
  screen->Export_btn_Action();
  AlertCenter::of(screen)->tap("All Sessions");
  auto* dialog = screen->findChild<QFileDialog*>("saveDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(screen->findChild<QFileDialog*>("saveDialog"), nullptr) << "a closed dialog goes";
  EXPECT_EQ(alert(), nullptr);
  // The two files of the loop above and no third.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

  // A place that cannot hold the file is told, with its path.
  screen->Export_btn_Action();
  AlertCenter::of(screen)->tap("This Period");
  // An ordinary file takes the place of the folder in the chosen path, so opening the target fails
  // on any platform, without depending on access rights.
  QFile blocker(dir.filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  dialog = screen->findChild<QFileDialog*>("saveDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->selectFile(dir.filePath("not-a-folder/x.csv"));
  static_cast<QDialog*>(dialog)->accept();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Could not save the file.");
  // A failure shows the full path, where a success shows the file name alone.
  EXPECT_EQ(alert()->message, dir.filePath("not-a-folder/x.csv"));
}

TEST_F(DetailTest, BackLeavesTheScreen) {
  open();
  button("Back_Btn")->click();
  // Back takes one entry off the navigator's stack and leaves the contact list on top.
  EXPECT_EQ(navigator.stack, QStringList{"Main_ViewController"});
}

}  // namespace
}  // namespace qm
