// Counting, totals and chart series of a report, on the situations that
// show the carry, the caps and the bins; texts of the totals and bars.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReportTestSupport.h"
#include "base/DeviceEnv.h"
#include "reports/LogAggregation.h"

namespace qm {
namespace {

using test::entry;
using test::ts;

// Feeds small lists of sessions through computeReport and checks the log-in count, the online time
// and the bars, then the texts made from them. A session's whole duration goes into the bin where
// it began; what exceeds the bin's cap of 60 or 1440 minutes is carried into the next bin, and
// what passes the last bin is lost to the chart but not to the total. The helper build() selects
// the period first and computes afterwards. Instants are given in UTC and the locale and zone are
// passed in or pinned, because weekdays, bins and texts depend on them.
const DeviceEnv kUsUtc{"en_US", "UTC"};

// y values of a series, with x checked to run from `firstX` in steps of 1.
std::vector<double> ys(const Series& s, double firstX) {
  std::vector<double> out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The series starts at 0 for days and weeks and at 1 for months, where x is the day of the
    // month. A gap or a shifted bin fails here even if the values are right.
    EXPECT_EQ(s[i].x, firstX + static_cast<double>(i));
    out.push_back(s[i].y);
  }
  return out;
}

// Keeps the entries, the report and the result together, so that the pointers in the result stay
// valid as long as it is in use.
struct Built {
  std::vector<Logs> all;  // `content.logs` points into it
  Report report;
  ReportContent content;
};

std::unique_ptr<Built> build(ReportType type, const char* current, std::vector<Logs> all, const char* now,
                             const DeviceEnv& env = kUsUtc) {
  // Lives on the heap so that returning it moves only the owning pointer: the entries stay where
  // content.logs points.
  auto b = std::unique_ptr<Built>(new Built{std::move(all), Report(ts(now)), {}});
  b->report.selectType(type, ts(current));
  // Needs the type and date chosen just before. It returns the logs and the series, and writes the
  // count and the online time into the report.
  b->content = computeReport(b->report, &b->all, ts(now), env);
  return b;
}

TEST(LogAggregation, WorkedDailyExample) {
  const auto b = build(ReportType::daily, "2026-03-05T12:00:00.000Z",
                       {entry(1, ts("2026-03-05T09:10:00.000Z"), ts("2026-03-05T09:40:00.000Z")),
                        entry(2, ts("2026-03-05T09:50:00.000Z"), ts("2026-03-05T10:30:00.000Z")),
                        entry(3, ts("2026-03-05T10:05:00.000Z"), ts("2026-03-05T10:15:00.000Z"))},
                       "2026-03-05T18:00:00.000Z");
  EXPECT_EQ(b->report.loginCount, 3);
  // 30 + 40 + 10 minutes make 4800 seconds. The third session lies inside the second and still
  // counts in full, so overlaps are not merged.
  EXPECT_EQ(b->report.onlineTime, 4800);
  EXPECT_EQ(onlineTimeText(b->report.onlineTime, "en_US"), "1h 20m");
  std::vector<double> expected(24, 0.0);
  expected[9] = 60;   // 70 minutes: capped, 10 carried
  expected[10] = 20;  // 10 carried + 10
  EXPECT_EQ(ys(b->content.series, 0), expected);
}

TEST(LogAggregation, OpenFirstEntryRunsUntilNow) {
  // Only the first entry may be open; the open one in the middle is dropped.
  std::vector<Logs> reply = {entry(1, ts("2026-03-05T10:50:00.000Z"), std::nullopt),
                             entry(2, ts("2026-03-05T11:00:00.000Z"), std::nullopt),
                             entry(3, ts("2026-03-05T11:30:00.000Z"), ts("2026-03-05T11:40:00.000Z"))};
  dropOpenEntries(reply);
  // An assertion, because the lines below index both entries.
  ASSERT_EQ(reply.size(), 2u);
  EXPECT_EQ(*reply[0].id, 1);
  EXPECT_EQ(*reply[1].id, 3);

  const auto b = build(ReportType::daily, "2026-03-05T12:00:00.000Z", reply, "2026-03-05T12:20:00.000Z");
  EXPECT_EQ(b->report.loginCount, 2);
  // The open session runs from 10:50 to now at 12:20, which is 90 minutes or 5400 seconds; the
  // closed one adds 10 minutes.
  EXPECT_EQ(b->report.onlineTime, 5400 + 600);
  std::vector<double> expected(24, 0.0);
  // The 90 minutes all go to hour 10, where the session began. 60 stay and 30 are carried to hour
  // 11, which has 10 of its own.
  expected[10] = 60;
  expected[11] = 30 + 10;
  EXPECT_EQ(ys(b->content.series, 0), expected);
}

TEST(LogAggregation, SessionOf26HoursRunsIntoTheNextDay) {
  const auto b = build(ReportType::monthly, "2026-03-15T12:00:00.000Z",
                       {entry(1, ts("2026-03-03T10:00:00.000Z"), ts("2026-03-04T12:00:00.000Z")),
                        entry(2, ts("2026-03-04T20:00:00.000Z"), ts("2026-03-04T20:30:00.000Z"))},
                       "2026-03-20T00:00:00.000Z");
  const std::vector<double> y = ys(b->content.series, 1);
  ASSERT_EQ(y.size(), 31u);
  // Day 3 is at index 2, as months count from 1. The 26 hours are 1560 minutes: 1440 fill this day
  // and 120 go on to the next, which adds its own 30.
  EXPECT_EQ(y[2], 1440);
  EXPECT_EQ(y[3], 120 + 30);
  EXPECT_EQ(y[4], 0);
}

TEST(LogAggregation, CarryNeverShowsMoreThanTheCap) {
  // Three days of one session starting on day 1: 1440 each day, the rest on
  // the fourth; what runs past the last day is lost.
  const auto b = build(ReportType::monthly, "2026-02-10T12:00:00.000Z",
                       {entry(1, ts("2026-02-01T00:00:00.000Z"), ts("2026-02-04T06:00:00.000Z")),
                        entry(2, ts("2026-02-27T00:00:00.000Z"), ts("2026-03-03T00:00:00.000Z"))},
                       "2026-03-20T00:00:00.000Z");
  const std::vector<double> y = ys(b->content.series, 1);
  ASSERT_EQ(y.size(), 28u);
  // 78 hours are 4680 minutes, which is three times 1440 and a rest of 360.
  EXPECT_EQ((std::vector<double>{y[0], y[1], y[2], y[3], y[4]}), (std::vector<double>{1440, 1440, 1440, 360, 0}));
  // The second session has 5760 minutes but only days 27 and 28 to show them, so 2880 minutes
  // appear in no bar.
  EXPECT_EQ(y[26], 1440);
  EXPECT_EQ(y[27], 1440);
  EXPECT_EQ(b->report.onlineTime, (78 + 96) * 3600.0) << "the total keeps what the chart cannot show";
}

TEST(LogAggregation, ExactlyTheCapCarriesNothing) {
  const auto b = build(ReportType::daily, "2026-03-05T12:00:00.000Z",
                       {entry(1, ts("2026-03-05T09:00:00.000Z"), ts("2026-03-05T09:45:00.000Z")),
                        entry(2, ts("2026-03-05T09:50:00.000Z"), ts("2026-03-05T10:05:00.000Z"))},
                       "2026-03-05T18:00:00.000Z");
  const std::vector<double> y = ys(b->content.series, 0);
  // 45 + 15 minutes fill the hour exactly, so nothing is left to carry.
  EXPECT_EQ(y[9], 60);
  // Stays 0 although the second session ended at 10:05, since its minutes belong to the hour in
  // which it began.
  EXPECT_EQ(y[10], 0);
}

TEST(LogAggregation, LateSessionLeavesTheDailyChartButCountsInFull) {
  const std::vector<Logs> all = {entry(1, ts("2026-03-05T23:30:00.000Z"), ts("2026-03-06T01:30:00.000Z"))};
  const auto day = build(ReportType::daily, "2026-03-05T12:00:00.000Z", all, "2026-03-07T00:00:00.000Z");
  std::vector<double> expected(24, 0.0);
  // Of the 120 minutes, 60 fill the last hour. The other 60 have no bin to go to, while the total
  // below keeps all 7200 seconds.
  expected[23] = 60;
  EXPECT_EQ(ys(day->content.series, 0), expected);
  EXPECT_EQ(day->report.onlineTime, 7200);

  // The same session seen from the following day: the carry does not cross from one report into
  // another.
  const auto next = build(ReportType::daily, "2026-03-06T12:00:00.000Z", all, "2026-03-07T00:00:00.000Z");
  EXPECT_EQ(next->report.loginCount, 0) << "the session belongs to the day it began";
  EXPECT_EQ(ys(next->content.series, 0), std::vector<double>(24, 0.0));
}

TEST(LogAggregation, MonthlyBinsFollowTheMonthsLength) {
  EXPECT_EQ(
      build(ReportType::monthly, "2024-02-10T12:00:00.000Z", {}, "2024-02-10T12:00:00.000Z")->content.series.size(),
      29u);
  const auto leap =
      build(ReportType::monthly, "2024-02-10T12:00:00.000Z",
            {entry(1, ts("2024-02-29T10:00:00.000Z"), ts("2024-02-29T10:45:00.000Z"))}, "2024-03-10T12:00:00.000Z");
  // The last bin must be day 29 itself and hold that day's session, not just bring the number of
  // bins to 29.
  EXPECT_EQ(leap->content.series.back().x, 29);
  EXPECT_EQ(leap->content.series.back().y, 45);
  EXPECT_EQ(
      build(ReportType::monthly, "2025-02-10T12:00:00.000Z", {}, "2025-02-10T12:00:00.000Z")->content.series.size(),
      28u);
}

TEST(LogAggregation, UsYearEndWeekCountsEntriesThatNoBinShows) {
  // Week of 30 December 2025: bins for 28 December to 3 January.
  const auto b = build(ReportType::weekly, "2025-12-30T12:00:00.000Z",
                       {entry(1, ts("2025-01-02T10:00:00.000Z"), ts("2025-01-02T11:00:00.000Z")),
                        entry(2, ts("2025-01-04T10:00:00.000Z"), ts("2025-01-04T10:30:00.000Z")),
                        entry(3, ts("2025-12-29T10:00:00.000Z"), ts("2025-12-29T10:20:00.000Z")),
                        entry(4, ts("2026-01-02T10:00:00.000Z"), ts("2026-01-02T10:40:00.000Z"))},
                       "2026-01-10T00:00:00.000Z");
  std::vector<std::int64_t> ids;
  for (const Logs* e : b->content.logs) ids.push_back(*e->id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3})) << "2 January 2026 is of another year";
  EXPECT_EQ(b->report.loginCount, 3);
  // The total is 110 minutes while the bars add up to 80: the 30 minutes of the second entry are
  // counted but have no bin.
  EXPECT_EQ(b->report.onlineTime, (60 + 30 + 20) * 60.0);
  // SUN 28, MON 29, TUE 30, WED 31, THU 1, FRI 2, SAT 3.
  EXPECT_EQ(ys(b->content.series, 0), (std::vector<double>{0, 20, 0, 0, 0, 60, 0}));
}

