#pragma once
// A scripted local-authentication service: it says whether each policy can
// be evaluated and keeps every evaluation waiting until the test answers it.
#include <QString>
#include <deque>
#include <functional>
#include <map>

#include "platform/LocalAuthentication.h"

namespace qm::test {

class FakeLocalAuthentication final : public LocalAuthentication {
 public:
  struct Evaluation {
    Policy policy;
    QString reason;
    std::function<void(bool)> reply;
  };

  void canEvaluatePolicy(Policy policy, std::function<void(bool)> answer) override {
    ++questions;
    const bool can = policy == Policy::DeviceOwnerAuthenticationWithBiometrics ? biometricsAvailable : ownerAvailable;
    if (holdQuestions)
      heldQuestions.push_back([answer = std::move(answer), can] { answer(can); });
    else
      answer(can);
  }
  void biometrics(std::function<void(Biometrics)> answer) override {
    const Biometrics b = biometricsAvailable ? Biometrics::available : biometricsMissing;
    canEvaluatePolicy(Policy::DeviceOwnerAuthenticationWithBiometrics,
                      [answer = std::move(answer), b](bool) { answer(b); });
  }
  void evaluatePolicy(Policy policy, const QString& reason, std::function<void(bool)> reply) override {
    evaluations.push_back({policy, reason, std::move(reply)});
  }

  // Every waiting evaluation fails, as the platform's would.
  void invalidate() override {
    ++invalidations;
    while (answer(false)) {
    }
  }

  // Answers the oldest waiting evaluation; false when none waits.
  bool answer(bool success) {
    if (evaluations.empty()) return false;
    Evaluation e = std::move(evaluations.front());
    evaluations.pop_front();
    e.reply(success);
    return true;
  }
  // Answers every held "can evaluate" question.
  void releaseQuestions() {
    auto held = std::move(heldQuestions);
    heldQuestions.clear();
    for (auto& q : held) q();
  }

  bool biometricsAvailable = true;
  Biometrics biometricsMissing = Biometrics::noReader;  // why, when not available
  bool ownerAvailable = true;
  bool holdQuestions = false;  // questions wait for releaseQuestions()
  int questions = 0;
  int invalidations = 0;
  std::deque<Evaluation> evaluations;
  std::deque<std::function<void()>> heldQuestions;
};

}  // namespace qm::test
