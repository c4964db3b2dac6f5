// Keeping the screen awake: the state rule, and the calls that reach a
// screen saver on a private session bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "platform/linux/ScreenSaverInhibitor.h"

namespace qm {
namespace {

// Checks when the screen is kept awake, first as a bare rule and then over D-Bus. A recording
// subclass of IdleTimer logs each switch that the setters cause. The bus test starts a private
// dbus-daemon and puts a fake screen saver and the inhibitor on separate connections, so the calls
// really travel between them. Replies arrive only while the event loop runs, which is why the test
// waits with qWaitFor between its steps.
class RecordingIdleTimer final : public IdleTimer {
 public:
  QList<bool> calls;

 protected:
  void keepAwake(bool awake) override { calls << awake; }
};

TEST(IdleTimer, AwakeOnlyWhileDisabledAndInFront) {
  RecordingIdleTimer t;
  t.setInFront(true);
  EXPECT_TRUE(t.calls.isEmpty());
  t.setDisabled(true);
  t.setInFront(false);
  // The repeated call must add no entry: five calls after the first check yield only four
  // switches.
  t.setInFront(false);
  t.setInFront(true);
  t.setDisabled(false);
  EXPECT_EQ(t.calls, (QList<bool>{true, false, true, false}));
}

// A screen saver that counts what it is asked.
class FakeScreenSaver final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
 public:
  QStringList inhibitedBy;
  QList<uint> released;
 public slots:
  uint Inhibit(const QString& application, const QString&) {
    inhibitedBy << application;
    // Each grant gets its own cookie, 41 for the first and 42 for the second, so a release shows
    // which grant it gives back.
    return 40 + uint(inhibitedBy.size());
  }
  void UnInhibit(uint cookie) { released << cookie; }
};

class PrivateBus : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(process.waitForStarted());
    // Waits for a complete line, as the address could otherwise be read in part.
    ASSERT_TRUE(QTest::qWaitFor([&] { return process.canReadLine(); }, 10000));
    address = QString::fromUtf8(process.readLine()).trimmed();
  }
  void TearDown() override {
    // Qt keeps connections by name for the whole process, so they are dropped here before the
    // daemon goes.
    QDBusConnection::disconnectFromBus(QStringLiteral("saver"));
    QDBusConnection::disconnectFromBus(QStringLiteral("app"));
    process.kill();
    process.waitForFinished();
  }
  QProcess process;
  QString address;
};

TEST_F(PrivateBus, InhibitsInFrontAndReleasesInTheBackground) {
  QDBusConnection saverBus = QDBusConnection::connectToBus(address, QStringLiteral("saver"));
  ASSERT_TRUE(saverBus.isConnected());
  FakeScreenSaver saver;
  ASSERT_TRUE(saverBus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
  ASSERT_TRUE(
      saverBus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver, QDBusConnection::ExportAllSlots));

  ScreenSaverInhibitor inhibitor(QDBusConnection::connectToBus(address, QStringLiteral("app")));
  inhibitor.setDisabled(true);
  inhibitor.setInFront(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return saver.inhibitedBy.size() == 1; }, 10000));
  EXPECT_EQ(saver.inhibitedBy.front(), QStringLiteral("Quillmark"));
  // The service has seen the call before its cookie gets back to the inhibitor. Waiting for the
  // cookie makes the next step an ordinary release, unlike the case below.
  ASSERT_TRUE(QTest::qWaitFor([&] { return inhibitor.holdsInhibition(); }, 10000));
  inhibitor.setInFront(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return saver.released.size() == 1; }, 10000));
  EXPECT_EQ(saver.released.front(), 41u);

  // Leaving the front while the grant is on its way releases it on arrival.
  inhibitor.setInFront(true);
  // No event loop runs between these two calls, so the cookie cannot have arrived yet.
  inhibitor.setInFront(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return saver.released.size() == 2; }, 10000));
  EXPECT_EQ(saver.released.back(), 42u);
  EXPECT_FALSE(inhibitor.holdsInhibition());
}

}  // namespace
}  // namespace qm

#include "ScreenSaverInhibitor_test.moc"
