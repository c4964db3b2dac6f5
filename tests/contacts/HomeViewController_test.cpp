#include "contacts/HomeViewController.h"

#include <gtest/gtest.h>
#include <QBackingStore>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

#include "ContactListReplies.h"
#include "app/Notifications.h"
#include "base/DeviceEnv.h"
#include "contacts/OnboardingPager.h"
#include "contacts/UserList_TableViewCell.h"
#include "gui/MainWindow.h"
#include "gui/ScreenCatalog.h"
#include "support/Accessibility.h"
#include "support/CaseNames.h"
#include "support/FakeUserNotifications.h"
#include "support/Fakes.h"
#include "support/PaintCounter.h"
#include "ui/AlertCenter.h"
#include "ui/Images.h"
#include "ui/TableView.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using namespace test;
using K = UserDefaultsKeys;

// Holds one home screen with everything it depends on. The screen is a child of window, and window
// is declared after the environment, the app, the notification center and the navigator. Members
// are destroyed in reverse order, so the screen goes first, while all it refers to still exists.
// Keep that order when adding members.
class HomeTest : public ::testing::Test {
 protected:
  HomeTest() : env_({"en_US", "UTC"}) {
    app.ctx.navigator = &navigator;
    window.resize(390, 844);
    home = new HomeViewController(app.ctx, center, &window);
    home->resize(390, 844);
  }

  test::TestPlatform& platform() { return app.platform; }
  test::FakeHttpTransport& http() { return app.platform.http; }
  Settings& settings() { return app.ctx.settings; }

  // The screen's widgets, by the names of its layout.
  template <class T = QWidget>
  T* widget(const char* name) const {
    // A wrong name is reported here with the name in the message, but the expectation does not end
    // the test, and the caller gets the null pointer.
    T* w = home->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QPushButton* button(const char* name) const { return widget<QPushButton>(name); }
  // Asks for the widget's own hidden flag, not isVisible(). Most tests leave the window unshown,
  // and there isVisible() would be false for widgets the screen has not hidden.
  bool isShown(const char* name) const { return !widget(name)->isHidden(); }
  TableView* table() const { return widget<TableView>("UserList_tableView"); }
  template <class T = QLabel>
  T* inRow(int row, const char* name) const {
    // Unlike widget(), this reports nothing for a missing row or name; it returns null, and the
    // caller has to check where that is possible.
    UserList_TableViewCell* cell = home->cellAt(row);
    return cell ? cell->findChild<T*>(QLatin1String(name)) : nullptr;
  }

  // Call this before load(), so that the values are in the settings when the log-in flow starts.
  void storeIdentityAndToken() {
    settings().setText(K::GET_UUID, QString::fromLatin1(kIdentity));
    settings().setText(K::GET_DeviceToken, QString::fromLatin1(kToken));
  }
  // With introShown false, loadIfNeeded() puts up the onboarding pager and sends no log-in until
  // the pager is finished.
  void load(bool introShown = true) {
    settings().setBool(K::Introshowed, introShown);
    home->loadIfNeeded();
  }
  // Loads, logs in and answers the list with `list`, the link state linked.
  void loggedInWith(const QByteArray& list, const QByteArray& linkState = kLinked) {
    // The ASSERTs below return from this helper only. A test goes on after a failed set-up, so its
    // first failure message is the one to read.
    storeIdentityAndToken();
    load();
    ASSERT_TRUE(http().replyTo("login", kOk));
    ASSERT_TRUE(http().replyTo("contact", list));
    ASSERT_TRUE(http().replyTo("user/info", linkState));
    // Simulated time, so nothing really waits. BannerHopsEveryThreeSecondsWhileOnScreen subtracts
    // these 1.2 seconds from its first interval; a change here has to be made there too.
    platform().scheduler.advance(1.2);
  }
  // Reduces each sent URL to what follows "/api/", which is five characters long: a URL ending in
  // "/api/user/info" gives "user/info". Answered requests stay in the list, in the order they were
  // sent.
  std::vector<QString> paths() const {
    std::vector<QString> out;
    for (const HttpRequest& r : app.platform.http.sent) out.push_back(r.url.mid(r.url.indexOf("/api/") + 5));
    return out;
  }
  // Compares the path alone and ignores the method, so the PUT and DELETE requests to "contact"
  // are counted together with the GETs that fetch the list.
  int count(const QString& path) const {
    int n = 0;
    for (const QString& p : paths()) n += p == path;
    return n;
  }
  // A request without a body gives an empty object. Its values are then undefined, and a
  // comparison with the expected field fails instead of crashing.
  QJsonObject body(const HttpRequest& r) const { return QJsonDocument::fromJson(r.body.value_or("")).object(); }
  // Null when no alert is up. The alert belongs to the alert center, so fetch it anew after a tap
  // instead of keeping the pointer.
  const Alert* alert() { return AlertCenter::of(home)->current(); }
  void postPush(const QVariantMap& userInfo) {
    // The push takes the application's own route: the handler turns it into a notification, and
    // the screen hears of it as an observer, if it is registered at that moment. The handler
    // object is needed for this one call only.
    AppNotifications handlers(app.ctx, center);
    handlers.didReceiveRemoteNotification(userInfo);
    app.platform.scheduler.advance(1.0 / 60);  // the list shows it at the next frame
  }

  ScopedDeviceEnv env_;
  test::TestApp app;
  test::FakeUserNotifications center;
  test::FakeNavigator navigator;
  QWidget window;
  HomeViewController* home;
};

TEST_F(HomeTest, SecondAppearanceFetchesTheListWithoutLoggingInAgain) {
  loggedInWith(listJson({contactJson(12, "Offline")}));
  home->viewWillAppear();
  home->viewDidDisappear();
  home->viewWillAppear();
  EXPECT_EQ(count("login"), 1);
  // A lower bound, because the log-in flow and the appearances each may fetch the list. The fixed
  // figure is the single log-in above.
  EXPECT_GE(count("contact"), 2);
}

TEST_F(HomeTest, ShowsRowsHintAndBannerFromTheReplies) {
  loggedInWith(listJson({contactJson(12, "Online"), contactJson(13, "Offline")}), kNotLinked);
  EXPECT_EQ(table()->rowCount(), 2);
  EXPECT_FALSE(isShown("UserAddInfo_view"));
  EXPECT_TRUE(isShown("Connect_View"));
  EXPECT_FALSE(app.ctx.globals.phoneConnected);
  EXPECT_TRUE(app.ctx.settings.getBool(K::loginSuccess));
  EXPECT_TRUE(app.ctx.globals.loginSucceeded);
  EXPECT_EQ(inRow(0, "lbl_online_status")->text(), QStringLiteral("Online"));
  EXPECT_FALSE(home->progress().isShown());

  // Logged in already, the flow asks for the list and the link state again without a new log-in,
  // so no "login" reply is given. The same screen now gets the opposite answers: hint and banner
  // must swap, and the two old rows must go.
  home->loginFlow();
  ASSERT_TRUE(http().replyTo("contact", listJson({})));
  ASSERT_TRUE(http().replyTo("user/info", kLinked));
  EXPECT_TRUE(isShown("UserAddInfo_view")) << "an empty list shows the hint to add a number";
  EXPECT_FALSE(isShown("Connect_View"));
  EXPECT_EQ(app.ctx.globals.ownAccountId, QStringLiteral("12025550101"));
  EXPECT_EQ(table()->rowCount(), 0);
}

TEST_F(HomeTest, AddButtonAppliesTheLimitAndTheCoolingPeriod) {
  struct Case {
    const char* name;
    std::chrono::seconds sinceDeletion;
    bool threeAdded;
    const char* alert;  // nullptr: the add-contact screen opens
  };
  // The text gives the rest of the hour in full minutes, rounded up: 10 min 30 s after a deletion
  // 49 min 30 s remain, shown as 50 minutes, and after 59 min one minute remains. The last case
  // lies well inside the hour but opens the screen, because the cooling period needs three
  // contacts to have been added once.
  const Case cases[] = {
      {"10 min 30 s", 10min + 30s, true, "you are in cooling mode will be able to add new contact after 50 minutes"},
      {"59 min", 59min, true, "you are in cooling mode will be able to add new contact after 1 minute"},
      {"61 min", 61min, true, nullptr},
      {"never three added", 1min, false, nullptr},
  };
  loggedInWith(listJson({contactJson(12, "Offline")}));
  for (const Case& c : cases) {
    navigator.stack.clear();
    settings().setBool(K::ContactAdded3, c.threeAdded);
    // Counted back from the scheduler's clock, which the screen goes by too. A date from the wall
    // clock would make the remaining time depend on the day of the run.
    settings().setDates(K::DeleteTime, {platform().scheduler.now() - c.sinceDeletion});
    button("UserAddBtn")->click();
    if (c.alert) {
      ASSERT_NE(alert(), nullptr) << c.name;
      EXPECT_EQ(alert()->title, QString::fromLatin1(c.alert)) << c.name;
      EXPECT_TRUE(alert()->message.isEmpty());
      EXPECT_TRUE(navigator.stack.isEmpty()) << c.name;
      // The alert has to go before the next round, or the cases that expect no alert would find
      // this one.
      AlertCenter::of(home)->tap("Ok");
    } else {
      EXPECT_EQ(alert(), nullptr) << c.name;
      EXPECT_EQ(navigator.stack, QStringList{"UserAdd_ViewController"}) << c.name;
    }
  }
}

TEST_F(HomeTest, ThreeContactsOnlyShowTheLimit) {
  loggedInWith(listJson({contactJson(1, "Offline"), contactJson(2, "Offline"), contactJson(3, "Offline")}));
  settings().setBool(K::ContactAdded3, true);
  // Two hours are past the cooling period, so the limit of three listed contacts is the one reason
  // left for the alert.
  settings().setDates(K::DeleteTime, {platform().scheduler.now() - 2h});
  button("UserAddBtn")->click();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, QStringLiteral("Maximum 3 contact can be added"));
  ASSERT_EQ(alert()->actions.size(), 1);
  EXPECT_EQ(alert()->actions[0].title, QStringLiteral("Ok"));
  EXPECT_TRUE(navigator.stack.isEmpty());
}

