// The privacy lock against the development service on loopback, in the
// window the application builds: a passcode set through the lock settings,
// the window minimised and restored, the lock screen on top, one wrong
// passcode, the right one, and the contact list behind it logged in and
// live (a presence push still reaches its row).
#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "app/AppDelegate.h"
#include "contacts/HomeViewController.h"
#include "gui/MainWindow.h"
#include "gui/ScreenCatalog.h"
#include "lock/Set_Passcode_ViewController.h"
#include "qmdev/Service.h"
#include "shell/Main_ViewController.h"
#include "support/LiveApp.h"
#include "ui/AlertCenter.h"
#include "ui/DropDown.h"
#include "ui/StackNavigator.h"
#include "ui/TableView.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

// The presence events waiting on a stream of the service's push hub.
std::vector<std::pair<qint64, QString>> takePresence(qmdev::PushHub& hub, qmdev::PushHub::Stream& stream) {
  std::vector<std::pair<qint64, QString>> out;
  for (;;) {
    const std::optional<std::string> event = hub.next(stream, std::chrono::milliseconds(0));
    if (!event || event->empty()) return out;
    const auto data = event->find("\ndata: ");
    if (event->find("\nevent: presence\n") == std::string::npos || data == std::string::npos) continue;
    const auto begin = data + 7;
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(event->substr(begin, event->find('\n', begin) - begin)))
            .object();
    out.emplace_back(o.value(QLatin1String("contact_id")).toInteger(), o.value(QLatin1String("status")).toString());
  }
}

template <class T = QWidget>
T* find(QWidget* root, const char* name) {
  return root ? root->findChild<T*>(QLatin1String(name)) : nullptr;
}

