// The lock in the window the application builds, on the virtual clock: what
// a return from the background shows while a linking screen waits, after
// it has gone, and under its own pages; and that no alert shows over the
// lock but its own.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/AppDelegate.h"
#include "contacts/UserDetail_ViewController.h"
#include "gui/MainWindow.h"
#include "gui/NotificationOpener.h"
#include "gui/ScreenCatalog.h"
#include "shell/Main_ViewController.h"
#include "support/Fakes.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

QByteArray info(bool linked) {
  const QJsonObject instance{{"qr", ""}, {"phone_connected", linked}, {"user", QJsonObject{{"id", ""}}}};
  return QJsonDocument(QJsonObject{{"error", false}, {"instance_data", instance}}).toJson(QJsonDocument::Compact);
}

const QString kPasscode = QStringLiteral("2468");

// The window with the lock on, its background and foreground wired as the
// application wires them, unlocked once after the start.
class LockedWindow : public ::testing::Test {
 protected:
  LockedWindow() {
    app.ctx.settings.setBool(K::Introshowed, true);
    app.ctx.settings.setText(K::GET_UUID, QStringLiteral("6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB"));
    app.platform.secrets.values[QStringLiteral("GET_DeviceToken")] = QStringLiteral("ab01cd02");
    app.ctx.settings.setText(K::Passcode, kPasscode);
    app.ctx.settings.setBool(K::Passcode_On, true);
    app.ctx.settings.setBool(K::Passcode_Set, true);
    app.ctx.navigator = &stack();
    window.onEnterBackground = [this] {
      app.ctx.notifications.post(NotificationNames::WillResignActive, &scene);
      scene.sceneDidEnterBackground();
    };
    window.onEnterForeground = [this] {
      app.ctx.notifications.post(NotificationNames::WillEnterForeground, &scene);
      scene.sceneWillEnterForeground();
    };
    window.show();
    scene.sceneWillConnect();
  }
  ~LockedWindow() override { app.ctx.navigator = nullptr; }

  StackNavigator& stack() { return window.navigator(); }
  AlertCenter* alerts() { return AlertCenter::of(&window); }
  QString shownAlert() {
    const Alert* a = alerts()->current();
    return a ? a->title : QString();
  }
  void unlock() {
    QWidget* lock = stack().top();
    ASSERT_EQ(lock->objectName(), "Login_ViewController");
    lock->findChild<QLineEdit*>(QStringLiteral("tf_passcode"))->setText(kPasscode);
    lock->findChild<QPushButton*>(QStringLiteral("btn_Done"))->click();
    ASSERT_NE(stack().top()->objectName(), "Login_ViewController");
  }
  void awayAndBack() {
    window.simulateMinimize();
    window.simulateRestore();
  }
  // The QR screen on show, its first poll answered "not linked".
  QWidget* openQr() {
    QWidget* qr = stack().push(QStringLiteral("QR_ViewController"), true);
    app.platform.scheduler.advance(0.1);
    EXPECT_TRUE(app.platform.http.replyTo("/user/info", info(false)));
    return qr;
  }
  std::size_t sentTo(const char* path) const {
    return std::count_if(app.platform.http.sent.begin(), app.platform.http.sent.end(),
                         [path](const HttpRequest& r) { return r.url.endsWith(QLatin1String(path)); });
  }

  test::TestApp app;
  const ScreenRegistry registry = makeScreenRegistry();
  MainWindow window{app.ctx, registry};
  SceneDelegate scene{app.ctx};
};

// The service links the account while the app is minimised on the QR
// screen: the screen goes home, and the return must still lock.
TEST_F(LockedWindow, ALinkCompletedInTheBackgroundStillLocksAtTheReturn) {
  unlock();
  openQr();
  window.simulateMinimize();
  app.platform.scheduler.advance(5);
  ASSERT_TRUE(app.platform.http.replyTo("/user/info", info(true)));
  EXPECT_EQ(stack().identifiers(), QStringList{"Main_ViewController"}) << "the link took the screen home";
  window.simulateRestore();
  EXPECT_EQ(stack().identifiers(), (QStringList{"Main_ViewController", "Login_ViewController"}));
  EXPECT_EQ(shownAlert(), QString()) << "the link's news waits under the lock";
  EXPECT_FALSE(alerts()->isVisible());
  unlock();
  EXPECT_EQ(shownAlert(), "Zezuvor Successfully Connected");
}

// Covered by its own pages (help, the support chat), the QR screen keeps
// its place: the lock goes over the stack as it is and the poll goes on.
TEST_F(LockedWindow, AQrScreenUnderItsOwnPagesKeepsTheStackUnderTheLock) {
  for (const auto& [button, page] :
       {std::pair{"faqBtn", "Web_ViewController"}, std::pair{"liveBtn", "SupportChat_ViewController"}}) {
    SCOPED_TRACE(page);
    stack().showInitial();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last round's screens
    QWidget* qr = openQr();
    qr->findChild<QPushButton*>(QLatin1String(button))->click();
    ASSERT_EQ(stack().top()->objectName(), QLatin1String(page));
    const QStringList linking = stack().identifiers();
    // An alert of the QR screen, open when the lock comes: hidden under
    // it, shown again after it (the screen it acts on is still there).
    showAlert(qr, QStringLiteral("Got Error"), QString());
    awayAndBack();
    EXPECT_EQ(stack().identifiers(), linking + QStringList{"Login_ViewController"});
    EXPECT_EQ(shownAlert(), QString());
    awayAndBack();
    EXPECT_EQ(stack().identifiers(), linking + QStringList{"Login_ViewController"}) << "no second lock";
    unlock();
    EXPECT_EQ(stack().identifiers(), linking);
    EXPECT_EQ(shownAlert(), "Got Error");
    alerts()->tap(QStringLiteral("Ok"));
    const std::size_t polls = sentTo("/user/info");
    app.platform.scheduler.advance(5);
    EXPECT_EQ(sentTo("/user/info"), polls + 1) << "the poll goes on";
    ASSERT_TRUE(app.platform.http.replyTo("/user/info", info(false)));
  }
}

