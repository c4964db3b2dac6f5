#pragma once
// A screen's overlay and alerts for the standard call pattern, except that
// the handler of a reply after which the flow goes on (a timer, the next
// request, a download) can keep the overlay up: hold() before the pattern
// dismisses it.
#include <utility>

#include "ui/Screen.h"

namespace qm {

class HoldingPresenter final : public CallPresenter {
 public:
  explicit HoldingPresenter(Screen& screen) : screen_(screen) {}
  void hold() { held_ = true; }
  void showProgress() override { screen_.showProgress(); }
  void dismissProgress(double afterSeconds) override {
    if (std::exchange(held_, false)) return;
    screen_.dismissProgress(afterSeconds);
  }
  void showAlert(const QString& title, const QString& message) override { screen_.showAlert(title, message); }

 private:
  Screen& screen_;
  bool held_ = false;
};

}  // namespace qm
