// The home screen against the development service on loopback: log-in,
// the three demo contacts, and presence changes that reach their rows
// through the push stream.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Notifications.h"
#include "contacts/HomeViewController.h"
#include "platform/linux/LinuxPushChannel.h"
#include "qmdev/Service.h"
#include "support/Fakes.h"
#include "support/LiveApp.h"
#include "ui/TableView.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

struct PresenceChange {
  qint64 contactId = 0;
  QString status;
  bool operator==(const PresenceChange&) const = default;
};

void PrintTo(const PresenceChange& c, std::ostream* os) { *os << c.contactId << ':' << c.status.toStdString(); }

// The presence events waiting on a stream of the service's push hub, taken
// without waiting for more.
std::vector<PresenceChange> takePresence(qmdev::PushHub& hub, qmdev::PushHub::Stream& stream) {
  std::vector<PresenceChange> out;
  for (;;) {
    const std::optional<std::string> event = hub.next(stream, std::chrono::milliseconds(0));
    if (!event || event->empty()) return out;
    const auto data = event->find("\ndata: ");
    if (event->find("\nevent: presence\n") == std::string::npos || data == std::string::npos) continue;
    const auto begin = data + 7;
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(event->substr(begin, event->find('\n', begin) - begin)))
            .object();
    out.push_back({o.value(QLatin1String("contact_id")).toInteger(), o.value(QLatin1String("status")).toString()});
  }
}

QString labelText(QWidget* cell, const char* objectName) {
  const auto* label = cell->findChild<QLabel*>(QLatin1String(objectName));
  return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(objectName));
}

TEST(HomeEndToEnd, DemoContactsAndLivePresenceChanges) {
  test::LiveService live;
  qmdev::Service& service = *live.service;
  auto& serviceClock = live.clock;
  const QString base = live.base;
  // The application's side, with its real network and timers.
  test::LiveApp app(base);
  AppContext& ctx = app.ctx;
  LinuxPushChannel& push = app.push;
  NotificationCenter& notifications = app.notifications;

  const QString identity = QStringLiteral("6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB");
  ASSERT_TRUE(app.launch(identity));
  QWidget window;
  HomeViewController* home = app.showHome(window);

  auto* list = home->findChild<TableView*>(QStringLiteral("UserList_tableView"));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 3; }, 15000)) << "the three demo contacts are listed";
  EXPECT_TRUE(ctx.globals.loginSucceeded);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ctx.globals.phoneConnected; }, 5000)) << "the demo account is linked";
  const auto* maintenance = home->findChild<QWidget*>(QStringLiteral("Maintanence_popup_View"));
  ASSERT_NE(maintenance, nullptr);
  EXPECT_TRUE(maintenance->isHidden());
  QStringList names;
  for (int row = 0; row < list->rowCount(); ++row) names << labelText(list->cellAt(row), "lbl_user_name");
  EXPECT_FALSE(names.contains(QString())) << names.join(',').toStdString();

  // The demo account and its contacts as the service knows them.
  std::map<qint64, QString> nameOf;
  const std::int64_t userId = service.store().transact([&](qmdev::Db& db) -> std::int64_t {
    auto user = db.query("SELECT id FROM users WHERE identity = ?1", identity.toStdString());
    if (!user.next()) return 0;
    auto contacts = db.query("SELECT id, name FROM contacts WHERE user_id = ?1", user.i64(0));
    while (contacts.next()) nameOf[contacts.i64(0)] = QString::fromStdString(contacts.text(1));
    return user.i64(0);
  });
  ASSERT_NE(userId, 0) << "the service knows the app's identity";
  ASSERT_EQ(nameOf.size(), 3u);

  // Nothing may be published before the service holds the app's stream and
  // the home screen observes live status (it starts 0.1 s after its log-in):
  // a change published earlier never reaches a row.
  qmdev::PushHub& hub = service.pushHub();
  ASSERT_TRUE(QTest::qWaitFor([&] { return push.streamOpen() && hub.openStreams(userId) == 1; }, 15000))
      << "the service holds the app's push stream";
  ASSERT_TRUE(QTest::qWaitFor([&] { return notifications.observerCount(NotificationNames::HomePage) == 1; }, 5000))
      << "the home screen observes live status";

  // A second stream of the same account sees what the service publishes.
  const auto secondDevice = hub.open(userId, "second device");
  ASSERT_TRUE(secondDevice);
  std::vector<PresenceChange> received;
  notifications.addObserver(&received, NotificationNames::HomePage, [&](const Notification& n) {
    received.push_back({n.userInfo.value(QStringLiteral("contact_id")).toLongLong(),
                        n.userInfo.value(QStringLiteral("status")).toString()});
  });

  // Simulated time runs forward in 2-minute steps until a step brings
  // presence changes; the app must receive all of them, in order.
  std::vector<PresenceChange> changes;
  for (int step = 0; step < 720 && changes.empty(); ++step) {
    serviceClock->advance(120);
    service.runSimulation();
    changes = takePresence(hub, *secondDevice);
  }
  ASSERT_FALSE(changes.empty()) << "a day of simulated time without a presence change";
  QElapsedTimer sincePublished;
  sincePublished.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= changes.size(); }, 15000))
      << "the published changes arrive through the app's stream";
  // A figure, not a check: from publishing the changes to their rows.
  std::printf("push to row: %lld ms\n", static_cast<long long>(sincePublished.elapsed()));
  RecordProperty("push_to_row_ms", static_cast<int>(sincePublished.elapsed()));
  EXPECT_EQ(received, changes);

  // Each changed contact's row shows its last status.
  std::map<qint64, QString> lastStatus;
  for (const auto& c : changes) lastStatus[c.contactId] = c.status;
  for (const auto& [contactId, status] : lastStatus) {
    SCOPED_TRACE(nameOf[contactId].toStdString() + " " + status.toStdString());
    QWidget* cell = nullptr;
    for (int row = 0; row < list->rowCount(); ++row)
      if (labelText(list->cellAt(row), "lbl_user_name") == nameOf[contactId]) cell = list->cellAt(row);
    ASSERT_NE(cell, nullptr) << "the contact has a row";
    // The list shows live statuses at its next frame.
    const bool online = status == QStringLiteral("Online");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (labelText(cell, "lbl_online_status") == QStringLiteral("Online")) == online; }, 5000))
        << labelText(cell, "lbl_online_status").toStdString();
  }
  notifications.removeObserver(&received);
  hub.close(secondDevice);

  delete home;
  push.stopStream();
  service.stop();
}

}  // namespace
}  // namespace qm
