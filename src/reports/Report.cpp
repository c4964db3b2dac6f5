#include "reports/Report.h"

#include "base/DateFormats.h"
#include "reports/ReportCalendar.h"

namespace qm {

void Report::selectType(ReportType kind, Date now) {
  type = kind;
  currentDate = now;
}

void Report::stepPeriod(bool next, Date now, const DeviceEnv& env) {
  ReportCalendars cals(env);
  std::optional<UDate> moved;
  if (cals.valid()) {
    const int32_t sign = next ? 1 : -1;
    switch (type) {
      case ReportType::daily:
        moved = addToDate(*cals.device, toUDate(currentDate), UCAL_DATE, sign);
        break;
      case ReportType::weekly:
        moved = addToDate(*cals.device, toUDate(currentDate), UCAL_DATE, 7 * sign);
        break;
      case ReportType::monthly:
        moved = addToDate(*cals.device, toUDate(currentDate), UCAL_MONTH, sign);
        break;
    }
  }
  currentDate = moved ? fromUDate(*moved) : now;
}

bool Report::isInPeriod(std::optional<Date> checkIn, const DeviceEnv& env) const {
  if (!checkIn) return false;
  ReportCalendars cals(env);
  if (!cals.valid()) return false;
  const auto t = fieldsAt(*cals.device, toUDate(*checkIn));
  const auto p = fieldsAt(*cals.device, toUDate(currentDate));
  if (!t || !p || t->year != p->year) return false;
  switch (type) {
    case ReportType::daily:
      return t->month == p->month && t->day == p->day;
    case ReportType::weekly:
      return t->weekOfYear == p->weekOfYear;
    case ReportType::monthly:
      return t->month == p->month;
  }
  return false;
}

QString Report::periodTitle() const {
  switch (type) {
    case ReportType::daily:
      return formatSkeleton(currentDate, DateSkeleton::date);
    case ReportType::weekly: {
      // The week's first and last day (the bounds' end is the next week's
      // first instant).
      const auto bounds = weekBounds(currentDate);
      if (!bounds) return formatSkeleton(currentDate, DateSkeleton::dayMonth);
      return formatInterval(bounds->first, bounds->second - std::chrono::milliseconds(1), DateSkeleton::dayMonth);
    }
    case ReportType::monthly:
      return formatSkeleton(currentDate, DateSkeleton::monthYear);
  }
  return {};
}

std::optional<std::pair<Date, Date>> weekBounds(Date t, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return std::nullopt;
  // The day of `t` as the fixed Gregorian calendar sees it, then that day's
  // start in the device calendar.
  const auto gregorianDay = startOfDay(*cals.gregorian, toUDate(t));
  if (!gregorianDay) return std::nullopt;
  const auto day = startOfDay(*cals.device, *gregorianDay);
  if (!day) return std::nullopt;

  icu::Calendar& cal = *cals.device;
  UErrorCode status = U_ZERO_ERROR;
  cal.setTime(*day, status);
  const int32_t weekday = cal.get(UCAL_DAY_OF_WEEK, status);
  const int32_t first = cal.getFirstDayOfWeek(status);
  if (U_FAILURE(status)) return std::nullopt;
  const int32_t back = ((weekday - first) % 7 + 7) % 7;

  const auto firstDay = addToDate(cal, *day, UCAL_DATE, -back);
  if (!firstDay) return std::nullopt;
  const auto start = startOfDay(cal, *firstDay);
  if (!start) return std::nullopt;
  const auto nextWeek = addToDate(cal, *start, UCAL_DATE, 7);
  if (!nextWeek) return std::nullopt;
  const auto end = startOfDay(cal, *nextWeek);
  if (!end) return std::nullopt;
  return std::pair{fromUDate(*start), fromUDate(*end)};
}

namespace {

// The month of `t` in the device calendar: its first instant, and the first
// instant of the next month. Every calendar system counts its own months
// (a Persian month of 29 to 31 days, a Hebrew year of 12 or 13 months).
std::optional<std::pair<UDate, UDate>> monthRange(icu::Calendar& cal, UDate t) {
  UErrorCode status = U_ZERO_ERROR;
  cal.setTime(t, status);
  cal.set(UCAL_DATE, 1);
  const UDate firstDay = cal.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  const auto start = startOfDay(cal, firstDay);
  if (!start) return std::nullopt;
  const auto next = addToDate(cal, *start, UCAL_MONTH, 1);
  if (!next) return std::nullopt;
  const auto end = startOfDay(cal, *next);
  if (!end) return std::nullopt;
  return std::pair{*start, *end};
}

}  // namespace

Date startOfMonth(Date t, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return t;
  const auto range = monthRange(*cals.device, toUDate(t));
  return range ? fromUDate(range->first) : t;
}

Date endOfMonth(Date t, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return t;
  const auto range = monthRange(*cals.device, toUDate(t));
  return range ? fromUDate(range->second - 1000.0) : t;
}

int daysInMonth(Date t, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return 0;
  // The day number of the month's last moment: a month whose last day a
  // zone skipped (Kiritimati, 31 December 1994) ends on the 30th.
  const auto range = monthRange(*cals.device, toUDate(t));
  if (!range) return 0;
  const auto f = fieldsAt(*cals.device, range->second - 1.0);
  return f ? f->day : 0;
}

}  // namespace qm
