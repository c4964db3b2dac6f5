// Start-up with the lock on: the stack is rebuilt under the lock screen right
// after the first contact list sent its log-in.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include "app/AppDelegate.h"
#include "contacts/HomeViewController.h"
#include "gui/MainWindow.h"
#include "gui/ScreenCatalog.h"
#include "shell/Main_ViewController.h"
#include "support/Fakes.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

TEST(StartupRouting, TheLogInOfAContactListTheLockReplacedStillCounts) {
  test::TestApp app;
  app.ctx.settings.setBool(K::Introshowed, true);
  app.ctx.settings.setBool(K::Passcode_On, true);
  app.ctx.settings.setText(K::GET_UUID, QStringLiteral("6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB"));
  app.platform.secrets.values[QStringLiteral("GET_DeviceToken")] = QStringLiteral("ab01cd02");
  app.platform.userNotifications.status = AuthorizationStatus::notDetermined;
  const ScreenRegistry registry = makeScreenRegistry();
  MainWindow window(app.ctx, registry);
  app.ctx.navigator = &window.navigator();

  AppDelegate delegate(app.ctx);
  SceneDelegate scene(app.ctx);
  delegate.didFinishLaunching();
  scene.sceneWillConnect();
  // The first contact list asked for the log-in; the lock rebuilt the stack.
  ASSERT_TRUE(std::any_of(app.platform.http.pending.begin(), app.platform.http.pending.end(),
                          [](const auto& p) { return p.request.url.endsWith(QLatin1String("login")); }));
  EXPECT_EQ(window.navigator().identifiers(),
            (QStringList{QStringLiteral("Main_ViewController"), QStringLiteral("Login_ViewController")}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first stack is gone

  // The reply to the first contact list's log-in (the one now gone).
  ASSERT_TRUE(app.platform.http.replyTo(QStringLiteral("login"), R"({"error":false,"message":""})"));
  EXPECT_TRUE(app.ctx.globals.loginSucceeded);
  EXPECT_TRUE(app.ctx.settings.getBool(K::loginSuccess));
  EXPECT_NE(app.platform.userNotifications.delegate(), nullptr) << "the rebuild left no notification delegate";
}

// The window as the app builds it: the container with the contact list,
// whose menu button opens the side menu.
TEST(StartupRouting, TheContactListsMenuButtonOpensTheSideMenu) {
  test::TestApp app;
  app.ctx.settings.setBool(K::Introshowed, true);
  const ScreenRegistry registry = makeScreenRegistry();
  MainWindow window(app.ctx, registry);
  app.ctx.navigator = &window.navigator();
  window.navigator().showInitial();
  auto* container = qobject_cast<Main_ViewController*>(window.navigator().top());
  ASSERT_NE(container, nullptr);
  auto* home = qobject_cast<HomeViewController*>(container->content());
  ASSERT_NE(home, nullptr);
  ASSERT_NE(container->sideMenu(), nullptr);
  home->findChild<QPushButton*>(QStringLiteral("sideMenuBtn"))->click();
  app.platform.scheduler.advance(0.6);
  EXPECT_TRUE(container->isExpanded());
}

}  // namespace
}  // namespace qm
