// The home screen against the development service on loopback: log-in,
// the three demo contacts, and a presence change that reaches its row
// through the push stream.
#include <QElapsedTimer>
#include <QLabel>
#include <cstdio>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/Notifications.h"
#include "contacts/HomeViewController.h"
#include "contacts/UserList_TableViewCell.h"
#include "platform/linux/LinuxPushChannel.h"
#include "platform/linux/QtHttpTransport.h"
#include "platform/linux/QtScheduler.h"
#include "qmdev/Service.h"
#include "support/FakeUserNotifications.h"
#include "support/Fakes.h"
#include "ui/TableView.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

TEST(HomeEndToEnd, DemoContactsAndALivePresenceChange) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  auto serviceClock = std::make_shared<qmdev::ManualClock>(qmdev::systemNowMillis());
  qmdev::ServiceConfig config;
  config.port = 0;
  config.dataDir = data.path().toStdString();
  config.demo = true;
  config.runSimulatorThread = false;
  config.console = [](const std::string&) {};
  qmdev::Service service(config, serviceClock);
  service.start();
  const QString base = QStringLiteral("http://127.0.0.1:%1/api/").arg(service.port());

  // The application's side, with its real network and timers.
  QtScheduler scheduler;
  QtHttpTransport http;
  test::FakeReachability reachability;
  test::MemorySettingsStore settings;
  test::MemorySecretStore secrets;
  test::MemoryCloudStore cloud;
  NotificationCenter notifications;
  LinuxPushChannel push(secrets, scheduler);
  KeyboardManager keyboard;
  SupportChat chat;
  IdleTimer idle;
  test::FakeUserNotifications centre;
  DeploymentConfig deployment;
  deployment.serviceBaseAddress = base;
  AppContext ctx({scheduler, http, reachability, settings, secrets, cloud, notifications, push, keyboard, chat, idle, centre},
                 deployment);
  test::FakeNavigator navigator;
  ctx.navigator = &navigator;

  AppDelegate delegate(ctx);
  delegate.didFinishLaunching();  // also installs the application's notification handlers
  ASSERT_TRUE(QTest::qWaitFor([&] { return ctx.settings.getText(K::GET_DeviceToken).has_value(); }, 5000));
  ctx.settings.setText(K::GET_UUID, QStringLiteral("6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB"));
  ctx.settings.setBool(K::Introshowed, true);

  push.startStream(base + QStringLiteral("push/stream"));

  QWidget window;
  window.resize(390, 844);
  auto* home = new HomeViewController(ctx, centre, &window);
  home->resize(390, 844);
  home->loadIfNeeded();
  home->viewWillAppear();

  ASSERT_TRUE(QTest::qWaitFor([&] { return home->UserList_tableView->rowCount() == 3; }, 15000))
      << "the three demo contacts are listed";
  EXPECT_TRUE(ctx.globals.loginSucceeded);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ctx.globals.phoneConnected; }, 5000)) << "the demo account is linked";
  EXPECT_TRUE(home->Maintanence_popup_View->isHidden());
  QStringList names;
  for (int row = 0; row < 3; ++row) names << home->cellAt(row)->lbl_user_name->text();
  EXPECT_FALSE(names.contains(QString())) << names.join(',').toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return push.streamOpen(); }, 15000)) << "the push stream is open";

  // Run simulated time forward until a contact's presence changes; the
  // push must reach its row.
  std::vector<std::pair<qint64, QString>> pushed;
  QElapsedTimer sincePublished;
  qint64 latencyMs = -1;
  notifications.addObserver(&pushed, NotificationNames::HomePage, [&](const Notification& n) {
    if (pushed.empty()) latencyMs = sincePublished.elapsed();
    pushed.emplace_back(n.userInfo.value("contact_id").toLongLong(), n.userInfo.value("status").toString());
  });
  for (int step = 0; step < 600 && pushed.empty(); ++step) {
    serviceClock->advance(120);
    sincePublished.start();
    service.runSimulation();
    (void)QTest::qWaitFor([&] { return !pushed.empty(); }, 100);
  }
  ASSERT_FALSE(pushed.empty()) << "no presence change arrived through the stream";
  // A figure, not a check: from publishing the change to the row.
  std::printf("push to row: %lld ms\n", static_cast<long long>(latencyMs));
  RecordProperty("push_to_row_ms", static_cast<int>(latencyMs));
  // One step may bring several changes; the row shows the last one.
  for (std::size_t arrived = 0; arrived != pushed.size();) {
    arrived = pushed.size();
    (void)QTest::qWaitFor([&] { return pushed.size() > arrived; }, 500);
  }
  const auto [contactId, status] = pushed.back();
  int row = -1;
  for (int r = 0; r < int(home->rows().size()); ++r)
    if (home->rows()[std::size_t(r)].id == contactId) row = r;
  QString trace;
  for (const auto& [id, st] : pushed) trace += QStringLiteral("%1:%2 ").arg(id).arg(st);
  for (const auto& c : home->rows()) trace += QStringLiteral("| row %1 %2 ").arg(*c.id).arg(c.status.value_or("-"));
  SCOPED_TRACE(trace.toStdString());
  ASSERT_GE(row, 0) << "the pushed contact is listed";
  EXPECT_EQ(home->rows()[std::size_t(row)].status, status);
  const QString shown = home->cellAt(row)->lbl_online_status->text();
  EXPECT_EQ(shown == QStringLiteral("Online"), status == QStringLiteral("Online")) << shown.toStdString();
  notifications.removeObserver(&pushed);

  delete home;
  push.stopStream();
  service.stop();
}

}  // namespace
}  // namespace qm
