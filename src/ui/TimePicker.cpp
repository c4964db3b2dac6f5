/*
 * Two wrapping number wheels make up a time picker that is driven by the focus and keys of a
 * separate line edit. A turn stores the new value in its wheel and calls onTurned, which the
 * picker passes on as a full time. The picker watches the input, the screen and its own controls
 * through one event filter, which opens, places and hides it. The toolbar buttons and their key
 * equivalents share one path: the callback first, then endEditing().
 */
#include "ui/TimePicker.h"

#include <QApplication>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "base/Localization.h"
#include "ui/Theme.h"

namespace qm {
namespace {

constexpr int kVisibleRows = 5;
constexpr int kRowHeight = 36;
constexpr int kToolbarHeight = 44;

}  // namespace

WheelColumn::WheelColumn(int count, QWidget* parent) : QWidget(parent), count_(count) {
  // Tab reaches the wheel from the input it edits; the arrow keys turn it.
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(72, kVisibleRows * kRowHeight);
  setCursor(Qt::OpenHandCursor);
}

QSize WheelColumn::sizeHint() const { return {80, kVisibleRows * kRowHeight}; }

// At least 1, because drags and clicks divide by it.
int WheelColumn::rowHeight() const { return std::max(1, height() / kVisibleRows); }

void WheelColumn::setValue(int value) {
  // C++ keeps the sign in a remainder, so the count is added before the second one: with 24
  // values, -1 gives -1 + 24 = 23, and 25 gives 1.
  value_ = ((value % count_) + count_) % count_;
  setAccessibleDescription(QStringLiteral("%1").arg(value_, 2, 10, QLatin1Char('0')));
  update();
}

void WheelColumn::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      turn(-1);
      return;
    case Qt::Key_Down:
      turn(1);
      return;
    case Qt::Key_PageUp:
      turn(-5);
      return;
    case Qt::Key_PageDown:
      turn(5);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void WheelColumn::turn(int steps) {
  // A click on the middle row or a wheel movement short of a step ends here, without a report.
  if (steps == 0) return;
  setValue(value_ + steps);
  if (onTurned) onTurned(value_);
}

void WheelColumn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int row = rowHeight();
  const int middle = height() / 2;
  for (int offset = -(kVisibleRows / 2); offset <= kVisibleRows / 2; ++offset) {
    // The rows wrap as the value does: an hour wheel at 0 shows 22, 23, 0, 1, 2.
    const int v = ((value_ + offset) % count_ + count_) % count_;
    QFont f = font();
    f.setPixelSize(offset == 0 ? 22 : 18);
    f.setBold(offset == 0);
    p.setFont(f);
    QColor c = offset == 0 ? Theme::color(u"text") : Theme::color(u"textSecondary");
    if (std::abs(offset) == 2) c.setAlphaF(0.45f);
    p.setPen(c);
    // At height 180 a row is 36 high, so the middle row starts at 90 - 18 = 72 and the topmost at
    // 72 - 72 = 0.
    const QRect r(0, middle - row / 2 + offset * row, width(), row);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')));
  }
}

void WheelColumn::wheelEvent(QWheelEvent* event) {
  // Fine-grained devices send less than the 120 units of one step, so the rest is carried over:
  // three events of 50 give no step, no step, then one step with 30 left.
  wheelRemainder_ += event->angleDelta().y();
  const int steps = wheelRemainder_ / 120;
  wheelRemainder_ -= steps * 120;
  turn(-steps);  // rolling away shows the earlier values, as a wheel does
  event->accept();
}

void WheelColumn::mousePressEvent(QMouseEvent* event) {
  pressY_ = static_cast<int>(event->position().y());
  dragSteps_ = 0;
  dragged_ = false;
  setCursor(Qt::ClosedHandCursor);
}

