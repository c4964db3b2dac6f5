// Fingerprints through fprintd, against a small fprintd of the test's own
// on a private message bus (a dbus-daemon the test starts): a match
// verifies, a no-match does not, no enrolled finger or no reader means
// "cannot evaluate", and the reader is claimed and released around each
// verification. Signals that do not come from the fprintd service are
// ignored. The owner's account goes through a small polkit authority on
// the same bus.
#include "platform/linux/FprintdAuthentication.h"

#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QTest>
#include <QTimer>
#include <optional>

#include "support/PrivateBus.h"

namespace qm {
namespace {

using Policy = LocalAuthentication::Policy;

const QString kDevicePath = QStringLiteral("/net/reactivated/Fprint/Device/0");

// The reader: enrolled fingers, claim, verify with a scripted result.
class FakeDevice : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Device")
 public:
  QStringList enrolled{QStringLiteral("right-index-finger")};
  // What the finger on the reader gives: intermediate results, then the
  // final one.
  QStringList scans{QStringLiteral("verify-match")};
  QStringList calls;
  bool claimed = false;

 public slots:
  QStringList ListEnrolledFingers(const QString& user) {
    calls << QStringLiteral("ListEnrolledFingers(%1)").arg(user);
    if (enrolled.isEmpty())
      sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.NoEnrolledPrints"), QStringLiteral("none"));
    return enrolled;
  }
  void Claim(const QString& user) {
    calls << QStringLiteral("Claim(%1)").arg(user);
    if (claimed) sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.AlreadyInUse"), QStringLiteral("busy"));
    claimed = true;
  }
  void VerifyStart(const QString& finger) {
    calls << QStringLiteral("VerifyStart(%1)").arg(finger);
    // The scans arrive after the call has returned, as a finger would.
    QTimer::singleShot(0, this, [this] {
      for (qsizetype i = 0; i < scans.size(); ++i) emit VerifyStatus(scans[i], i == scans.size() - 1);
    });
  }
  void VerifyStop() { calls << QStringLiteral("VerifyStop"); }
  // A finger on the reader.
  void scan(const QString& result, bool done) { emit VerifyStatus(result, done); }
  void Release() {
    calls << QStringLiteral("Release");
    claimed = false;
  }

 signals:
  void VerifyStatus(const QString& result, bool done);
};

class FakeManager : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Manager")
 public:
  bool hasDevice = true;

 public slots:
  QDBusObjectPath GetDefaultDevice() {
    if (!hasDevice)
      sendErrorReply(QStringLiteral("net.reactivated.Fprint.Error.NoSuchDevice"), QStringLiteral("no reader"));
    return QDBusObjectPath(kDevicePath);
  }
};

// polkit's description of one action, a(ssssssuuua{ss}) on the bus; only
// the id differs between actions here.
struct PolkitAction {
  QString id;
};

QDBusArgument& operator<<(QDBusArgument& arg, const PolkitAction& action) {
  arg.beginStructure();
  arg << action.id << QStringLiteral("description") << QStringLiteral("message") << QStringLiteral("vendor")
      << QStringLiteral("https://vendor.example") << QStringLiteral("icon") << quint32(0) << quint32(0) << quint32(2)
      << QMap<QString, QString>();
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, PolkitAction& action) {
  arg.beginStructure();
  arg >> action.id;
  arg.endStructure();
  return arg;
}

// polkit's subject, (sa{sv}).
struct PolkitSubject {
  QString kind;
  QVariantMap details;
};

QDBusArgument& operator<<(QDBusArgument& arg, const PolkitSubject& subject) {
  arg.beginStructure();
  arg << subject.kind << subject.details;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, PolkitSubject& subject) {
  arg.beginStructure();
  arg >> subject.kind >> subject.details;
  arg.endStructure();
  return arg;
}

}  // namespace
}  // namespace qm

Q_DECLARE_METATYPE(qm::PolkitAction)
Q_DECLARE_METATYPE(qm::PolkitSubject)

