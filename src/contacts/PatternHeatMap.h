#pragma once
// The week's pattern as a heat map: a row per weekday (the locale's first
// weekday first), a column per hour of the day, each cell as bright as the
// contact's online minutes in it over the last four weeks, with a legend in
// minutes. For a screen reader it is a list of its rows, each naming the
// weekday and its busiest hours.
#include <QString>
#include <QStringList>
#include <QWidget>

#include "reports/WeekPattern.h"

namespace qm {

class PatternHeatMap : public QWidget {
  Q_OBJECT
 public:
  explicit PatternHeatMap(QWidget* parent = nullptr);

  void showPattern(const WeekPattern& pattern);
  const WeekPattern& pattern() const { return pattern_; }
  // What each row says to a screen reader: "Monday: 95 min; most at 21:00 (40 min)".
  QStringList rowTexts() const;
  // The legend's ends, as shown ("0 min", "40 min").
  QString legendMaxText() const;
  // The weekday names of the rows, as shown.
  QStringList rowNames() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WeekPattern pattern_;
};

}  // namespace qm
