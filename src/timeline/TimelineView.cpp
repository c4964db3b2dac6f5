#include "timeline/TimelineView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "base/DateFormats.h"
#include "base/Localization.h"
#include "reports/LogAggregation.h"
#include "ui/Theme.h"

namespace qm {

namespace {

constexpr double kNameWidth = 78;
constexpr double kAxisHeight = 22;
constexpr double kRowHeight = 46;
constexpr double kBarHeight = 22;
constexpr std::int64_t kHourMs = 3'600'000;

QString timeText(Date t) { return formatSkeleton(t, DateSkeleton::time); }

// One bar for assistive technology.
class BarAccessible final : public QAccessibleInterface {
 public:
  BarAccessible(QAccessibleInterface* list, int index) : list_(list), index_(index) {}
  bool isValid() const override { return view() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return list_->window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return list_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !view()) return {};
    const QStringList texts = view()->barTexts();
    return index_ < texts.size() ? texts[index_] : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const TimelineView* v = view();
    if (!v) return {};
    const QRect local = v->barRect(index_).toAlignedRect();
    return QRect(v->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    s.focusable = true;
    const TimelineView* v = view();
    s.focused = v && v->hasFocus() && v->currentBar() == index_;
    return s;
  }

 private:
  const TimelineView* view() const { return qobject_cast<const TimelineView*>(list_->object()); }
  QAccessibleInterface* list_;
  int index_;
};

class TimelineAccessible final : public QAccessibleWidget {
 public:
  explicit TimelineAccessible(TimelineView* view) : QAccessibleWidget(view, QAccessible::List) {}
  ~TimelineAccessible() override {
    for (const QAccessible::Id id : bars_) QAccessible::deleteAccessibleInterface(id);
  }
  int childCount() const override { return static_cast<int>(view()->barTexts().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    while (bars_.size() <= static_cast<std::size_t>(index))
      bars_.push_back(QAccessible::registerAccessibleInterface(
          new BarAccessible(const_cast<TimelineAccessible*>(this), static_cast<int>(bars_.size()))));
    return QAccessible::accessibleInterface(bars_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < bars_.size(); ++i)
      if (QAccessible::accessibleInterface(bars_[i]) == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    const auto bar = view()->currentBar();
    return bar ? child(*bar) : nullptr;
  }

 private:
  const TimelineView* view() const { return static_cast<const TimelineView*>(widget()); }
  mutable std::vector<QAccessible::Id> bars_;
};

QAccessibleInterface* timelineFactory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<TimelineView*>(object)) return new TimelineAccessible(view);
  return nullptr;
}

}  // namespace

TimelineView::TimelineView(QWidget* parent) : QWidget(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(timelineFactory);
    return true;
  }();
  (void)factoryInstalled;
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TimelineView::setModel(const TimelineModel* model) {
  model_ = model;
  refresh();
}

void TimelineView::refresh() {
  const int count = static_cast<int>(bars().size());
  if (focusBar_ && *focusBar_ >= count) focusBar_ = count > 0 ? std::optional<int>(count - 1) : std::nullopt;
  if (hoverBar_ && *hoverBar_ >= count) hoverBar_.reset();
  // Bars that come while the view has the focus (the day's logs arrive):
  // the first one takes it, as on focus in.
  if (!focusBar_ && count > 0 && hasFocus()) {
    setFocusBar(0);
    updateGeometry();
    return;
  }
  updateGeometry();
  update();
  emit currentBarChanged(currentBarText());
}

QSize TimelineView::sizeHint() const {
  const int rows = model_ ? static_cast<int>(model_->rows().size()) : 0;
  return QSize(360, static_cast<int>(kAxisHeight + kRowHeight * std::max(rows, 1) + 8));
}

std::vector<TimelineView::BarRef> TimelineView::bars() const {
  std::vector<BarRef> out;
  if (!model_) return out;
  const auto& rows = model_->rows();
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t b = 0; b < rows[r].day.bars.size(); ++b) out.push_back({static_cast<int>(r), static_cast<int>(b)});
  return out;
}

