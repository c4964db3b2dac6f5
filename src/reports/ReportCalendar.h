#pragma once
// The calendars behind the activity reports, made from a device environment
// (ICU locale id + IANA zone id):
//  - the device calendar: the locale's own calendar system (normally
//    Gregorian) with the locale's week rules (first weekday, minimal days in
//    the first week), in the device zone; used for every component
//    comparison and for stepping;
//  - a fixed Gregorian calendar in the device zone: used to normalise an
//    instant to its day and to find the bounds of a month.
// The environment is read when the calendars are made, so a change of the
// device's settings is picked up by the next operation ("live").
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "base/DeviceEnv.h"
#include "base/Timestamp.h"

namespace qm {

inline UDate toUDate(Date d) { return static_cast<UDate>(millisOf(d)); }
Date fromUDate(UDate u);

struct ReportCalendars {
  explicit ReportCalendars(const DeviceEnv& env);

  std::unique_ptr<icu::TimeZone> zone;
  std::unique_ptr<icu::Calendar> device;
  std::unique_ptr<icu::GregorianCalendar> gregorian;

  bool valid() const { return device && gregorian; }
};

// Fields of `cal` at instant `t` (false when ICU cannot represent it).
struct CalendarFields {
  int32_t era = 0;
  int32_t year = 0;
  int32_t month = 0;  // 0-based, as ICU counts
  int32_t day = 0;    // day of the month
  int32_t weekOfYear = 0;
  int32_t hour = 0;
  int32_t weekday = 0;  // UCAL_SUNDAY (1) to UCAL_SATURDAY (7)
};
std::optional<CalendarFields> fieldsAt(icu::Calendar& cal, UDate t);

// The first instant of the local day of `t` in `cal` (a repeated midnight
// counts from its first occurrence, a skipped one from the end of the gap).
std::optional<UDate> startOfDay(icu::Calendar& cal, UDate t);

// `t` moved by `amount` of `field` with `cal`'s date arithmetic (wall time
// kept, day pinned to the month's end); absent when ICU yields no date.
std::optional<UDate> addToDate(icu::Calendar& cal, UDate t, UCalendarDateFields field, int32_t amount);

}  // namespace qm