namespace qm {
namespace {

using StringMap = QMap<QString, QString>;

// The authority: the actions it knows, and a scripted answer to each check.
class FakeAuthority : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PolicyKit1.Authority")
 public:
  FakeAuthority() {
    qDBusRegisterMetaType<PolkitAction>();
    qDBusRegisterMetaType<QList<PolkitAction>>();
    qDBusRegisterMetaType<PolkitSubject>();
    qDBusRegisterMetaType<StringMap>();
  }

  QStringList actions{QStringLiteral("org.freedesktop.login1.reboot"), QStringLiteral("org.quillmark.device-owner")};
  bool authorizes = true;
  // What the last check asked for.
  PolkitSubject subject;
  QString action;
  quint32 flags = 0;
  int checks = 0;

 public slots:
  QList<PolkitAction> EnumerateActions(const QString&) {
    QList<PolkitAction> list;
    for (const QString& id : actions) list.append({id});
    return list;
  }
  // The bus finds a slot's types by the names written here.
  void CheckAuthorization(const qm::PolkitSubject& asker, const QString& id, const QMap<QString, QString>&, uint how,
                          const QString&) {
    ++checks;
    subject = asker;
    action = id;
    flags = how;
    if (!actions.contains(id)) {
      sendErrorReply(QStringLiteral("org.freedesktop.PolicyKit1.Error.Failed"),
                     QStringLiteral("Action %1 is not registered").arg(id));
      return;
    }
    // (bba{ss}): authorized, challenge, details.
    QDBusArgument result;
    result.beginStructure();
    result << authorizes << false << StringMap();
    result.endStructure();
    setDelayedReply(true);
    connection().send(message().createReply(QVariant::fromValue(result)));
  }
};

// A private bus with the fake fprintd on it, and the implementation on a
// connection of its own.
class FprintdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivateBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
    address_ = bus_.start();
    ASSERT_FALSE(address_.isEmpty()) << "the bus gave no address";

