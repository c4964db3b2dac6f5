/*
 * An application-wide event filter turns Return or Enter sent to a button of one window into a
 * click, before the button handles the key.
 */
#include "ui/ReturnPressesButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace qm {

ReturnPressesButtons::ReturnPressesButtons(QWidget* window) : QObject(window), window_(window) {
  qApp->installEventFilter(this);
}

void ReturnPressesButtons::install(QWidget* window) { new ReturnPressesButtons(window); }

bool ReturnPressesButtons::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !window_ || button->window() != window_) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  // Enter on the numeric keypad carries KeypadModifier, so it still counts; Ctrl+Return and the
  // like pass on.
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  if (!button->isVisible() || !button->isEnabled()) return false;
  // Holding the key clicks once: repeats are consumed without another click.
  if (!key->isAutoRepeat()) button->click();
  return true;
}

}  // namespace qm
