#pragma once
// Return and Enter press the button that has the keyboard, as Space does,
// everywhere in one window. Qt leaves Return to a dialog's default button;
// this window has no dialogs of its own, so a focused button ignored it and
// the key went on to what holds the button (a list row opened instead of
// its bell being pressed).
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qm {

class ReturnPressesButtons final : public QObject {
  Q_OBJECT
 public:
  // For as long as `window` lives.
  static void install(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ReturnPressesButtons(QWidget* window);
  QPointer<QWidget> window_;
};

}  // namespace qm