TEST_F(HomeTest, AddAndConnectWaitForTheLogIn) {
  storeIdentityAndToken();
  load();  // the log-in is on its way
  // Both buttons answer with the same alert while the log-in is unanswered. The first alert is
  // tapped away so that the second button has to bring up its own.
  for (QPushButton* b : {button("UserAddBtn"), button("ConnectBtn")}) {
    b->click();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, QStringLiteral("initializing... please wait a moment"));
    AlertCenter::of(home)->tap("Ok");
  }
  EXPECT_TRUE(navigator.stack.isEmpty());
}

TEST_F(HomeTest, TheListIsUsableAsSoonAsItsRowsArriveWhileTheLinkStateIsAsked) {
  storeIdentityAndToken();
  load();
  ASSERT_TRUE(http().replyTo("login", kOk));
  ASSERT_TRUE(http().replyTo("contact", listJson({contactJson(12, "Online")})));
  // The link state's request showed the overlay again; the list's reply
  // dismisses it at once, and the end of the call ("after 0.1 s") does not
  // keep it up.
  EXPECT_EQ(count("/user/info"), 1);
  EXPECT_FALSE(home->progress().isShown());
  platform().scheduler.advance(0.05);
  EXPECT_FALSE(home->progress().isShown());
  ASSERT_TRUE(http().replyTo("user/info", kLinked));
  EXPECT_FALSE(home->progress().isShown());
  EXPECT_EQ(table()->rowCount(), 1);
}

TEST_F(HomeTest, AStalledLogInShowsTheOverlayAndEndsInTheMaintenancePopup) {
  storeIdentityAndToken();
  load();
  EXPECT_EQ(count("login"), 1);
  EXPECT_TRUE(home->progress().isShown()) << "the screen says it waits";
  EXPECT_EQ(home->progress().text(), QStringLiteral("Loading"));
  EXPECT_FALSE(isShown("Maintanence_popup_View"));

  http().failNext();  // what the request's deadline gives
  platform().scheduler.advance(0.2);
  EXPECT_TRUE(isShown("Maintanence_popup_View"));
  EXPECT_TRUE(button("RetryBtn")->isEnabled());
  EXPECT_FALSE(home->progress().isShown());

  // Retry has to restore the waiting state before any reply comes. The successful replies that
  // follow then clear both the popup and the overlay.
  button("RetryBtn")->click();
  EXPECT_TRUE(home->progress().isShown()) << "waiting again";
  ASSERT_TRUE(http().replyTo("login", kOk));
  ASSERT_TRUE(http().replyTo("contact", listJson({contactJson(12, "Offline")})));
  ASSERT_TRUE(http().replyTo("user/info", kLinked));
  platform().scheduler.advance(0.2);
  EXPECT_FALSE(isShown("Maintanence_popup_View"));
  EXPECT_FALSE(home->progress().isShown());
}

