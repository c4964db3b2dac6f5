// The notification centre against a notification service of the test's own
// on a private message bus: a contact's new notification takes the place
// of its last one on the desktop, each carries the application's icon and
// its sound unless it is silent, and however many are shown, only a
// bounded number is remembered for responses.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QTest>
#include <optional>

#include "platform/linux/DesktopNotifications.h"
#include "support/Fakes.h"
#include "support/PrivateBus.h"

namespace qm {
namespace {

class FakeNotificationService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  int calls = 0;
  std::vector<uint> replaced;  // the replaces_id of each call
  QString appIcon;             // of the last call
  QVariantMap hints;           // of the last call

 public slots:
  QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
  uint Notify(const QString&, uint replaces, const QString& icon, const QString&, const QString&, const QStringList&,
              const QVariantMap& h, int) {
    ++calls;
    replaced.push_back(replaces);
    appIcon = icon;
    hints = h;
    return replaces ? replaces : ++next_;
  }

 private:
  uint next_ = 0;
};

class DesktopNotificationsBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivateBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
    address_ = bus_.start();
    ASSERT_FALSE(address_.isEmpty()) << "the bus gave no address";
    service_.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("fake-notifications")));
    ASSERT_TRUE(service_->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service_->registerService(QStringLiteral("org.freedesktop.Notifications")));
    client_.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("quillmark")));
    settings.setText(QString::fromLatin1(DesktopNotifications::kPermissionKey), QStringLiteral("granted"));
    centre = std::make_unique<DesktopNotifications>(settings, clock, *client_);
  }
  void TearDown() override {
    centre.reset();
    client_.reset();
    service_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("quillmark"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
    bus_.stop();
  }
  // Shows one and waits until the service's answer reached the centre.
  void show(const QVariantMap& userInfo, bool silent = false) {
    const int before = centre->shownCount();
    UserNotification n{userInfo, QStringLiteral("Anna is online")};
    n.silent = silent;
    centre->deliver(n, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return centre->shownCount() > before; }, 10000));
    EXPECT_LE(centre->remembered(), DesktopNotifications::kMaxRemembered);
  }

  FakeNotificationService server;
  test::MemorySettingsStore settings;
  test::VirtualScheduler clock;
  std::unique_ptr<DesktopNotifications> centre;

 private:
  test::PrivateBus bus_;
  QString address_;
  std::optional<QDBusConnection> service_, client_;
};

TEST_F(DesktopNotificationsBusTest, AContactsNewNotificationReplacesItsLastOne) {
  for (int i = 0; i < 30; ++i) show({{"contact_id", 7 + i % 3}, {"status", i % 2 ? "Online" : "Offline"}});
  EXPECT_EQ(centre->remembered(), 3);
  EXPECT_EQ(server.replaced[0], 0u);
  EXPECT_EQ(server.replaced[3], 1u) << "contact 7's second takes the place of its first";
  EXPECT_EQ(server.replaced[29], 3u);
}

TEST_F(DesktopNotificationsBusTest, EachCarriesTheIconAndTheSoundUnlessSilent) {
  show({{"contact_id", 7}, {"status", "Online"}});
  EXPECT_EQ(server.appIcon, centre->appIconSent());
  EXPECT_FALSE(server.appIcon.isEmpty());
  EXPECT_EQ(server.hints.value("desktop-entry").toString(), "org.quillmark.Quillmark");
  EXPECT_EQ(server.hints.value("sound-name").toString(), "message-new-instant");
  EXPECT_FALSE(server.hints.contains("suppress-sound"));

  show({{"contact_id", 7}, {"status", "Offline"}}, true);
  EXPECT_EQ(server.appIcon, centre->appIconSent());
  EXPECT_FALSE(server.hints.contains("sound-name"));
  EXPECT_EQ(server.hints.value("suppress-sound").toBool(), true);
}

TEST_F(DesktopNotificationsBusTest, OnlyABoundedNumberIsRememberedForResponses) {
  // A service that never says a notification closed.
  for (int i = 0; i < DesktopNotifications::kMaxRemembered + 40; ++i) show({});
  EXPECT_EQ(server.calls, DesktopNotifications::kMaxRemembered + 40);
  EXPECT_EQ(centre->remembered(), DesktopNotifications::kMaxRemembered);
}

}  // namespace
}  // namespace qm

#include "DesktopNotificationsBus_test.moc"
