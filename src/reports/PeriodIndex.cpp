#include "reports/PeriodIndex.h"

#include <unicode/basictz.h>
#include <unicode/tztrans.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace qm {
namespace {

// No calendar year is longer than this; a longer run stops the search.
constexpr std::int64_t kMaxYearRunDays = 1000;
// Guards the transition walk against a zone that never stops moving.
constexpr int kMaxTransitions = 4096;
// Era probes: 64 days out, doubling up to about 90 years.
constexpr std::int64_t kFirstEraProbeDays = 64;
constexpr std::int64_t kLastEraProbeDays = 64 << 9;

// The last day of the run that starts at `from` and goes in `direction`
// while `same(day)` holds (it holds at `from`), looking at most `limit` days
// away. `clamped` tells whether the run may go on beyond the limit.
template <class Same>
std::int64_t runEnd(std::int64_t from, int direction, std::int64_t limit, Same&& same, bool& clamped) {
  std::int64_t good = 0;
  std::int64_t step = 1;
  while (step <= limit && same(from + direction * step)) {
    good = step;
    step *= 2;
  }
  std::int64_t bad = step;
  if (step > limit) {
    if (same(from + direction * limit)) {
      clamped = true;
      return from + direction * limit;
    }
    bad = limit;
  }
  while (bad - good > 1) {
    const std::int64_t mid = good + (bad - good) / 2;
    if (same(from + direction * mid))
      good = mid;
    else
      bad = mid;
  }
  return from + direction * good;
}

// What is worked out for one local day, kept across rebuilds for one
// calendar (its system, week rules and, where it matters, zone) at a time,
// up to `kMax` days; another calendar starts afresh.
template <class Value, std::size_t kMax>
class DayCache {
 public:
  std::optional<Value> find(const std::string& key, std::int64_t day) {
    std::lock_guard lock(mutex_);
    if (key != key_) return std::nullopt;
    const auto it = days_.find(day);
    if (it == days_.end()) return std::nullopt;
    return it->second;
  }

  void insert(const std::string& key, std::int64_t day, const Value& value) {
    std::lock_guard lock(mutex_);
    if (key != key_ || days_.size() >= kMax) {
      days_.clear();
      key_ = key;
    }
    days_.emplace(day, value);
  }

 private:
  std::mutex mutex_;
  std::string key_;
  std::unordered_map<std::int64_t, Value> days_;
};

// The calendar system and its week rules: all a day's fields depend on.
std::string calendarKeyOf(const icu::Calendar& cal) {
  UErrorCode status = U_ZERO_ERROR;
  return std::string(cal.getType()) + '/' + std::to_string(cal.getFirstDayOfWeek(status)) + '/' +
         std::to_string(cal.getMinimalDaysInFirstWeek());
}

// The fields of a local day, so that only the first report of a year asks
// ICU for each of its days (some calendar systems take several microseconds
// per day).
DayCache<PeriodIndex::DayFields, 16384>& dayFieldsCache() {
  static DayCache<PeriodIndex::DayFields, 16384> cache;
  return cache;
}

// The weekly bins of the week around a local day (they depend on the zone
// too). Working them out takes a dozen date computations, which in the
// astronomical calendars (Chinese, Islamic) cost more than placing every
// entry of a long history; so each week's bins are worked out once and
// kept for the next rebuilds (stepping back and forth, a period shown
// again).
DayCache<PeriodIndex::WeekBins, 4096>& weekBinsCache() {
  static DayCache<PeriodIndex::WeekBins, 4096> cache;
  return cache;
}

}  // namespace

// ---------------------------------------------------------------------------

ZoneOffsets::ZoneOffsets(const icu::TimeZone& zone) : zone_(zone) {}

std::int64_t ZoneOffsets::direct(std::int64_t ms) const {
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  zone_.getOffset(static_cast<UDate>(ms), false, raw, dst, status);
  return U_FAILURE(status) ? 0 : static_cast<std::int64_t>(raw) + dst;
}

void ZoneOffsets::prepare(std::int64_t fromMs, std::int64_t toMs) {
  starts_.clear();
  offsets_.clear();
  last_ = 0;
  lo_ = hi_ = 0;
  const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone_);
  if (!basic || fromMs >= toMs) return;
  starts_.push_back(fromMs);
  offsets_.push_back(direct(fromMs));
  icu::TimeZoneTransition transition;
  UDate base = static_cast<UDate>(fromMs);
  bool complete = false;
  for (int i = 0; i < kMaxTransitions; ++i) {
    if (!basic->getNextTransition(base, false, transition) || transition.getTime() >= static_cast<UDate>(toMs)) {
      complete = true;
      break;
    }
    const UDate at = transition.getTime();
    // Segments start on whole milliseconds; zone data has whole seconds.
    const auto atMs = static_cast<std::int64_t>(at);
    if (static_cast<UDate>(atMs) != at || atMs <= starts_.back()) break;
    starts_.push_back(atMs);
    offsets_.push_back(direct(atMs));
    base = at;
  }
  if (!complete) {
    // Without a trustworthy table every lookup asks ICU.
    starts_.clear();
    offsets_.clear();
    return;
  }
  lo_ = fromMs;
  hi_ = toMs;
}

std::int64_t ZoneOffsets::offsetAtSlow(std::int64_t ms) {
  if (starts_.empty() || ms < lo_ || ms >= hi_) return direct(ms);
  const std::size_t n = starts_.size();
  if (last_ + 1 < n && ms >= starts_[last_ + 1] && (last_ + 2 == n || ms < starts_[last_ + 2]))
    return offsets_[++last_];
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), ms);
  last_ = static_cast<std::size_t>(it - starts_.begin()) - 1;
  return offsets_[last_];
}

