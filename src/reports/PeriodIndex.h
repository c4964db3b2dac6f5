#pragma once
// Places log entries relative to one report period quickly and exactly.
//
// A calendar field of an instant depends only on its local day (the instant
// plus the zone offset at that instant, divided into days) and, for the
// hour, on the time within that day. So an entry's local day and hour are
// computed with integer arithmetic from a table of the zone's offsets around
// the period, and everything else is looked up per local day:
//  - the days of the period's calendar year (same era and year) form one run
//    of at most a few hundred days; their fields come from ICU once per day
//    that an entry actually falls on, and are kept for later reports;
//  - days of the same era outside that run have another year and are
//    rejected without ICU; the era's known extent grows as entries reveal it;
//  - any other day (another era, which may repeat the year number) gets its
//    fields from ICU, once per day.
// The answers are those of Report::isInPeriod and of the device calendar's
// hour and day of the month, for any calendar system and zone ICU knows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "reports/Report.h"
#include "reports/ReportCalendar.h"

namespace qm {

// The zone's offset (standard + daylight) at an instant, from a table of
// constant-offset segments for a prepared window; ICU answers outside it.
class ZoneOffsets {
 public:
  explicit ZoneOffsets(const icu::TimeZone& zone);
  void prepare(std::int64_t fromMs, std::int64_t toMs);
  std::int64_t offsetAt(std::int64_t ms) {
    // Entries mostly come in time order: the segment of the last lookup
    // usually holds the next one too.
    if (last_ < starts_.size() && ms >= starts_[last_] && (last_ + 1 == starts_.size() || ms < starts_[last_ + 1]) &&
        ms < hi_)
      return offsets_[last_];
    return offsetAtSlow(ms);
  }

 private:
  std::int64_t offsetAtSlow(std::int64_t ms);
  std::int64_t direct(std::int64_t ms) const;

  const icu::TimeZone& zone_;
  std::vector<std::int64_t> starts_;
  std::vector<std::int64_t> offsets_;
  std::int64_t lo_ = 0;
  std::int64_t hi_ = 0;
  std::size_t last_ = 0;
};

class PeriodIndex {
 public:
  PeriodIndex(const Report& report, const DeviceEnv& env);
  PeriodIndex(const PeriodIndex&) = delete;
  PeriodIndex& operator=(const PeriodIndex&) = delete;

  ReportType type() const { return type_; }

  // Same answer as Report::isInPeriod(t) for the report given.
  bool inPeriod(Date t) {
    Place unused;
    return placeInPeriod(t, unused);
  }

  // Hour (0-23) and day of the month of `t` in the device calendar.
  struct Place {
    int hour = 0;
    int dayOfMonth = 0;
  };
  Place place(Date t) {
    if (!valid_) return {};
    const std::int64_t local = localMillis(clampMillis(t));
    const std::int64_t day = floorDiv(local, kDayMs);
    return {static_cast<int>((local - day * kDayMs) / kHourMs), infoOfDay(day).dayOfMonth};
  }
  // Whether `t` is in the period, and then its place. One look at the zone
  // and the calendar for both answers. (An out parameter: an optional
  // returned from here costs a stalled load per entry.)
  bool placeInPeriod(Date t, Place& place) {
    if (!valid_) return false;
    const std::int64_t ms = clampMillis(t);
    // Instants whose local day is certainly of the reference era but
    // outside its year: rejected without looking at the zone or calendar.
    if (ms < (yearLo_ - kOffsetMarginDays) * kDayMs) {
      if (ms >= (eraLo_ + kOffsetMarginDays) * kDayMs) return false;
    } else if (ms >= (yearHi_ + 1 + kOffsetMarginDays) * kDayMs) {
      if (ms < (eraHi_ + 1 - kOffsetMarginDays) * kDayMs) return false;
    }
    const std::int64_t local = localMillis(ms);
    const std::int64_t day = floorDiv(local, kDayMs);
    const DayInfo info = infoOfDay(day);
    if (!info.inPeriod) return false;
    place.hour = static_cast<int>((local - day * kDayMs) / kHourMs);
    place.dayOfMonth = info.dayOfMonth;
    return true;
  }

