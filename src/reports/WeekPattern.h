#pragma once
// The week's pattern of one contact: online minutes by hour of the day and
// weekday over the last four weeks, for the heat map of the detail screen.
//
// The window is the 28 local days that end with today: from the start of the
// local day 27 days before `now` (device calendar and zone) to `now`. Each
// session (check-out, or `now` while it runs) is cut to the window and split
// at the local hour boundaries; every piece adds its minutes to the cell of
// its local weekday and hour. A repeated hour (the clocks go back) counts in
// its hour's cell twice over, a skipped one has nothing. Rows follow the
// locale's week: its first weekday first.
//
// One pass over the sessions: the local hour of an instant is computed from
// the zone's offset, found once per offset change, never searched.
#include <array>
#include <optional>
#include <vector>

#include "base/DeviceEnv.h"
#include "base/Timestamp.h"
#include "service/Records.h"

namespace qm {

inline constexpr int kPatternDays = 28;

struct WeekPattern {
  Date from{};  // start of the window
  Date to{};    // its end (now)
  // Row r shows the weekday rowWeekday[r], UCAL_SUNDAY (1) to UCAL_SATURDAY
  // (7), starting with the locale's first weekday.
  std::array<int, 7> rowWeekday{};
  // Online minutes of row r and local hour h.
  std::array<std::array<double, 24>, 7> minutes{};
  // The sessions with online time in the window (those the minutes come
  // from): the logins of the four weeks.
  std::int64_t loginCount = 0;

  double maxMinutes() const;
  double totalMinutes() const;
};

// The window of the pattern around `now`; absent when ICU has no calendar for
// the environment.
std::optional<std::pair<Date, Date>> patternWindow(Date now, const DeviceEnv& env);

// The locale's weekdays in its week's order, UCAL_SUNDAY (1) to UCAL_SATURDAY (7).
std::array<int, 7> weekdaysInLocaleOrder(const DeviceEnv& env);

WeekPattern weekPattern(const std::vector<Logs>& sessions, Date now, const DeviceEnv& env);

}  // namespace qm