QRectF TimelineView::plotRect() const {
  return QRectF(kNameWidth, kAxisHeight, std::max(1.0, width() - kNameWidth - 10.0), height() - kAxisHeight);
}

double TimelineView::rowTop(int row) const { return kAxisHeight + kRowHeight * row; }

double TimelineView::xOf(Date t) const {
  const QRectF plot = plotRect();
  if (!model_) return plot.left();
  const double span = static_cast<double>(millisOf(model_->dayEnd()) - millisOf(model_->dayStart()));
  const double at = static_cast<double>(millisOf(t) - millisOf(model_->dayStart()));
  return plot.left() + (span > 0 ? at / span : 0) * plot.width();
}

std::optional<Date> TimelineView::timeAtX(double x) const {
  const QRectF plot = plotRect();
  if (!model_ || x < plot.left() || x > plot.right()) return std::nullopt;
  const double span = static_cast<double>(millisOf(model_->dayEnd()) - millisOf(model_->dayStart()));
  return dateFromMillis(millisOf(model_->dayStart()) + std::llround((x - plot.left()) / plot.width() * span));
}

QRectF TimelineView::barRect(int index) const {
  const auto all = bars();
  if (index < 0 || index >= static_cast<int>(all.size())) return {};
  const BarRef ref = all[static_cast<std::size_t>(index)];
  return barRect(ref.row,
                 model_->rows()[static_cast<std::size_t>(ref.row)].day.bars[static_cast<std::size_t>(ref.bar)]);
}

QRectF TimelineView::barRect(int row, const TimelineBar& bar) const {
  const double x0 = xOf(bar.start);
  const double x1 = std::max(xOf(bar.end), x0 + 2.0);  // a short session stays visible
  const double top = rowTop(row) + (kRowHeight - kBarHeight) / 2;
  return QRectF(x0, top, x1 - x0, kBarHeight);
}

QStringList TimelineView::barTexts() const {
  QStringList out;
  if (!model_) return out;
  const std::string locale = DeviceEnv::current().locale;
  for (const BarRef& ref : bars()) {
    const auto& row = model_->rows()[static_cast<std::size_t>(ref.row)];
    const TimelineBar& bar = row.day.bars[static_cast<std::size_t>(ref.bar)];
    const QString duration = onlineTimeText(secondsOf(bar.checkOut) - secondsOf(bar.checkIn), locale);
    // A session across midnight reads with its dates.
    const bool otherDay = bar.checkIn < model_->dayStart() || bar.checkOut > model_->dayEnd();
    const char* form = otherDay ? DateSkeleton::dateTime : DateSkeleton::time;
    const QString end = bar.running ? Tr::L("now") : formatSkeleton(bar.checkOut, form);
    out << Tr::L("%1: %2 to %3, %4").arg(row.name, formatSkeleton(bar.checkIn, form), end, duration);
  }
  return out;
}

std::optional<int> TimelineView::currentBar() const { return focusBar_ ? focusBar_ : hoverBar_; }

QString TimelineView::currentBarText() const {
  const auto bar = currentBar();
  const QStringList texts = barTexts();
  return bar && *bar < texts.size() ? texts[*bar] : QString();
}

