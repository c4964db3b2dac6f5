#pragma once
// Local authentication on the Linux desktop: fingerprints through fprintd
// (net.reactivated.Fprint on the system bus) for the biometrics-only
// policy; the owner's account through polkit for the device-owner policy,
// where polkit runs and knows the package's action.
//
// Every call is asynchronous (QDBusPendingCallWatcher); answers come on the
// main thread. Any failure along the way (no fprintd, no reader, no
// enrolled finger, a device busy with another program, a broken reply)
// means "cannot evaluate" or "not verified". Verification results are taken
// only from the fprintd service's own connection on the bus.
#include <QDBusConnection>
#include <QObject>

#include "platform/LocalAuthentication.h"

namespace qm {

class FprintdAuthentication final : public QObject, public LocalAuthentication {
  Q_OBJECT
 public:
  // Talks to fprintd and polkit on `bus` (the system bus in the
  // application; a private bus in tests).
  explicit FprintdAuthentication(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);

  void canEvaluatePolicy(Policy policy, std::function<void(bool)> answer) override;
  void biometrics(std::function<void(Biometrics)> answer) override;
  void evaluatePolicy(Policy policy, const QString& localizedReason, std::function<void(bool)> reply) override;
  void invalidate() override;

  static constexpr const char* kService = "net.reactivated.Fprint";
  static constexpr const char* kManagerPath = "/net/reactivated/Fprint/Manager";
  static constexpr const char* kManagerInterface = "net.reactivated.Fprint.Manager";
  static constexpr const char* kDeviceInterface = "net.reactivated.Fprint.Device";
  static constexpr const char* kPolkitService = "org.freedesktop.PolicyKit1";
  static constexpr const char* kPolkitPath = "/org/freedesktop/PolicyKit1/Authority";
  static constexpr const char* kPolkitInterface = "org.freedesktop.PolicyKit1.Authority";
  // The action the package's polkit policy installs.
  static constexpr const char* kOwnerAction = "org.quillmark.device-owner";

 private:
  // The default reader's object path, or empty on any failure.
  void defaultDevice(std::function<void(const QString& path)> done);
  void hasEnrolledFinger(std::function<void(bool)> answer);
  void verifyFingerprint(std::function<void(bool)> reply);
  // Whether polkit runs and knows the owner action.
  void ownerActionInstalled(std::function<void(bool)> answer);
  void authorizeOwner(std::function<void(bool)> reply);

  QDBusConnection bus_;
  // Counts the invalidations: a check that began before the last one
  // ends as soon as it can.
  quint64 generation_ = 0;
};

}  // namespace qm
