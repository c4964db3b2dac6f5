// Unlocking the desktop keyring, against a Secret Service of the test's own
// on a private message bus: the default collection is found through its
// alias and unlocked, through the keyring's prompt where the service asks
// for one; a dismissed prompt, a refusal, no collection or no service at
// all answer "not unlocked", and only the service's own Completed counts.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>
#include <QTimer>
#include <optional>

#include "platform/linux/SecretStores.h"
#include "support/CaseNames.h"
#include "support/PrivateBus.h"

namespace qm {
namespace {

const QString kCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");
const QString kPromptPath = QStringLiteral("/org/freedesktop/secrets/prompt/p1");

// The prompt: Prompt shows the keyring's dialog; the user's answer comes
// later as Completed.
class FakePrompt : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Prompt")
 public:
  bool dismiss = false;
  bool answers = true;  // false: the user has not answered yet
  QStringList* calls = nullptr;

  void complete(bool dismissed) {
    const QList<QDBusObjectPath> unlocked =
        dismissed ? QList<QDBusObjectPath>{} : QList<QDBusObjectPath>{QDBusObjectPath(kCollection)};
    emit Completed(dismissed, QDBusVariant(QVariant::fromValue(unlocked)));
  }

 public slots:
  void Prompt(const QString& windowId) {
    if (calls) *calls << QStringLiteral("Prompt(%1)").arg(windowId);
    // The user answers after the call has returned.
    if (answers) QTimer::singleShot(0, this, [this] { complete(dismiss); });
  }

 signals:
  void Completed(bool dismissed, const QDBusVariant& result);
};

class FakeSecretService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Service")
 public:
  QString alias = kCollection;  // what "default" names; "/" for none
  bool locked = true;
  bool refuses = false;
  QStringList calls;

 public slots:
  QDBusObjectPath ReadAlias(const QString& name) {
    calls << QStringLiteral("ReadAlias(%1)").arg(name);
    return QDBusObjectPath(name == QLatin1String("default") ? alias : QStringLiteral("/"));
  }
  QList<QDBusObjectPath> Unlock(const QList<QDBusObjectPath>& objects, QDBusObjectPath& prompt) {
    QStringList paths;
    for (const QDBusObjectPath& o : objects) paths << o.path();
    calls << QStringLiteral("Unlock(%1)").arg(paths.join(u','));
    if (refuses) {
      sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("no"));
      return {};
    }
    prompt = QDBusObjectPath(locked ? kPromptPath : QStringLiteral("/"));
    return locked ? QList<QDBusObjectPath>{} : objects;
  }
};

struct UnlockCase {
  const char* name;
  bool serviceRuns;
  const char* alias;
  bool locked, refuses, dismiss;
  bool unlocked;
  QStringList calls;
};

class SecretServiceUnlockTest : public ::testing::TestWithParam<UnlockCase> {
 protected:
  void SetUp() override {
    if (!test::PrivateBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
    address_ = bus_.start();
    ASSERT_FALSE(address_.isEmpty()) << "the bus gave no address";
    service_.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("fake-secrets")));
    ASSERT_TRUE(service_->isConnected());
    prompt_.calls = &secrets_.calls;
    client_.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("quillmark")));
    ASSERT_TRUE(client_->isConnected());
  }
  void registerService() {
    ASSERT_TRUE(service_->registerObject(QStringLiteral("/org/freedesktop/secrets"), &secrets_,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service_->registerObject(kPromptPath, &prompt_,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(service_->registerService(QStringLiteral("org.freedesktop.secrets")));
  }
  void TearDown() override {
    client_.reset();
    service_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("quillmark"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-secrets"));
    bus_.stop();
  }
  std::optional<bool> unlock() {
    std::optional<bool> answer;
    SecretServiceUnlock::start(*client_, [&](bool unlocked) {
      EXPECT_FALSE(answer.has_value()) << "answered once";
      answer = unlocked;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) << "no answer";
    return answer;
  }

  test::PrivateBus bus_;
  QString address_;
  FakeSecretService secrets_;
  FakePrompt prompt_;
  std::optional<QDBusConnection> service_;
  std::optional<QDBusConnection> client_;
};

TEST_P(SecretServiceUnlockTest, UnlocksTheDefaultCollectionThroughItsPrompt) {
  const UnlockCase& c = GetParam();
  secrets_.alias = QString::fromLatin1(c.alias);
  secrets_.locked = c.locked;
  secrets_.refuses = c.refuses;
  prompt_.dismiss = c.dismiss;
  if (c.serviceRuns) registerService();
  EXPECT_EQ(unlock(), c.unlocked);
  EXPECT_EQ(secrets_.calls, c.calls);
}

const QStringList kAskedToUnlock{"ReadAlias(default)", "Unlock(" + kCollection + ")"};

INSTANTIATE_TEST_SUITE_P(
    Keyrings, SecretServiceUnlockTest,
    ::testing::Values(
        UnlockCase{"already unlocked", true, "/org/freedesktop/secrets/collection/login", false, false, false, true,
                   kAskedToUnlock},
        UnlockCase{"unlocked at the prompt", true, "/org/freedesktop/secrets/collection/login", true, false, false,
                   true, kAskedToUnlock + QStringList{"Prompt()"}},
        UnlockCase{"prompt dismissed", true, "/org/freedesktop/secrets/collection/login", true, false, true, false,
                   kAskedToUnlock + QStringList{"Prompt()"}},
        UnlockCase{"unlock refused", true, "/org/freedesktop/secrets/collection/login", true, true, false, false,
                   kAskedToUnlock},
        UnlockCase{"no default collection", true, "/", true, false, false, false, {"ReadAlias(default)"}},
        UnlockCase{
            "no secret service", false, "/org/freedesktop/secrets/collection/login", true, false, false, false, {}}),
    test::ByName());

// A program that is not the Secret Service cannot answer the prompt.
class SecretServiceImpostorTest : public SecretServiceUnlockTest {};

TEST_F(SecretServiceImpostorTest, OnlyTheServicesOwnCompletedCounts) {
  registerService();
  prompt_.answers = false;
  FakePrompt impostor;
  std::optional<QDBusConnection> other;
  other.emplace(QDBusConnection::connectToBus(address_, QStringLiteral("impostor")));
  ASSERT_TRUE(other->registerObject(kPromptPath, &impostor, QDBusConnection::ExportAllSignals));

  std::optional<bool> answer;
  SecretServiceUnlock::start(*client_, [&](bool unlocked) { answer = unlocked; });
  // The prompt is shown: the unlock listens for its Completed by now.
  ASSERT_TRUE(QTest::qWaitFor([&] { return secrets_.calls.contains(QStringLiteral("Prompt()")); }, 10000));
  impostor.complete(false);
  // A round trip of the impostor's connection: the bus has passed its
  // signal on before the service's own answer is sent.
  ASSERT_TRUE(other->interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value());
  prompt_.complete(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  EXPECT_EQ(answer, false) << "the service's own answer (dismissed), not the impostor's";
  other.reset();
  QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}

}  // namespace
}  // namespace qm

#include "SecretServiceUnlock_test.moc"
