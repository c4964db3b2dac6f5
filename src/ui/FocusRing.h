#pragma once
// The ring that shows where the keyboard is: drawn around the control that
// has the focus in a window, above it and its siblings, following it as it
// moves, resizes or hides. Its look is the style sheet's (`qm--FocusRing`
// in base.qss, in the palette's colours). Text fields get it too: not every
// style sheet gives them a focus border of their own. It shows while the
// window is used by keyboard: from a key press in it until a mouse press
// (a click puts the focus where the pointer is, and needs no ring).
#include <QPointer>
#include <QWidget>

namespace qm {

class FocusRing final : public QWidget {
  Q_OBJECT
 public:
  // Watches the focus in `window` for as long as the window lives.
  static FocusRing* install(QWidget* window);

  // The control the ring is around, or null while it shows nowhere.
  QWidget* target() const { return target_; }
  // Whether the window is being used by keyboard (the ring shows).
  bool keyboardInUse() const { return keyboard_; }

  static constexpr int kOutset = 3;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit FocusRing(QWidget* window);
  void follow(QWidget* now);
  void place();

  QPointer<QWidget> window_;
  QPointer<QWidget> target_;
  bool keyboard_ = false;
};

}  // namespace qm
