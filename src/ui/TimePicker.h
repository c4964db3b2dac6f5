#pragma once
// A time-of-day picker in wheel style with its toolbar ("Done", a flexible
// space, "Cancel"), shown as the input view of a text input: it rises at the
// bottom of the screen while the input is being edited and goes when
// editing ends. Two wheels, hours (00-23) and minutes (00-59), turn with the
// mouse wheel, a drag, a click on a row above or below the middle, or Up and
// Down (minutes) and Page Up and Page Down (hours) typed in the input. Tab
// goes on from the input to the wheels (the arrow keys turn the one in
// focus) and the toolbar's buttons; Return takes the time, Escape cancels,
// and the focus goes back to the input. Every turn reports the new time.
#include <QPointer>
#include <QTime>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace qm {

// One wheel: `count` values, turning round, the chosen one in the middle.
class WheelColumn final : public QWidget {
  Q_OBJECT
 public:
  WheelColumn(int count, QWidget* parent = nullptr);
  int value() const { return value_; }
  void setValue(int value);  // no report
  // Turns by `steps` rows and reports.
  void turn(int steps);
  std::function<void(int)> onTurned;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  // Up and Down turn by a row, Page Up and Page Down by five.
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int rowHeight() const;
  int count_;
  int value_ = 0;
  int wheelRemainder_ = 0;
  int pressY_ = 0;
  int dragSteps_ = 0;
  bool dragged_ = false;
};

class TimePicker final : public QWidget {
  Q_OBJECT
 public:
  // The picker of `input`, a child of `screen`, laid over its bottom.
  TimePicker(QLineEdit* input, QWidget* screen);

  QTime time() const;
  void setTime(QTime time);  // no report
  bool isOpen() const { return isVisible(); }
  // Opens it (when the input gains the focus) and ends editing.
  void open();
  void endEditing();

  // Each turn of a wheel; "Done"; "Cancel". The toolbar's buttons end
  // editing after their action.
  std::function<void(QTime)> onValueChanged;
  std::function<void()> onDone;
  std::function<void()> onCancel;

  QPushButton* doneButton() const { return done_; }
  QPushButton* cancelButton() const { return cancel_; }
  WheelColumn* hourWheel() const { return hours_; }
  WheelColumn* minuteWheel() const { return minutes_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void report();
  // Whether the focus is in the input or the picker.
  bool holdsFocus() const;
  bool returningFocus_ = false;

  QPointer<QWidget> input_;  // a plain widget: it is watched while it is being destroyed
  QWidget* screen_;
  QPushButton* done_;
  QPushButton* cancel_;
  WheelColumn* hours_;
  WheelColumn* minutes_;
};

}  // namespace qm
