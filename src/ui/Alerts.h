#pragma once
// The standard alert and the keyboard helpers every screen uses.
#include <QString>

class QObject;
class QWidget;

namespace qm {

// One-button alert ("Ok", localized) over the window that holds `screen`;
// the button only closes it. Title and message arrive already localized;
// either may be empty.
void showAlert(QWidget* screen, const QString& title, const QString& message);

// Adds to `root` a tap recogniser that does not swallow the tap: each tap
// outside a text input ends editing in `root` (closes the keyboard). A
// screen has at most one: installing again (screens do at every
// appearance) adds nothing. It goes with `root`.
void hideKeyboardWhenTappedAround(QWidget* root);
// The recogniser installed on `root`, or nullptr.
QObject* keyboardDismissTap(const QWidget* root);

// Ends editing in `root`: the focused text input inside it loses focus.
void dismissKeyboard(QWidget* root);

// Whether `w` takes typed text, or is the input view (a picker) of an
// input that does.
bool isTextInput(const QWidget* w);

}  // namespace qm
