// When a repeating calendar reminder fires next, in a zone with
// daylight-saving time: daily, weekly and monthly components, months
// without the day, and the days the clocks change.
#include "base/CalendarTrigger.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// value() throws when the text does not parse, so a mistyped date in a table fails the test
// instead of passing as some other time.
Date at(const char* utc) { return parseServiceTimestamp(utc).value(); }

TEST(CalendarTrigger, NextFireDatesKeepTheWallClockTime) {
  const DeviceEnv berlin{"de_DE", "Europe/Berlin"};
  struct Case {
    const char* name;
    // In the order hour, minute, weekday, day of the month, with {} for one left open. Weekdays
    // count from Sunday as 1, so 3 is the Tuesday 2026-12-22.
    DateComponents components;
    const char* after;  // UTC
    // Berlin is one hour ahead of UTC in winter and two in summer, so 9:00 is 08:00Z on 28 March
    // and 07:00Z on the 29th. The skipped 2:30 fires at 01:00Z, which is 3:00, the first moment
    // after the gap; the repeated 2:30 fires at its first occurrence, 00:30Z.
    const char* fires;  // UTC
  } cases[] = {
      {"later today", {9, 0, {}, {}}, "2026-03-28T07:00:00.000Z", "2026-03-28T08:00:00.000Z"},
      {"tomorrow, on summer time", {9, 0, {}, {}}, "2026-03-28T10:00:00.000Z", "2026-03-29T07:00:00.000Z"},
      {"exactly now is not next", {9, 0, {}, {}}, "2026-03-28T08:00:00.000Z", "2026-03-29T07:00:00.000Z"},
      {"a Tuesday", {20, 30, 3, {}}, "2026-12-16T00:00:00.000Z", "2026-12-22T19:30:00.000Z"},
      {"the 31st skips April", {7, 0, {}, 31}, "2026-04-01T00:00:00.000Z", "2026-05-31T05:00:00.000Z"},
      {"and June", {7, 0, {}, 31}, "2026-05-31T05:00:00.000Z", "2026-07-31T05:00:00.000Z"},
      {"the 29th skips a short February", {7, 0, {}, 29}, "2027-01-30T00:00:00.000Z", "2027-03-29T05:00:00.000Z"},
      {"a time the spring-forward skips", {2, 30, {}, {}}, "2026-03-28T12:00:00.000Z", "2026-03-29T01:00:00.000Z"},
      {"a time the fall-back repeats", {2, 30, {}, {}}, "2026-10-24T12:00:00.000Z", "2026-10-25T00:30:00.000Z"},
      {"the year's end", {0, 5, {}, 1}, "2026-12-31T23:30:00.000Z", "2027-01-31T23:05:00.000Z"},
  };
  for (const Case& c : cases) {
    const std::optional<Date> next = nextFireDate(c.components, at(c.after), berlin);
    ASSERT_TRUE(next.has_value()) << c.name;
    EXPECT_EQ(*next, at(c.fires)) << c.name << ": " << formatServiceTimestamp(*next);
  }
}

TEST(CalendarTrigger, ComponentsThatCanNeverMatch) {
  const DeviceEnv env{"en_US", "UTC"};
  // Each range is exceeded by one at its ends. A 31st is valid although some months lack it, since
  // others have it.
  const DateComponents invalid[] = {
      {24, 0, {}, {}}, {9, 60, {}, {}}, {-1, 0, {}, {}}, {9, 0, 0, {}},
      {9, 0, 8, {}},   {9, 0, {}, 0},   {9, 0, {}, 32},  {9, 0, 2, 3},  // a weekday and a day of the month
  };
  for (const DateComponents& c : invalid) {
    EXPECT_FALSE(isValidTrigger(c)) << c.hour << ':' << c.minute;
    EXPECT_FALSE(nextFireDate(c, at("2026-01-01T00:00:00.000Z"), env).has_value());
  }
  EXPECT_TRUE(isValidTrigger({23, 59, 7, {}}));
  EXPECT_TRUE(isValidTrigger({0, 0, {}, 31}));
}

}  // namespace
}  // namespace qm
