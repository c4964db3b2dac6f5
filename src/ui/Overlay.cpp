#include "ui/Overlay.h"

#include <QEvent>
#include <QPainter>

#include "ui/Theme.h"

namespace qm {

Overlay::Overlay(QWidget* parent) : QWidget(parent), shade_(Theme::color(u"shade")) { followParent(); }

void Overlay::setShade(const QColor& color) {
  shade_ = color;
  update();
}

void Overlay::showInFront() {
  if (parentWidget()) setGeometry(parentWidget()->rect());
  show();
  raise();
}

// The parent may be set after construction (a form builds its widgets and
// then places them): the overlay follows whichever parent it has.
void Overlay::followParent() {
  if (followed_ == parentWidget()) return;
  if (followed_) followed_->removeEventFilter(this);
  followed_ = parentWidget();
  if (!followed_) return;
  followed_->installEventFilter(this);
  setGeometry(followed_->rect());
}

bool Overlay::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) followParent();
  return QWidget::event(event);
}

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == followed_ && event->type() == QEvent::Resize) setGeometry(followed_->rect());
  return QWidget::eventFilter(watched, event);
}

void Overlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), shade_);
}

}  // namespace qm
