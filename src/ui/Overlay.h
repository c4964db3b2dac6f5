#pragma once
// A layer over the whole of its parent: a shade that dims what is below,
// kept to the parent's rect as it resizes, shown in front of its siblings.
// Alerts, the progress overlay and the home screen's popups are overlays;
// what they carry (a card) is their own.
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace qm {

// The controls below `scope` that take the focus by Tab, in their tab
// order, and a Tab (next) or Backtab that goes round them only: how an
// overlay, or a panel over the screen such as the open side menu, keeps the
// keyboard in itself. Returns false when `scope` has no such control.
QList<QWidget*> tabbableControls(const QWidget* scope);
bool cycleFocusWithin(QWidget* scope, bool next);

class Overlay : public QWidget {
  Q_OBJECT
  // The colour laid over the parent (the palette's "shade" unless set).
  Q_PROPERTY(QColor shade READ shade WRITE setShade)
 public:
  explicit Overlay(QWidget* parent = nullptr);

  QColor shade() const { return shade_; }
  void setShade(const QColor& color);

  // Covers the parent, shows and comes to the front.
  void showInFront();

  // An overlay that blocks the pointer blocks the keyboard too: while it
  // shows, the focus is in it (on its first control, else on the overlay
  // itself), no key or shortcut reaches what is below, Tab goes round its
  // own controls only, and the focus goes back where it was when the
  // overlay is hidden.
  void setTakesKeyboard(bool takes);
  bool takesKeyboard() const { return takesKeyboard_; }
  // Where the focus goes when the overlay is hidden, instead of where it
  // was (a screen that appeared under it names its first field).
  void giveFocusBackTo(QWidget* widget) { focusBefore_ = widget; }
  QWidget* focusToGiveBack() const { return focusBefore_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  // Puts the focus on the overlay's first control (its controls changed).
  void takeFocus();

 private:
  void followParent();

  QColor shade_;
  QPointer<QWidget> followed_;
  bool takesKeyboard_ = false;
  // Where the focus was before the overlay took it.
  QPointer<QWidget> focusBefore_;
};

}  // namespace qm
