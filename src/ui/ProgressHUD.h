#pragma once
// The progress overlay of one screen: a small card with a busy bar and a
// text, covering the screen's root view while a call runs.
#include <QLabel>

#include "platform/Scheduler.h"
#include "ui/Overlay.h"

namespace qm {

class ProgressHUD final : public Overlay {
  Q_OBJECT
 public:
  ProgressHUD(QWidget* root, Scheduler& scheduler);
  void setText(const QString& text);
  QString text() const;
  void showInRoot();
  void dismiss();
  void dismissAfter(double seconds);
  bool isShown() const { return shown_; }

 private:
  Scheduler& scheduler_;
  QLabel* label_;
  ScopedTimer dismissTimer_;
  bool shown_ = false;
};

}  // namespace qm
