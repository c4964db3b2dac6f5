#pragma once
// When a repeating calendar reminder fires next: date components (hour and
// minute, and a weekday or a day of the month) matched against the device's
// calendar in its zone, the way a phone's calendar trigger matches them.
// A day-of-month reminder fires only in months that have that day; a
// wall-clock time stays the same across daylight-saving changes (a time
// that a spring-forward skips fires at the end of the gap; one that a
// fall-back repeats, at its first occurrence).
#include <optional>

#include "base/DeviceEnv.h"
#include "base/Timestamp.h"

namespace qm {

struct DateComponents {
  int hour = 0;                   // 0-23
  int minute = 0;                 // 0-59
  std::optional<int> weekday;     // 1 (Sunday) to 7 (Saturday)
  std::optional<int> dayOfMonth;  // 1-31
  bool operator==(const DateComponents&) const = default;
};

// Whether the components can ever match (fields in range, not both a
// weekday and a day of the month).
bool isValidTrigger(const DateComponents& components);

// The wall clock at `at` in the calendar and zone of `env`: hour, minute,
// weekday (1 = Sunday) and day of the month, all set.
DateComponents wallClockOf(Date at, const DeviceEnv& env);
// The instant on the same local day as `day` at `hour`:`minute` (a time a
// spring-forward skips: the end of the gap).
Date dateOnDayOf(Date day, int hour, int minute, const DeviceEnv& env);

// The first instant strictly after `after` at which the components match
// in the calendar and zone of `env`; none for invalid components.
std::optional<Date> nextFireDate(const DateComponents& components, Date after, const DeviceEnv& env);

}  // namespace qm
