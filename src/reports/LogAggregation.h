#pragma once
// Turns a contact's log entries into what a report shows: the entries of
// the period, their count and total online time, and one bar series of
// online minutes (per hour of the day, per day of the week or of the month).
//
// The duration of an entry is check-out minus check-in in seconds, an absent
// instant counting as `now`; it is the only source of every total and bar.
// Bars: each series has fixed bins; an entry goes into the bin of its
// check-in; the minutes of the bins are run through a carry, in bin order:
//   acc += minutes of the bin;  y = min(acc, cap);  acc = acc > cap ? acc - cap : 0
// so a long session spills over into the next bins and what is left after the
// last bin is not shown. Each series is computed in one pass over the
// entries: the bin of an entry is computed from its local time, not searched.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "base/DeviceEnv.h"
#include "reports/PeriodIndex.h"
#include "reports/Report.h"
#include "service/Records.h"

namespace qm {

struct ChartEntry {
  double x = 0;
  double y = 0;
  bool operator==(const ChartEntry&) const = default;
};
using Series = std::vector<ChartEntry>;

// Caps of the bins, in minutes.
inline constexpr double kHourBinCap = 60;
inline constexpr double kDayBinCap = 1440;

// Never negative: a check-out before the check-in, or a running session
// whose check-in is after `now`, lasts 0 seconds.
double durationSeconds(const Logs& entry, Date now);
// Whether the entry's instants are the wrong way round (check-out, or `now`
// for a running session, before the check-in): it counts as 0 seconds.
bool lastsNothing(const Logs& entry, Date now);

// Keeps an entry when it has a check-out or is the first of the list (the
// session that may still be running); drops every other open entry.
void dropOpenEntries(std::vector<Logs>& entries);

// The entries of one period, in reply order: pointers into the list they were
// taken from, valid while that list is neither changed nor destroyed.
using PeriodLogs = std::vector<const Logs*>;

// The period's entries and series of `report` from all entries held (null:
// none), with the totals written into `report`. `logs` points into `*all`.
struct ReportContent {
  PeriodLogs logs;
  Series series;
  // Weekly reports: the weekday of each bin's date, UCAL_SUNDAY (1) to
  // UCAL_SATURDAY (7), 0 for a bin without a date; empty for other kinds.
  std::vector<int> binWeekdays;
};
ReportContent computeReport(Report& report, const std::vector<Logs>* all, Date now, const DeviceEnv& env);

// Online time as abbreviated days, hours and minutes in the locale's words
// ("1d 2h 5m" in English), units of value zero left out, seconds dropped;
// less than a minute reads as zero minutes.
QString onlineTimeText(double seconds, const std::string& locale);

// A bar's value text: y rounded to a whole number, half to even, no grouping.
QString barValueText(double y, const std::string& locale);
QStringList barValueTexts(const Series& series, const std::string& locale);

// --- What the bar chart is told for one report (the screen applies it). ---

struct RgbColor {
  int red = 0;
  int green = 0;
  int blue = 0;
  double alpha = 1.0;
  bool operator==(const RgbColor&) const = default;
};

struct BarChartSettings {
  Series entries;
  QStringList valueTexts;  // one per entry, barValueText of its y
  // Labels by index (weekly: the weekday of each bin's date, so that they
  // start with the locale's first weekday); absent: the chart's default
  // numeric labels, the x values themselves.
  std::optional<QStringList> xLabels;
  // The unit of the x axis: hours (daily) or days (weekly, monthly).
  QString xAxisTitle;
  bool resetXAxisRange = true;   // clear any custom x minimum and maximum
  double extraBottomOffset = 0;  // points; stays 3 once a week was shown
  RgbColor barColor{0, 196, 136};
  RgbColor valueTextColor{0, 0, 0};
  double valueFontSize = 8;  // system font
  double barWidth = 0.35;    // in x units
  bool dataSetLabelShown = false;
  bool legendShown = false;
};

// "SUN" to "SAT" (translated) for UCAL_SUNDAY (1) to UCAL_SATURDAY (7);
// empty for anything else.
QString weekdayLabel(int weekday);
QString xAxisTitle(ReportType type);
BarChartSettings chartSettings(ReportType type, const ReportContent& content, double extraBottomOffset,
                               const std::string& locale);

// --- One row of the session table. ---

struct SessionRowTexts {
  QString date;   // check-in, the locale's date ("Mar 5, 2026")
  QString in;     // check-in, the locale's time ("9:27 PM", "21:27")
  QString out;    // check-out, likewise
  QString total;  // the service's `durations` text as received; for an entry
                  // that lastsNothing(), the zero online time ("0m")
};
SessionRowTexts sessionRowTexts(const Logs& entry, Date now, const std::string& locale);

}  // namespace qm
