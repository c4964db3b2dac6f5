#include "reports/WeekPattern.h"

#include <unicode/basictz.h>
#include <unicode/tztrans.h>

#include <algorithm>
#include <limits>

#include "reports/ReportCalendar.h"

namespace qm {

namespace {

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kDayMs = 86'400'000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The zone's offset at an instant and until when it holds, from ICU's
// transitions; asked again only once an instant passes that point.
class OffsetWalker {
 public:
  explicit OffsetWalker(const icu::TimeZone& zone)
      : zone_(zone), basic_(dynamic_cast<const icu::BasicTimeZone*>(&zone)) {}

  std::int64_t offsetAt(std::int64_t ms) {
    if (ms < validFrom_ || ms >= validTo_) refresh(ms);
    return offset_;
  }
  // The first instant after `ms` (which offsetAt saw last) with another offset.
  std::int64_t changeAfter() const { return validTo_; }

 private:
  void refresh(std::int64_t ms) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    zone_.getOffset(static_cast<UDate>(ms), false, raw, dst, status);
    offset_ = U_SUCCESS(status) ? std::int64_t{raw} + dst : 0;
    validFrom_ = ms;
    validTo_ = std::numeric_limits<std::int64_t>::max();
    icu::TimeZoneTransition next;
    if (basic_ && basic_->getNextTransition(static_cast<UDate>(ms), false, next))
      validTo_ = static_cast<std::int64_t>(next.getTime());
    else if (!basic_)
      validTo_ = ms + kHourMs;  // no transitions to ask: look again every hour
  }

  const icu::TimeZone& zone_;
  const icu::BasicTimeZone* basic_;
  std::int64_t offset_ = 0;
  std::int64_t validFrom_ = 1;
  std::int64_t validTo_ = 0;
};

}  // namespace

double WeekPattern::maxMinutes() const {
  double m = 0;
  for (const auto& row : minutes)
    for (double v : row) m = std::max(m, v);
  return m;
}

double WeekPattern::totalMinutes() const {
  double sum = 0;
  for (const auto& row : minutes)
    for (double v : row) sum += v;
  return sum;
}

std::optional<std::pair<Date, Date>> patternWindow(Date now, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return std::nullopt;
  const auto back = addToDate(*cals.device, toUDate(now), UCAL_DATE, -(kPatternDays - 1));
  if (!back) return std::nullopt;
  const auto start = startOfDay(*cals.device, *back);
  if (!start) return std::nullopt;
  return std::pair{fromUDate(*start), now};
}

std::array<int, 7> weekdaysInLocaleOrder(const DeviceEnv& env) {
  ReportCalendars cals(env);
  int first = UCAL_SUNDAY;
  if (cals.valid()) {
    UErrorCode status = U_ZERO_ERROR;
    const UCalendarDaysOfWeek d = cals.device->getFirstDayOfWeek(status);
    if (U_SUCCESS(status)) first = d;
  }
  std::array<int, 7> out{};
  for (int i = 0; i < 7; ++i) out[static_cast<std::size_t>(i)] = (first - 1 + i) % 7 + 1;
  return out;
}

WeekPattern weekPattern(const std::vector<Logs>& sessions, Date now, const DeviceEnv& env) {
  WeekPattern p;
  p.rowWeekday = weekdaysInLocaleOrder(env);
  const auto window = patternWindow(now, env);
  if (!window) return p;
  p.from = window->first;
  p.to = window->second;
  // Row of each weekday.
  std::array<std::size_t, 8> rowOf{};
  for (std::size_t r = 0; r < 7; ++r) rowOf[static_cast<std::size_t>(p.rowWeekday[r])] = r;

  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(env.timeZone)));
  OffsetWalker offsets(*zone);
  const std::int64_t lo = millisOf(p.from);
  const std::int64_t hi = millisOf(p.to);
  for (const Logs& s : sessions) {
    if (!s.check_in) continue;
    std::int64_t t = std::max(millisOf(*s.check_in), lo);
    const std::int64_t end = std::min(millisOf(s.check_out.value_or(now)), hi);
    if (t < end) ++p.loginCount;
    while (t < end) {
      const std::int64_t offset = offsets.offsetAt(t);
      const std::int64_t local = t + offset;
      const std::int64_t hourIndex = floorDiv(local, kHourMs);
      const std::int64_t pieceEnd = std::min({(hourIndex + 1) * kHourMs - offset, offsets.changeAfter(), end});
      const std::int64_t day = floorDiv(local, kDayMs);
      // 1 January 1970 was a Thursday (UCAL_THURSDAY, 5).
      const auto weekday = static_cast<std::size_t>((day + 4) % 7 + ((day + 4) % 7 < 0 ? 7 : 0) + 1);
      const auto hour = static_cast<std::size_t>(hourIndex - day * 24);
      p.minutes[rowOf[weekday]][hour] += static_cast<double>(pieceEnd - t) / 60'000.0;
      t = pieceEnd;
    }
  }
  return p;
}

}  // namespace qm
