#pragma once
// A message bus of the test's own: a dbus-daemon started for the test and
// stopped with it, so fakes of system services (fprintd, the notification
// service) can be registered without touching the machine's buses.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace qm::test {

class PrivateBus {
 public:
  PrivateBus() = default;
  ~PrivateBus() { stop(); }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Whether a dbus-daemon can be started here.
  static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }

  // Starts the daemon; the address, or an empty text when it did not start.
  QString start() {
    daemon_.setProgram(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")));
    daemon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    daemon_.start();
    if (!QTest::qWaitFor([&] { return daemon_.canReadLine() || daemon_.state() == QProcess::NotRunning; }, 10000))
      return {};
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    return address_;
  }
  QString address() const { return address_; }

  void stop() {
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    daemon_.waitForFinished(5000);
  }

 private:
  QProcess daemon_;
  QString address_;
};

}  // namespace qm::test
