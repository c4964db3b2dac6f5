#pragma once
// The period a report shows (one calendar day, week or month) and its two
// totals, with the calendar rules every report shares.
//
// All calendar work happens in the device environment (qm::DeviceEnv: ICU
// locale and IANA zone), read afresh by every call, so a change of the
// device's locale or zone applies from the next call on. Functions that take
// an explicit environment default to the current one. "Now" is never read
// here: callers pass it in.
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/DeviceEnv.h"
#include "base/Timestamp.h"

namespace qm {

enum class ReportType { daily = 0, weekly = 1, monthly = 2 };

struct Report {
  explicit Report(Date now) : currentDate(now) {}

  Date currentDate;  // any instant inside the period shown
  ReportType type = ReportType::daily;
  std::int64_t loginCount = 0;  // log entries counted for the period
  double onlineTime = 0;        // their total online time, seconds

  // Shows a period of `kind` around `now`; also when `kind` is shown already.
  void selectType(ReportType kind, Date now);

  // One day, seven days or one month forward (`next`) or back, with the
  // device calendar's date arithmetic: the time of day stays, a month step
  // from 31 January lands on the last day of February. Unbounded. When ICU
  // yields no date, the period moves to `now`.
  void stepPeriod(bool next, Date now, const DeviceEnv& env = DeviceEnv::current());

  // Whether a log entry checked in at `checkIn` belongs to the period: same
  // calendar year (not the week-based year) and the same month and day
  // (daily), week-of-year number (weekly) or month (monthly). An entry
  // without a check-in belongs to no period.
  bool isInPeriod(std::optional<Date> checkIn, const DeviceEnv& env = DeviceEnv::current()) const;

  // The chart title in the locale's own form, in the current device
  // environment: the day ("Mar 5, 2026"), the week's first to last day
  // ("Mar 1 – 7"), the month ("Mar 2026").
  QString periodTitle() const;
};

// The week containing `t`: (first instant of its first day, first instant of
// the following week), with the locale's first weekday. Absent when the
// calendar yields no week.
std::optional<std::pair<Date, Date>> weekBounds(Date t, const DeviceEnv& env = DeviceEnv::current());

// First instant of the month of `t` in the device calendar, and the last
// second of its last day.
Date startOfMonth(Date t, const DeviceEnv& env = DeviceEnv::current());
Date endOfMonth(Date t, const DeviceEnv& env = DeviceEnv::current());
// Number of days of the device calendar's month of `t` (28 to 31 in the
// Gregorian calendar, 29 to 31 in the Persian, 29 or 30 in the Islamic and
// Hebrew ones).
int daysInMonth(Date t, const DeviceEnv& env = DeviceEnv::current());

}  // namespace qm
