#include "contacts/BarChartView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/AnimationTiming.h"
#include "ui/Theme.h"

namespace qm {

namespace {

// Margins around the plot, in points, before the report's bottom offset.
constexpr int kMarginLeft = 2, kMarginTop = 14, kMarginRight = 8, kMarginBottom = 2;
constexpr double kXLabelFontSize = 11;
constexpr double kXLabelGap = 4;

QFont systemFont(double points) {
  QFont f = QApplication::font();
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(points))));
  return f;
}

QColor toColor(const RgbColor& c) {
  QColor q(c.red, c.green, c.blue);
  q.setAlphaF(static_cast<float>(c.alpha));
  return q;
}

// A tick step of 1, 2 or 5 times a power of ten, about a fifth of `span`.
double niceStep(double span) {
  const double raw = std::max(span / 5.0, 1.0);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * magnitude >= raw) return m * magnitude;
  return 10.0 * magnitude;
}

// The default labels: the x values themselves.
QString numberLabel(double x) {
  return x == std::floor(x) ? QString::number(static_cast<long long>(x)) : QString::number(x);
}

// One bar for assistive technology: a list item named "label: value".
class BarAccessible final : public QAccessibleInterface {
 public:
  BarAccessible(QAccessibleInterface* chart, int index) : chart_(chart), index_(index) {}

  bool isValid() const override { return chartView() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return chart_->window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return chart_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    const BarChartView* view = chartView();
    if (!view) return {};
    const QStringList bars = view->accessibleBarTexts();
    return index_ < bars.size() ? bars[index_] : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return chart_->rect(); }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }

 private:
  const BarChartView* chartView() const { return qobject_cast<const BarChartView*>(chart_->object()); }

  QAccessibleInterface* chart_;
  int index_;
};

// The chart as a list of its bars.
class ChartAccessible final : public QAccessibleWidget {
 public:
  explicit ChartAccessible(BarChartView* view) : QAccessibleWidget(view, QAccessible::List) {}
  ~ChartAccessible() override {
    for (const QAccessible::Id id : bars_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return static_cast<int>(view()->accessibleBarTexts().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    while (bars_.size() <= static_cast<std::size_t>(index))
      bars_.push_back(QAccessible::registerAccessibleInterface(
          new BarAccessible(const_cast<ChartAccessible*>(this), static_cast<int>(bars_.size()))));
    return QAccessible::accessibleInterface(bars_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < bars_.size(); ++i)
      if (QAccessible::accessibleInterface(bars_[i]) == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

 private:
  const BarChartView* view() const { return static_cast<const BarChartView*>(widget()); }
  mutable std::vector<QAccessible::Id> bars_;
};

QAccessibleInterface* chartFactory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<BarChartView*>(object)) return new ChartAccessible(view);
  return nullptr;
}

}  // namespace

QStringList BarChartView::accessibleBarTexts() const {
  const QStringList labels = xLabels();
  QStringList out;
  for (std::size_t i = 0; i < settings_.entries.size(); ++i) {
    const auto at = static_cast<qsizetype>(i);
    const QString label = at < labels.size() ? labels[at] : numberLabel(settings_.entries[i].x);
    const QString value = at < settings_.valueTexts.size() ? settings_.valueTexts[at] : QString();
    out << QStringLiteral("%1: %2").arg(label, value.isEmpty() ? QStringLiteral("0") : value);
  }
  return out;
}

BarChartView::BarChartView(QWidget* parent) : QChartView(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(chartFactory);
    return true;
  }();
  (void)factoryInstalled;
  setFrameShape(QFrame::NoFrame);
  setRenderHint(QPainter::Antialiasing);
  setBackgroundBrush(Qt::transparent);
  setStyleSheet(QStringLiteral("background: transparent;"));
  setMinimumHeight(160);
}

BarChartView::~BarChartView() = default;

