#pragma once
// The progress overlay of one screen: a small card with a busy bar and a
// text, covering the screen's root view while a call runs.
#include <QLabel>

#include "platform/Scheduler.h"
#include "ui/Overlay.h"

namespace qm {

// An indeterminate bar: a segment that slides from end to end and back.
// It steps on the scheduler, one frame at a time, and only while it is on
// screen, so a hidden overlay costs nothing and tests see it on the
// virtual clock.
class BusyBar final : public QWidget {
  Q_OBJECT
 public:
  BusyBar(Scheduler& scheduler, QWidget* parent = nullptr);
  // Where the segment is: 0 at the left end, 1 at the right.
  double position() const;
  bool isRunning() const { return frames_.isActive(); }

  // One pass from end to end, in seconds.
  static constexpr double kPassSeconds = 0.9;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Scheduler& scheduler_;
  ScopedTimer frames_;
  Date started_;
  double elapsed_ = 0;
};

class ProgressHUD final : public Overlay {
  Q_OBJECT
 public:
  ProgressHUD(QWidget* root, Scheduler& scheduler);
  void setText(const QString& text);
  QString text() const;
  void showInRoot();
  void dismiss();
  // Zero or less: at once.
  void dismissAfter(double seconds);
  bool isShown() const { return shown_; }
  // Shown and not yet asked to go: the call it stands for is on its way.
  bool isBusy() const { return shown_ && !dismissTimer_.isActive(); }
  const BusyBar& bar() const { return *bar_; }

 private:
  Scheduler& scheduler_;
  BusyBar* bar_;
  QLabel* label_;
  ScopedTimer dismissTimer_;
  bool shown_ = false;
};

}  // namespace qm