TEST_F(HomeTest, MaintenancePopupOnARefusedListAndRetry) {
  storeIdentityAndToken();
  load();
  ASSERT_TRUE(http().replyTo("login", kOk));
  // The transport succeeds here and the refusal is in the body: "error":true alone brings up the
  // popup. The good link state that follows must not take it down again.
  ASSERT_TRUE(http().replyTo("contact", R"({"error":true,"message":"down"})"));
  ASSERT_TRUE(http().replyTo("user/info", kLinked));
  EXPECT_TRUE(isShown("Maintanence_popup_View"));
  EXPECT_TRUE(button("RetryBtn")->isEnabled());

  button("RetryBtn")->click();
  // A disabled button ignores clicks, so a second press cannot start another log-in while this one
  // is under way.
  EXPECT_FALSE(button("RetryBtn")->isEnabled());
  EXPECT_FALSE(isShown("Maintanence_popup_View")) << "the log-in flow hides the popup";
  // The first log-in had succeeded and only the list was refused. Calling loginFlow() in that
  // state would go straight to the list, but retry starts over from the log-in.
  EXPECT_EQ(count("login"), 2) << "retry logs in again";
  ASSERT_TRUE(http().replyTo("login", kOk));
  ASSERT_TRUE(http().replyTo("contact", listJson({contactJson(12, "Offline")})));
  EXPECT_FALSE(isShown("Maintanence_popup_View"));
}

// Takes one screen through three failures in a row: no reply to the log-in, a log-in refused in
// the body, and a list that arrives but cannot be decoded. Each retry in between starts a new
// log-in.
TEST_F(HomeTest, MaintenancePopupOnFailedOrRefusedLogInAndUndecodableList) {
  storeIdentityAndToken();
  load();
  http().failNext();
  EXPECT_TRUE(isShown("Maintanence_popup_View"));
  // After a failed request neither flag may stay set. The retry below depends on this, as its
  // log-in has to be sent again.
  EXPECT_FALSE(app.ctx.globals.loginRequestSent);
  EXPECT_FALSE(app.ctx.settings.getBool(K::loginSuccess));

  home->retry_btn_Action();
  ASSERT_TRUE(http().replyTo("login", R"({"error":true})"));
  EXPECT_TRUE(isShown("Maintanence_popup_View"));

  home->retry_btn_Action();
  ASSERT_TRUE(http().replyTo("login", kOk));
  // A timestamp without seconds makes the whole list fail to decode.
  ASSERT_TRUE(http().replyTo("contact", listJson({contactJson(12, "Offline", 1, 0, "2026-03-10T11:00")})));
  EXPECT_TRUE(isShown("Maintanence_popup_View"));
}

TEST_F(HomeTest, PushForAListedContactTurnsItsRowOnlineAtOnce) {
  loggedInWith(listJson({contactJson(11, "Offline"), contactJson(12, "Offline")}));
  home->viewWillAppear();
  platform().scheduler.advance(0.2);  // the live-status observer comes 0.1 s after appearing
  ASSERT_TRUE(http().replyTo("contact", listJson({contactJson(11, "Offline"), contactJson(12, "Offline")})));
  platform().scheduler.advance(1.2);
  const int reloads = table()->reloads();

  postPush({{"status", "Online"}});  // no contact_id
  EXPECT_EQ(table()->reloads(), reloads);
  postPush({{"contact_id", "12"}, {"status", "Online"}});  // not an integer
  EXPECT_EQ(table()->reloads(), reloads);
  EXPECT_EQ(inRow(1, "lbl_online_status")->text(), QString::fromUtf8("Mar 10, 2026, 11:00\u202fAM"));

  // Shown before any frame passes, by configuring its row alone.
  const int rowReloads = table()->rowReloads();
  AppNotifications(app.ctx, center).didReceiveRemoteNotification({{"contact_id", qint64(12)}, {"status", "Online"}});
  EXPECT_EQ(inRow(1, "lbl_online_status")->text(), QStringLiteral("Online"));
  EXPECT_EQ(textColor(inRow(1, "lbl_online_status")), UserList_TableViewCell::onlineColor);
  EXPECT_EQ(inRow(0, "lbl_online_status")->text(), QString::fromUtf8("Mar 10, 2026, 11:00\u202fAM"));
  EXPECT_EQ(table()->reloads(), reloads) << "not the whole list";
  EXPECT_EQ(table()->rowReloads(), rowReloads + 1);
  platform().scheduler.advance(1.0 / 60);
  EXPECT_EQ(table()->rowReloads(), rowReloads + 1) << "nothing waits for the frame's end";
}

TEST_F(HomeTest, LiveStatusFromTheFirstAppearanceOnOnceLoggedIn) {
  // The screen appears before the log-in has succeeded, as at every start.
  storeIdentityAndToken();
  load();
  home->viewWillAppear();
  // Only the log-in and the list are answered. The link state stays open, which shows that live
  // status does not wait for it.
  ASSERT_TRUE(http().replyTo("login", kOk));
  ASSERT_TRUE(http().replyTo("contact", listJson({contactJson(12, "Offline")})));
  platform().scheduler.advance(1.2);
  // A plain int this time, where the test above passes a qint64; both integer types have to be
  // accepted.
  postPush({{"contact_id", 12}, {"status", "Online"}});
  EXPECT_EQ(inRow(0, "lbl_online_status")->text(), QStringLiteral("Online"));
  home->viewDidDisappear();
  postPush({{"contact_id", 12}, {"status", "Offline"}});
  EXPECT_EQ(inRow(0, "lbl_online_status")->text(), QStringLiteral("Online")) << "off screen: no observers";
}

TEST_F(HomeTest, DeleteAsksFirstAndWarnsOnceTwoDeletionsAreStored) {
  loggedInWith(listJson({contactJson(12, "Offline")}));
  inRow<QPushButton>(0, "Delete_Contact_Btn")->click();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, QStringLiteral("Are You Sure?"));
  EXPECT_EQ(alert()->message, QStringLiteral("Want to delete this Number. Its history on this device is deleted too."));
  AlertCenter::of(home)->tap("Cancel");
  EXPECT_EQ(http().sent.back().method, "GET");

  settings().setDates(K::DeleteTime, {platform().scheduler.now() - 3h, platform().scheduler.now() - 4h});
  inRow<QPushButton>(0, "Delete_Contact_Btn")->click();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(
      alert()->message,
      QStringLiteral("Once deleted you can add a new number after 1 hour! Its history on this device is deleted too."));
  AlertCenter::of(home)->tap("Ok");
  ASSERT_EQ(http().sent.back().method, "DELETE");
  EXPECT_EQ(body(http().sent.back()).value("contact_id").toInteger(), 12);
  ASSERT_TRUE(http().replyTo("contact", R"({"error":false,"message":"Deleted"})"));
  const auto stored = settings().getDates(K::DeleteTime);
  ASSERT_EQ(stored->size(), 3u);
  EXPECT_EQ(stored->front(), platform().scheduler.now());
}