void TimelineView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Theme::color(u"background"));
  const QRectF plot = plotRect();
  if (!model_) return;
  const auto& rows = model_->rows();
  QFont small = font();
  small.setPixelSize(11);
  p.setFont(small);

  // Hour marks where the hours begin: every three hours of the real day, so
  // a 23-hour day shows the skipped hour's gap in its labels.
  const std::int64_t start = millisOf(model_->dayStart());
  const std::int64_t end = millisOf(model_->dayEnd());
  const QFontMetricsF metrics(small);
  double labelsEnd = -1e9;  // where the last label drawn ends
  for (std::int64_t t = start, k = 0; t <= end; t += kHourMs, ++k) {
    const double x = xOf(dateFromMillis(t));
    p.setPen(QPen(Theme::color(k % 3 == 0 ? u"border" : u"surfaceRaised"), 1));
    p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    if (k % 6 == 0 && t < end) {
      // Each label is centred on its mark (the first one reaches over the
      // names' column); one that would run into the label before it is left
      // out (a long time form on a narrow axis).
      const QString text = timeText(dateFromMillis(t));
      const double w = metrics.horizontalAdvance(text);
      const QRectF box(std::max(0.0, x - w / 2), 2, w, kAxisHeight - 4);
      if (box.left() < labelsEnd + 6) continue;
      p.setPen(Theme::color(u"textSecondary"));
      p.drawText(box, Qt::AlignCenter, text);
      labelsEnd = box.right();
    }
  }
  int index = 0;
  const auto current = currentBar();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const double top = rowTop(static_cast<int>(r));
    p.setPen(Theme::color(u"text"));
    const QString name = fontMetrics().elidedText(rows[r].name, Qt::ElideRight, static_cast<int>(kNameWidth - 8));
    p.drawText(QRectF(4, top, kNameWidth - 8, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, name);
    p.fillRect(QRectF(plot.left(), top + (kRowHeight - kBarHeight) / 2, plot.width(), kBarHeight),
               Theme::color(u"surface"));
    for (const TimelineBar& shown : rows[r].day.bars) {
      const QRectF bar = barRect(static_cast<int>(r), shown);
      const bool lit = current && *current == index++;
      QPainterPath path;
      path.addRoundedRect(bar, 3, 3);
      p.fillPath(path, Theme::color(lit ? u"accentHover" : u"accent"));
      if (lit && hasFocus()) {
        p.setPen(QPen(Theme::color(u"focusRing"), 2));
        p.drawRoundedRect(bar.adjusted(-2, -2, 2, 2), 4, 4);
      }
    }
  }
}

void TimelineView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const auto at = timeAtX(pos.x());
  const QString text = at ? timeText(*at) : QString();
  if (text != pointerTime_) {
    pointerTime_ = text;
    emit pointerTimeChanged(text);
  }
  std::optional<int> hit;
  if (model_) {
    int index = 0;
    const auto& rows = model_->rows();
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (const TimelineBar& bar : rows[r].day.bars) {
        if (barRect(static_cast<int>(r), bar).adjusted(-2, -4, 2, 4).contains(pos)) hit = index;
        ++index;
      }
  }
  setHover(hit);
}

void TimelineView::leaveEvent(QEvent*) {
  pointerTime_.clear();
  emit pointerTimeChanged(QString());
  setHover(std::nullopt);
}

void TimelineView::keyPressEvent(QKeyEvent* event) {
  const int count = static_cast<int>(bars().size());
  if (count == 0) return QWidget::keyPressEvent(event);
  int at = focusBar_.value_or(-1);
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      at = std::min(at + 1, count - 1);
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      at = std::max(at - 1, 0);
      break;
    case Qt::Key_Home:
      at = 0;
      break;
    case Qt::Key_End:
      at = count - 1;
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  setFocusBar(at);
}

void TimelineView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (!focusBar_ && !bars().empty()) setFocusBar(0);
  update();
}

void TimelineView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // The mark goes with the focus.
  setFocusBar(std::nullopt);
}

void TimelineView::setHover(std::optional<int> bar) {
  if (bar == hoverBar_) return;
  hoverBar_ = bar;
  update();
  emit currentBarChanged(currentBarText());
}

void TimelineView::setFocusBar(std::optional<int> bar) {
  if (bar == focusBar_) return;
  focusBar_ = bar;
  update();
  emit currentBarChanged(currentBarText());
  announce();
}

void TimelineView::announce() {
  if (!focusBar_ || !QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(*focusBar_);
  QAccessible::updateAccessibility(&event);
}

}  // namespace qm