    service_.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("fake-fprintd")));
    ASSERT_TRUE(service_->isConnected());
    ASSERT_TRUE(service_->registerObject(QStringLiteral("/net/reactivated/Fprint/Manager"), &manager_,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service_->registerObject(kDevicePath, &device_,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(service_->registerService(QStringLiteral("net.reactivated.Fprint")));
    ASSERT_TRUE(service_->registerObject(QStringLiteral("/org/freedesktop/PolicyKit1/Authority"), &authority_,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service_->registerService(QStringLiteral("org.freedesktop.PolicyKit1")));

    client_.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("quillmark")));
    ASSERT_TRUE(client_->isConnected());
    auth_ = std::make_unique<FprintdAuthentication>(*client_);
  }

  void TearDown() override {
    auth_.reset();
    client_.reset();
    service_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("quillmark"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-fprintd"));
    bus_.stop();
  }

  std::optional<bool> canEvaluate(Policy policy = Policy::DeviceOwnerAuthenticationWithBiometrics) {
    std::optional<bool> answer;
    auth_->canEvaluatePolicy(policy, [&](bool can) { answer = can; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) << "no answer";
    return answer;
  }
  std::optional<bool> verify(Policy policy = Policy::DeviceOwnerAuthenticationWithBiometrics) {
    std::optional<bool> answer;
    auth_->evaluatePolicy(policy, QStringLiteral("Identify yourself!"), [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "answers never come within the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) << "no answer";
    return answer;
  }
  // Waits until the reader has been given back.
  bool released() {
    return QTest::qWaitFor([&] { return !device_.claimed; }, 10000);
  }

  test::PrivateBus bus_;
  QString address_;
  FakeManager manager_;
  FakeDevice device_;
  FakeAuthority authority_;
  std::optional<QDBusConnection> service_;
  std::optional<QDBusConnection> client_;
  std::unique_ptr<FprintdAuthentication> auth_;
};

TEST_F(FprintdTest, AnEnrolledFingerCanBeEvaluated) {
  EXPECT_EQ(canEvaluate(), true);
  EXPECT_EQ(device_.calls, QStringList{"ListEnrolledFingers()"});
}

TEST_F(FprintdTest, NoEnrolledFingerOrNoReaderCannotBeEvaluated) {
  device_.enrolled.clear();
  EXPECT_EQ(canEvaluate(), false);
  device_.enrolled = {QStringLiteral("left-thumb")};
  manager_.hasDevice = false;
  EXPECT_EQ(canEvaluate(), false);
}

TEST_F(FprintdTest, AMatchVerifiesAndReleasesTheReader) {
  device_.scans = {QStringLiteral("verify-retry-scan"), QStringLiteral("verify-match")};
  EXPECT_EQ(verify(), true);
  ASSERT_TRUE(released());
  EXPECT_EQ(device_.calls, (QStringList{"Claim()", "VerifyStart(any)", "VerifyStop", "Release"}));
}

TEST_F(FprintdTest, ANoMatchDoesNotVerify) {
  device_.scans = {QStringLiteral("verify-no-match")};
  EXPECT_EQ(verify(), false);
  ASSERT_TRUE(released());
  // The next attempt finds the reader free again.
  device_.scans = {QStringLiteral("verify-match")};
  EXPECT_EQ(verify(), true);
}

TEST_F(FprintdTest, AReaderInUseOrMissingDoesNotVerify) {
  device_.claimed = true;  // another program holds it
  EXPECT_EQ(verify(), false);
  EXPECT_FALSE(device_.calls.contains("VerifyStart(any)"));
  device_.claimed = false;
  manager_.hasDevice = false;
  EXPECT_EQ(verify(), false);
}

TEST_F(FprintdTest, InvalidatingEndsAWaitingCheckAndGivesTheReaderBack) {
  device_.scans.clear();  // no finger on the reader
  std::optional<bool> answer;
  auth_->evaluatePolicy(Policy::DeviceOwnerAuthenticationWithBiometrics, QString(), [&](bool ok) { answer = ok; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return device_.calls.contains("VerifyStart(any)"); }, 10000));
  auth_->invalidate();
  EXPECT_EQ(answer, false);
  ASSERT_TRUE(released());
  EXPECT_EQ(device_.calls, (QStringList{"Claim()", "VerifyStart(any)", "VerifyStop", "Release"}));

  // Invalidated while the claim is on its way: the reader is still given
  // back (and a verification the claim's answer may have started is
  // stopped first).
  device_.calls.clear();
  answer.reset();
  auth_->evaluatePolicy(Policy::DeviceOwnerAuthenticationWithBiometrics, QString(), [&](bool ok) { answer = ok; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return device_.calls.contains("Claim()"); }, 10000));
  auth_->invalidate();
  EXPECT_EQ(answer, false);
  ASSERT_TRUE(released());
  EXPECT_EQ(device_.calls.constLast(), QStringLiteral("Release"));
  EXPECT_EQ(device_.calls.contains("VerifyStart(any)"), device_.calls.contains("VerifyStop"));

  // Invalidated while the reader is still being looked up: it is never
  // claimed.
  device_.calls.clear();
  answer.reset();
  auth_->evaluatePolicy(Policy::DeviceOwnerAuthenticationWithBiometrics, QString(), [&](bool ok) { answer = ok; });
  auth_->invalidate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(device_.calls.isEmpty());
}

TEST_F(FprintdTest, AStatusFromAnotherSenderIsIgnored) {
  // The reader waits for a finger while someone else on the bus claims a
  // match for the reader's path; then the reader says no match.
  device_.scans.clear();
  QDBusConnection other = QDBusConnection::connectToBus(address_, QStringLiteral("impostor"));
  ASSERT_TRUE(other.isConnected());
  std::optional<bool> answer;
  auth_->evaluatePolicy(Policy::DeviceOwnerAuthenticationWithBiometrics, QString(), [&](bool ok) { answer = ok; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return device_.calls.contains("VerifyStart(any)"); }, 10000));
  QDBusMessage forged = QDBusMessage::createSignal(kDevicePath, QStringLiteral("net.reactivated.Fprint.Device"),
                                                   QStringLiteral("VerifyStatus"));
  forged << QStringLiteral("verify-match") << true;
  ASSERT_TRUE(other.send(forged));
  // A round trip through the bus: the forged signal is on its way to the
  // application before the reader's own.
  other.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                            QStringLiteral("/org/freedesktop/DBus"),
                                            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
  device_.scan(QStringLiteral("verify-no-match"), true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  EXPECT_EQ(answer, false);
  QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}

TEST_F(FprintdTest, WithoutFprintdNothingCanBeEvaluated) {
  service_->unregisterService(QStringLiteral("net.reactivated.Fprint"));
  EXPECT_EQ(canEvaluate(), false);
  EXPECT_EQ(verify(), false);
}

// No system bus at all (a container, a broken session): every question is
// answered no, and soon; the Face ID switch turned on and stayed on with
// nothing saved while the answer never came.
TEST(FprintdWithoutABus, EveryQuestionIsAnsweredNo) {
  FprintdAuthentication auth(QDBusConnection(QStringLiteral("quillmark-never-connected")));
  for (Policy policy : {Policy::DeviceOwnerAuthenticationWithBiometrics, Policy::DeviceOwnerAuthentication}) {
    std::optional<bool> can;
    auth.canEvaluatePolicy(policy, [&](bool answer) { can = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return can.has_value(); }, 5000)) << "no answer";
    EXPECT_EQ(can, false);
    std::optional<bool> passed;
    auth.evaluatePolicy(policy, QStringLiteral("Identify yourself!"), [&](bool answer) { passed = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return passed.has_value(); }, 5000)) << "no answer";
    EXPECT_EQ(passed, false);
  }
}