TEST_F(HomeTest, NotificationToggleSendsTheOppositeValueAsText) {
  loggedInWith(listJson({contactJson(12, "Offline", 1, 0, "2026-03-10T11:00:00.000Z", /*notification*/ 1)}));
  inRow<QPushButton>(0, "Notification_Btn")->click();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, QStringLiteral("Set Notification OFF"));
  EXPECT_EQ(alert()->message, QStringLiteral("Are You Sure?"));
  // The row's value is 1, so the screen already holds the opposite, 0, while the question is up.
  // Ok only sends it.
  EXPECT_EQ(home->notificationValue(), 0);
  AlertCenter::of(home)->tap("Ok");
  const HttpRequest put = http().sent.back();
  ASSERT_EQ(put.method, "PUT");
  // QJsonValue compares the type as well, so a number 0 would fail here. The contact id in the
  // same body is a number.
  EXPECT_EQ(body(put).value("notification"), QJsonValue(QStringLiteral("0")));
  EXPECT_EQ(body(put).value("contact_id").toInteger(), 12);
  EXPECT_EQ(body(put).value("name").toString(), QStringLiteral("Contact 12"));

  // Taken after the PUT went out, and the PUT has the same path as the list. The one extra request
  // expected below is therefore the new fetch alone.
  const int lists = count("contact");
  ASSERT_TRUE(http().replyTo("contact", kOk));
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, QStringLiteral("Notification Successfully Changed"));
  EXPECT_EQ(count("contact"), lists + 1) << "the list is fetched again";
  AlertCenter::of(home)->tap("Ok");
  // This list carries the new value 0 for the row. That is why the next click offers ON.
  ASSERT_TRUE(http().replyTo("contact", listJson({contactJson(12, "Offline", 1, 0, "2026-03-10T11:00:00.000Z", 0)})));
  ASSERT_TRUE(http().replyTo("user/info", kLinked));
  platform().scheduler.advance(1.2);

  inRow<QPushButton>(0, "Notification_Btn")->click();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, QStringLiteral("Set Notification ON"));
  AlertCenter::of(home)->tap("Ok");
  ASSERT_TRUE(http().replyTo("contact", R"({"error":true,"message":"Not allowed"})"));
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, QStringLiteral("Not allowed")) << "a refusal shows the service's message";
}

TEST_F(HomeTest, TappingARowOpensDetailOrAsksToConnect) {
  // The two contacts differ in is_first_log and last_seen: the first has 0 and a time, the second
  // has 1 and no time. With the account not linked, only the first may open its detail screen.
  loggedInWith(listJson({contactJson(12, "Offline"), contactJson(13, "Offline", 1, 1, nullptr)}), kNotLinked);
  home->detailClicked(0);
  EXPECT_EQ(navigator.stack, QStringList{"UserDetail_ViewController"}) << "a tracked contact always opens";
  navigator.stack.clear();
  home->detailClicked(1);
  EXPECT_TRUE(navigator.stack.isEmpty());
  EXPECT_TRUE(isShown("Connect_popup_View")) << "not linked: the connect popup";
}

// A container that offers what the side-menu container offers.
class SettingsContainer : public QWidget {
  Q_OBJECT
 public:
  int settingsShown = 0;
 public slots:
  // The home screen knows its parent only as a QWidget, so it can reach this slot through the
  // meta-object and nothing else. Without Q_OBJECT, or under another name, the call would not
  // arrive and the count would stay 0.
  void showLockSettings() { ++settingsShown; }
};

// One start of the screen: what the platform reports, where the screen sits, and what the user
// should see. An empty alertTitle means that no alert is expected, and leadsOn is then unused.
struct PermissionCase {
  const char* name;
  AuthorizationStatus status;
  BackgroundRefreshStatus background;
  bool inContainer;
  bool asks;
  const char* alertTitle;  // "" = none
  const char* leadsOn;     // the action that leads to the settings
};

class NotificationPermission : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(NotificationPermission, IsAskedWhileUndecidedAndADenialLeadsToTheSettings) {
  const PermissionCase& c = GetParam();
  test::TestApp app;
  test::FakeUserNotifications centre;
  centre.status = c.status;
  centre.backgroundRefresh = c.background;
  // The fake answers a request with a refusal, so even the undecided case ends up denied. It still
  // expects no alert, as the user has only just answered.
  centre.grantOnRequest = false;
  SettingsContainer container;
  QWidget loose;
  // The parent decides where the alert leads: the container has the settings slot, while the loose
  // widget has none and leaves the platform's page.
  auto* screen = new HomeViewController(app.ctx, centre, c.inContainer ? &container : &loose);
  screen->loginFlow();
  app.platform.scheduler.runPending();
  EXPECT_EQ(!centre.requests.empty(), c.asks);
  if (c.asks) {
    EXPECT_EQ(centre.requests.front(),
              NotificationOption::badge | NotificationOption::sound | NotificationOption::alert);
    EXPECT_EQ(centre.delegate(), screen->notificationCenterDelegate());
  } else {
    // An authorized user is not asked again, and on that path no delegate is installed.
    EXPECT_EQ(centre.delegate(), nullptr);
  }
  AlertCenter* alerts = AlertCenter::of(screen);
  const Alert* a = alerts->current();
  // Compares the first character with the terminating zero, so an empty title stands for no alert.
  // The ASSERT stops a mismatch before the pointer is used.
  ASSERT_EQ(a != nullptr, *c.alertTitle != 0);
  if (a) {
    EXPECT_EQ(a->title, QString::fromLatin1(c.alertTitle));
    ASSERT_TRUE(alerts->tap(QString::fromLatin1(c.leadsOn)));
    EXPECT_EQ(container.settingsShown, c.inContainer ? 1 : 0) << "the in-app switch";
    EXPECT_EQ(centre.settingsOpened, c.inContainer ? 0 : 1) << "the platform's page, where there is no container";
  }
  // Told once a run: the next log-in flow keeps quiet, except where the
  // platform itself reports both off.
  screen->loginFlow();
  app.platform.scheduler.runPending();
  // Background refresh is denied in the authorized case too. The title has to be part of the
  // condition, or that case would be expected to show an alert.
  EXPECT_EQ(alerts->current() != nullptr, c.background == BackgroundRefreshStatus::denied && *c.alertTitle);
  NotificationCenterDelegate* const before = centre.delegate();
  // Deleting the child takes it out of its parent, so the container does not delete it a second
  // time. The pointers compared below then show that the delegate was not removed along with the
  // screen.
  delete screen;
  EXPECT_EQ(centre.delegate(), before) << "the delegate outlives the screen that installed it";
}

