/*
 * Builds the picture of one local day from logged sessions: the day's bounds come from the
 * calendar, sessions are clipped to them as bars, and the totals come from the report code. The
 * bars can then be condensed into a line of text with one character per quarter hour.
 */
#include "reports/DayTimeline.h"

#include <algorithm>

#include "reports/LogAggregation.h"
#include "reports/Report.h"
#include "reports/ReportCalendar.h"

namespace qm {

std::optional<std::pair<Date, Date>> localDayBounds(Date t, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return std::nullopt;
  const auto start = startOfDay(*cals.device, toUDate(t));
  if (!start) return std::nullopt;
  // Noon of the next day never falls into a gap: its day's start follows.
  const auto later = addToDate(*cals.device, *start + 12.0 * 3600 * 1000, UCAL_DATE, 1);
  if (!later) return std::nullopt;
  const auto next = startOfDay(*cals.device, *later);
  // The bounds are half-open, and a day may last 23 or 25 hours when the clock changes, so no
  // caller may assume 24.
  if (!next || *next <= *start) return std::nullopt;
  return std::pair{fromUDate(*start), fromUDate(*next)};
}

DayTimeline dayTimeline(const std::vector<Logs>& sessions, Date day, Date now, const DeviceEnv& env) {
  DayTimeline out;
  const auto bounds = localDayBounds(day, env);
  if (!bounds) return out;
  out.dayStart = bounds->first;
  out.dayEnd = bounds->second;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const Logs& s = sessions[i];
    if (!s.check_in) continue;
    const bool running = !s.check_out;
    const Date in = *s.check_in;
    // A running session ends at `now`, but not before its check-in, so a check-in in the future
    // gets no length and is dropped below.
    const Date outAt = s.check_out.value_or(std::max(now, in));
    if (outAt <= in || outAt <= out.dayStart || in >= out.dayEnd) continue;
    // A session from 23:00 to 01:00 gives the second day a bar from 00:00 to 01:00, with the
    // unclipped times kept beside it.
    out.bars.push_back({std::max(in, out.dayStart), std::min(outAt, out.dayEnd), in, outAt, running});
  }
  std::sort(out.bars.begin(), out.bars.end(),
            [](const TimelineBar& a, const TimelineBar& b) { return a.start < b.start; });
  Report report(now);
  report.selectType(ReportType::daily, day);
  computeReport(report, &sessions, now, env);
  out.loginCount = report.loginCount;
  out.onlineSeconds = report.onlineTime;
  return out;
}

QString quarterHourLine(const DayTimeline& day) {
  constexpr std::int64_t kQuarterMs = 15 * 60 * 1000;
  const std::int64_t start = millisOf(day.dayStart);
  const std::int64_t slotCount = day.dayMillis() / kQuarterMs;
  std::vector<std::int64_t> online(static_cast<std::size_t>(std::max<std::int64_t>(slotCount, 0)), 0);
  for (const TimelineBar& bar : day.bars) {
    const std::int64_t a = millisOf(bar.start) - start;
    const std::int64_t b = millisOf(bar.end) - start;
    for (std::int64_t q = std::max<std::int64_t>(a / kQuarterMs, 0); q < slotCount && q * kQuarterMs < b; ++q) {
      const std::int64_t lo = std::max(a, q * kQuarterMs);
      const std::int64_t hi = std::min(b, (q + 1) * kQuarterMs);
      if (hi > lo) online[static_cast<std::size_t>(q)] += hi - lo;
    }
  }
  QString line;
  line.reserve(static_cast<qsizetype>(online.size()));
  // A bar from minute 10 to 35 puts 5, 15 and 5 minutes into the first three slots, which reads
  // "+#+"; '#' needs at least 7.5 minutes.
  for (std::int64_t ms : online) line += ms * 2 >= kQuarterMs ? u'#' : ms > 0 ? u'+' : u'.';
  return line;
}

}  // namespace qm
