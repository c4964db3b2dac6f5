// The week's pattern (one pass, local hours from the zone's offsets) against
// a literal rule per cell: every UTC quarter hour of the window is placed by
// the device calendar's own weekday and hour fields, and each cell sums the
// sessions' overlap with its quarter hours. (Local hours begin on UTC
// quarter hours in every zone of these times.) Locales with other first
// weekdays and calendar systems, zones with DST, half-hour DST and
// quarter-hour offsets.
#include <gtest/gtest.h>

#include <random>

#include "ReportTestSupport.h"
#include "reports/ReportCalendar.h"
#include "reports/WeekPattern.h"
#include "support/CaseNames.h"

namespace qm {
namespace {

using test::ts;

struct PatternCase {
  const char* locale;
  const char* zone;
  const char* now;
  int firstWeekday;  // the locale's, UCAL_SUNDAY (1) to UCAL_SATURDAY (7)
};

std::array<std::array<double, 24>, 7> literal(const std::vector<Logs>& sessions, const WeekPattern& p,
                                              const DeviceEnv& env, Date now) {
  ReportCalendars cals(env);
  constexpr std::int64_t kQuarter = 15 * 60'000;
  const std::int64_t from = millisOf(p.from), to = millisOf(p.to);
  std::vector<std::pair<int, int>> place;  // (weekday, hour) of each quarter
  for (std::int64_t q = from / kQuarter * kQuarter; q < to; q += kQuarter) {
    const auto f = fieldsAt(*cals.device, static_cast<UDate>(q));
    place.emplace_back(f->weekday, f->hour);
  }
  std::array<std::array<double, 24>, 7> out{};
  for (std::size_t r = 0; r < 7; ++r)
    for (int h = 0; h < 24; ++h) {
      double minutes = 0;
      std::int64_t q = from / kQuarter * kQuarter;
      for (std::size_t i = 0; i < place.size(); ++i, q += kQuarter) {
        if (place[i] != std::pair{p.rowWeekday[r], h}) continue;
        for (const Logs& s : sessions) {
          const std::int64_t a = std::max({millisOf(*s.check_in), q, from});
          const std::int64_t b = std::min({millisOf(s.check_out.value_or(now)), q + kQuarter, to});
          if (b > a) minutes += static_cast<double>(b - a) / 60'000.0;
        }
      }
      out[r][static_cast<std::size_t>(h)] = minutes;
    }
  return out;
}

class WeekPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(WeekPatternTest, FastPathMatchesPerCellRule) {
  const PatternCase& c = GetParam();
  const DeviceEnv env{c.locale, c.zone};
  const Date now = ts(c.now);
  std::mt19937_64 rng(std::hash<std::string>{}(std::string(c.locale) + c.zone));
  std::vector<Logs> sessions;
  // Sessions over five weeks (some before the window), of a minute to a
  // day and a half, at second precision; the first one still running.
  for (int i = 0; i < 120; ++i) {
    const std::int64_t in = millisOf(now) - static_cast<std::int64_t>(rng() % (35ull * 86'400)) * 1000;
    const std::int64_t len = (60 + static_cast<std::int64_t>(rng() % (i % 10 == 0 ? 129'600 : 7'200))) * 1000;
    sessions.push_back(test::entry(i, dateFromMillis(in), dateFromMillis(in + len)));
  }
  sessions[0].check_out.reset();
  sessions[0].check_in = now - std::chrono::minutes(95);

  const WeekPattern fast = weekPattern(sessions, now, env);
  EXPECT_EQ(fast.rowWeekday[0], c.firstWeekday);
  const auto slow = literal(sessions, fast, env, now);
  for (std::size_t r = 0; r < 7; ++r)
    for (std::size_t h = 0; h < 24; ++h)
      EXPECT_NEAR(fast.minutes[r][h], slow[r][h], 1e-6) << "weekday " << fast.rowWeekday[r] << " hour " << h;
  // The logins are the sessions online at some time in the window.
  std::int64_t logins = 0;
  for (const Logs& s : sessions)
    logins += std::max(millisOf(*s.check_in), millisOf(fast.from)) <
              std::min(millisOf(s.check_out.value_or(now)), millisOf(now));
  EXPECT_EQ(fast.loginCount, logins);
  // The window is 28 local days, today included.
  EXPECT_EQ(fast.to, now);
}

std::string patternName(const ::testing::TestParamInfo<PatternCase>& info) {
  return test::caseName(std::string(info.param.locale) + "_" + info.param.zone + "_" + info.param.now);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, WeekPatternTest,
    ::testing::Values(PatternCase{"en_US", "America/New_York", "2026-03-20T15:00:00.000Z", 1},
                      PatternCase{"de_DE", "Europe/Berlin", "2026-04-10T09:30:00.000Z", 2},
                      PatternCase{"de_DE", "Europe/Berlin", "2026-11-05T22:59:00.000Z", 2},
                      PatternCase{"ar_EG", "Africa/Cairo", "2025-05-10T12:00:00.000Z", 7},
                      PatternCase{"fa_IR", "Asia/Tehran", "2022-03-30T12:00:00.000Z", 7},
                      PatternCase{"en_AU", "Australia/Lord_Howe", "2024-04-20T14:00:00.000Z", 2},
                      PatternCase{"en_NZ", "Pacific/Chatham", "2026-04-15T03:00:00.000Z", 2},
                      PatternCase{"ne_NP", "Asia/Kathmandu", "2026-06-01T06:00:00.000Z", 1},
                      PatternCase{"he_IL@calendar=hebrew", "Asia/Jerusalem", "2024-10-30T12:00:00.000Z", 1},
                      PatternCase{"ja_JP@calendar=japanese", "Asia/Tokyo", "2019-05-10T12:00:00.000Z", 1},
                      PatternCase{"pt_BR", "America/Sao_Paulo", "2018-11-20T03:00:00.000Z", 1}),
    patternName);

}  // namespace
}  // namespace qm
