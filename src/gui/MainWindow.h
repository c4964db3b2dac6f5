#pragma once
// The phone-shaped window: the navigation stack, and the mapping of the
// desktop's window states to the application's background and foreground.
//
// Background: the window is minimized or hidden (closed to the tray, moved
// off by the window manager). Foreground: it is shown or restored again.
// Focus changes alone (another window clicked) change nothing.
//
// Size: the phone's own 390 by 844 at most when it first opens, never
// taller than the screen it opens on can show; the user may resize it
// within kMinimumSize and kMaximumSize, and the size is kept in the
// settings when the window closes.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/StackNavigator.h"

namespace qm {

class MainWindow final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 390;
  static constexpr int kHeight = 844;
  static constexpr QSize kMinimumSize{340, 480};
  static constexpr QSize kMaximumSize{720, 1600};
  // Room kept free above and below the window for its title bar and frame.
  static constexpr int kFrameAllowance = 48;

  // The size the window opens at: `wanted` (the remembered size, or the
  // phone's when none is) within the bounds and within `available` (the
  // screen's free area, less the frame).
  static QSize fittingSize(QSize wanted, QSize available);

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
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setBackground(bool background);
  void rememberSize();

  AppContext& ctx_;
  QPointer<QWidget> launch_;

  StackNavigator* navigator_;
  bool background_ = false;
};

}  // namespace qm
