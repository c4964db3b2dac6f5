#include "base/CalendarTrigger.h"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <memory>

namespace qm {

namespace {

// Far enough for a day of the month that only some months have (31: at
// most two months in a row lack it) with room to spare.
constexpr int kDaysAhead = 400;

}  // namespace

bool isValidTrigger(const DateComponents& c) {
  if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59) return false;
  if (c.weekday && c.dayOfMonth) return false;
  if (c.weekday && (*c.weekday < 1 || *c.weekday > 7)) return false;
  if (c.dayOfMonth && (*c.dayOfMonth < 1 || *c.dayOfMonth > 31)) return false;
  return true;
}

namespace {

std::unique_ptr<icu::Calendar> calendarAt(Date at, const DeviceEnv& env) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(env.timeZone)));
  std::unique_ptr<icu::Calendar> cal(
      icu::Calendar::createInstance(zone.release(), icu::Locale(env.locale.c_str()), status));
  if (U_FAILURE(status) || !cal) return nullptr;
  cal->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
  cal->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  cal->setTime(static_cast<UDate>(millisOf(at)), status);
  if (U_FAILURE(status)) return nullptr;
  return cal;
}

}  // namespace

DateComponents wallClockOf(Date at, const DeviceEnv& env) {
  DateComponents c;
  auto cal = calendarAt(at, env);
  if (!cal) return c;
  UErrorCode status = U_ZERO_ERROR;
  c.hour = cal->get(UCAL_HOUR_OF_DAY, status);
  c.minute = cal->get(UCAL_MINUTE, status);
  c.weekday = cal->get(UCAL_DAY_OF_WEEK, status);
  c.dayOfMonth = cal->get(UCAL_DAY_OF_MONTH, status);
  return c;
}

Date dateOnDayOf(Date day, int hour, int minute, const DeviceEnv& env) {
  auto cal = calendarAt(day, env);
  if (!cal) return day;
  UErrorCode status = U_ZERO_ERROR;
  cal->set(UCAL_HOUR_OF_DAY, hour);
  cal->set(UCAL_MINUTE, minute);
  cal->set(UCAL_SECOND, 0);
  cal->set(UCAL_MILLISECOND, 0);
  const UDate t = cal->getTime(status);
  if (U_FAILURE(status)) return day;
  return Date(std::chrono::milliseconds(static_cast<long long>(t)));
}

std::optional<Date> nextFireDate(const DateComponents& c, Date after, const DeviceEnv& env) {
  if (!isValidTrigger(c)) return std::nullopt;
  // A time a spring-forward skips fires at the end of the gap; one that a
  // fall-back repeats, at its first occurrence.
  auto cal = calendarAt(after, env);
  if (!cal) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const UDate start = static_cast<UDate>(millisOf(after));
  // Day by day from the day of `after`: the first matching day whose time
  // lies after it.
  const int32_t year = cal->get(UCAL_EXTENDED_YEAR, status);
  const int32_t dayOfYear = cal->get(UCAL_DAY_OF_YEAR, status);
  if (U_FAILURE(status)) return std::nullopt;
  for (int i = 0; i <= kDaysAhead; ++i) {
    cal->clear();
    cal->set(UCAL_EXTENDED_YEAR, year);
    cal->set(UCAL_DAY_OF_YEAR, dayOfYear + i);  // lenient: runs on into the next years
    const int32_t weekday = cal->get(UCAL_DAY_OF_WEEK, status);
    const int32_t day = cal->get(UCAL_DAY_OF_MONTH, status);
    if (U_FAILURE(status)) return std::nullopt;
    if (c.weekday && weekday != *c.weekday) continue;
    if (c.dayOfMonth && day != *c.dayOfMonth) continue;
    cal->set(UCAL_HOUR_OF_DAY, c.hour);
    cal->set(UCAL_MINUTE, c.minute);
    cal->set(UCAL_SECOND, 0);
    cal->set(UCAL_MILLISECOND, 0);
    const UDate at = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    if (at > start) return Date(std::chrono::milliseconds(static_cast<long long>(at)));
  }
  return std::nullopt;
}

}  // namespace qm