TEST_F(FprintdTest, TheOwnerIsAskedForThroughPolkitAsThisConnection) {
  EXPECT_EQ(canEvaluate(Policy::DeviceOwnerAuthentication), true);
  EXPECT_EQ(authority_.checks, 0) << "asking whether it can be done checks nothing";
  for (bool authorizes : {true, false}) {
    authority_.authorizes = authorizes;
    EXPECT_EQ(verify(Policy::DeviceOwnerAuthentication), authorizes);
  }
  EXPECT_EQ(authority_.action, QStringLiteral("org.quillmark.device-owner"));
  EXPECT_EQ(authority_.flags, 1u) << "the user may be asked for the password";
  // polkit finds the process and user behind the bus name itself.
  EXPECT_EQ(authority_.subject.kind, QStringLiteral("system-bus-name"));
  EXPECT_EQ(authority_.subject.details.value(QStringLiteral("name")).toString(), client_->baseService());
  EXPECT_TRUE(device_.calls.isEmpty()) << "the fingerprint reader is not involved";
}

TEST_F(FprintdTest, WithoutPolkitOrItsActionTheOwnerCannotBeAskedFor) {
  // The package's policy is not installed: polkit would refuse every check.
  authority_.actions.removeAll(QStringLiteral("org.quillmark.device-owner"));
  EXPECT_EQ(canEvaluate(Policy::DeviceOwnerAuthentication), false);
  EXPECT_EQ(verify(Policy::DeviceOwnerAuthentication), false);
  EXPECT_EQ(authority_.checks, 0);

  authority_.actions.append(QStringLiteral("org.quillmark.device-owner"));
  service_->unregisterService(QStringLiteral("org.freedesktop.PolicyKit1"));
  EXPECT_EQ(canEvaluate(Policy::DeviceOwnerAuthentication), false);
  EXPECT_EQ(verify(Policy::DeviceOwnerAuthentication), false);
}

}  // namespace
}  // namespace qm

#include "FprintdAuthentication_test.moc"
