#pragma once
// The device's own way of telling that its owner is present: a fingerprint
// (the biometrics-only policy) or the owner's account credentials (the
// device-owner policy). Both questions are answered asynchronously, on the
// main thread, exactly once; nothing blocks while the device or the user
// takes their time.
#include <QString>
#include <functional>

namespace qm {

class LocalAuthentication {
 public:
  enum class Policy {
    // Only an enrolled biometric (a fingerprint) proves the owner.
    DeviceOwnerAuthenticationWithBiometrics = 1,
    // A biometric or the owner's account password.
    DeviceOwnerAuthentication = 2,
  };

  // Whether a fingerprint can prove the owner now, and if not, why.
  enum class Biometrics { available, noSystemBus, noReader, noEnrolledFinger, unavailable };

  virtual ~LocalAuthentication() = default;

  // The biometrics-only policy's answer with its reason; asynchronous as
  // canEvaluatePolicy. Where the reason cannot be told, `unavailable`.
  virtual void biometrics(std::function<void(Biometrics)> answer) {
    canEvaluatePolicy(Policy::DeviceOwnerAuthenticationWithBiometrics, [answer = std::move(answer)](bool can) {
      answer(can ? Biometrics::available : Biometrics::unavailable);
    });
  }

  // Whether `policy` can be evaluated now: for the biometrics-only policy, a
  // reader is there and the user has at least one enrolled finger. Any
  // failure to find out answers false.
  virtual void canEvaluatePolicy(Policy policy, std::function<void(bool canEvaluate)> answer) = 0;

  // Asks the user to prove they are the owner under `policy`; `reply` gets
  // true only for a positive proof (a failure, a cancellation or an error
  // give false). `localizedReason` says why, where the platform can show it.
  virtual void evaluatePolicy(Policy policy, const QString& localizedReason,
                              std::function<void(bool success)> reply) = 0;

  // Ends the fingerprint checks in progress: their replies get false and
  // the reader is free for other programs again. A screen that asked calls
  // it when it no longer waits for the answer.
  virtual void invalidate() = 0;
};

}  // namespace qm
