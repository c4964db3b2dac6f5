#pragma once
// One local day of one or more contacts, as the timeline screen and
// `quillmark-cli timeline` show it: the day's real bounds (23 or 25 hours on
// the days the clocks change), each session cut to the day as a bar, and the
// day's figures.
//
// The figures are the detail screen's daily report of the same sessions
// (computeReport): the sessions checked in that day and their whole online
// time, so a session across midnight counts, whole, on the day it began; its
// bar is drawn on both days.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "base/DeviceEnv.h"
#include "base/Timestamp.h"
#include "service/Records.h"

namespace qm {

// [first instant of the local day of `t`, first instant of the next day) in
// the device calendar and zone; absent when ICU yields no day.
std::optional<std::pair<Date, Date>> localDayBounds(Date t, const DeviceEnv& env);

struct TimelineBar {
  Date start{};  // cut to the day
  Date end{};
  Date checkIn{};  // the session's own bounds (end: now while it runs)
  Date checkOut{};
  bool running = false;
};

struct DayTimeline {
  Date dayStart{};
  Date dayEnd{};
  std::vector<TimelineBar> bars;  // in time order
  std::int64_t loginCount = 0;    // the daily report's figures
  double onlineSeconds = 0;

  std::int64_t dayMillis() const { return millisOf(dayEnd) - millisOf(dayStart); }
};

// `sessions` as the reports hold them (open entries dropped but the first).
DayTimeline dayTimeline(const std::vector<Logs>& sessions, Date day, Date now, const DeviceEnv& env);

// One character per quarter hour of the real day, from its start: '#' when
// the contact was online at least half of it, '+' for less, '.' for none.
QString quarterHourLine(const DayTimeline& day);

}  // namespace qm
