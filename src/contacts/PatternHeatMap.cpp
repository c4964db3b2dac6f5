#include "contacts/PatternHeatMap.h"

#include <unicode/dtfmtsym.h>

#include <QAccessible>
#include <QPainter>
#include <cmath>

#include "base/DateFormats.h"
#include "base/DeviceEnv.h"
#include "base/Localization.h"
#include "reports/ReportCalendar.h"
#include "ui/Theme.h"

namespace qm {

namespace {

constexpr double kLabelWidth = 40;
constexpr double kTopMargin = 18;
constexpr double kLegendHeight = 34;

// The locale's short (or full) name of a weekday, UCAL_SUNDAY (1) to UCAL_SATURDAY (7).
QString weekdayName(int weekday, bool wide) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(icu::Locale(DeviceEnv::current().locale.c_str()), status);
  if (U_FAILURE(status)) return QString::number(weekday);
  int32_t count = 0;
  const icu::UnicodeString* names =
      symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE,
                          wide ? icu::DateFormatSymbols::WIDE : icu::DateFormatSymbols::ABBREVIATED);
  if (!names || weekday < 1 || weekday >= count) return QString::number(weekday);
  std::string utf8;
  names[weekday].toUTF8String(utf8);
  return QString::fromStdString(utf8);
}

QString minutesText(double minutes) { return Tr::L("%1 min").arg(std::llround(minutes)); }

// An hour of the day as the locale writes a time ("9 PM", "21:00").
QString hourText(const WeekPattern& p, int hour) {
  // Any day of the window: the hour's first instant of its first day.
  return formatSkeleton(p.from + std::chrono::hours(hour), DateSkeleton::time);
}

QColor cellColor(double fraction) {
  const QColor low = Theme::color(u"surface");
  const QColor high = Theme::color(u"accent");
  const double f = std::clamp(fraction, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(low.redF() + (high.redF() - low.redF()) * f),
                          static_cast<float>(low.greenF() + (high.greenF() - low.greenF()) * f),
                          static_cast<float>(low.blueF() + (high.blueF() - low.blueF()) * f));
}

}  // namespace

PatternHeatMap::PatternHeatMap(QWidget* parent) : QWidget(parent) {
  setAccessibleName(Tr::L("Weekly pattern"));
  setMinimumHeight(200);
}

QSize PatternHeatMap::sizeHint() const { return {360, 240}; }

void PatternHeatMap::showPattern(const WeekPattern& pattern) {
  pattern_ = pattern;
  // The data, for a screen reader: one line per weekday.
  setAccessibleDescription(rowTexts().join(u'\n'));
  update();
}

QStringList PatternHeatMap::rowNames() const {
  QStringList out;
  for (int wd : pattern_.rowWeekday) out << weekdayName(wd, false);
  return out;
}

QString PatternHeatMap::legendMaxText() const { return minutesText(pattern_.maxMinutes()); }

QStringList PatternHeatMap::rowTexts() const {
  QStringList out;
  for (std::size_t r = 0; r < 7; ++r) {
    const auto& row = pattern_.minutes[r];
    double sum = 0;
    std::size_t best = 0;
    for (std::size_t h = 0; h < 24; ++h) {
      sum += row[h];
      if (row[h] > row[best]) best = h;
    }
    const QString name = weekdayName(pattern_.rowWeekday[r], true);
    out << (sum <= 0
                ? Tr::L("%1: not online").arg(name)
                : Tr::L("%1: %2; most at %3 (%4)")
                      .arg(name, minutesText(sum), hourText(pattern_, static_cast<int>(best)), minutesText(row[best])));
  }
  return out;
}

void PatternHeatMap::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Theme::color(u"background"));
  QFont small = font();
  small.setPixelSize(10);
  p.setFont(small);
  const double gridW = width() - kLabelWidth - 6;
  const double gridH = height() - kTopMargin - kLegendHeight;
  const double cw = gridW / 24;
  const double ch = gridH / 7;
  const double max = pattern_.maxMinutes();
  const QStringList names = rowNames();
  p.setPen(Theme::color(u"textSecondary"));
  for (int h = 0; h < 24; h += 6)
    p.drawText(QRectF(kLabelWidth + h * cw - 10, 0, 6 * cw, kTopMargin - 2), Qt::AlignLeft | Qt::AlignBottom,
               hourText(pattern_, h));
  for (std::size_t r = 0; r < 7; ++r) {
    const double y = kTopMargin + static_cast<double>(r) * ch;
    p.setPen(Theme::color(u"textMuted"));
    p.drawText(QRectF(0, y, kLabelWidth - 4, ch), Qt::AlignRight | Qt::AlignVCenter, names[static_cast<qsizetype>(r)]);
    for (std::size_t h = 0; h < 24; ++h) {
      const double v = pattern_.minutes[r][h];
      p.fillRect(QRectF(kLabelWidth + static_cast<double>(h) * cw + 1, y + 1, cw - 2, ch - 2),
                 cellColor(max > 0 ? v / max : 0));
    }
  }
  // The legend: from no minutes to the most of any cell.
  const double ly = kTopMargin + gridH + 10;
  QLinearGradient g(kLabelWidth, 0, kLabelWidth + gridW * 0.6, 0);
  g.setColorAt(0, cellColor(0));
  g.setColorAt(1, cellColor(1));
  p.fillRect(QRectF(kLabelWidth, ly, gridW * 0.6, 10), g);
  p.setPen(Theme::color(u"textSecondary"));
  p.drawText(QRectF(kLabelWidth, ly + 10, 80, 14), Qt::AlignLeft | Qt::AlignTop, minutesText(0));
  p.drawText(QRectF(kLabelWidth + gridW * 0.6 - 80, ly + 10, 80, 14), Qt::AlignRight | Qt::AlignTop, legendMaxText());
  p.drawText(QRectF(kLabelWidth + gridW * 0.6 + 6, ly - 2, gridW * 0.4, 14), Qt::AlignLeft | Qt::AlignVCenter,
             Tr::L("per hour, last 4 weeks"));
}

}  // namespace qm
