#pragma once
// Accessibility checks for screen tests.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace qm::test {

// Whether `w` is a control a user operates: a button (switches included),
// a text field, a combo box, a slider or scroll bar. The text field inside
// a combo or spin box is part of that control, not one of its own.
inline bool isControl(const QWidget* w) {
  const QObject* parent = w->parent();
  if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)) return false;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// Every control at or below `root`, shown or hidden, has an accessible name
// (what a screen reader says for it). Each control without one is reported
// with its class and object name. Returns the number of controls seen.
inline int expectEveryControlNamed(QWidget* root) {
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  int controls = 0;
  for (const QWidget* w : widgets) {
    if (!isControl(w)) continue;
    ++controls;
    EXPECT_FALSE(w->accessibleName().trimmed().isEmpty())
        << w->metaObject()->className() << " \"" << w->objectName().toStdString() << "\" has no accessible name";
  }
  return controls;
}

}  // namespace qm::test
