#pragma once
// Roles for assistive technology that Qt cannot tell from a widget's class:
// a plain widget that is a row of a list (a contact, a menu entry) says it
// is a list item and can be pressed (as Return does).
#include <QAccessible>

class QWidget;

namespace qm {

// Gives `widget` the role `role`. Call it before the widget is first asked
// for (in its constructor): the interface is made once per widget.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// A row of a list: a list item whose press action sends Return to it.
inline void exposeAsListRow(QWidget* row) { setAccessibleRole(row, QAccessible::ListItem); }

}  // namespace qm