INSTANTIATE_TEST_SUITE_P(Statuses, NotificationPermission,
                         ::testing::Values(PermissionCase{"undecided", AuthorizationStatus::notDetermined,
                                                          BackgroundRefreshStatus::available, true, true, "", ""},
                                           PermissionCase{"denied on the desktop", AuthorizationStatus::denied,
                                                          BackgroundRefreshStatus::available, true, true,
                                                          "Notifications are off", "Settings"},
                                           PermissionCase{"denied outside the container", AuthorizationStatus::denied,
                                                          BackgroundRefreshStatus::available, false, true,
                                                          "Notifications are off", "Settings"},
                                           PermissionCase{
                                               "denied without background refresh", AuthorizationStatus::denied,
                                               BackgroundRefreshStatus::denied, true, true,
                                               "Please Enable Background Refresh Or Enable Notification", "Ok"},
                                           PermissionCase{"authorized", AuthorizationStatus::authorized,
                                                          BackgroundRefreshStatus::denied, true, false, "", ""}),
                         ByName());

TEST_F(HomeTest, ADontAllowJustAnsweredIsNotRemindedInTheSameRun) {
  center.status = AuthorizationStatus::notDetermined;
  center.grantOnRequest = false;
  // The first flow asks, and the fake's refusal turns the status from undecided to denied. A
  // screen that starts out denied would show the reminder, but here the second flow must stay
  // quiet.
  home->loginFlow();
  platform().scheduler.runPending();
  ASSERT_EQ(center.status, AuthorizationStatus::denied) << "the user said Don't Allow";
  home->loginFlow();
  platform().scheduler.runPending();
  EXPECT_EQ(alert(), nullptr);
}

TEST_F(HomeTest, OnboardingOnceThenLogInAndAddContact) {
  storeIdentityAndToken();
  load(/*introShown*/ false);
  OnboardingPager* pager = home->pager();
  ASSERT_NE(pager, nullptr);
  EXPECT_TRUE(http().sent.empty()) << "no log-in while the pager is shown";
  EXPECT_EQ(pager->continueButton()->text(), QStringLiteral("Continue"));

  // Three presses lead from page 0 to page 3, the last one. Skip is gone from the first press on,
  // not just at the end.
  for (int page = 0; page < 3; ++page) {
    pager->continueButton()->click();
    EXPECT_EQ(pager->position(), page + 1);
    EXPECT_TRUE(pager->skipButton()->isHidden());
  }
  EXPECT_EQ(pager->continueButton()->text(), QStringLiteral("Get Started!"));
  // A position between two pages counts for the nearer one: 2.2 belongs to page 2, so the button
  // goes back from "Get Started!" to "Continue".
  pager->setPosition(2.2);  // swiping back
  EXPECT_EQ(pager->continueButton()->text(), QStringLiteral("Continue"));
  EXPECT_EQ(pager->currentIndicatorPage(), 2);
  // Skip jumps to the last page but does not finish the onboarding. The pager stays and the flag
  // is still false until the button there is pressed.
  home->handleSkip();
  EXPECT_EQ(pager->position(), 3);
  EXPECT_TRUE(pager->skipButton()->isHidden());
  EXPECT_FALSE(settings().getBool(K::Introshowed));

  // On the last page the same button ends the onboarding: it removes the pager, stores the flag
  // and sends the first log-in. The add screen has to wait for the list reply, because the number
  // of contacts decides whether it may open.
  pager->continueButton()->click();
  EXPECT_EQ(home->pager(), nullptr);
  EXPECT_TRUE(settings().getBool(K::Introshowed));
  EXPECT_EQ(count("login"), 1);
  ASSERT_TRUE(http().replyTo("login", kOk));
  ASSERT_TRUE(http().replyTo("contact", listJson({})));
  EXPECT_EQ(navigator.stack, QStringList{"UserAdd_ViewController"}) << "once the list is in";
}

// An account already at the limit (three contacts on the service, say after
// a reinstall): "Get Started!" leads to the list, not to an add screen
// whose Save would be refused.
TEST_F(HomeTest, GetStartedAtTheContactLimitStaysOnTheList) {
  storeIdentityAndToken();
  load(/*introShown*/ false);
  OnboardingPager* pager = home->pager();
  ASSERT_NE(pager, nullptr);
  home->handleSkip();
  pager->continueButton()->click();
  ASSERT_TRUE(http().replyTo("login", kOk));
  ASSERT_TRUE(http().replyTo(
      "contact", listJson({contactJson(1, "online"), contactJson(2, "offline"), contactJson(3, "offline")})));
  // Leaves time for a delayed opening of the add screen, which a check right after the reply could
  // miss.
  platform().scheduler.advance(1.1);
  EXPECT_TRUE(navigator.stack.isEmpty()) << navigator.stack.join(u',').toStdString();
}

// The pages cover the list: the keyboard stays on them. Space presses
// the page's own button, never one of the home screen's below; Tab goes
// round Continue and Skip.
TEST_F(HomeTest, TheOnboardingKeepsTheKeyboard) {
  // Keyboard focus needs a window that is shown and active; without these two lines focusWidget()
  // could be null.
  window.show();
  QApplication::setActiveWindow(&window);
  auto* howTo = home->findChild<QPushButton*>(QStringLiteral("btn_howtouse_2"));
  ASSERT_NE(howTo, nullptr);
  // Puts the focus on a button below the pages first. If the pager did not take it over, Space
  // would press this button and open the how-to popup checked below.
  howTo->setFocus();
  load(false);
  OnboardingPager* pager = home->pager();
  ASSERT_NE(pager, nullptr);
  QCoreApplication::processEvents();
  ASSERT_TRUE(pager->isAncestorOf(QApplication::focusWidget())) << "the pages take the focus";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(widget("HowtoUse_popup_View")->isHidden()) << "nothing below is pressed";
  EXPECT_EQ(pager->position(), 1) << "Continue was";
  // Six steps are more than the pager has buttons, so the focus has to wrap round inside the pages
  // and not just move on once.
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(pager->isAncestorOf(QApplication::focusWidget())) << "step " << i;
  }
}

