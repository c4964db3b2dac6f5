#pragma once
// The bars of the day's timeline: one row per contact on one shared axis
// that spans the real length of the day (23 or 25 hours when the clocks
// change), with the hour marks where those hours really begin. The pointer
// shows the time under it; a bar under the pointer or with the keyboard's
// focus (Tab into the view, Left/Right from bar to bar) shows its start, end
// and duration. For a screen reader the view is a list of its bars, each
// named with the contact, start, end and duration.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "timeline/TimelineModel.h"

namespace qm {

class TimelineView : public QWidget {
  Q_OBJECT
 public:
  explicit TimelineView(QWidget* parent = nullptr);

  void setModel(const TimelineModel* model);
  // The model changed: repaint, keep the focused bar where it still exists.
  void refresh();

  // Every bar, in row order then time order, as the screen reader reads it.
  QStringList barTexts() const;
  // The bar with the keyboard's focus or under the pointer (index into
  // barTexts()), and the text shown for it.
  std::optional<int> currentBar() const;
  QString currentBarText() const;
  // The time under the pointer ("" when it is outside the axis).
  QString pointerTimeText() const { return pointerTime_; }
  // The x of an instant on the axis, and the instant of an x (for tests).
  double xOf(Date t) const;
  std::optional<Date> timeAtX(double x) const;
  QRectF barRect(int index) const;

  QSize sizeHint() const override;

 signals:
  void pointerTimeChanged(const QString& text);
  void currentBarChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct BarRef {
    int row;
    int bar;
  };
  std::vector<BarRef> bars() const;
  QRectF barRect(int row, const TimelineBar& bar) const;
  QRectF plotRect() const;
  double rowTop(int row) const;
  void setHover(std::optional<int> bar);
  void setFocusBar(std::optional<int> bar);
  void announce();

  const TimelineModel* model_ = nullptr;
  std::optional<int> hoverBar_;
  std::optional<int> focusBar_;
  QString pointerTime_;
};

}  // namespace qm