TEST(LockEndToEnd, SetMinimiseRestoreUnlockAndTheListStaysLive) {
  test::LiveService live;
  test::LiveApp app(live.base);
  AppContext& ctx = app.ctx;
  const QString identity = QStringLiteral("6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB");
  ASSERT_TRUE(app.launch(identity));

  const ScreenRegistry registry = makeScreenRegistry();
  MainWindow window(ctx, registry);
  StackNavigator& stack = window.navigator();
  ctx.navigator = &stack;
  SceneDelegate scene(ctx);
  window.onEnterBackground = [&] { scene.sceneDidEnterBackground(); };
  window.onEnterForeground = [&] {
    ctx.notifications.post(NotificationNames::WillEnterForeground, &scene);
    scene.sceneWillEnterForeground();
  };
  window.show();
  scene.sceneWillConnect();
  ASSERT_EQ(stack.identifiers(), QStringList{"Main_ViewController"});
  auto* container = qobject_cast<Main_ViewController*>(stack.top());
  ASSERT_NE(container, nullptr);
  AlertCenter* alerts = AlertCenter::of(&window);

  // The lock settings, as the side menu's "Passcode" opens them; then the
  // set screen from its link.
  container->showContent(QStringLiteral("Setting_ViewController"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>(container->content(), "btn_setpasscode"); }, 5000));
  find<QPushButton>(container->content(), "btn_setpasscode")->click();
  auto* set = qobject_cast<Set_Passcode_ViewController*>(stack.top());
  ASSERT_NE(set, nullptr);
  find<QLineEdit>(set, "tf_passcode")->setText(QStringLiteral("2468"));
  find<QLineEdit>(set, "tf_rePasscode")->setText(QStringLiteral("2468"));
  QTest::mouseClick(find<QPushButton>(set, "btn_choosequestion"), Qt::LeftButton);
  ASSERT_TRUE(set->questionList()->isOpen());
  set->questionList()->choose(4);
  find<QLineEdit>(set, "tf_answer")->setText(QStringLiteral("Lions"));
  find<QPushButton>(set, "btn_Save")->click();
  ASSERT_TRUE(alerts->current());
  EXPECT_EQ(alerts->current()->message, QStringLiteral("Passcode Set Successfully"));
  ASSERT_TRUE(alerts->tap(QStringLiteral("Ok")));
  EXPECT_TRUE(ctx.settings.getBool(K::Passcode_On));
  EXPECT_EQ(stack.identifiers(), QStringList{"Main_ViewController"});

  // Away and back: the lock screen covers a fresh stack.
  window.simulateMinimize();
  window.simulateRestore();
  ASSERT_EQ(stack.identifiers(), (QStringList{"Main_ViewController", "Login_ViewController"}));
  QWidget* lock = stack.top();
  // No key leads around it: Escape, Back and the side menu's shortcut reach
  // nothing beneath.
  auto* lockedContainer = qobject_cast<Main_ViewController*>(stack.screens().value(0));
  ASSERT_NE(lockedContainer, nullptr);
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Back),
                                   QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
    QTest::keySequence(&window, keys);
    EXPECT_EQ(stack.top(), lock) << keys.toString().toStdString();
    EXPECT_FALSE(lockedContainer->isExpanded()) << keys.toString().toStdString();
  }

  find<QLineEdit>(lock, "tf_passcode")->setText(QStringLiteral("2469"));
  find<QPushButton>(lock, "btn_Done")->click();
  ASSERT_TRUE(alerts->current());
  EXPECT_EQ(alerts->current()->message, QStringLiteral("Wrong Passcode"));
  ASSERT_TRUE(alerts->tap(QStringLiteral("Ok")));
  EXPECT_EQ(stack.top(), lock);

  find<QLineEdit>(lock, "tf_passcode")->setText(QStringLiteral("2468"));
  find<QPushButton>(lock, "btn_Done")->click();
  EXPECT_EQ(stack.identifiers(), QStringList{"Main_ViewController"});

  // The contact list behind it: logged in, listed, live.
  container = qobject_cast<Main_ViewController*>(stack.top());
  ASSERT_NE(container, nullptr);
  auto* home = qobject_cast<HomeViewController*>(container->content());
  ASSERT_NE(home, nullptr);
  auto* list = find<TableView>(home, "UserList_tableView");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 3; }, 15000)) << "the three demo contacts";
  EXPECT_TRUE(ctx.globals.loginSucceeded);

  qmdev::Service& service = *live.service;
  const std::int64_t userId = service.store().transact([&](qmdev::Db& db) -> std::int64_t {
    auto user = db.query("SELECT id FROM users WHERE identity = ?1", identity.toStdString());
    return user.next() ? user.i64(0) : 0;
  });
  ASSERT_NE(userId, 0);
  qmdev::PushHub& hub = service.pushHub();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.push.streamOpen() && hub.openStreams(userId) == 1; }, 15000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.notifications.observerCount(NotificationNames::HomePage) == 1; }, 5000))
      << "the contact list observes live status";

  // A second stream of the same account sees what the service publishes;
  // simulated time runs until a change comes, and the rows follow.
  const auto secondDevice = hub.open(userId, "second device");
  ASSERT_TRUE(secondDevice);
  std::vector<std::pair<qint64, QString>> received;
  app.notifications.addObserver(&received, NotificationNames::HomePage, [&](const Notification& n) {
    received.emplace_back(n.userInfo.value(QStringLiteral("contact_id")).toLongLong(),
                          n.userInfo.value(QStringLiteral("status")).toString());
  });
  auto cameOnline = [](const std::vector<std::pair<qint64, QString>>& changes) {
    return std::any_of(changes.begin(), changes.end(),
                       [](const auto& c) { return c.second == QStringLiteral("Online"); });
  };
  std::vector<std::pair<qint64, QString>> changes;
  for (int step = 0; step < 720 && !cameOnline(changes); ++step) {
    live.clock->advance(120);
    service.runSimulation();
    for (auto& c : takePresence(hub, *secondDevice)) changes.push_back(std::move(c));
  }
  ASSERT_TRUE(cameOnline(changes)) << "a day of simulated time without a contact coming online";
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= changes.size(); }, 15000))
      << "the changes arrive through the app's stream behind the unlocked lock";
  EXPECT_EQ(received, changes);
  // Each changed contact's row shows its last status.
  std::map<qint64, QString> lastStatus;
  for (const auto& [id, status] : changes) lastStatus[id] = status;
  int onlineNow = 0;
  for (const auto& entry : lastStatus) onlineNow += entry.second == QStringLiteral("Online") ? 1 : 0;
  auto onlineRows = [&] {
    int n = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
      const auto* status = list->cellAt(row)->findChild<QLabel*>(QStringLiteral("lbl_online_status"));
      if (status && status->text() == QStringLiteral("Online")) ++n;
    }
    return n;
  };
  // The list shows live statuses at its next frame.
  EXPECT_TRUE(QTest::qWaitFor([&] { return onlineRows() >= onlineNow; }, 5000))
      << "the rows of contacts that came online show it: " << onlineRows() << " of " << onlineNow;
  app.notifications.removeObserver(&received);
  hub.close(secondDevice);

  app.push.stopStream();
  service.stop();
}

}  // namespace
}  // namespace qm