// The rows are made when the list comes, after everything around them:
// Tab must still reach them where they stand, between the header and Add,
// and each row's own buttons before the next row.
TEST_F(HomeTest, TabGoesThroughTheRowsWhereTheyStand) {
  window.show();
  QApplication::setActiveWindow(&window);
  loggedInWith(listJson({contactJson(1, "online"), contactJson(2, "offline"), contactJson(3, "offline")}));
  ASSERT_EQ(table()->rowCount(), 3);
  button("sideMenuBtn")->setFocus();
  QTest::keyClick(button("sideMenuBtn"), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button("btn_timeline")) << "the header's buttons in the order they stand";
  button("btn_chat")->setFocus();
  std::vector<QWidget*> reached;
  for (int i = 0; i < 40 && QApplication::focusWidget() != button("UserAddBtn"); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.push_back(QApplication::focusWidget());
  }
  ASSERT_EQ(QApplication::focusWidget(), button("UserAddBtn")) << "Tab reaches Add";
  auto at = [&](QWidget* w) { return std::find(reached.begin(), reached.end(), w) - reached.begin(); };
  const auto add = at(button("UserAddBtn"));
  EXPECT_EQ(at(home->cellAt(0)), 0) << "the first row comes right after the header";
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const auto cell = at(home->cellAt(row));
    const auto bell = at(inRow<QPushButton>(row, "Notification_Btn"));
    EXPECT_LT(cell, bell);
    EXPECT_LT(bell, row < 2 ? at(home->cellAt(row + 1)) : add) << "a row's bell before the next row";
  }
  EXPECT_TRUE(std::find(reached.begin(), reached.end(), table()) == reached.end()) << "the list itself is no stop";
}

TEST_F(HomeTest, OnboardingPagesShowTheirContent) {
  load(false);
  OnboardingPager* pager = home->pager();
  ASSERT_NE(pager, nullptr);
  ASSERT_EQ(pager->pageCount(), 4);
  for (int i = 0; i < 4; ++i) {
    QWidget* page = pager->page(i);
    // The image's name is kept as a property, since a pixmap cannot tell where it came from. Page
    // 2, for example, expects "onboardImage02". That the image was really loaded is checked
    // separately through the pixmap.
    EXPECT_EQ(page->findChild<QLabel*>("onboardingImage")->property("imageName").toString(),
              QStringLiteral("onboardImage0%1").arg(i));
    EXPECT_EQ(page->findChild<QLabel*>("onboardingTitle")->text(), HomeViewController::titleArray[i]);
    EXPECT_FALSE(page->findChild<QLabel*>("onboardingImage")->pixmap().isNull()) << "image drawn for page " << i;
  }
  EXPECT_EQ(HomeViewController::subTitleArray[0], QStringLiteral("Track Ferrowen Easily"));
}

TEST_F(HomeTest, TextsSetInCode) {
  load();
  // Finds the text on a label or a button, whichever has the name. A missing widget gives
  // "<missing>", which shows up in the comparison instead of crashing the test.
  auto text = [this](const char* name) {
    if (auto* l = home->findChild<QLabel*>(name)) return l->text();
    if (auto* b = home->findChild<QPushButton*>(name)) return b->text();
    return QStringLiteral("<missing>");
  };
  EXPECT_EQ(text("lbl_maintanance"), QStringLiteral("Under Maintanence"));
  EXPECT_EQ(text("lbl_quickhelp_2str"), QStringLiteral("Make communication with your contact both side communication "
                                                       "to be made. Process may take few HOURS to start. "));
  EXPECT_EQ(text("btn_livesupport_3"), QStringLiteral("Cancel"));
  EXPECT_EQ(text("ConnectBtn"), QStringLiteral("Connect Now"));
  EXPECT_TRUE(home->findChild<QPushButton*>("btn_faq_1")->font().underline());
  EXPECT_EQ(home->progress().text(), QStringLiteral("Loading"));
}

TEST_F(HomeTest, UpdateAlertAfterLoadWhenANewerVersionExists) {
  app.ctx.globals.updateAvailable = true;
  storeIdentityAndToken();
  load();
  http().failNext();  // the maintenance popup is on show
  // The update alert comes a moment after loading and takes the place of the maintenance popup
  // that the failed log-in brought up.
  platform().scheduler.advance(0.1);
  EXPECT_FALSE(isShown("Maintanence_popup_View"));
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, QStringLiteral("New Version Available."));
  EXPECT_EQ(alert()->message, QStringLiteral("Please Update App."));
  EXPECT_EQ(alert()->actions[1].style, AlertActionStyle::Cancel);
  ASSERT_TRUE(AlertCenter::of(home)->tap(QStringLiteral("Update")));
  EXPECT_EQ(platform().desktop.opened, QList<QUrl>{QUrl(app.ctx.config.appStorePage)}) << "the store page, outside";
}

// An installed package is updated by the desktop's software centre (the
// appstream: address of its component), where one handles that address;
// else, and in a build folder, "Update" opens the store page.
TEST_F(HomeTest, UpdateGoesToTheSoftwareCentreForAnInstalledPackage) {
  // The software centre is used only when there is both a component id and a handler for its
  // address. The second and third cases each lack one of the two and end at the store page.
  const struct {
    const char* name;
    const char* component;  // empty: not installed
    bool centre;            // a handler for appstream: exists
    const char* opened;     // null: the store page
  } cases[] = {
      {"installed, with a software centre", "org.quillmark.Quillmark", true, "appstream:org.quillmark.Quillmark"},
      {"installed, no software centre", "org.quillmark.Quillmark", false, nullptr},
      {"a build folder", "", true, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fake desktop. Opened addresses and the handler from the round before
    // have to be cleared, or the case without a software centre would still find one.
    platform().desktop.opened.clear();
    app.ctx.config.appstreamId = QString::fromLatin1(c.component);
    platform().desktop.handlers.removeAll(QStringLiteral("appstream"));
    if (c.centre) platform().desktop.handlers << QStringLiteral("appstream");
    app.ctx.globals.updateAvailable = true;
    home->updateAlert();
    ASSERT_NE(alert(), nullptr);
    ASSERT_TRUE(AlertCenter::of(home)->tap(QStringLiteral("Update")));
    const QUrl expected = c.opened ? QUrl(QString::fromLatin1(c.opened)) : QUrl(app.ctx.config.appStorePage);
    EXPECT_EQ(platform().desktop.opened, QList<QUrl>{expected});
  }
}

// The window as last drawn, part by part, as the desktop shows it (not a
// fresh rendering of the whole).
QImage drawnWindow(QWidget& window) {
  QApplication::processEvents();
  const auto* image = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
  return image ? image->copy() : QImage();
}

// How many pixels of two pictures of one size differ by more than
// `tolerance` in a channel.
int pixelsApart(const QImage& a, const QImage& b, int tolerance) {
  if (a.size() != b.size()) return a.width() * a.height();
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  int apart = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
          std::abs(qBlue(p) - qBlue(q)) > tolerance)
        ++apart;
    }
  return apart;
}