  // Monthly bins: days 1 to daysInMonth(currentDate).
  int monthDays() const { return monthDays_; }
  // Weekly bins: day of the month of (week start + J days) for J = 0..6, or
  // 0 when the date arithmetic yields no date. Bin J takes an entry whose
  // day of the month is weekBinDays()[J].
  const std::array<int, 7>& weekBinDays() const { return week_.days; }
  // Weekday of (week start + J days), UCAL_SUNDAY (1) to UCAL_SATURDAY (7),
  // or 0 when the date arithmetic yields no date.
  const std::array<int, 7>& weekBinWeekdays() const { return week_.weekdays; }

  // What a local day is in the device calendar.
  struct DayFields {
    int32_t era, year, month, day, weekOfYear;
  };
  // For a day of the month (0-31), the weekly bins it belongs to, as bits.
  std::uint8_t weekBinsOfDay(int dayOfMonth) const {
    return dayOfMonth >= 0 && dayOfMonth < 32 ? week_.mask[static_cast<std::size_t>(dayOfMonth)] : 0;
  }

  // The weekly bins of one week: the days of the month and weekdays of its
  // seven dates, and for each day of the month the bins it belongs to.
  struct WeekBins {
    std::array<int, 7> days{};
    std::array<int, 7> weekdays{};
    std::array<std::uint8_t, 32> mask{};
  };

 private:
  struct DayInfo {
    bool known = false;
    bool inPeriod = false;
    std::int8_t dayOfMonth = 0;
  };

  std::optional<DayFields> fieldsOfDay(std::int64_t day);
  bool matches(const DayFields& f) const;
  DayInfo infoOfDay(std::int64_t day) {
    if (day >= yearLo_ && day <= yearHi_) {
      const DayInfo& known = yearDays_[static_cast<std::size_t>(day - yearLo_)];
      if (known.known) return known;
    }
    return infoOfDaySlow(day);
  }
  DayInfo infoOfDaySlow(std::int64_t day);
  // The bins of the week of `t`, from the device calendar.
  WeekBins weekBinsOf(Date t, const DeviceEnv& env);
  // Widens the days known to have the reference era from `day` outwards.
  void extendEra(std::int64_t day, int direction);
  static constexpr std::int64_t kDayMs = 86'400'000;
  static constexpr std::int64_t kHourMs = 3'600'000;
  // Zone offsets stay well within this many days.
  static constexpr std::int64_t kOffsetMarginDays = 3;
  // ICU clamps instants to this range (lenient calendars); so do we.
  static constexpr std::int64_t kMaxMillis = 183'882'168'921'600'000;

  static std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
  }
  static std::int64_t clampMillis(Date t) { return std::clamp(millisOf(t), -kMaxMillis, kMaxMillis); }
  std::int64_t localMillis(std::int64_t ms) { return ms + offsets_->offsetAt(ms); }

  ReportType type_;
  bool valid_ = false;
  ReportCalendars cals_;
  std::unique_ptr<icu::Calendar> dayCal_;  // the device calendar in UTC
  std::string calendarKey_;                // its system and week rules
  std::optional<ZoneOffsets> offsets_;
  DayFields ref_{};                        // fields of the period's reference day
  std::int64_t yearLo_ = 0, yearHi_ = -1;  // run of days with the reference era and year
  std::int64_t eraLo_ = 0, eraHi_ = -1;    // days known to have the reference era
  bool eraGrows_ = true;
  std::vector<DayInfo> yearDays_;
  std::unordered_map<std::int64_t, DayInfo> otherDays_;
  int monthDays_ = 0;
  WeekBins week_;
};

}  // namespace qm
