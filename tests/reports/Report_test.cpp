// Report periods: choosing a kind, stepping, membership of a log entry,
// week and month bounds, and the chart title.
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "base/DeviceEnv.h"
#include "reports/Report.h"

namespace qm {
namespace {

using test::ts;

// Most cases use this environment because UTC has no offset changes, so the local date is the one
// written in a Z timestamp. With US rules a week starts on Sunday and week 1 is the one holding 1
// January. Cases that depend on a zone, on other week rules or on another calendar bring their own
// DeviceEnv.
const DeviceEnv kUsUtc{"en_US", "UTC"};

// The constructor takes only a moment, so the daily kind checked first is the default that the
// title tests further down also start from.
TEST(Report, StartsAsADailyReportForNowAndEveryKindChoiceRestartsAtNow) {
  Report report(ts("2026-03-05T10:00:00.000Z"));
  EXPECT_EQ(report.type, ReportType::daily);
  EXPECT_EQ(report.currentDate, ts("2026-03-05T10:00:00.000Z"));

  // Steps back to 4 March 10:00 first, so that the next check can tell a restart from a choice
  // that is ignored because daily is already shown. If selectType returned early for an unchanged
  // kind, the date would stay on 4 March instead of becoming 5 March 11:00.
  report.stepPeriod(false, ts("2026-03-05T10:00:00.000Z"), kUsUtc);
  report.selectType(ReportType::daily, ts("2026-03-05T11:00:00.000Z"));
  EXPECT_EQ(report.currentDate, ts("2026-03-05T11:00:00.000Z")) << "the kind already shown still restarts";

  report.selectType(ReportType::monthly, ts("2026-03-05T12:00:00.000Z"));
  EXPECT_EQ(report.type, ReportType::monthly);
  EXPECT_EQ(report.currentDate, ts("2026-03-05T12:00:00.000Z"));
}

// One walk through periods: start at `from`, apply `steps` in order, and compare the date reached
// with `expected`. Timestamps may carry any offset, because both sides are parsed and formatted
// again before they are compared.
struct StepCase {
  // Becomes part of the GoogleTest name through the lambda at the end of the instantiation, so it
  // must be unique within the list and use only characters allowed in a test name. The other case
  // structs here follow the same rule.
  const char* name;
  DeviceEnv env;
  ReportType type;
  const char* from;
  std::vector<bool> steps;  // true: forward
  const char* expected;
};

class ReportStep : public ::testing::TestWithParam<StepCase> {};

// Steps are calendar steps of the report's kind, not fixed lengths of time. The local time of day
// stays, so the elapsed time varies: the Berlin week goes from 09:00 UTC on 25 March to 08:00 UTC
// on 1 April, which is 167 hours and not 168.
TEST_P(ReportStep, MovesByTheCalendarKeepingTheTimeOfDay) {
  const StepCase& c = GetParam();
  Report report(ts(c.from));
  // Sets the kind, which the constructor leaves at daily, and passes `from` again because
  // selectType also replaces currentDate.
  report.selectType(c.type, ts(c.from));
  // The second argument is a date in 2000, far from each case's own dates, so a step that took its
  // result from it instead of from currentDate would miss the expected value. Each step starts
  // from the result of the one before.
  for (bool next : c.steps) report.stepPeriod(next, ts("2000-01-01T00:00:00.000Z"), c.env);
  // Comparing formatted text makes a failure show two readable timestamps, and brings an expected
  // value written with +02:00 to the same form as the result.
  EXPECT_EQ(formatServiceTimestamp(report.currentDate), formatServiceTimestamp(ts(c.expected)));
}

// The month cases fix what happens when the target month is too short: the day is cut to its last
// day and does not spill into the next month. The original day is not remembered, so 31 January
// 2026 goes to 28 February and then to 28 March, and 31 March stepped back and forward ends on 28
// March. In 2024 the same walk passes through 29 February and ends on 29 March.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportStep,
    ::testing::Values(
        StepCase{"DayForwardIntoTheFuture",
                 kUsUtc,
                 ReportType::daily,
                 "2026-03-05T10:00:00.000Z",
                 {true},
                 "2026-03-06T10:00:00.000Z"},
        StepCase{"DayBack", kUsUtc, ReportType::daily, "2026-03-01T10:00:00.000Z", {false}, "2026-02-28T10:00:00.000Z"},
        // Daylight time starts on 29 March in Berlin: seven days later is
        // still 10:00 local, one hour less in UTC.
        StepCase{"WeekAcrossDaylightChange",
                 {"de_DE", "Europe/Berlin"},
                 ReportType::weekly,
                 "2026-03-25T10:00:00.000+01:00",
                 {true},
                 "2026-04-01T10:00:00.000+02:00"},
        StepCase{"MonthFrom31January",
                 kUsUtc,
                 ReportType::monthly,
                 "2026-01-31T12:00:00.000Z",
                 {true},
                 "2026-02-28T12:00:00.000Z"},
        StepCase{"MonthFrom31JanuaryTwiceKeepsThe28th",
                 kUsUtc,
                 ReportType::monthly,
                 "2026-01-31T12:00:00.000Z",
                 {true, true},
                 "2026-03-28T12:00:00.000Z"},
        StepCase{"MonthFrom31JanuaryInALeapYear",
                 kUsUtc,
                 ReportType::monthly,
                 "2024-01-31T12:00:00.000Z",
                 {true, true},
                 "2024-03-29T12:00:00.000Z"},
        StepCase{"MonthBackFrom31March",
                 kUsUtc,
                 ReportType::monthly,
                 "2026-03-31T12:00:00.000Z",
                 {false},
                 "2026-02-28T12:00:00.000Z"},
        StepCase{"BackAndForthIsNoRoundTripAtMonthEnds",
                 kUsUtc,
                 ReportType::monthly,
                 "2026-03-31T12:00:00.000Z",
                 {false, true},
                 "2026-03-28T12:00:00.000Z"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// One question to isInPeriod: does a check-in at `checkIn` belong to the report of kind `type`
// shown for `current`, as seen in `env`?
struct MembershipCase {
  const char* name;
  // The zone decides which local day an instant falls on: 03:30 UTC on 6 March is 22:30 on 5 March
  // in New York, so it belongs to the daily report of 5 March there. The locale decides the first
  // weekday and which week is number 1.
  DeviceEnv env;
  ReportType type;
  const char* current;
  const char* checkIn;
  bool expected;
};

class ReportMembership : public ::testing::TestWithParam<MembershipCase> {};

// Membership compares calendar fields, the year together with the field of the kind, and is not a
// test against a span of time. For weekly reports the two differ at the turn of the year. A report
// on 30 December 2025 takes 2 January 2025, since year and week number both match, but refuses 2
// January 2026, which lies in the same seven days but in another year. Replacing this by a range
// check on weekBounds would break those cases.
TEST_P(ReportMembership, FollowsYearAndThePeriodsField) {
  const MembershipCase& c = GetParam();
  Report report(ts(c.current));
  report.selectType(c.type, ts(c.current));
  EXPECT_EQ(report.isInPeriod(ts(c.checkIn), c.env), c.expected);
}

// Week of Sunday 28 December 2025 to Saturday 3 January 2026 is week 1 of
// 2026 in the United States, and week 1 of 2025 runs from 29 December 2024
// to 4 January 2025.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportMembership,
    ::testing::Values(MembershipCase{"UsYearEndWeekTakes2JanuaryOfTheSameYear", kUsUtc, ReportType::weekly,
                                     "2025-12-30T12:00:00.000Z", "2025-01-02T08:00:00.000Z", true},
                      MembershipCase{"UsYearEndWeekTakes4JanuaryOfTheSameYear", kUsUtc, ReportType::weekly,
                                     "2025-12-30T12:00:00.000Z", "2025-01-04T23:59:59.999Z", true},
                      MembershipCase{"UsYearEndWeekNot5January", kUsUtc, ReportType::weekly, "2025-12-30T12:00:00.000Z",
                                     "2025-01-05T00:00:00.000Z", false},
                      MembershipCase{"UsYearEndWeekTakesItsSunday", kUsUtc, ReportType::weekly,
                                     "2025-12-30T12:00:00.000Z", "2025-12-28T00:00:00.000Z", true},
                      MembershipCase{"UsYearEndWeekNotThePreviousSaturday", kUsUtc, ReportType::weekly,
                                     "2025-12-30T12:00:00.000Z", "2025-12-27T23:59:59.999Z", false},
                      MembershipCase{"UsYearEndWeekNotItsDaysInTheNextYear", kUsUtc, ReportType::weekly,
                                     "2025-12-30T12:00:00.000Z", "2026-01-02T08:00:00.000Z", false},
                      MembershipCase{"UsWeekOf2JanuaryNot30DecemberOfTheYearBefore", kUsUtc, ReportType::weekly,
                                     "2026-01-02T12:00:00.000Z", "2025-12-30T08:00:00.000Z", false},
                      // ISO weeks (Monday, four days): 30 December 2025 is in week 1, and
                      // so is 1 January 2025 (week of Monday 30 December 2024).
                      MembershipCase{"IsoWeekRules",
                                     {"de_DE", "UTC"},
                                     ReportType::weekly,
                                     "2025-12-30T12:00:00.000Z",
                                     "2025-01-01T12:00:00.000Z",
                                     true},
                      MembershipCase{"IsoWeekStartsOnMonday",
                                     {"de_DE", "UTC"},
                                     ReportType::weekly,
                                     "2026-03-04T12:00:00.000Z",
                                     "2026-03-01T12:00:00.000Z",
                                     false},
                      MembershipCase{"UsWeekStartsOnSunday", kUsUtc, ReportType::weekly, "2026-03-04T12:00:00.000Z",
                                     "2026-03-01T12:00:00.000Z", true},
                      MembershipCase{"SameLocalDay", kUsUtc, ReportType::daily, "2026-03-05T12:00:00.000Z",
                                     "2026-03-05T00:00:00.000Z", true},
                      MembershipCase{"SameDayOfAnotherYear", kUsUtc, ReportType::daily, "2026-03-05T12:00:00.000Z",
                                     "2025-03-05T12:00:00.000Z", false},
                      MembershipCase{"SameMonthOfAnotherYear", kUsUtc, ReportType::monthly, "2026-03-05T12:00:00.000Z",
                                     "2025-03-05T12:00:00.000Z", false},
                      MembershipCase{"SameMonth", kUsUtc, ReportType::monthly, "2026-03-05T12:00:00.000Z",
                                     "2026-03-31T23:59:59.999Z", true},
                      // 23:30 UTC is already the next day in Berlin and still the same
                      // day in New York.
                      MembershipCase{"ZoneMovesTheDayUtc", kUsUtc, ReportType::daily, "2026-03-05T12:00:00.000Z",
                                     "2026-03-05T23:30:00.000Z", true},
                      MembershipCase{"ZoneMovesTheDayBerlin",
                                     {"en_US", "Europe/Berlin"},
                                     ReportType::daily,
                                     "2026-03-05T12:00:00.000Z",
                                     "2026-03-05T23:30:00.000Z",
                                     false},
                      MembershipCase{"ZoneMovesTheDayNewYork",
                                     {"en_US", "America/New_York"},
                                     ReportType::daily,
                                     "2026-03-05T12:00:00.000Z",
                                     "2026-03-06T03:30:00.000Z",
                                     true}),
    [](const auto& instance) { return std::string(instance.param.name); });

// A missing check-in must give false for each kind, not only for one, since every kind compares a
// different field. Callers build on this: the reference report in the PeriodIndex tests
// dereferences check_in of each entry that isInPeriod let through.
TEST(Report, AnEntryWithoutCheckInIsInNoPeriod) {
  for (ReportType type : {ReportType::daily, ReportType::weekly, ReportType::monthly}) {
    Report report(ts("2026-03-05T12:00:00.000Z"));
    report.selectType(type, ts("2026-03-05T12:00:00.000Z"));
    EXPECT_FALSE(report.isInPeriod(std::nullopt, kUsUtc));
  }
}

// The week containing `at`, as a half-open span: `start` is its first instant and `end` is the
// first instant of the following week, so `end` itself no longer belongs to it.
struct WeekCase {
  const char* name;
  DeviceEnv env;
  const char* at;
  const char* start;
  const char* end;
};

class WeekBounds : public ::testing::TestWithParam<WeekCase> {};

// Bounds are local day starts, so neither a length of 168 hours nor a start at 00:00 can be
// assumed. In the São Paulo case the week starts at 01:00 because midnight did not exist that day,
// and it still ends at 00:00, again 167 hours later.
TEST_P(WeekBounds, RunFromTheLocalesFirstWeekdayToTheNextWeeksStart) {
  const WeekCase& c = GetParam();
  const auto bounds = weekBounds(ts(c.at), c.env);
  // weekBounds returns an optional. The fatal assertion ends the test here when it is empty,
  // before the lines below dereference it.
  ASSERT_TRUE(bounds);
  EXPECT_EQ(formatServiceTimestamp(bounds->first), formatServiceTimestamp(ts(c.start)));
  EXPECT_EQ(formatServiceTimestamp(bounds->second), formatServiceTimestamp(ts(c.end)));
}

// 5 March 2026 is a Thursday, so the same instant gives Sunday 1 March under US rules and Monday 2
// March under German ones. An instant exactly on a week's start has to stay in that week and not
// fall into the one before.
INSTANTIATE_TEST_SUITE_P(Cases, WeekBounds,
                         ::testing::Values(WeekCase{"Us", kUsUtc, "2026-03-05T23:00:00.000Z",
                                                    "2026-03-01T00:00:00.000Z", "2026-03-08T00:00:00.000Z"},
                                           WeekCase{"German",
                                                    {"de_DE", "UTC"},
                                                    "2026-03-05T23:00:00.000Z",
                                                    "2026-03-02T00:00:00.000Z",
                                                    "2026-03-09T00:00:00.000Z"},
                                           WeekCase{"OnTheFirstDayItself", kUsUtc, "2026-03-01T00:00:00.000Z",
                                                    "2026-03-01T00:00:00.000Z", "2026-03-08T00:00:00.000Z"},
                                           // Daylight time begins on Sunday 8 March 2026: the week is 167 hours.
                                           WeekCase{"NewYorkDaylightWeek",
                                                    {"en_US", "America/New_York"},
                                                    "2026-03-10T12:00:00.000Z",
                                                    "2026-03-08T00:00:00.000-05:00",
                                                    "2026-03-15T00:00:00.000-04:00"},
                                           // Daylight time began at midnight: 4 November 2018 starts at 01:00.
                                           WeekCase{"SaoPauloMidnightChange",
                                                    {"pt_BR", "America/Sao_Paulo"},
                                                    "2018-11-06T12:00:00.000Z",
                                                    "2018-11-04T01:00:00.000-02:00",
                                                    "2018-11-11T00:00:00.000-02:00"}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The month containing `at`, in the calendar and zone of `env`, with its length in days.
struct MonthCase {
  const char* name;
  DeviceEnv env;
  const char* at;
  const char* start;
  // Unlike the end of a week, this is inside the month: its last whole second, with zero
  // milliseconds. It is no limit for membership, because an entry at 23:59:59.999 lies after it
  // and still counts as part of the month.
  const char* end;
  int days;
};

class MonthBounds : public ::testing::TestWithParam<MonthCase> {};

// The day count has to come from the calendar and not from the distance between the bounds. March
// 2026 in Berlin lasts only 30 days, 22 hours, 59 minutes and 59 seconds from `start` to `end`, so
// dividing that by 24 hours would give 30 where 31 is expected.
TEST_P(MonthBounds, FirstInstantLastSecondAndDayCount) {
  const MonthCase& c = GetParam();
  EXPECT_EQ(formatServiceTimestamp(startOfMonth(ts(c.at), c.env)), formatServiceTimestamp(ts(c.start)));
  EXPECT_EQ(formatServiceTimestamp(endOfMonth(ts(c.at), c.env)), formatServiceTimestamp(ts(c.end)));
  EXPECT_EQ(daysInMonth(ts(c.at), c.env), c.days);
}

// The non-Gregorian cases have months that start and end inside Gregorian ones, so Gregorian
// arithmetic anywhere in the three functions shows up. Esfand runs from 20 February to 19 March
// 2024: 10 days in February and 19 in March make 29. The Persian and Islamic calendars follow from
// the locale's region, while the Hebrew one is asked for by the locale keyword.
INSTANTIATE_TEST_SUITE_P(Cases, MonthBounds,
                         ::testing::Values(MonthCase{"LeapFebruary", kUsUtc, "2024-02-10T12:00:00.000Z",
                                                     "2024-02-01T00:00:00.000Z", "2024-02-29T23:59:59.000Z", 29},
                                           MonthCase{"February", kUsUtc, "2025-02-10T12:00:00.000Z",
                                                     "2025-02-01T00:00:00.000Z", "2025-02-28T23:59:59.000Z", 28},
                                           MonthCase{"MarchWithDaylightChange",
                                                     {"de_DE", "Europe/Berlin"},
                                                     "2026-03-31T23:30:00.000+02:00",
                                                     "2026-03-01T00:00:00.000+01:00",
                                                     "2026-03-31T23:59:59.000+02:00",
                                                     31},
                                           // 23:30 UTC on 30 April is already 1 May in Berlin.
                                           MonthCase{"LocalMonthNotUtc",
                                                     {"de_DE", "Europe/Berlin"},
                                                     "2026-04-30T23:30:00.000Z",
                                                     "2026-05-01T00:00:00.000+02:00",
                                                     "2026-05-31T23:59:59.000+02:00",
                                                     31},
                                           // The month is the device calendar's: Esfand 1402 has 29 days.
                                           MonthCase{"PersianEsfand",
                                                     {"fa_IR", "Asia/Tehran"},
                                                     "2024-03-05T12:00:00.000Z",
                                                     "2024-02-20T00:00:00.000+03:30",
                                                     "2024-03-19T23:59:59.000+03:30",
                                                     29},
                                           // Ramadan 1446 in the Umm al-Qura calendar.
                                           MonthCase{"IslamicRamadan",
                                                     {"ar_SA", "Asia/Riyadh"},
                                                     "2025-03-10T12:00:00.000Z",
                                                     "2025-03-01T00:00:00.000+03:00",
                                                     "2025-03-29T23:59:59.000+03:00",
                                                     29},
                                           // Adar I of the leap year 5784.
                                           MonthCase{"HebrewAdarI",
                                                     {"he_IL@calendar=hebrew", "Asia/Jerusalem"},
                                                     "2024-02-20T12:00:00.000Z",
                                                     "2024-02-10T00:00:00.000+02:00",
                                                     "2024-03-10T23:59:59.000+02:00",
                                                     30}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Titles in the locale's own form; a week reads from its first to its last
// day, in the calendar of the locale.
TEST(Report, TitleOfEachKindInTheLocalesOwnForm) {
  // Expected titles for one moment, 5 March 2026 at 12:00 UTC, which is 14 Esfand 1404 in the
  // Persian case. The texts are exact, down to thin spaces and dashes written as escapes, and
  // depend on ICU's locale data, so an ICU update can change them without any change in Report.
  struct Case {
    DeviceEnv env;
    const char* day;
    // Names the last day inside the week, 7 March in the US case, although weekBounds ends at the
    // start of 8 March. The month both days share appears once and the year is left out.
    const char* week;
    const char* month;
  } cases[] = {
      {kUsUtc, "Mar 5, 2026", "Mar 1\u2009\u2013\u20097", "Mar 2026"},
      {{"de_DE", "UTC"}, "5. M\u00E4rz 2026", "2.\u20138. M\u00E4rz", "M\u00E4rz 2026"},
      {{"fa_IR", "Asia/Tehran"},
       "\u06F1\u06F4 \u0627\u0633\u0641\u0646\u062F \u06F1\u06F4\u06F0\u06F4",
       "",
       "\u0627\u0633\u0641\u0646\u062F \u06F1\u06F4\u06F0\u06F4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.locale);
    // periodTitle takes no environment, unlike isInPeriod and stepPeriod, so the case's own must
    // be pinned before the first title is read and stay pinned until the last.
    const ScopedDeviceEnv pinned(c.env);
    Report report(ts("2026-03-05T12:00:00.000Z"));
    EXPECT_EQ(report.periodTitle().toStdString(), c.day);
    report.selectType(ReportType::weekly, ts("2026-03-05T12:00:00.000Z"));
    // Tests the first character, so a case with an empty week text skips the weekly check. The
    // pointer itself must not be null.
    if (*c.week) {
      EXPECT_EQ(report.periodTitle().toStdString(), c.week) << "first to last day of the week";
    }
    report.selectType(ReportType::monthly, ts("2026-03-05T12:00:00.000Z"));
    EXPECT_EQ(report.periodTitle().toStdString(), c.month);
  }
}

// The same Report object is asked twice under different environments and must answer for the one
// in force at each call, so a title or a local date cached in the report would fail here. The
// report is created before either environment is pinned.
TEST(Report, TitleFollowsTheDeviceLocaleAndZone) {
  Report report(ts("2026-03-05T23:30:00.000Z"));
  {
    // 23:30 UTC is 00:30 on 6 March in Berlin. The inner block ends this pin before the next one
    // is made, so the two never overlap.
    const ScopedDeviceEnv pinned({"de_DE", "Europe/Berlin"});
    EXPECT_EQ(report.periodTitle().toStdString(), "6. M\u00E4rz 2026");
  }
  // The same instant is 15:30 on 5 March in Los Angeles, so the day goes back by one along with
  // the change of language.
  const ScopedDeviceEnv pinned({"en_US", "America/Los_Angeles"});
  EXPECT_EQ(report.periodTitle().toStdString(), "Mar 5, 2026");
}

}  // namespace
}  // namespace qm
