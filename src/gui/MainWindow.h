#pragma once
// The phone-shaped window: the navigation stack, and the mapping of the
// desktop's window states to the application's background and foreground.
//
// Background: the window is minimized or hidden (closed to the tray, moved
// off by the window manager). Foreground: it is shown or restored again.
// Focus changes alone (another window clicked) change nothing.
#include <QWidget>
#include <functional>

#include "ui/StackNavigator.h"

namespace qm {

class MainWindow final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 390;
  static constexpr int kHeight = 844;

  MainWindow(AppContext& ctx, const ScreenRegistry& registry);
  StackNavigator& navigator() { return *navigator_; }

  std::function<void()> onEnterBackground;
  std::function<void()> onEnterForeground;

  // Restores, raises and activates the window (a notification was clicked).
  void bringToFront();

  // What the window manager would do; tests call these directly.
  void simulateMinimize();
  void simulateRestore();
  bool inBackground() const { return background_; }

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void setBackground(bool background);

  StackNavigator* navigator_;
  bool background_ = false;
};

}  // namespace qm