// Nothing shows over the lock but its own alerts and the system's question
// whether the app may notify: an alert open when the lock comes hides
// under it, and one whose screen the rebuilt stack discarded is dropped.
TEST_F(LockedWindow, NothingShowsOverTheLockButItsOwnAlerts) {
  unlock();
  auto* container = qobject_cast<Main_ViewController*>(stack().top());
  ASSERT_NE(container, nullptr);
  bool deleted = false;
  AlertCenter::of(container->content())
      ->present({QStringLiteral("Delete Contact"),
                 QString(),
                 {{QStringLiteral("Ok"), AlertActionStyle::Default, [&deleted] { deleted = true; }},
                  {QStringLiteral("Cancel"), AlertActionStyle::Cancel, {}}}});
  ASSERT_EQ(shownAlert(), "Delete Contact");
  awayAndBack();
  ASSERT_EQ(stack().top()->objectName(), "Login_ViewController");
  EXPECT_EQ(shownAlert(), QString());
  EXPECT_FALSE(alerts()->isVisible());

  // In the window's name: it waits too. The lock's own shows.
  showAlert(&window, QStringLiteral("Zezuvor Successfully Connected"), QString());
  EXPECT_EQ(shownAlert(), QString());
  QWidget* lock = stack().top();
  lock->findChild<QLineEdit*>(QStringLiteral("tf_passcode"))->setText(QStringLiteral("1357"));
  lock->findChild<QPushButton*>(QStringLiteral("btn_Done"))->click();
  EXPECT_EQ(alerts()->current() ? alerts()->current()->message : QString(), "Wrong Passcode");
  alerts()->tap(QStringLiteral("Ok"));
  // The system's question shows no data: it may come over the lock.
  alerts()->present({QStringLiteral("Notifications?"), QString(), {}, /*showsOverLock=*/true});
  EXPECT_EQ(shownAlert(), "Notifications?");
  alerts()->tap(QStringLiteral("Ok"));

  unlock();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shownAlert(), "Zezuvor Successfully Connected");
  alerts()->tap(QStringLiteral("Ok"));
  EXPECT_EQ(shownAlert(), QString()) << "the confirmation of a screen the lock discarded is dropped";
  EXPECT_FALSE(deleted);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A desktop notification opened while the window is minimised: the window
// comes back and opens what the notification is about, under the lock when
// it is on; a contact deleted since leaves the list, a support message
// opens the chat.
TEST_F(LockedWindow, AnOpenedNotificationRestoresTheWindowAndOpensWhatItIsAbout) {
  const QByteArray list = R"({"error":false,"contacts":[{"id":7,"name":"Ben","is_notification":1,"status":"Online"}]})";
  const QVariantMap chatMessage{{"id", 3}, {"from", "support"}, {"text", "Hello"}};
  struct Case {
    const char* name;
    bool lockOn;
    QVariantMap info;
    QString shown;  // the screen on show once the window is back (and unlocked)
  };
  const Case cases[] = {
      {"contact", false, {{"contact_id", 7}, {"status", "Offline"}}, "UserDetail_ViewController"},
      {"contact under the lock", true, {{"contact_id", 7}, {"status", "Online"}}, "UserDetail_ViewController"},
      {"deleted contact", false, {{"contact_id", 9}, {"status", "Online"}}, "Main_ViewController"},
      {"deleted contact under the lock", true, {{"contact_id", 9}, {"status", "Online"}}, "Main_ViewController"},
      {"support message", false, {{"support_message", chatMessage}}, "SupportChat_ViewController"},
      {"support message under the lock", true, {{"support_message", chatMessage}}, "SupportChat_ViewController"},
  };
  NotificationOpener opener(app.ctx, window);
  app.platform.userNotifications.onActivate = [&opener](const UserNotification& n) { opener.open(n); };
  unlock();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.ctx.settings.setBool(K::Passcode_On, c.lockOn);
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    app.platform.userNotifications.respond(UserNotification{c.info, QStringLiteral("news")}, {});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(window.inBackground());
    if (c.info.contains("contact_id")) {
      ASSERT_TRUE(app.platform.http.replyTo("/contact", list));
    }
    if (c.lockOn) {
      EXPECT_EQ(stack().top()->objectName(), "Login_ViewController") << "nothing shows past the lock";
      unlock();
    }
    EXPECT_EQ(stack().top()->objectName(), c.shown);
    if (auto* detail = qobject_cast<UserDetail_ViewController*>(stack().top())) {
      ASSERT_TRUE(detail->userDetails());
      EXPECT_EQ(detail->userDetails()->id, 7);
      EXPECT_EQ(detail->userDetails()->name, QStringLiteral("Ben"));
    }
    EXPECT_EQ(stack().identifiers().first(), "Main_ViewController");
    stack().showInitial();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.platform.http.pending.clear();
  }
}

}  // namespace
}  // namespace qm
