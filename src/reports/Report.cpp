#include "reports/Report.h"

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
      return formatDate(currentDate, QStringLiteral("dd-MMM-yy"));
    case ReportType::weekly: {
      const auto bounds = weekBounds(currentDate).value_or(std::pair{currentDate, currentDate});
      return formatDate(bounds.first, QStringLiteral("dd MMM")) + QStringLiteral(" - ") +
             formatDate(bounds.second, QStringLiteral("dd MMM"));
    }
    case ReportType::monthly:
      return formatDate(currentDate, QStringLiteral("MMM-yy"));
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

std::optional<UDate> monthStart(icu::GregorianCalendar& g, UDate t) {
  UErrorCode status = U_ZERO_ERROR;
  g.setTime(t, status);
  g.set(UCAL_DATE, 1);
  const UDate firstDay = g.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return startOfDay(g, firstDay);
}

std::optional<UDate> monthEnd(icu::GregorianCalendar& g, UDate t) {
  const auto start = monthStart(g, t);
  if (!start) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  g.setTime(*start, status);
  g.add(UCAL_MONTH, 1, status);
  g.add(UCAL_SECOND, -1, status);
  const UDate end = g.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return end;
}

}  // namespace

Date startOfMonth(Date t, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return t;
  const auto start = monthStart(*cals.gregorian, toUDate(t));
  return start ? fromUDate(*start) : t;
}

Date endOfMonth(Date t, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return t;
  const auto end = monthEnd(*cals.gregorian, toUDate(t));
  return end ? fromUDate(*end) : t;
}

int daysInMonth(Date t, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return 0;
  const auto end = monthEnd(*cals.gregorian, toUDate(t));
  if (!end) return 0;
  const auto f = fieldsAt(*cals.device, *end);
  return f ? f->day : 0;
}

}  // namespace qm
