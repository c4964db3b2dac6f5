#pragma once
// The bar chart of the contact detail screen (Qt Charts): one bar series of
// online minutes over hours or days, a dashed grid on the left axis, value
// texts above the bars, no legend, and an entry animation that grows the
// bars and reveals them from left to right.
//
// The chart is set up once (setUp); every report then hands it its data,
// x labels and bottom offset (showReport). The animation's frames run on
// the scheduler, so a virtual clock drives them in tests.
#include <QChartView>
#include <QList>
#include <QStringList>
#include <vector>

#include "platform/Scheduler.h"
#include "reports/LogAggregation.h"

QT_BEGIN_NAMESPACE
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QGraphicsSimpleTextItem;
class QValueAxis;
QT_END_NAMESPACE

namespace qm {

class BarChartView : public QChartView {
  Q_OBJECT
 public:
  // The left axis starts here; bars below it are not drawn.
  static constexpr double kLeftAxisMinimum = 1.0;
  static constexpr double kEntryAnimationSeconds = 2.0;

  explicit BarChartView(QWidget* parent = nullptr);
  ~BarChartView() override;

  // The fixed settings of the chart; starts the entry animation.
  void setUp(Scheduler& scheduler);
  bool isSetUp() const { return scheduler_ != nullptr; }

  // Data, value texts, x labels, x range and bottom offset of one report.
  void showReport(const BarChartSettings& settings);

  // What the chart shows.
  const BarChartSettings& shownSettings() const { return settings_; }
  QStringList xLabels() const;
  // Bar heights as drawn at this moment of the entry animation.
  QList<double> drawnValues() const;
  // Value texts drawn at this moment (bars below the left axis minimum and
  // bars not yet revealed have none).
  QStringList drawnValueTexts() const;
  // What assistive technology reads: one "label: value" per bar, the whole
  // value whatever the animation shows (the chart is a list of its bars).
  QStringList accessibleBarTexts() const;
  double leftAxisMaximum() const;
  double bottomMargin() const;
  double animationProgress() const { return progress_; }
  bool isAnimating() const;

  QChart* barChart() const { return chart_; }
  QBarSeries* barSeries() const { return series_; }
  QBarCategoryAxis* xAxis() const { return xAxis_; }
  QValueAxis* leftAxis() const { return leftAxis_; }

 private:
  void animationFrame();
  // Puts the data into the series at the current animation progress.
  void applyValues();
  void placeValueTexts();
  void placeXLabels();
  void updateLeftAxis();

  Scheduler* scheduler_ = nullptr;
  QChart* chart_ = nullptr;
  QBarSeries* series_ = nullptr;
  QBarSet* set_ = nullptr;
  QBarCategoryAxis* xAxis_ = nullptr;
  QValueAxis* leftAxis_ = nullptr;
  std::vector<QGraphicsSimpleTextItem*> valueTexts_;
  // The x labels, turned to read upwards and hanging below the axis line
  // (the axis' own labels would be cut to the width of a bar's slot).
  std::vector<QGraphicsSimpleTextItem*> xLabelItems_;
  double xLabelsHeight_ = 0;

  BarChartSettings settings_;
  QStringList categories_;
  double progress_ = 1.0;  // eased progress of the entry animation, 0 to 1
  Date animationStart_{};
  ScopedTimer frameTimer_;
};

}  // namespace qm
