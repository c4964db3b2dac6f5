/*
 * Keeps a ring widget around the focused control of one window. A focus change picks the target
 * and moves the ring into the target's parent; events seen through the application-wide filter
 * decide between keyboard and mouse use, and those of the target trigger a new placement. Showing
 * or hiding goes through one check of both states.
 */
#include "ui/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace qm {

FocusRing::FocusRing(QWidget* window) : QWidget(window), window_(window) {
  setObjectName(QStringLiteral("focusRing"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_StyledBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
  qApp->installEventFilter(this);
}

FocusRing* FocusRing::install(QWidget* window) { return new FocusRing(window); }

void FocusRing::follow(QWidget* now) {
  if (target_) target_->removeEventFilter(this);
  target_ = nullptr;
  if (!now || !window_ || now->window() != window_ || now == window_ || !now->parentWidget()) {
    // Back to the window while it shows nowhere: the screen it was on may be
    // on its way out, and would take the ring with it.
    if (window_ && parentWidget() != window_) setParent(window_);
    hide();
    return;
  }
  target_ = now;
  target_->installEventFilter(this);
  // As a sibling of the target, the ring can use the target's geometry unconverted. Changing
  // parent hides a widget, so place() must follow to show it again.
  setParent(now->parentWidget());
  place();
}

void FocusRing::place() {
  if (!keyboard_ || !target_ || !target_->isVisible()) {
    hide();
    return;
  }
  // A 100 by 30 control at (10, 20) gets a ring of 106 by 36 at (7, 17).
  setGeometry(target_->geometry().adjusted(-kOutset, -kOutset, kOutset, kOutset));
  show();
  raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Acts only when the mode flips, so further key presses while typing do not place the ring
    // again.
    if (widget && window_ && widget->window() == window_ && keyboard_ != (type == QEvent::KeyPress)) {
      keyboard_ = type == QEvent::KeyPress;
      place();
    }
  }
  if (watched == target_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ZOrderChange:
        place();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
  QStyleOption option;
  option.initFrom(this);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

}  // namespace qm
