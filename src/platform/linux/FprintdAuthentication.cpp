#include "platform/linux/FprintdAuthentication.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>
#include <memory>

#include "platform/linux/DBusCalls.h"

namespace qm {

namespace {

const QString kService = QString::fromLatin1(FprintdAuthentication::kService);
const QString kDeviceInterface = QString::fromLatin1(FprintdAuthentication::kDeviceInterface);

QDBusMessage deviceCall(const QString& path, const char* method, const QVariantList& args = {}) {
  QDBusMessage m = QDBusMessage::createMethodCall(kService, path, kDeviceInterface, QString::fromLatin1(method));
  m.setArguments(args);
  return m;
}

QDBusMessage polkitCall(const char* method) {
  return QDBusMessage::createMethodCall(QString::fromLatin1(FprintdAuthentication::kPolkitService),
                                        QString::fromLatin1(FprintdAuthentication::kPolkitPath),
                                        QString::fromLatin1(FprintdAuthentication::kPolkitInterface),
                                        QString::fromLatin1(method));
}

bool failed(const QDBusMessage& reply) { return reply.type() != QDBusMessage::ReplyMessage; }

// One fingerprint verification: claim the reader, start verifying, wait
// for the final VerifyStatus, stop and release. Lives until it answers.
class FingerprintVerification final : public QObject {
  Q_OBJECT
 public:
  FingerprintVerification(QDBusConnection bus, QString device, std::function<void(bool)> reply, QObject* parent)
      : QObject(parent), bus_(std::move(bus)), device_(std::move(device)), reply_(std::move(reply)) {
    // fprintd going away ends the attempt.
    auto* gone = new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(gone, &QDBusServiceWatcher::serviceUnregistered, this, [this] { finish(false); });
  }

  // Ends the check as not verified, giving the reader back.
  void cancel() { finish(false); }

  // Each step counts as done from the moment it is sent: a check ended
  // while fprintd has not answered yet still stops and releases, and those
  // calls reach fprintd after the ones they undo.
  void start() {
    claimed_ = true;
    callAsync(bus_, deviceCall(device_, "Claim", {QString()}), this, [this](const QDBusMessage& r) {
      if (finished_) return;
      if (failed(r)) {
        claimed_ = false;  // another program's, not ours to release
        return finish(false);
      }
      // Only the fprintd service's signals for this device count.
      if (!bus_.connect(kService, device_, kDeviceInterface, QStringLiteral("VerifyStatus"), this,
                        SLOT(verifyStatus(QString, bool))))
        return finish(false);
      verifying_ = true;
      callAsync(bus_, deviceCall(device_, "VerifyStart", {QStringLiteral("any")}), this,
                [this](const QDBusMessage& started) {
                  if (finished_ || !failed(started)) return;
                  verifying_ = false;
                  finish(false);
                });
    });
  }

 private slots:
  void verifyStatus(const QString& result, bool done) {
    if (!done) return;  // retry-scan and the like: the user tries again
    finish(result == QLatin1String("verify-match"));
  }

 private:
  void finish(bool success) {
    if (finished_) return;
    finished_ = true;
    bus_.disconnect(kService, device_, kDeviceInterface, QStringLiteral("VerifyStatus"), this,
                    SLOT(verifyStatus(QString, bool)));
    if (claimed_) {
      // Stop and release without waiting for their answers; the reader
      // is free again once fprintd has them.
      if (verifying_) bus_.asyncCall(deviceCall(device_, "VerifyStop"));
      bus_.asyncCall(deviceCall(device_, "Release"));
    }
    auto reply = std::move(reply_);
    deleteLater();
    if (reply) reply(success);
  }