// ---------------------------------------------------------------------------

PeriodIndex::PeriodIndex(const Report& report, const DeviceEnv& env) : type_(report.type), cals_(env) {
  if (!cals_.valid()) return;
  dayCal_.reset(cals_.device->clone());
  if (!dayCal_) return;
  dayCal_->setTimeZone(*icu::TimeZone::getGMT());
  calendarKey_ = calendarKeyOf(*dayCal_);
  offsets_.emplace(*cals_.zone);

  const std::int64_t refMs = clampMillis(report.currentDate);
  const std::int64_t refDay = floorDiv(localMillis(refMs), kDayMs);
  const auto ref = fieldsOfDay(refDay);
  if (!ref) return;
  ref_ = *ref;

  bool clamped = false;
  auto sameYear = [this](std::int64_t day) {
    const auto f = fieldsOfDay(day);
    return f && f->era == ref_.era && f->year == ref_.year;
  };
  yearLo_ = runEnd(refDay, -1, kMaxYearRunDays, sameYear, clamped);
  yearHi_ = runEnd(refDay, +1, kMaxYearRunDays, sameYear, clamped);
  eraLo_ = yearLo_;
  eraHi_ = yearHi_;
  // Without the whole year run, days outside it may still have its year.
  eraGrows_ = !clamped;
  yearDays_.assign(static_cast<std::size_t>(yearHi_ - yearLo_ + 1), DayInfo{});
  offsets_->prepare((yearLo_ - kOffsetMarginDays) * kDayMs, (yearHi_ + 1 + kOffsetMarginDays) * kDayMs);

  if (type_ == ReportType::monthly) monthDays_ = daysInMonth(report.currentDate, env);
  if (type_ == ReportType::weekly) {
    const std::string weekKey = calendarKey_ + '/' + env.timeZone;
    if (const auto known = weekBinsCache().find(weekKey, refDay)) {
      week_ = *known;
    } else {
      week_ = weekBinsOf(report.currentDate, env);
      weekBinsCache().insert(weekKey, refDay, week_);
    }
  }
  valid_ = true;
}

PeriodIndex::WeekBins PeriodIndex::weekBinsOf(Date t, const DeviceEnv& env) {
  WeekBins bins;
  const auto bounds = weekBounds(t, env);
  const UDate start = toUDate(bounds ? bounds->first : t);
  for (int j = 0; j < 7; ++j) {
    const auto binDate = addToDate(*cals_.device, start, UCAL_DATE, j);
    const auto f = binDate ? fieldsAt(*cals_.device, *binDate) : std::nullopt;
    bins.days[static_cast<std::size_t>(j)] = f ? f->day : 0;
    bins.weekdays[static_cast<std::size_t>(j)] = f ? f->weekday : 0;
    if (f && f->day > 0 && f->day < 32) bins.mask[static_cast<std::size_t>(f->day)] |= std::uint8_t(1u << j);
  }
  return bins;
}

std::optional<PeriodIndex::DayFields> PeriodIndex::fieldsOfDay(std::int64_t day) {
  auto& cache = dayFieldsCache();
  if (const auto known = cache.find(calendarKey_, day)) return known;
  const auto f = fieldsAt(*dayCal_, static_cast<UDate>(day * kDayMs));
  if (!f) return std::nullopt;
  const DayFields fields{f->era, f->year, f->month, f->day, f->weekOfYear};
  cache.insert(calendarKey_, day, fields);
  return fields;
}

bool PeriodIndex::matches(const DayFields& f) const {
  if (f.year != ref_.year) return false;
  switch (type_) {
    case ReportType::daily:
      return f.month == ref_.month && f.day == ref_.day;
    case ReportType::weekly:
      return f.weekOfYear == ref_.weekOfYear;
    case ReportType::monthly:
      return f.month == ref_.month;
  }
  return false;
}

// An era is one run of days. So when a day a little outside the year has
// the reference era, days further out are probed at doubling distances:
// every day up to the farthest probe with that era has it too, and entries
// on those days are rejected at once (a history read newest first walks
// away from the year one day at a time and would otherwise look up each).
void PeriodIndex::extendEra(std::int64_t day, int direction) {
  for (std::int64_t distance = kFirstEraProbeDays; distance <= kLastEraProbeDays; distance *= 2) {
    const std::int64_t probe = day + direction * distance;
    if (probe * kDayMs < -kMaxMillis || probe * kDayMs > kMaxMillis) return;
    const auto f = fieldsOfDay(probe);
    if (!f || f->era != ref_.era) return;
    eraLo_ = std::min(eraLo_, probe);
    eraHi_ = std::max(eraHi_, probe);
  }
}

PeriodIndex::DayInfo PeriodIndex::infoOfDaySlow(std::int64_t day) {
  auto compute = [this](std::int64_t d, bool outsideYear) {
    DayInfo info;
    info.known = true;
    const auto f = fieldsOfDay(d);
    if (!f) return info;
    info.inPeriod = matches(*f);
    info.dayOfMonth = static_cast<std::int8_t>(f->day);
    if (outsideYear && eraGrows_ && f->era == ref_.era) {
      eraLo_ = std::min(eraLo_, d);
      eraHi_ = std::max(eraHi_, d);
      extendEra(d, d < yearLo_ ? -1 : +1);
    }
    return info;
  };
  if (day >= yearLo_ && day <= yearHi_) {
    DayInfo& slot = yearDays_[static_cast<std::size_t>(day - yearLo_)];
    if (!slot.known) slot = compute(day, false);
    return slot;
  }
  if (const auto it = otherDays_.find(day); it != otherDays_.end()) return it->second;
  const DayInfo info = compute(day, true);
  otherDays_.emplace(day, info);
  return info;
}

}  // namespace qm