TEST(LogAggregation, ZoneChangeMovesAnEntryToAnotherDay) {
  // 23:30 UTC is 08:30 on the next morning in Tokyo, so only the zone moves the 20 minutes from
  // index 4 to index 5 in a week that starts on Sunday.
  const std::vector<Logs> all = {entry(1, ts("2026-03-05T23:30:00.000Z"), ts("2026-03-05T23:50:00.000Z"))};
  const auto utc = build(ReportType::weekly, "2026-03-05T12:00:00.000Z", all, "2026-03-10T00:00:00.000Z");
  const auto tokyo =
      build(ReportType::weekly, "2026-03-05T12:00:00.000Z", all, "2026-03-10T00:00:00.000Z", {"en_US", "Asia/Tokyo"});
  EXPECT_EQ(ys(utc->content.series, 0), (std::vector<double>{0, 0, 0, 0, 20, 0, 0})) << "Thursday in UTC";
  EXPECT_EQ(ys(tokyo->content.series, 0), (std::vector<double>{0, 0, 0, 0, 0, 20, 0})) << "Friday in Tokyo";
}

TEST(LogAggregation, WithoutEntriesEveryBinIsZero) {
  Report report(ts("2026-03-05T12:00:00.000Z"));
  // Leftover values, to show that computing without entries resets both totals instead of leaving
  // them as they were.
  report.loginCount = 9;
  report.onlineTime = 9;
  report.selectType(ReportType::weekly, ts("2026-03-05T12:00:00.000Z"));
  // A null list means that there are no entries. The chart still gets its seven bins, so it never
  // has to deal with an empty series.
  const ReportContent content = computeReport(report, nullptr, ts("2026-03-05T12:00:00.000Z"), kUsUtc);
  EXPECT_TRUE(content.logs.empty());
  EXPECT_EQ(ys(content.series, 0), std::vector<double>(7, 0.0));
  EXPECT_EQ(report.loginCount, 0);
  EXPECT_EQ(report.onlineTime, 0);
}

