#include "ui/Overlay.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <utility>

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
  // A shortcut of a widget below (the side menu's Ctrl+M, a screen's
  // Escape) would act behind the overlay: the key stays here instead.
  if (event->type() == QEvent::ShortcutOverride && takesKeyboard_ && isVisible()) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void Overlay::setTakesKeyboard(bool takes) {
  takesKeyboard_ = takes;
  setFocusPolicy(takes ? Qt::StrongFocus : Qt::NoFocus);
  if (takes && isVisible()) takeFocus();
}

QList<QWidget*> tabbableControls(const QWidget* scope) {
  const QList<QWidget*> below = scope->findChildren<QWidget*>();
  auto tabbable = [scope](const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(scope) && w->isEnabled() && !w->focusProxy();
  };
  // The window's tab chain gives the order; the children stand for it
  // where a control is outside the chain.
  QList<QWidget*> out;
  QWidget* start = below.isEmpty() ? nullptr : below.first();
  for (QWidget* w = start; w;) {
    if (scope->isAncestorOf(w) && tabbable(w) && !out.contains(w)) out.append(w);
    w = w->nextInFocusChain();
    if (w == start) break;
  }
  for (QWidget* w : below)
    if (tabbable(w) && !out.contains(w)) out.append(w);
  return out;
}

bool cycleFocusWithin(QWidget* scope, bool next) {
  const QList<QWidget*> controls = tabbableControls(scope);
  if (controls.isEmpty()) return false;
  const qsizetype at = controls.indexOf(scope->window()->focusWidget());
  const qsizetype n = controls.size();
  const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
  controls[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void Overlay::takeFocus() {
  if (!takesKeyboard_ || !isVisible()) return;
  QWidget* focus = window()->focusWidget();
  if (focus && focus != this && !isAncestorOf(focus)) focusBefore_ = focus;
  const QList<QWidget*> controls = tabbableControls(this);
  QWidget* target = controls.isEmpty() ? this : controls.first();
  if (focus == target || (focus && controls.contains(focus))) return;
  target->setFocus(Qt::OtherFocusReason);
}

void Overlay::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  takeFocus();
}

void Overlay::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Only when the overlay itself goes: a screen hidden under another, or
  // the window minimised, keeps the focus where it is.
  if (!takesKeyboard_ || !isHidden()) return;
  QWidget* focus = window()->focusWidget();
  const bool focusHere = !focus || focus == this || isAncestorOf(focus);
  QPointer<QWidget> before = std::exchange(focusBefore_, nullptr);
  if (!focusHere) return;
  if (before && before->isVisible() && before->isEnabled()) {
    before->setFocus(Qt::OtherFocusReason);
    return;
  }
  // What had the focus went while the overlay showed (the screen it was on
  // is covered by the one the wait was for): the first control of what is
  // shown now takes it, so the keyboard is never left in a hidden overlay.
  if (QWidget* below = parentWidget()) {
    const QList<QWidget*> controls = tabbableControls(below);
    for (QWidget* w : controls)
      if (w != this && !isAncestorOf(w)) {
        w->setFocus(Qt::OtherFocusReason);
        return;
      }
  }
}

void Overlay::keyPressEvent(QKeyEvent* event) {
  if (!takesKeyboard_) return QWidget::keyPressEvent(event);
  // Return presses the button in focus, as Space does (a button outside a
  // dialog lets Return through to here).
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    if (auto* button = qobject_cast<QAbstractButton*>(window()->focusWidget()); button && isAncestorOf(button))
      button->click();
  event->accept();
}

void Overlay::keyReleaseEvent(QKeyEvent* event) {
  if (!takesKeyboard_) return QWidget::keyReleaseEvent(event);
  event->accept();
}

bool Overlay::focusNextPrevChild(bool next) {
  if (!takesKeyboard_ || isHidden()) return QWidget::focusNextPrevChild(next);
  if (!cycleFocusWithin(this, next)) setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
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
