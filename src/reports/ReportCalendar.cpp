#include "reports/ReportCalendar.h"

#include <cmath>

namespace qm {

Date fromUDate(UDate u) { return dateFromMillis(static_cast<std::int64_t>(std::llround(u))); }

ReportCalendars::ReportCalendars(const DeviceEnv& env)
    : zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(env.timeZone))) {
  const icu::Locale locale(env.locale.c_str());
  UErrorCode status = U_ZERO_ERROR;
  device.reset(icu::Calendar::createInstance(*zone, locale, status));
  if (U_FAILURE(status)) device.reset();
  status = U_ZERO_ERROR;
  gregorian = std::make_unique<icu::GregorianCalendar>(*zone, status);
  if (U_FAILURE(status)) gregorian.reset();
}

std::optional<CalendarFields> fieldsAt(icu::Calendar& cal, UDate t) {
  UErrorCode status = U_ZERO_ERROR;
  cal.setTime(t, status);
  CalendarFields f;
  f.era = cal.get(UCAL_ERA, status);
  f.year = cal.get(UCAL_YEAR, status);
  f.month = cal.get(UCAL_MONTH, status);
  f.day = cal.get(UCAL_DATE, status);
  f.weekOfYear = cal.get(UCAL_WEEK_OF_YEAR, status);
  f.hour = cal.get(UCAL_HOUR_OF_DAY, status);
  f.weekday = cal.get(UCAL_DAY_OF_WEEK, status);
  if (U_FAILURE(status)) return std::nullopt;
  return f;
}

std::optional<UDate> startOfDay(icu::Calendar& cal, UDate t) {
  const UCalendarWallTimeOption repeated = cal.getRepeatedWallTimeOption();
  const UCalendarWallTimeOption skipped = cal.getSkippedWallTimeOption();
  cal.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  cal.setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
  UErrorCode status = U_ZERO_ERROR;
  cal.setTime(t, status);
  // Reading a field first makes ICU resolve the date from `t`, so that the
  // time fields set below replace only the time of that day.
  cal.get(UCAL_DATE, status);
  cal.set(UCAL_HOUR_OF_DAY, 0);
  cal.set(UCAL_MINUTE, 0);
  cal.set(UCAL_SECOND, 0);
  cal.set(UCAL_MILLISECOND, 0);
  const UDate start = cal.getTime(status);
  cal.setRepeatedWallTimeOption(repeated);
  cal.setSkippedWallTimeOption(skipped);
  if (U_FAILURE(status)) return std::nullopt;
  return start;
}

std::optional<UDate> addToDate(icu::Calendar& cal, UDate t, UCalendarDateFields field, int32_t amount) {
  UErrorCode status = U_ZERO_ERROR;
  cal.setTime(t, status);
  cal.add(field, amount, status);
  const UDate out = cal.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return out;
}

}  // namespace qm