TEST(LogAggregation, DurationComesFromTheInstantsNotTheServiceText) {
  Logs e = entry(1, ts("2026-03-05T10:00:00.000Z"), ts("2026-03-05T10:00:30.500Z"));
  // Contradicts the instants on purpose: the duration must still be 30.5 seconds, with its
  // fraction kept.
  e.durations = QStringLiteral("5 hours");
  // The far-off now has no influence, because the session has a check-out.
  EXPECT_EQ(durationSeconds(e, ts("2030-01-01T00:00:00.000Z")), 30.5);
  // With now at 10:01 and the check-out at 10:02, the missing check-in leaves 60 seconds.
  EXPECT_EQ(durationSeconds(entry(2, std::nullopt, ts("2026-03-05T10:02:00.000Z")), ts("2026-03-05T10:01:00.000Z")), 60)
      << "an absent check-in counts as now";
}

// A session never lasts less than nothing: check-out before check-in, or a
// running session that starts after now (this computer's clock a little
// behind the service's). It still counts as a log-in; its row says 0m.
TEST(LogAggregation, NoSessionLastsLessThanNothing) {
  struct Case {
    const char* name;
    Logs odd;
  } cases[] = {
      {"check-out before check-in", entry(2, ts("2026-03-05T13:30:00.000Z"), ts("2026-03-05T10:00:00.000Z"))},
      {"running, starts after now", entry(2, ts("2026-03-05T18:00:05.000Z"), std::nullopt)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // sessionRowTexts takes a locale but no zone, so the device's zone is pinned for the row
    // checked at the end.
    const ScopedDeviceEnv pinned(kUsUtc);
    const Date now = ts("2026-03-05T18:00:00.000Z");
    // Unclamped, the first case would be minus 12600 seconds and the second minus 5.
    EXPECT_EQ(durationSeconds(c.odd, now), 0);
    EXPECT_TRUE(lastsNothing(c.odd, now));
    // Each type has its own bins and caps, so the odd session goes through all three charts.
    for (ReportType type : {ReportType::daily, ReportType::weekly, ReportType::monthly}) {
      const auto b = build(type, "2026-03-05T12:00:00.000Z",
                           {entry(1, ts("2026-03-05T09:00:00.000Z"), ts("2026-03-05T10:00:00.000Z")), c.odd},
                           "2026-03-05T18:00:00.000Z");
      EXPECT_EQ(b->report.loginCount, 2);
      // Only the ordinary hour counts. A negative duration in the first case would have pulled the
      // total down to minus 9000.
      EXPECT_EQ(b->report.onlineTime, 3600);
      EXPECT_EQ(onlineTimeText(b->report.onlineTime, "en_US"), "1h");
      for (const ChartEntry& e : b->content.series) EXPECT_GE(e.y, 0) << "type " << int(type) << " x " << e.x;
      for (const QString& text : chartSettings(type, b->content, 0, "en_US").valueTexts)
        EXPECT_FALSE(text.startsWith(u'-')) << text.toStdString();
    }
    const SessionRowTexts row = sessionRowTexts(c.odd, now, "en_US");
    EXPECT_EQ(row.total, "0m");
    EXPECT_FALSE(row.in.isEmpty());
  }
  // Negative zero must not show its sign; a plain number formatter could print it as -0.
  EXPECT_EQ(barValueText(-0.0, "en_US"), "0");
  EXPECT_EQ(onlineTimeText(-4800, "en_US"), "0m");
}

struct TimeTextCase {
  double seconds;
  const char* locale;
  const char* text;
};

// Units that are zero are left out, even between others: 86460 seconds read 1d 1m. Seconds are cut
// off and not rounded, so 119.9 is still 1m and 90061 loses its last second. When no unit is left,
// the text is 0m rather than empty, and negative values end there too.
TEST(LogAggregation, OnlineTimeTextUsesAbbreviatedDayHourMinute) {
  const TimeTextCase cases[] = {
      {4800, "en_US", "1h 20m"}, {90061, "en_US", "1d 1h 1m"}, {86400, "en_US", "1d"}, {3600, "en_US", "1h"},
      {86460, "en_US", "1d 1m"}, {59.9, "en_US", "0m"},        {0, "en_US", "0m"},     {119.9, "en_US", "1m"},
      {-4800, "en_US", "0m"},    {4800, "fr_FR", "1h 20min"},
  };
  for (const auto& c : cases) EXPECT_EQ(onlineTimeText(c.seconds, c.locale), c.text) << c.seconds << " " << c.locale;
}

// A half goes to the even neighbour: 0.5 becomes 0, while both 1.5 and 2.5 become 2. The bars
// therefore round, unlike the online time, which cuts off.
TEST(LogAggregation, BarValueTextRoundsHalfToEven) {
  const std::pair<double, const char*> cases[] = {{0.5, "0"},    {1.5, "2"},     {2.5, "2"},
                                                  {20.49, "20"}, {59.999, "60"}, {1440, "1440"}};
  for (const auto& [y, text] : cases) EXPECT_EQ(barValueText(y, "en_US"), text) << y;
}

TEST(LogAggregation, WeeklyBarsAreNamedAfterTheDayTheyHold) {
  // 45 minutes on Monday 2 March 2026; the week of Thursday 5 March starts
  // on the locale's first weekday, and the Monday's bar must read MON.
  struct Case {
    const char* locale;
    QStringList labels;
  };
  const Case cases[] = {
      {"en_US", {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}},
      {"de_DE", {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"}},
      {"ar_EG", {"SAT", "SUN", "MON", "TUE", "WED", "THU", "FRI"}},
      {"fa_IR", {"SAT", "SUN", "MON", "TUE", "WED", "THU", "FRI"}},  // Persian calendar
      {"dv_MV", {"FRI", "SAT", "SUN", "MON", "TUE", "WED", "THU"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // The same instants serve each locale; only the first day of the week differs, which moves
    // Monday to index 1 for en_US, 0 for de_DE, 2 for ar_EG and 3 for dv_MV.
    const auto b = build(ReportType::weekly, "2026-03-05T12:00:00.000Z",
                         {entry(1, ts("2026-03-02T10:00:00.000Z"), ts("2026-03-02T10:45:00.000Z"))},
                         "2026-03-10T00:00:00.000Z", {c.locale, "UTC"});
    const BarChartSettings chart = chartSettings(ReportType::weekly, b->content, 3, c.locale);
    ASSERT_TRUE(chart.xLabels);
    EXPECT_EQ(*chart.xLabels, c.labels);
    const std::vector<double> y = ys(b->content.series, 0);
    // Finds the bar by its 45 minutes and then reads the label at the same index. This ties bins
    // and labels together; checking each alone would miss a shift between them.
    const auto monday = std::find(y.begin(), y.end(), 45.0);
    // Stops before the index below is formed from the end of the list.
    ASSERT_NE(monday, y.end());
    EXPECT_EQ(chart.xLabels->at(monday - y.begin()), "MON");
  }
}

TEST(LogAggregation, ChartAxisNamesItsUnitAndOnlyTheWeekHasDayLabels) {
  const struct {
    ReportType type;
    const char* title;
  } cases[] = {{ReportType::daily, "Hours"}, {ReportType::weekly, "Days"}, {ReportType::monthly, "Days"}};
  for (const auto& c : cases) {
    const auto b = build(c.type, "2026-03-05T12:00:00.000Z", {}, "2026-03-10T00:00:00.000Z");
    const BarChartSettings chart = chartSettings(c.type, b->content, 0, "en_US");
    EXPECT_EQ(chart.xAxisTitle, c.title) << int(c.type);
    EXPECT_EQ(chart.xLabels.has_value(), c.type == ReportType::weekly) << "others: numeric labels";
  }
  // A series made by hand, with halves that whole-minute sessions would not give: 20.5 goes down
  // to 20 and 21.5 up to 22, both to the even number.
  ReportContent monthly;
  monthly.series = {{1, 20.5}, {2, 21.5}};
  EXPECT_EQ(chartSettings(ReportType::monthly, monthly, 0, "en_US").valueTexts, (QStringList{"20", "22"}));
}

// Rows in the locale's own form of dates and times: never a 24-hour hour
// with an AM/PM marker.
TEST(LogAggregation, SessionRowShowsLocalTimesInTheLocalesFormAndTheServiceText) {
  struct Case {
    const char* locale;
    const char* date;
    const char* in;
    const char* out;
  } cases[] = {
      {"en_US", "Mar 6, 2026", "12:10\u202fAM", "1:20\u202fAM"},
      {"de_DE", "6. M\u00E4rz 2026", "00:10", "01:20"},
      {"en_GB", "6 Mar 2026", "00:10", "01:20"},
  };
  const Date now = ts("2026-03-07T00:00:00.000Z");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // Berlin is one hour ahead of UTC in early March, so 23:10 on the 5th becomes 00:10 on the
    // 6th. The date has to follow the local day too.
    const ScopedDeviceEnv pinned({c.locale, "Europe/Berlin"});
    Logs e = entry(1, ts("2026-03-05T23:10:00.000Z"), ts("2026-03-06T00:20:00.000Z"));
    // When the service sent a text, the row shows it unchanged in every locale instead of
    // formatting the 70 minutes itself.
    e.durations = QStringLiteral("1 hr 10 min");
    const SessionRowTexts row = sessionRowTexts(e, now, c.locale);
    EXPECT_EQ(row.date.toStdString(), c.date);
    EXPECT_EQ(row.in.toStdString(), c.in);
    EXPECT_EQ(row.out.toStdString(), c.out);
    EXPECT_EQ(row.total, "1 hr 10 min");
    // A running session leaves both its end and its total empty; the row does not count up to now.
    const SessionRowTexts open = sessionRowTexts(entry(2, ts("2026-03-05T10:00:00.000Z"), std::nullopt), now, c.locale);
    EXPECT_EQ(open.out, "");
    EXPECT_EQ(open.total, "");
  }
}

}  // namespace
}  // namespace qm
