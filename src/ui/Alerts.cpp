#include "ui/Alerts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "base/Localization.h"
#include "ui/AlertCenter.h"

namespace qm {

void showAlert(QWidget* screen, const QString& title, const QString& message) {
  AlertCenter::of(screen)->present(Alert{title, message, {{Tr::L("Ok"), AlertActionStyle::Default, {}}}});
}

bool isTextInput(const QWidget* w) {
  // An input view (a picker standing in for the keyboard) belongs to the
  // input it edits.
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         w->property("qmInputView").toBool();
}

void dismissKeyboard(QWidget* root) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == root || root->isAncestorOf(focus)) && isTextInput(focus)) focus->clearFocus();
}

namespace {

const QString kTapFilterName = QStringLiteral("keyboardDismissTap");

// One per screen: a child of the screen's root, so it goes with the screen
// (and with it the application-wide filter).
class TapOutsideFilter final : public QObject {
 public:
  explicit TapOutsideFilter(QWidget* root) : QObject(root), root_(root) {
    setObjectName(kTapFilterName);
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !root_) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !(w == root_ || root_->isAncestorOf(w))) return false;
    // A tap on a text input (or inside one) keeps the keyboard.
    for (QWidget* p = w; p && p != root_->parentWidget(); p = p->parentWidget())
      if (isTextInput(p)) return false;
    dismissKeyboard(root_);
    return false;  // the tap still reaches the control under the finger
  }

 private:
  QPointer<QWidget> root_;
};

}  // namespace

void hideKeyboardWhenTappedAround(QWidget* root) {
  if (!keyboardDismissTap(root)) new TapOutsideFilter(root);
}

QObject* keyboardDismissTap(const QWidget* root) {
  return root->findChild<QObject*>(kTapFilterName, Qt::FindDirectChildrenOnly);
}

}  // namespace qm
