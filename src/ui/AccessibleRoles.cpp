/*
 * Lets a widget carry its accessible role in a dynamic property. A factory registered with Qt
 * reads that property when an accessible interface is wanted and builds one with the stored role;
 * for objects without it the factory returns null, so Qt tries its other factories.
 */
#include "ui/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qm {
namespace {

constexpr const char* kRole = "qmAccessibleRole";

class RoleAccessible final : public QAccessibleWidget {
 public:
  RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (role() == QAccessible::ListItem || role() == QAccessible::Row) names.prepend(pressAction());
    return names;
  }

  // The key pair is delivered synchronously to the widget's own event handling, so a press by
  // assistive technology takes the same path as the Return key.
  void doAction(const QString& action) override {
    if (action != pressAction()) return QAccessibleWidget::doAction(action);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget(), &press);
    QCoreApplication::sendEvent(widget(), &release);
  }
};

QAccessibleInterface* roleFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRole);
  if (!role.isValid()) return nullptr;
  return new RoleAccessible(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
  // The initialiser of a local static runs once, so repeated calls register the factory a single
  // time.
  static const bool installed = [] {
    QAccessible::installFactory(roleFactory);
    return true;
  }();
  (void)installed;
  widget->setProperty(kRole, static_cast<int>(role));
}

}  // namespace qm
