#pragma once
// Accessibility checks for screen tests.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>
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

// What a screen reader says for `w`: its name, value and description.
inline QString heardText(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  if (!iface) return {};
  return iface->text(QAccessible::Name) + u' ' + iface->text(QAccessible::Value) + u' ' +
         iface->text(QAccessible::Description);
}

// The text `w` shows to the eye (a label's or a button's), as one line;
// empty for anything else.
inline QString shownText(const QWidget* w) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    text = label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text())
               ? label->text()
               : QTextDocumentFragment::fromHtml(label->text()).toPlainText();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    text = button->text();
    text.remove(u'&');
  }
  text = text.simplified();
  // An elided text is heard whole: what shows before the ellipsis is heard.
  if (text.endsWith(QChar(0x2026))) text.chop(1);
  return text;
}

// Every label and button that shows at or below `root` is heard saying
// what it shows (an accessible name set on it replaces its text), and
// every button with an on/off state exposes it as its checked state.
// Returns the number of texts seen.
inline int expectWhatIsShownIsHeard(QWidget* root) {
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  int texts = 0;
  for (QWidget* w : widgets) {
    if (!w->isVisibleTo(root) && w != root) continue;
    const QString shown = shownText(w);
    if (!shown.isEmpty()) {
      ++texts;
      const QString heard = heardText(w).simplified();
      EXPECT_TRUE(heard.contains(shown)) << w->metaObject()->className() << " \"" << w->objectName().toStdString()
                                         << "\" shows \"" << shown.toStdString() << "\" but is heard as \""
                                         << heard.toStdString() << "\"";
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
      if (!iface) {
        ADD_FAILURE() << w->objectName().toStdString() << " has no accessible interface";
        continue;
      }
      EXPECT_TRUE(iface->state().checkable) << w->objectName().toStdString() << " hides that it switches";
      EXPECT_EQ(bool(iface->state().checked), button->isChecked())
          << w->objectName().toStdString() << " says the wrong state";
    }
  }
  return texts;
}

}  // namespace qm::test
