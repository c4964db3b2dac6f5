#pragma once
// View properties that layouts set (corner radius, border width and colour,
// shrinking button titles) and a label whose text can be copied.
//
// In a .ui file the properties are written as dynamic properties of any
// widget ("cornerRadius", "boarderWidth", "bordercolor",
// "adjustFontSizeToWidth"); applyLayoutAttributes() puts them into effect
// after setupUi().
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QAbstractScrollArea;
class QMenu;

namespace qm {

// Corner radius and border width of a view's layer (its own background and
// border), in points.
double cornerRadius(const QWidget* view);
void setCornerRadius(QWidget* view, double radius);
double boarderWidth(const QWidget* view);
void setBoarderWidth(QWidget* view, double width);
QColor borderColor(const QWidget* view);
void setBorderColor(QWidget* view, const QColor& color);

// Shrinking button titles: one line, the font shrinks to fit the width down
// to half its size, clipped, centred. Reading gives whether shrinking is on.
bool adjustFontSizeToWidth(const QAbstractButton* button);
void setAdjustFontSizeToWidth(QAbstractButton* button, bool on);

// Applies the layout properties set as dynamic properties on `root` and
// every widget below it.
void applyLayoutAttributes(QWidget* root);

// What a screen does with its controls once its form is set up: labels
// show their text as plain text (it may come from outside), buttons show
// the pointing hand, and each control listed gets its accessible name
// (English, through the lookup).
void prepareControls(QWidget* root, std::initializer_list<std::pair<QWidget*, const char*>> accessibleNames);

// Names a control or a data label by its caption and what it shows
// ("Country Code: 🇩🇪 +49", "Authorization Code: QM7K-2XPA"): a fixed name
// would hide the data from a screen reader. The caption alone while it
// shows nothing else; call it again whenever the text changes.
void setAccessibleNameShowing(QWidget* control, const QString& caption, const QString& shown);

// Makes `view` paint its whole rectangle in its background colour (the
// palette's; a style sheet's plain background sets it) instead of letting
// what is behind it show. The repaint manager then repaints nothing behind
// it when something inside it moves. For a rectangle inside a card of the
// same colour, clear of the card's rounded corners.
void makeOpaque(QWidget* view);

// Shows `text` in the label, cut with an ellipsis at the right when wider
// than the label, and again whenever the label changes size; assistive
// technology reads the whole text.
void setElidedText(QLabel* label, const QString& text);

// Names a scrolling view for assistive technology, and its scroll bars
// after it (a scroll bar is a control of its own).
void setAccessibleScrollName(QAbstractScrollArea* area, const QString& name);

// A button with a border colour (the rating prompt's "Later"). A plain
// view needs no class of its own: setBorderColor(), or the dynamic
// property "bordercolor" in a layout, gives any widget its border colour.
class buttonStyle : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QColor bordercolor READ bordercolor WRITE setBordercolor)
 public:
  explicit buttonStyle(QWidget* parent = nullptr);
  QColor bordercolor() const { return bordercolor_; }
  void setBordercolor(const QColor& color);

 private:
  QColor bordercolor_{Qt::transparent};
};

// A label whose text can be copied: a long press (or a right click) shows
// an edit menu with the single action "Copy".
class CopyableLabel : public QLabel {
  Q_OBJECT
 public:
  explicit CopyableLabel(QWidget* parent = nullptr);
  explicit CopyableLabel(const QString& text, QWidget* parent = nullptr);

  // The long press: shows the edit menu unless it is already on show.
  void longPressed();
  bool isEditMenuVisible() const;
  QMenu* editMenu() const { return menu_; }
  // The menu's one action: the text to the clipboard, then the menu closes.
  void copy();

 protected:
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void setUp();
  QMenu* menu_ = nullptr;
};

}  // namespace qm