void BarChartView::setUp(Scheduler& scheduler) {
  scheduler_ = &scheduler;
  chart_ = new QChart;
  chart_->setBackgroundVisible(false);
  chart_->setPlotAreaBackgroundVisible(false);
  chart_->setBackgroundRoundness(0);
  chart_->setMargins(QMargins(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom));
  chart_->layout()->setContentsMargins(0, 0, 0, 0);
  chart_->legend()->setVisible(false);
  chart_->setAnimationOptions(QChart::NoAnimation);  // the entry animation is ours
  // The view comes with a chart of its own; replacing it hands it back to
  // us, and nothing else would ever delete it.
  std::unique_ptr<QChart> initial(chart());
  setChart(chart_);

  // No highlight by dragging, no zooming of any kind.
  setRubberBand(QChartView::NoRubberBand);
  setDragMode(QGraphicsView::NoDrag);
  setInteractive(false);

  series_ = new QBarSeries;
  set_ = new QBarSet(QString());
  series_->append(set_);
  series_->setLabelsVisible(false);  // value texts are drawn above the bars by the chart itself
  chart_->addSeries(series_);

  xAxis_ = new QBarCategoryAxis;
  xAxis_->setGridLineVisible(false);
  xAxis_->setMinorGridLineVisible(false);
  xAxis_->setLineVisible(true);
  xAxis_->setLinePen(QPen(Theme::color(u"chartAxis"), 1));
  xAxis_->setLabelsVisible(false);  // drawn by placeXLabels()
  chart_->addAxis(xAxis_, Qt::AlignBottom);
  series_->attachAxis(xAxis_);

  leftAxis_ = new QValueAxis;
  leftAxis_->setMin(kLeftAxisMinimum);
  leftAxis_->setLabelsFont(systemFont(10));
  leftAxis_->setLabelsColor(Theme::color(u"chartLabel"));
  leftAxis_->setLinePen(QPen(Theme::color(u"chartAxis"), 1));
  QPen grid(Theme::color(u"chartGrid"), 0.5);
  grid.setDashPattern({4.0 / 0.5, 4.0 / 0.5});  // 4 on, 4 off, in points
  leftAxis_->setGridLinePen(grid);
  leftAxis_->setMinorGridLineVisible(false);
  leftAxis_->setTickType(QValueAxis::TicksDynamic);
  leftAxis_->setTickAnchor(0);
  leftAxis_->setLabelFormat(QStringLiteral("%.0f"));
  chart_->addAxis(leftAxis_, Qt::AlignLeft);
  series_->attachAxis(leftAxis_);

  connect(chart_, &QChart::plotAreaChanged, this, [this] {
    placeXLabels();
    placeValueTexts();
  });

  showReport(settings_);

  // The entry animation: 2 s on both axes, ease in-out sine.
  progress_ = 0.0;
  animationStart_ = scheduler.now();
  frameTimer_.start(scheduler, kFrameSeconds, true, [this] { animationFrame(); });
  applyValues();
}

bool BarChartView::isAnimating() const { return frameTimer_.isActive(); }

void BarChartView::animationFrame() {
  const double elapsed = std::chrono::duration<double>(scheduler_->now() - animationStart_).count();
  progress_ = easeInOutSine(elapsed / kEntryAnimationSeconds);
  if (elapsed >= kEntryAnimationSeconds) {
    progress_ = 1.0;
    frameTimer_.stop();
  }
  applyValues();
}

void BarChartView::showReport(const BarChartSettings& settings) {
  if (!chart_) return;
  settings_ = settings;

  QStringList categories;
  if (settings.xLabels) {
    categories = *settings.xLabels;
  } else {
    categories.reserve(static_cast<qsizetype>(settings.entries.size()));
    for (const ChartEntry& e : settings.entries) categories << numberLabel(e.x);
  }
  // Labels beyond the data stay; the axis always spans the bars.
  while (categories.size() < static_cast<qsizetype>(settings.entries.size()))
    categories << numberLabel(settings.entries[static_cast<std::size_t>(categories.size())].x);
  if (categories != categories_) {
    categories_ = categories;
    xAxis_->setCategories(categories_);
    const QFont font = systemFont(kXLabelFontSize);
    while (xLabelItems_.size() < static_cast<std::size_t>(categories_.size())) {
      auto* item = new QGraphicsSimpleTextItem(chart_);
      item->setFont(font);
      item->setBrush(Theme::color(u"chartLabel"));
      item->setRotation(-90);
      xLabelItems_.push_back(item);
    }
    xLabelsHeight_ = 0;
    for (std::size_t i = 0; i < xLabelItems_.size(); ++i) {
      const bool used = i < static_cast<std::size_t>(categories_.size());
      xLabelItems_[i]->setText(used ? categories_[static_cast<qsizetype>(i)] : QString());
      xLabelItems_[i]->setVisible(used);
      if (used) xLabelsHeight_ = std::max(xLabelsHeight_, xLabelItems_[i]->boundingRect().width());
    }
  } else if (settings.resetXAxisRange && !categories_.isEmpty()) {
    xAxis_->setRange(categories_.front(), categories_.back());
  }

  const QColor bar = toColor(settings.barColor);
  if (set_->color() != bar) {
    set_->setColor(bar);
    set_->setBorderColor(bar);
  }
  if (series_->barWidth() != settings.barWidth) series_->setBarWidth(settings.barWidth);
  chart_->legend()->setVisible(settings.legendShown);

  // Below the x labels: the report's offset.
  const QMargins margins(kMarginLeft, kMarginTop, kMarginRight,
                         kMarginBottom + static_cast<int>(std::ceil(xLabelsHeight_ + kXLabelGap)) +
                             static_cast<int>(std::lround(settings.extraBottomOffset)));
  if (chart_->margins() != margins) chart_->setMargins(margins);

  const QFont valueFont = systemFont(settings.valueFontSize);
  const QColor valueColor = toColor(settings.valueTextColor);
  while (valueTexts_.size() < settings.entries.size()) {
    auto* item = new QGraphicsSimpleTextItem(chart_);
    item->setZValue(10);
    valueTexts_.push_back(item);
  }
  for (std::size_t i = 0; i < valueTexts_.size(); ++i) {
    QGraphicsSimpleTextItem* item = valueTexts_[i];
    if (item->font() != valueFont) item->setFont(valueFont);
    if (item->brush().color() != valueColor) item->setBrush(valueColor);
    const QString text = i < static_cast<std::size_t>(settings.valueTexts.size())
                             ? settings.valueTexts[static_cast<qsizetype>(i)]
                             : QString();
    if (item->text() != text) item->setText(text);
  }

  updateLeftAxis();
  applyValues();
  placeXLabels();
}