// A hop moves the banner's picture out of the banner, over the space above
// it; once the hop is over the window looks as before it, with no trail of
// the banner's edge.
TEST_F(HomeTest, AHoppingBannerLeavesNoTrail) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  loggedInWith(listJson({}), kNotLinked);
  const QImage before = drawnWindow(window);
  ASSERT_FALSE(before.isNull());
  for (int frame = 0; frame < 50; ++frame) {  // the first hop, 1.8 s to 2.4 s
    platform().scheduler.advance(0.05);
    drawnWindow(window);
  }
  ASSERT_TRUE(layerTransform(widget("Connect_View")).isIdentity());
  // The rounded corners may come out a shade apart (a picture drawn
  // through the layer rounds otherwise); a trail is the banner's colour.
  EXPECT_EQ(pixelsApart(drawnWindow(window), before, 8), 0) << "the hop left a trail";
}

TEST_F(HomeTest, BannerHopsEveryThreeSecondsWhileOnScreen) {
  window.show();
  loggedInWith(listJson({}), kNotLinked);
  const double height = widget("Connect_View")->height();
  ASSERT_GT(height, 0);
  // The set-up has used 1.2 s, so 1.8 s more reach the first hop at 3.0 s. A hop lasts 0.6 s, and
  // 28 % of it, 0.168 s, is where the banner stands highest, at 0.4 of its height.
  platform().scheduler.advance(3.0 - 1.2 + 0.6 * 0.28);  // the top of the first hop
  EXPECT_NEAR(layerTransform(widget("Connect_View")).ty, -0.4 * height, 0.05 * height);
  // Now 0.768 s after the start of the hop, which is over after 0.6 s, so the banner must be
  // exactly at rest.
  platform().scheduler.advance(0.6);
  EXPECT_TRUE(layerTransform(widget("Connect_View")).isIdentity());
  // Adds up to 3.168 s after the first hop began, which is 0.168 s into the second one.
  platform().scheduler.advance(3.0 - 0.6);
  EXPECT_LT(layerTransform(widget("Connect_View")).ty, -0.1 * height) << "and again three seconds later";
  platform().scheduler.advance(1);
  window.hide();
  // With the second before hiding, this comes to about 9.34 s in all. A third hop would have begun
  // at 9 s and still be running, so a banner at rest means that none was started.
  platform().scheduler.advance(2.0 + 0.6 * 0.28);
  EXPECT_TRUE(layerTransform(widget("Connect_View")).isIdentity()) << "no hop off screen";
}

// A row being prepared spins and pulses: the list repaints that strip and
// nothing else, and nothing repaints for the rows that rest.
TEST_F(HomeTest, ARowsAnimationsRepaintItsStripOnly) {
  window.show();
  const QByteArray list =
      listJson({contactJson(12, "Online"), contactJson(13, "Offline", 1, 1), contactJson(14, "Offline")});
  loggedInWith(list);
  home->viewWillAppear();
  home->viewDidAppear();
  // The refresh on appearing is answered: the progress overlay goes (its
  // busy bar is drawn by the style on the wall clock, over the rows).
  ASSERT_TRUE(http().replyTo("contact", list));
  while (!http().pending.empty()) ASSERT_TRUE(http().replyTo("user/info", kLinked));
  // The first pulse writes the hint into the strip, which lays the list out
  // once; from then on only the animations change anything.
  platform().scheduler.advance(3);
  QCoreApplication::processEvents();
  ASSERT_FALSE(home->progress().isShown());
  test::PaintCounter paints;
  paints.watch(home);
  paints.watch(table()->viewport());
  for (int row = 0; row < 3; ++row) {
    UserList_TableViewCell* cell = home->cellAt(row);
    ASSERT_NE(cell, nullptr);
    cell->setObjectName(QStringLiteral("row %1").arg(row));
    paints.watch(cell);
    for (const char* name : {"cellBg_img", "Process_view"}) {
      QWidget* w = cell->findChild<QWidget*>(QLatin1String(name));
      w->setObjectName(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(row));
      paints.watch(w);
    }
  }
  for (int frame = 0; frame < 4 * 60; ++frame) {
    platform().scheduler.advance(1.0 / 60);
    QCoreApplication::processEvents();
  }
  // Four seconds: the strip at the pace of its spinner's and its hint's
  // steps (12.5 and 25 a second, partly on the same frames), not at the
  // frame rate, and nothing else.
  EXPECT_GE(paints.counts["Process_view 1"], 4 * 12);
  EXPECT_LE(paints.counts["Process_view 1"], 4 * 25);
  for (const auto& [name, count] : paints.counts) {
    if (name != "Process_view 1") {
      EXPECT_EQ(count, 0) << name;
    }
  }
}

TEST_F(HomeTest, UnreadBadgeRefreshesASecondAfterAppearing) {
  load();
  home->viewWillAppear();
  EXPECT_TRUE(center.badges.empty());
  // Exactly the second the badge waits for: before it nothing was set, and after it there is one
  // entry. A count of 0 also keeps the chat badge hidden.
  platform().scheduler.advance(1.0);
  EXPECT_EQ(center.badges, std::vector<int>{0});
  EXPECT_FALSE(isShown("btn_chat_bedge"));
  home->Live_Support_Btn_Action();
  EXPECT_EQ(center.badges.back(), 0);
  EXPECT_FALSE(platform().keyboard.enabled);
}