void WheelColumn::mouseMoveEvent(QMouseEvent* event) {
  // Steps count from the press point, and only the difference from those already made is turned.
  // With rows of 36, dragging up by 80 turns 2 forward; coming back to 30 turns 2 back.
  const int steps = (pressY_ - static_cast<int>(event->position().y())) / rowHeight();
  if (steps != dragSteps_) {
    // Stays set even if the pointer returns to where it started, so that the release is not taken
    // for a click.
    dragged_ = true;
    turn(steps - dragSteps_);
    dragSteps_ = steps;
  }
}

void WheelColumn::mouseReleaseEvent(QMouseEvent* event) {
  setCursor(Qt::OpenHandCursor);
  if (dragged_) return;
  // A click on a row above or below the middle brings it to the middle.
  const double offset = (event->position().y() - height() / 2.0) / rowHeight();
  // Rounds to the nearest row: at height 180, a click at y = 30 gives (30 - 90) / 36 = -1.67, thus
  // two rows back.
  turn(static_cast<int>(std::lround(offset)));
}

TimePicker::TimePicker(QLineEdit* input, QWidget* screen) : QWidget(screen), input_(input), screen_(screen) {
  setObjectName(QStringLiteral("timePicker"));
  setAttribute(Qt::WA_StyledBackground);
  // Taps inside it belong to the input being edited: they keep it open.
  setProperty("qmInputView", true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(0);

  auto* toolbar = new QWidget(this);
  toolbar->setObjectName(QStringLiteral("timePickerToolbar"));
  toolbar->setAttribute(Qt::WA_StyledBackground);
  toolbar->setFixedHeight(kToolbarHeight);
  auto* bar = new QHBoxLayout(toolbar);
  bar->setContentsMargins(12, 0, 12, 0);
  done_ = new QPushButton(Tr::L("Done"), toolbar);
  cancel_ = new QPushButton(Tr::L("Cancel"), toolbar);
  for (QPushButton* b : {done_, cancel_}) {
    b->setFlat(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(b->text());
    b->setCursor(Qt::PointingHandCursor);
  }
  done_->setObjectName(QStringLiteral("timePickerDone"));
  cancel_->setObjectName(QStringLiteral("timePickerCancel"));
  bar->addWidget(done_);
  bar->addStretch(1);
  bar->addWidget(cancel_);
  column->addWidget(toolbar);

  auto* wheels = new QHBoxLayout();
  wheels->setContentsMargins(0, 8, 0, 0);
  wheels->addStretch(1);
  hours_ = new WheelColumn(24, this);
  minutes_ = new WheelColumn(60, this);
  hours_->setObjectName(QStringLiteral("hourWheel"));
  minutes_->setObjectName(QStringLiteral("minuteWheel"));
  hours_->setAccessibleName(Tr::L("Hour"));
  minutes_->setAccessibleName(Tr::L("Minute"));
  auto* colon = new QLabel(QStringLiteral(":"), this);
  colon->setObjectName(QStringLiteral("timePickerColon"));
  wheels->addWidget(hours_);
  wheels->addWidget(colon);
  wheels->addWidget(minutes_);
  wheels->addStretch(1);
  column->addLayout(wheels);

  hours_->onTurned = [this](int) { report(); };
  minutes_->onTurned = [this](int) { report(); };
  // The callback runs while the picker is still open and its time unchanged; editing ends whether
  // or not a callback is set.
  connect(done_, &QPushButton::clicked, this, [this] {
    if (onDone) onDone();
    endEditing();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (onCancel) onCancel();
    endEditing();
  });

  // Setting the time does not go through turn(), so nothing is reported while the picker is being
  // built.
  setTime(QTime::currentTime());
  hide();
  screen_->installEventFilter(this);
  if (input_) input_->installEventFilter(this);
  // The controls are watched too, since once one of them has the focus, the input no longer
  // receives the keys or the loss of focus.
  for (QWidget* w : {static_cast<QWidget*>(hours_), static_cast<QWidget*>(minutes_), static_cast<QWidget*>(done_),
                     static_cast<QWidget*>(cancel_)})
    w->installEventFilter(this);
  setTabOrder(hours_, minutes_);
  setTabOrder(minutes_, done_);
  setTabOrder(done_, cancel_);
}

bool TimePicker::holdsFocus() const {
  QWidget* focus = QApplication::focusWidget();
  // isAncestorOf() covers the wheels and buttons; no focus widget at all counts as not held.
  return focus && (focus == input_ || isAncestorOf(focus));
}

QTime TimePicker::time() const { return QTime(hours_->value(), minutes_->value()); }

void TimePicker::setTime(QTime time) {
  hours_->setValue(time.hour());
  minutes_->setValue(time.minute());
}

void TimePicker::report() {
  if (onValueChanged) onValueChanged(time());
}

void TimePicker::open() {
  // The screen may have been resized while the picker was hidden, so its place is worked out at
  // each opening.
  place();
  show();
  raise();
}

void TimePicker::endEditing() {
  // From a wheel or a toolbar button the focus goes back to the input,
  // without opening the picker again.
  QWidget* focus = QApplication::focusWidget();
  if (input_ && focus && isAncestorOf(focus)) {
    // setFocus() delivers FocusIn to the filter before it returns, and the flag stops that event
    // from calling open(). It must be cleared straight after, or later focus changes would not
    // open the picker.
    returningFocus_ = true;
    input_->setFocus(Qt::OtherFocusReason);
    returningFocus_ = false;
  } else if (input_ && input_->hasFocus()) {
    input_->clearFocus();
  }
  // Needed in the first case above, where the input keeps the focus and no FocusOut hides the
  // picker.
  hide();
}

void TimePicker::place() {
  const int h = sizeHint().height();
  // Full width, flush with the bottom edge: a hint of 244 on a screen 600 high puts the top at
  // 356.
  setGeometry(0, screen_->height() - h, screen_->width(), h);
}

bool TimePicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == screen_ && event->type() == QEvent::Resize && isVisible()) place();
  if (watched != input_) {
    // The focus leaving the picker's own controls for elsewhere ends it.
    if (watched != screen_ && event->type() == QEvent::FocusOut && !holdsFocus()) hide();
    if (watched != screen_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape) {
        cancel_->click();
        return true;
      }
      // Return takes the time only from a wheel; on a button it is left to the button, so that
      // Return on Cancel does not act as Done.
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (watched == hours_ || watched == minutes_)) {
        done_->click();
        return true;
      }
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      // The input can regain the focus from endEditing(), which must leave the picker closed.
      if (!returningFocus_) open();
      break;
    case QEvent::FocusOut:
      // Tab from the input goes on into the wheels.
      if (!holdsFocus()) hide();
      break;
    case QEvent::MouseButtonPress:
      // An input that already has the focus gets no new FocusIn, so a press is what reopens a
      // picker closed by Done or Cancel.
      if (!isVisible()) open();
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Tab:
          // With the picker hidden or a modifier held, Tab keeps its usual focus move.
          if (!isVisible() || key->modifiers() != Qt::NoModifier) return false;
          hours_->setFocus(Qt::TabFocusReason);
          return true;
        case Qt::Key_Up:
          // The wheels wrap independently: Up at 10:00 gives 10:59, not 09:59.
          minutes_->turn(-1);
          return true;
        case Qt::Key_Down:
          minutes_->turn(1);
          return true;
        case Qt::Key_PageUp:
          hours_->turn(-1);
          return true;
        case Qt::Key_PageDown:
          hours_->turn(1);
          return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
          // The first Return, Enter or Space opens the picker; once it is open, Return or Enter
          // takes the time and Space goes on to the input.
          if (!isVisible()) {
            open();
            return true;
          }
          if (key->key() == Qt::Key_Space) return false;
          done_->click();
          return true;
        case Qt::Key_Escape:
          cancel_->click();
          return true;
        default:
          return false;
      }
    }
    default:
      break;
  }
  // Focus and mouse events are only observed: the input still handles them itself.
  return false;
}

}  // namespace qm
