#include "reports/LogAggregation.h"

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>
#include <unicode/numberformatter.h>
#include <unicode/ucal.h>

#include <cmath>

#include "base/DateFormats.h"
#include "base/Localization.h"

namespace qm {
namespace {

QString toQString(const icu::UnicodeString& s) {
  return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// The carry over the bins in order. A bin without a date shows 0 and leaves
// the carry as it is.
Series carryOver(const std::vector<double>& sums, double cap, double firstX, const std::vector<bool>& hasDate = {}) {
  Series out;
  out.reserve(sums.size());
  double acc = 0;
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const double x = firstX + static_cast<double>(i);
    if (!hasDate.empty() && !hasDate[i]) {
      out.push_back({x, 0});
      continue;
    }
    acc += sums[i] / 60.0;
    out.push_back({x, acc <= cap ? acc : cap});
    acc = acc > cap ? acc - cap : 0;
  }
  return out;
}

}  // namespace

double durationSeconds(const Logs& entry, Date now) {
  const Date in = entry.check_in.value_or(now);
  const Date out = entry.check_out.value_or(now);
  // A check-out before the check-in (a clock set back, a record written out
  // of order) and a running session that starts after `now` (a clock a few
  // seconds behind the service's) last nothing rather than a negative time.
  if (out <= in) return 0;
  return (static_cast<double>(millisOf(out)) - static_cast<double>(millisOf(in))) / 1000.0;
}

bool lastsNothing(const Logs& entry, Date now) {
  const Date in = entry.check_in.value_or(now);
  const Date out = entry.check_out.value_or(now);
  return out < in;
}

void dropOpenEntries(std::vector<Logs>& entries) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i != 0 && !entries[i].check_out) continue;
    if (kept != i) entries[kept] = std::move(entries[i]);
    ++kept;
  }
  entries.resize(kept);
}

namespace {

// The bins of each kind of report that an entry placed at `place` goes to.
template <class Add>
void addToBins(ReportType type, const PeriodIndex::Place& place, const PeriodIndex& index, std::size_t binCount,
               Add&& add) {
  switch (type) {
    case ReportType::daily:
      add(static_cast<std::size_t>(place.hour));
      return;
    case ReportType::weekly: {
      const std::uint8_t bins = index.weekBinsOfDay(place.dayOfMonth);
      for (std::size_t j = 0; j < 7; ++j)
        if (bins & (1u << j)) add(j);
      return;
    }
    case ReportType::monthly:
      if (place.dayOfMonth >= 1 && static_cast<std::size_t>(place.dayOfMonth) <= binCount)
        add(static_cast<std::size_t>(place.dayOfMonth - 1));
      return;
  }
}

std::size_t binCountOf(ReportType type, const PeriodIndex& index) {
  switch (type) {
    case ReportType::daily:
      return 24;
    case ReportType::weekly:
      return 7;
    case ReportType::monthly:
      return static_cast<std::size_t>(std::max(index.monthDays(), 0));
  }
  return 0;
}

// The bins' sums carried over into the series of the kind: the cap, the
// first x, and (weekly) the bins without a date.
Series seriesOf(ReportType type, const std::vector<double>& sums, const PeriodIndex& index) {
  switch (type) {
    case ReportType::daily:
      return carryOver(sums, kHourBinCap, 0);
    case ReportType::weekly: {
      std::vector<bool> hasDate(7);
      for (std::size_t j = 0; j < 7; ++j) hasDate[j] = index.weekBinDays()[j] != 0;
      return carryOver(sums, kDayBinCap, 0, hasDate);
    }
    case ReportType::monthly:
      return carryOver(sums, kDayBinCap, 1);
  }
  return {};
}

}  // namespace

ReportContent computeReport(Report& report, const std::vector<Logs>* all, Date now, const DeviceEnv& env) {
  PeriodIndex index(report, env);
  ReportContent content;
  // One pass over all entries: each is placed once, kept when it is in the
  // period and added to its bins then, in the order of the list (the same
  // sums as the period's entries walked afterwards).
  const std::size_t binCount = binCountOf(report.type, index);
  std::vector<double> sums(binCount, 0.0);
  report.loginCount = 0;
  report.onlineTime = 0;
  if (all) {
    content.logs.reserve(all->size());
    for (const Logs& e : *all) {
      if (!e.check_in) continue;
      PeriodIndex::Place place;
      if (!index.placeInPeriod(*e.check_in, place)) continue;
      content.logs.push_back(&e);
      const double seconds = durationSeconds(e, now);
      ++report.loginCount;
      report.onlineTime += seconds;
      addToBins(report.type, place, index, binCount, [&](std::size_t bin) { sums[bin] += seconds; });
    }
  }
  content.series = seriesOf(report.type, sums, index);
  if (report.type == ReportType::weekly)
    content.binWeekdays.assign(index.weekBinWeekdays().begin(), index.weekBinWeekdays().end());
  return content;
}