TEST_F(HomeTest, OutsideTextIsShownAsPlainText) {
  const QString markup = QStringLiteral("<b>x</b><img src=x>");
  storeIdentityAndToken();
  load();
  // The service's message after the log-in is shown in an alert.
  ASSERT_TRUE(http().replyTo("login", R"({"error":false,"message":"<i>Welcome</i> <a href='x'>back</a>"})"));
  // contactJson() has no parameter for name or phone, so its object is taken apart again and the
  // two fields are replaced by markup.
  QJsonObject contact = QJsonDocument::fromJson(contactJson(12, "<b>Online</b>")).object();
  contact.insert("name", markup);
  contact.insert("phone", "<u>4915550100</u>");
  ASSERT_TRUE(http().replyTo("contact", listJson({QJsonDocument(contact).toJson(QJsonDocument::Compact)})));
  platform().scheduler.advance(1.2);

  for (const auto& [name, text] :
       {std::pair{"lbl_user_name", markup}, std::pair{"lbl_user_number", QStringLiteral("<u>4915550100</u>")}}) {
    QLabel* label = inRow(0, name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text(), text) << name;
    // The text alone proves little, since text() returns the source string in either format. Only
    // PlainText keeps a label from drawing <b> as bold or loading the image.
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
  }
  EXPECT_EQ(inRow(0, "lbl_online_status")->textFormat(), Qt::PlainText);

  ASSERT_NE(alert(), nullptr);
  auto* title = AlertCenter::of(home)->findChild<QLabel*>("alertTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("<i>Welcome</i> <a href='x'>back</a>"));
  EXPECT_EQ(title->textFormat(), Qt::PlainText);
  AlertCenter::of(home)->present({QStringLiteral("Title"), markup, {}});
  // The welcome alert from the log-in has not been answered yet, so Ok is tapped once before the
  // message label is read.
  AlertCenter::of(home)->tap(QStringLiteral("Ok"));
  auto* message = AlertCenter::of(home)->findChild<QLabel*>("alertMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), markup);
  EXPECT_EQ(message->textFormat(), Qt::PlainText);
}

TEST_F(HomeTest, HowToUseExplainsTheAppInEveryLanguage) {
  load();
  button("btn_howtouse_2")->click();
  ASSERT_TRUE(isShown("HowtoUse_popup_View"));
  const QString english = widget<QTextBrowser>("tv_howtouse_1")->toPlainText();
  EXPECT_NE(english, QStringLiteral("xyz"));
  for (const char* step : {"Connect Now", "Add", "one-time code", "daily, weekly and monthly", "bell"})
    EXPECT_TRUE(english.contains(QLatin1String(step))) << step;

  // The popup covers the screen and follows its size.
  window.show();
  // The popup is already open when the screen changes size, so its geometry has to be updated on
  // resizing and not just on opening.
  home->resize(360, 700);
  EXPECT_EQ(widget("HowtoUse_popup_View")->geometry(), home->rect());
  button("btn_close_4")->click();
  EXPECT_FALSE(isShown("HowtoUse_popup_View"));

  qmRegisterResources();
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(":/i18n/quillmark_de.qm")));
  // The screen fetches its texts while it is built and loaded, so the translator is installed for
  // these steps only. The German text stays in the widget after the translator is removed, and the
  // checks below run without it.
  QCoreApplication::installTranslator(&german);
  HomeViewController translated(app.ctx, center);
  translated.loadIfNeeded();
  QCoreApplication::removeTranslator(&german);
  const QString text = translated.findChild<QTextBrowser*>("tv_howtouse_1")->toPlainText();
  EXPECT_NE(text, english) << "the German text is there under the English key";
  EXPECT_TRUE(text.contains(QStringLiteral("Jetzt verbinden"))) << text.toStdString();
}

TEST_F(HomeTest, EveryControlIsNamed) {
  loggedInWith(listJson({contactJson(12, "Online"), contactJson(13, "Offline", 1, 1, nullptr)}), kNotLinked);
  ASSERT_EQ(table()->rowCount(), 2);
  // The helper returns how many controls it looked at. The lower bound keeps the check from
  // passing on a screen where it found next to nothing.
  EXPECT_GE(expectEveryControlNamed(home), 20) << "the header, the cards, the four popups and the rows";
  EXPECT_EQ(button("sideMenuBtn")->accessibleName(), QStringLiteral("Menu"));
  EXPECT_EQ(inRow<QPushButton>(1, "Notification_Btn")->accessibleName(), QStringLiteral("Notifications"));
  // A tap on a row opens the contact: the row is named after it.
  EXPECT_EQ(home->cellAt(0)->accessibleName(), QStringLiteral("Contact 12"));
  EXPECT_EQ(table()->accessibleName(), QStringLiteral("Contacts"));

  HomeViewController first(app.ctx, center);
  // loggedInWith() has set this flag to true, and the second screen shares the settings. It has to
  // be false before loadIfNeeded(), or there would be no pager to check.
  settings().setBool(K::Introshowed, false);
  first.loadIfNeeded();
  ASSERT_NE(first.pager(), nullptr);
  EXPECT_GE(expectEveryControlNamed(first.pager()), 2) << "continue and skip";
  // The button's text changes on the last page, and its accessible name has to change with it.
  first.pager()->goToPage(3, false);
  EXPECT_EQ(first.pager()->continueButton()->accessibleName(), QStringLiteral("Get Started!"));
}

// The home screen in the window, with the real navigation stack and the
// contact detail screen behind it.
TEST(HomeInTheWindow, NoNetworkWhenOpeningAContactIsToldOnce) {
  ScopedDeviceEnv env({"en_US", "UTC"});
  TestApp app;
  app.ctx.settings.setBool(K::Introshowed, true);
  app.ctx.settings.setText(K::GET_UUID, QString::fromLatin1(kIdentity));
  app.ctx.settings.setText(K::GET_DeviceToken, QString::fromLatin1(kToken));
  const ScreenRegistry registry = makeScreenRegistry();
  MainWindow window(app.ctx, registry);
  // The context has to point to the window's navigator before showInitial() creates the first
  // screen, as the screens navigate through the context.
  app.ctx.navigator = &window.navigator();
  window.navigator().showInitial();
  auto* home = window.findChild<HomeViewController*>();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(app.platform.http.replyTo("login", kOk));
  ASSERT_TRUE(app.platform.http.replyTo("contact", listJson({contactJson(12, "Offline")})));
  ASSERT_TRUE(app.platform.http.replyTo("user/info", kLinked));
  app.platform.scheduler.advance(1.2);
  // The unread badge asked the service a second after the screen appeared.
  ASSERT_TRUE(app.platform.http.replyTo("support/unread", R"({"error":false,"unread":0})"));
  ASSERT_NE(home->cellAt(0), nullptr);
  AlertCenter* alerts = AlertCenter::of(home);
  // The alerts are counted below, so none may be left over from starting up.
  ASSERT_EQ(alerts->count(), 0u);

  // Only now does the network go away, after the list has loaded, so the row is there to be
  // clicked.
  app.platform.reachability.reachable = false;
  QTest::mouseClick(home->cellAt(0), Qt::LeftButton);
  // The detail screen opens in spite of the missing network and lies on top of the main screen.
  // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(window.navigator().identifiers(), (QStringList{"Main_ViewController", "UserDetail_ViewController"}));
  ASSERT_NE(alerts->current(), nullptr);
  EXPECT_EQ(alerts->current()->title, QStringLiteral("Please check network connection."));
  // Both the home screen and the detail screen could report the lost network; the user must get
  // one alert, and after Ok no second one.
  EXPECT_EQ(alerts->count(), 1u);
  EXPECT_TRUE(alerts->tap(QStringLiteral("Ok")));
  EXPECT_EQ(alerts->current(), nullptr);
  // This holds only because the earlier requests, the unread badge's among them, were all answered
  // above. One left open would be counted here.
  EXPECT_EQ(app.platform.http.pending.size(), 0u) << "nothing was sent";
}

}  // namespace
}  // namespace qm

#include "HomeViewController_test.moc"