  QDBusConnection bus_;
  QString device_;
  std::function<void(bool)> reply_;
  bool claimed_ = false;
  bool verifying_ = false;
  bool finished_ = false;
};

}  // namespace

FprintdAuthentication::FprintdAuthentication(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

void FprintdAuthentication::canEvaluatePolicy(Policy policy, std::function<void(bool)> answer) {
  if (policy == Policy::DeviceOwnerAuthenticationWithBiometrics) return hasEnrolledFinger(std::move(answer));
  ownerActionInstalled(std::move(answer));
}

void FprintdAuthentication::evaluatePolicy(Policy policy, const QString&, std::function<void(bool)> reply) {
  // fprintd shows no text of ours; the screen that asks says why.
  if (policy == Policy::DeviceOwnerAuthenticationWithBiometrics) return verifyFingerprint(std::move(reply));
  QPointer<FprintdAuthentication> self(this);
  canEvaluatePolicy(policy, [self, reply = std::move(reply)](bool present) mutable {
    if (!self || !present) return reply(false);
    self->authorizeOwner(std::move(reply));
  });
}

void FprintdAuthentication::defaultDevice(std::function<void(const QString&)> done) {
  const QDBusMessage call =
      QDBusMessage::createMethodCall(kService, QString::fromLatin1(kManagerPath),
                                     QString::fromLatin1(kManagerInterface), QStringLiteral("GetDefaultDevice"));
  callAsync(bus_, call, this, [done = std::move(done)](const QDBusMessage& r) {
    if (failed(r) || r.arguments().size() != 1) return done(QString());
    done(qvariant_cast<QDBusObjectPath>(r.arguments().constFirst()).path());
  });
}

void FprintdAuthentication::hasEnrolledFinger(std::function<void(bool)> answer) {
  biometrics([answer = std::move(answer)](Biometrics b) { answer(b == Biometrics::available); });
}

void FprintdAuthentication::biometrics(std::function<void(Biometrics)> answer) {
  if (!bus_.isConnected()) {
    // Answered later all the same, as every answer is.
    QMetaObject::invokeMethod(
        this, [answer = std::move(answer)] { answer(Biometrics::noSystemBus); }, Qt::QueuedConnection);
    return;
  }
  QPointer<FprintdAuthentication> self(this);
  defaultDevice([self, answer = std::move(answer)](const QString& device) mutable {
    if (!self) return answer(Biometrics::unavailable);
    if (device.isEmpty()) return answer(Biometrics::noReader);
    // The empty user name stands for the user who asks.
    callAsync(self->bus_, deviceCall(device, "ListEnrolledFingers", {QString()}), self,
              [answer = std::move(answer)](const QDBusMessage& r) {
                const bool enrolled =
                    !failed(r) && r.arguments().size() == 1 && !r.arguments().constFirst().toStringList().isEmpty();
                answer(enrolled ? Biometrics::available : Biometrics::noEnrolledFinger);
              });
  });
}

void FprintdAuthentication::invalidate() {
  ++generation_;
  for (auto* check : findChildren<FingerprintVerification*>(Qt::FindDirectChildrenOnly)) check->cancel();
}

void FprintdAuthentication::verifyFingerprint(std::function<void(bool)> reply) {
  QPointer<FprintdAuthentication> self(this);
  defaultDevice([self, generation = generation_, reply = std::move(reply)](const QString& device) mutable {
    if (!self || device.isEmpty() || self->generation_ != generation) return reply(false);
    (new FingerprintVerification(self->bus_, device, std::move(reply), self))->start();
  });
}

void FprintdAuthentication::ownerActionInstalled(std::function<void(bool)> answer) {
  // The owner's account can prove itself where polkit runs and the
  // package's action is installed; without the action polkit refuses every
  // check, so the lock would offer a way in that never works.
  QDBusMessage call = polkitCall("EnumerateActions");
  call.setArguments({QString()});
  callAsync(bus_, call, this, [answer = std::move(answer)](const QDBusMessage& r) {
    // a(ssssssuuua{ss}): each description begins with the action's id.
    if (failed(r) || r.signature() != QLatin1String("a(ssssssuuua{ss})")) return answer(false);
    const auto actions = qvariant_cast<QDBusArgument>(r.arguments().constFirst());
    bool found = false;
    actions.beginArray();
    while (!found && !actions.atEnd()) {
      QString id;
      actions.beginStructure();
      actions >> id;
      actions.endStructure();
      found = id == QLatin1String(kOwnerAction);
    }
    actions.endArray();
    answer(found);
  });
}

void FprintdAuthentication::authorizeOwner(std::function<void(bool)> reply) {
  // CheckAuthorization((sa{sv}) subject, s action, a{ss} details, u flags,
  // s cancellation id), user interaction allowed. The subject is this
  // connection's unique name on the bus: polkit looks up the process and
  // user behind it itself, where a process id it were given could be stale
  // or another's.
  QDBusArgument subject;
  subject.beginStructure();
  subject << QStringLiteral("system-bus-name");
  subject.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
  subject.beginMapEntry();
  subject << QStringLiteral("name") << QDBusVariant(bus_.baseService());
  subject.endMapEntry();
  subject.endMap();
  subject.endStructure();
  QDBusArgument details;
  details.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
  details.endMap();
  QDBusMessage call = polkitCall("CheckAuthorization");
  call.setArguments({QVariant::fromValue(subject), QString::fromLatin1(kOwnerAction), QVariant::fromValue(details),
                     static_cast<quint32>(1), QString()});
  callAsync(bus_, call, this, [reply = std::move(reply)](const QDBusMessage& r) {
    // The result is (bba{ss}): authorized, challenge, details.
    if (failed(r) || r.signature() != QLatin1String("(bba{ss})")) return reply(false);
    const auto result = qvariant_cast<QDBusArgument>(r.arguments().constFirst());
    bool authorized = false;
    result.beginStructure();
    result >> authorized;
    result.endStructure();
    reply(authorized);
  });
}

}  // namespace qm

#include "FprintdAuthentication.moc"