QString onlineTimeText(double seconds, const std::string& locale) {
  const double minutesTotal = seconds > 0 ? std::trunc(seconds / 60.0) : 0.0;
  // Beyond this many minutes a double no longer counts single minutes.
  const double limit = 9.0e15;
  const auto minutes = static_cast<std::int64_t>(std::min(minutesTotal, limit));
  const std::int64_t parts[3] = {minutes / 1440, minutes % 1440 / 60, minutes % 60};

  UErrorCode status = U_ZERO_ERROR;
  icu::MeasureFormat format(icu::Locale(locale.c_str()), UMEASFMT_WIDTH_NARROW, status);
  const icu::MeasureUnit units[3] = {icu::MeasureUnit::getDay(), icu::MeasureUnit::getHour(),
                                     icu::MeasureUnit::getMinute()};
  std::vector<icu::Measure> measures;
  measures.reserve(3);
  for (int i = 0; i < 3; ++i) {
    if (parts[i] != 0 || (i == 2 && measures.empty()))
      measures.emplace_back(icu::Formattable(static_cast<int64_t>(parts[i])), units[i].clone(), status);
  }
  icu::UnicodeString text;
  icu::FieldPosition pos(icu::FieldPosition::DONT_CARE);
  format.formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text, pos, status);
  if (U_FAILURE(status)) return {};
  return toQString(text);
}

namespace {

icu::number::LocalizedNumberFormatter barValueFormatter(const std::string& locale) {
  return icu::number::NumberFormatter::withLocale(icu::Locale(locale.c_str()))
      .precision(icu::number::Precision::integer())
      .roundingMode(UNUM_ROUND_HALFEVEN)
      .grouping(UNUM_GROUPING_OFF);
}

QString format(const icu::number::LocalizedNumberFormatter& formatter, double y) {
  // No bar is below zero; a negative zero would read "-0".
  if (!(y > 0)) y = 0;
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = formatter.formatDouble(y, status).toString(status);
  return U_FAILURE(status) ? QString() : toQString(text);
}

}  // namespace

QString barValueText(double y, const std::string& locale) { return format(barValueFormatter(locale), y); }

QStringList barValueTexts(const Series& series, const std::string& locale) {
  const auto formatter = barValueFormatter(locale);
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(series.size()));
  for (const ChartEntry& e : series) texts << format(formatter, e.y);
  return texts;
}

QString weekdayLabel(int weekday) {
  static const char* const kNames[] = {QT_TRANSLATE_NOOP("Tr", "SUN"), QT_TRANSLATE_NOOP("Tr", "MON"),
                                       QT_TRANSLATE_NOOP("Tr", "TUE"), QT_TRANSLATE_NOOP("Tr", "WED"),
                                       QT_TRANSLATE_NOOP("Tr", "THU"), QT_TRANSLATE_NOOP("Tr", "FRI"),
                                       QT_TRANSLATE_NOOP("Tr", "SAT")};
  return weekday >= UCAL_SUNDAY && weekday <= UCAL_SATURDAY ? Tr::L(kNames[weekday - UCAL_SUNDAY]) : QString();
}

QString xAxisTitle(ReportType type) { return type == ReportType::daily ? Tr::L("Hours") : Tr::L("Days"); }

BarChartSettings chartSettings(ReportType type, const ReportContent& content, double extraBottomOffset,
                               const std::string& locale) {
  BarChartSettings chart;
  chart.entries = content.series;
  chart.valueTexts = barValueTexts(content.series, locale);
  if (type == ReportType::weekly) {
    // Each bin is named after the day it holds: a week that starts on
    // Monday reads MON to SUN.
    QStringList labels;
    for (int weekday : content.binWeekdays) labels << weekdayLabel(weekday);
    chart.xLabels = labels;
  }
  chart.xAxisTitle = xAxisTitle(type);
  chart.extraBottomOffset = extraBottomOffset;
  return chart;
}

SessionRowTexts sessionRowTexts(const Logs& entry, Date now, const std::string& locale) {
  SessionRowTexts row;
  if (entry.check_in) {
    row.date = formatSkeleton(*entry.check_in, DateSkeleton::date);
    row.in = formatSkeleton(*entry.check_in, DateSkeleton::time);
  }
  if (entry.check_out) row.out = formatSkeleton(*entry.check_out, DateSkeleton::time);
  // A session whose instants are the wrong way round counts as nothing in
  // the totals; its row says so rather than repeat a negative text.
  if (entry.check_in && lastsNothing(entry, now))
    row.total = onlineTimeText(0, locale);
  else if (entry.durations)
    row.total = *entry.durations;
  return row;
}

}  // namespace qm