void BarChartView::placeXLabels() {
  if (!chart_) return;
  const QRectF plot = chart_->plotArea();
  for (std::size_t i = 0; i < xLabelItems_.size(); ++i) {
    QGraphicsSimpleTextItem* item = xLabelItems_[i];
    if (!item->isVisible() || plot.isEmpty()) continue;
    const double x = chart_->mapToPosition(QPointF(static_cast<double>(i), kLeftAxisMinimum), series_).x();
    const QRectF box = item->boundingRect();
    // Turned by -90 degrees about its origin, the text runs upwards from
    // the origin: its end meets the gap below the axis line.
    item->setPos(x - box.height() / 2.0, plot.bottom() + kXLabelGap + box.width());
  }
}

void BarChartView::updateLeftAxis() {
  double top = 0;
  for (const ChartEntry& e : settings_.entries) top = std::max(top, e.y);
  // Room above the highest bar for its value text; an empty chart still
  // shows a few grid lines.
  const double span = std::max(top * 1.1, 5.0);
  const double step = niceStep(span);
  const double max = std::ceil(span / step) * step;
  if (leftAxis_->tickInterval() != step) leftAxis_->setTickInterval(step);
  if (leftAxis_->min() != kLeftAxisMinimum || leftAxis_->max() != max) leftAxis_->setRange(kLeftAxisMinimum, max);
}

void BarChartView::applyValues() {
  if (!set_) return;
  const std::size_t n = settings_.entries.size();
  // Bars are revealed from left to right while they grow.
  const std::size_t revealed =
      std::min(n, static_cast<std::size_t>(std::ceil(static_cast<double>(n) * progress_ - 1e-9)));
  QList<qreal> values;
  values.reserve(static_cast<qsizetype>(n));
  for (std::size_t i = 0; i < n; ++i) values << (i < revealed ? settings_.entries[i].y * progress_ : 0.0);

  if (set_->count() == values.size()) {
    for (qsizetype i = 0; i < values.size(); ++i)
      if (set_->at(i) != values[i]) set_->replace(i, values[i]);
  } else {
    if (set_->count() > 0) set_->remove(0, set_->count());
    set_->append(values);
  }
  placeValueTexts();
}

void BarChartView::placeValueTexts() {
  if (!chart_) return;
  const QRectF plot = chart_->plotArea();
  // Each text sits centred above its bar. Where texts would overlap (many
  // narrow bars), the higher bars keep theirs.
  std::vector<std::pair<double, std::size_t>> candidates;
  for (std::size_t i = 0; i < valueTexts_.size(); ++i) {
    QGraphicsSimpleTextItem* item = valueTexts_[i];
    const bool hasBar = i < settings_.entries.size() && static_cast<qsizetype>(i) < set_->count();
    const double value = hasBar ? set_->at(static_cast<qsizetype>(i)) : 0.0;
    const bool shown = hasBar && value >= kLeftAxisMinimum && !plot.isEmpty() && !item->text().isEmpty();
    item->setVisible(false);
    if (!shown) continue;
    const QPointF top = chart_->mapToPosition(QPointF(static_cast<double>(i), value), series_);
    const QRectF box = item->boundingRect();
    item->setPos(top.x() - box.width() / 2.0, top.y() - box.height() - 1.0);
    candidates.emplace_back(value, i);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<QRectF> taken;
  for (const auto& [value, i] : candidates) {
    QGraphicsSimpleTextItem* item = valueTexts_[i];
    const QRectF box = item->mapRectToParent(item->boundingRect()).adjusted(-1, 0, 1, 0);
    if (std::any_of(taken.begin(), taken.end(), [&box](const QRectF& r) { return r.intersects(box); })) continue;
    taken.push_back(box);
    item->setVisible(true);
  }
}

QStringList BarChartView::xLabels() const { return xAxis_ ? xAxis_->categories() : QStringList(); }

QList<double> BarChartView::drawnValues() const {
  QList<double> out;
  if (!set_) return out;
  for (qsizetype i = 0; i < set_->count(); ++i) out << set_->at(i);
  return out;
}

QStringList BarChartView::drawnValueTexts() const {
  QStringList out;
  for (std::size_t i = 0; i < valueTexts_.size() && i < settings_.entries.size(); ++i)
    if (valueTexts_[i]->isVisible()) out << valueTexts_[i]->text();
  return out;
}

double BarChartView::leftAxisMaximum() const { return leftAxis_ ? leftAxis_->max() : 0.0; }

double BarChartView::bottomMargin() const { return chart_ ? chart_->margins().bottom() : 0.0; }

}  // namespace qm
