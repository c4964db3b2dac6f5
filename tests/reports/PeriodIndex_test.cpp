// The fast report (one pass, bins computed from local time) against a
// literal reading of the rules: membership by Report::isInPeriod, and for
// every bin a walk over all entries comparing the device calendar's fields.
// Weekly bars are named after the weekday of the date each one holds.
// Environments cover week rules, calendar systems with eras and leap months,
// zones with midnight daylight changes, half-hour changes, skipped and
// repeated days.
#include <gtest/gtest.h>

#include <unicode/basictz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/tztrans.h>

#include <cctype>
#include <random>

#include "ReportTestSupport.h"
#include "reports/LogAggregation.h"
#include "reports/PeriodIndex.h"
#include "reports/Report.h"
#include "reports/ReportCalendar.h"

namespace qm {
namespace {

using test::ts;

struct Reference {
  std::vector<std::int64_t> ids;
  std::int64_t count = 0;
  double seconds = 0;
  Series series;
  std::optional<QStringList> labels;  // weekly: the English weekday of each bin's date
};

// "MON" for a Monday: the English short weekday name of `t`'s local date,
// read by ICU's date formatter, independent of any calendar system.
QString englishWeekday(UDate t, const icu::TimeZone& zone) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString("EEE"), icu::Locale::getUS(), status);
  format.setTimeZone(zone);
  icu::UnicodeString text;
  format.format(t, text);
  std::string utf8;
  text.toUTF8String(utf8);
  return QString::fromStdString(utf8).toUpper();
}

Series referenceCarry(const std::vector<std::optional<double>>& sums, double cap, double firstX) {
  Series out;
  double acc = 0;
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const double x = firstX + static_cast<double>(i);
    if (!sums[i]) {
      out.push_back({x, 0});
      continue;
    }
    acc = acc + *sums[i] / 60;
    out.push_back({x, acc <= cap ? acc : cap});
    acc = acc > cap ? acc - cap : 0;
  }
  return out;
}

// The last day of the month of `t` in `cal`, walked one by one: the highest
// day number of a day whose era, year, month and leap-month mark are those
// of `t` (a month that skipped a day still ends on its last number).
int lastDayOfMonthWalked(icu::Calendar& cal, UDate t) {
  struct Month {
    int32_t era, year, month, leap;
    bool operator==(const Month&) const = default;
  };
  auto monthOf = [&](UDate at) {
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(at, status);
    return Month{cal.get(UCAL_ERA, status), cal.get(UCAL_YEAR, status), cal.get(UCAL_MONTH, status),
                 cal.get(UCAL_IS_LEAP_MONTH, status)};
  };
  const Month m = monthOf(t);
  int days = 0;
  for (int step = -40; step <= 40; ++step) {
    const auto day = addToDate(cal, t, UCAL_DATE, step);
    if (day && monthOf(*day) == m) days = std::max(days, fieldsAt(cal, *day)->day);
  }
  return days;
}

Reference referenceReport(const Report& report, const std::vector<Logs>& all, Date now, const DeviceEnv& env) {
  Reference ref;
  std::vector<Logs> kept;
  for (const Logs& e : all)
    if (report.isInPeriod(e.check_in, env)) kept.push_back(e);
  for (const Logs& e : kept) {
    ref.ids.push_back(*e.id);
    ++ref.count;
    ref.seconds += durationSeconds(e, now);
  }
  ReportCalendars cals(env);
  icu::Calendar& cal = *cals.device;
  std::vector<CalendarFields> fields;
  for (const Logs& e : kept) fields.push_back(*fieldsAt(cal, toUDate(*e.check_in)));

  auto sumWhere = [&](auto&& pick) {
    double sum = 0;
    for (std::size_t i = 0; i < kept.size(); ++i)
      if (pick(fields[i])) sum += durationSeconds(kept[i], now);
    return sum;
  };
  std::vector<std::optional<double>> sums;
  switch (report.type) {
    case ReportType::daily:
      for (int h = 0; h < 24; ++h) sums.push_back(sumWhere([&](const CalendarFields& f) { return f.hour == h; }));
      ref.series = referenceCarry(sums, 60, 0);
      break;
    case ReportType::weekly: {
      const auto bounds = weekBounds(report.currentDate, env);
      const UDate start = toUDate(bounds ? bounds->first : report.currentDate);
      ref.labels.emplace();
      for (int j = 0; j < 7; ++j) {
        const auto binDate = addToDate(cal, start, UCAL_DATE, j);
        if (!binDate) {
          sums.push_back(std::nullopt);
          *ref.labels << QString();
          continue;
        }
        *ref.labels << englishWeekday(*binDate, *cals.zone);
        const int day = fieldsAt(cal, *binDate)->day;
        sums.push_back(sumWhere([&](const CalendarFields& f) { return f.day == day; }));
      }
      ref.series = referenceCarry(sums, 1440, 0);
      break;
    }
    case ReportType::monthly: {
      // One bin per day of the shown month, counted day by day in the device
      // calendar (not read from any month-length rule).
      const int n = lastDayOfMonthWalked(cal, toUDate(report.currentDate));
      for (int d = 1; d <= n; ++d) sums.push_back(sumWhere([&](const CalendarFields& f) { return f.day == d; }));
      ref.series = referenceCarry(sums, 1440, 1);
      break;
    }
  }
  return ref;
}

struct Scenario {
  const char* locale;
  const char* zone;
  const char* anchor;  // the period is drawn around this instant
  int spreadDays;      // entries fall within this many days of it...
  int farYears;        // ...and a few up to this many years away
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.locale << " " << s.zone << " around " << s.anchor; }

// Instants where the zone's offset changes near `around`, to put entries on
// the very millisecond before, at and after each change.
std::vector<std::int64_t> transitionsNear(const std::string& zoneId, Date around, int days) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
  const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
  std::vector<std::int64_t> out;
  if (!basic) return out;
  UDate base = toUDate(around) - days * 86400000.0;
  icu::TimeZoneTransition tr;
  while (basic->getNextTransition(base, false, tr) && tr.getTime() < toUDate(around) + days * 86400000.0) {
    out.push_back(static_cast<std::int64_t>(tr.getTime()));
    base = tr.getTime();
  }
  return out;
}

class FastReportMatchesPerBinRule : public ::testing::TestWithParam<Scenario> {};

TEST_P(FastReportMatchesPerBinRule, ForEveryKindAndManyPeriods) {
  const Scenario s = GetParam();
  const DeviceEnv env{s.locale, s.zone};
  std::mt19937_64 rng(std::hash<std::string>{}(std::string(s.locale) + s.zone + s.anchor));
  const std::int64_t day = 86400000;
  const Date anchor = ts(s.anchor);

  for (int round = 0; round < 4; ++round) {
    const Date current =
        anchor + std::chrono::milliseconds(std::uniform_int_distribution<std::int64_t>(-20 * day, 20 * day)(rng));
    std::vector<Logs> entries;
    std::int64_t id = 0;
    auto add = [&](std::int64_t inMs) {
      const std::int64_t minutes = std::uniform_int_distribution<std::int64_t>(0, 1800)(rng);
      std::optional<Date> out =
          dateFromMillis(inMs + minutes * 60000 + std::uniform_int_distribution<int>(0, 999)(rng));
      if (rng() % 10 == 0) out.reset();
      entries.push_back(test::entry(++id, dateFromMillis(inMs), out));
    };
    const std::int64_t c = millisOf(current);
    // Dense around the period's day, week and month, sparse over the years.
    for (const std::int64_t range : {2 * day, 20 * day, s.spreadDays * day})
      for (int i = 0; i < 120; ++i) add(c + std::uniform_int_distribution<std::int64_t>(-range, range)(rng));
    for (int i = 0; i < 20; ++i)
      add(c + std::uniform_int_distribution<std::int64_t>(-s.farYears * 366 * day, s.farYears * 366 * day)(rng));
    for (std::int64_t t : transitionsNear(s.zone, current, s.spreadDays))
      for (std::int64_t d : {-1, 0, 1}) add(t + d);
    // The same year, month and day in neighbouring eras (1 BC and AD 1,
    // Heisei 1 and Reiwa 1, one sexagenary cycle earlier): the year number
    // alone cannot tell them apart.
    for (int eraStep : {-2, -1, 1}) {
      ReportCalendars cals(env);
      UErrorCode status = U_ZERO_ERROR;
      cals.device->setTime(toUDate(current), status);
      cals.device->set(UCAL_ERA, cals.device->get(UCAL_ERA, status) + eraStep);
      const UDate twin = cals.device->getTime(status);
      if (U_FAILURE(status)) continue;
      for (int i = 0; i < 30; ++i)
        add(static_cast<std::int64_t>(twin) + std::uniform_int_distribution<std::int64_t>(-20 * day, 20 * day)(rng));
    }
    entries.push_back(test::entry(++id, std::nullopt, current));
    std::shuffle(entries.begin(), entries.end(), rng);

    const Date now = current + std::chrono::hours(30);
    for (ReportType type : {ReportType::daily, ReportType::weekly, ReportType::monthly}) {
      Report report(now);
      report.selectType(type, current);
      const Reference expected = referenceReport(report, entries, now, env);
      const ReportContent got = computeReport(report, &entries, now, env);
      std::vector<std::int64_t> ids;
      for (const Logs* e : got.logs) ids.push_back(*e->id);
      SCOPED_TRACE(::testing::Message() << s.locale << " " << s.zone << " type " << int(type) << " current "
                                        << formatServiceTimestamp(current));
      EXPECT_EQ(ids, expected.ids);
      EXPECT_EQ(report.loginCount, expected.count);
      EXPECT_EQ(report.onlineTime, expected.seconds);
      EXPECT_EQ(got.series, expected.series);
      EXPECT_EQ(chartSettings(type, got, 0, s.locale).xLabels, expected.labels) << "a bar names the day it holds";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, FastReportMatchesPerBinRule,
    ::testing::Values(Scenario{"en_US", "America/New_York", "2025-12-30T12:00:00.000Z", 400, 5},
                      Scenario{"en_US", "UTC", "2024-02-20T12:00:00.000Z", 400, 5},
                      Scenario{"de_DE", "Europe/Berlin", "2026-03-29T01:00:00.000Z", 400, 5},
                      Scenario{"en_GB", "Europe/London", "2020-12-31T23:00:00.000Z", 400, 5},
                      // Daylight time began at midnight: the day starts at 01:00.
                      Scenario{"pt_BR", "America/Sao_Paulo", "2018-11-04T03:00:00.000Z", 200, 3},
                      Scenario{"en_AU", "Australia/Lord_Howe", "2024-04-06T14:00:00.000Z", 200, 3},
                      // 30 December 2011 never happened in Samoa.
                      Scenario{"en_US", "Pacific/Apia", "2011-12-29T12:00:00.000Z", 200, 3},
                      // 1911: the clocks went back across midnight, 10 March came twice.
                      Scenario{"fr_FR", "Europe/Paris", "1911-03-10T23:55:00.000Z", 100, 2},
                      // 1867: Alaska went back a whole day.
                      Scenario{"en_US", "America/Sitka", "1867-10-18T12:00:00.000Z", 100, 2},
                      // Era change on 1 May 2019: year 31 of Heisei, then year 1 of Reiwa.
                      Scenario{"ja_JP@calendar=japanese", "Asia/Tokyo", "2019-04-30T12:00:00.000Z", 400, 40},
                      Scenario{"th_TH", "Asia/Bangkok", "2026-01-01T00:00:00.000Z", 400, 5},
                      Scenario{"he_IL@calendar=hebrew", "Asia/Jerusalem", "2024-10-02T12:00:00.000Z", 400, 5},
                      Scenario{"fa_IR", "Asia/Tehran", "2022-03-21T12:00:00.000Z", 400, 5},
                      // Esfand of a common Persian year has 29 days; Mehr (from 23
                      // September) 30, while the Gregorian months beside them have 31.
                      Scenario{"fa_IR", "Asia/Tehran", "2024-03-05T12:00:00.000Z", 60, 3},
                      Scenario{"fa_IR", "Asia/Tehran", "2025-10-05T12:00:00.000Z", 60, 3},
                      Scenario{"ar_SA", "Asia/Riyadh", "2025-03-01T12:00:00.000Z", 100, 3},
                      Scenario{"ar_SA@calendar=islamic-umalqura", "Asia/Riyadh", "2025-06-15T12:00:00.000Z", 60, 3},
                      // Adar I of the leap year 5784 (30 days), then Adar II (29).
                      Scenario{"he_IL@calendar=hebrew", "Asia/Jerusalem", "2024-03-10T12:00:00.000Z", 60, 3},
                      // Leap months repeat a month number within a year; years repeat
                      // every 60.
                      Scenario{"zh_CN@calendar=chinese", "Asia/Shanghai", "2023-04-20T12:00:00.000Z", 60, 70},
                      // Year 1 BC and year 1 AD share the year number 1.
                      Scenario{"en_US", "UTC", "0001-01-03T12:00:00.000Z", 400, 1},
                      Scenario{"en_US", "Pacific/Kiritimati", "1994-12-31T12:00:00.000Z", 200, 3},
                      Scenario{"es_CL", "America/Santiago", "2022-09-11T04:00:00.000Z", 200, 3},
                      Scenario{"en_IN", "GMT+05:30", "2026-06-15T00:00:00.000Z", 200, 3}),
    [](const auto& instance) {
      std::string name = std::string(instance.param.locale) + "_" + instance.param.zone + "_" + instance.param.anchor;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name.substr(0, name.find("_00_000Z"));
    });

// The index alone: membership, hour and day of the month on instants around
// every offset change of a zone with many of them.
TEST(PeriodIndex, AgreesWithDeviceCalendarAroundEveryOffsetChange) {
  const DeviceEnv env{"en_US", "America/Sao_Paulo"};
  ReportCalendars cals(env);
  for (const char* current : {"2018-11-04T12:00:00.000Z", "2019-02-16T12:00:00.000Z", "1990-06-30T12:00:00.000Z"}) {
    for (ReportType type : {ReportType::daily, ReportType::weekly, ReportType::monthly}) {
      Report report(ts(current));
      report.selectType(type, ts(current));
      PeriodIndex index(report, env);
      for (std::int64_t t : transitionsNear(env.timeZone, ts(current), 800)) {
        for (std::int64_t d : {-3600001, -1, 0, 1, 3599999}) {
          const Date at = dateFromMillis(t + d);
          const auto f = fieldsAt(*cals.device, toUDate(at));
          ASSERT_TRUE(f);
          EXPECT_EQ(index.inPeriod(at), report.isInPeriod(at, env)) << formatServiceTimestamp(at);
          EXPECT_EQ(index.place(at).hour, f->hour) << formatServiceTimestamp(at);
          EXPECT_EQ(index.place(at).dayOfMonth, f->day) << formatServiceTimestamp(at);
        }
      }
    }
  }
}

// The bins of a week are kept between rebuilds: the same moment seen with
// another zone or other week rules is another week, and each rebuild must
// give its own environment's bins however the rebuilds alternate.
TEST(PeriodIndex, WeeklyBinsFollowTheEnvironmentAcrossRebuilds) {
  const DeviceEnv envs[] = {
      {"en_US", "UTC"},         {"en_GB", "UTC"}, {"en_US", "Pacific/Kiritimati"}, {"en_US", "Pacific/Honolulu"},
      {"ar_SA", "Asia/Riyadh"}, {"ar_SA", "UTC"}};
  const Date current = ts("2026-03-11T11:00:00.000Z");
  const Date now = current + std::chrono::hours(30);
  std::vector<Logs> entries;
  for (int h = -240; h <= 240; h += 7)
    entries.push_back(test::entry(static_cast<std::int64_t>(entries.size()) + 1, current + std::chrono::hours(h),
                                  current + std::chrono::hours(h) + std::chrono::minutes(50)));
  for (int round = 0; round < 2; ++round)
    for (const DeviceEnv& env : envs) {
      Report report(now);
      report.selectType(ReportType::weekly, current);
      const Reference expected = referenceReport(report, entries, now, env);
      const ReportContent got = computeReport(report, &entries, now, env);
      SCOPED_TRACE(::testing::Message() << env.locale << " " << env.timeZone << " round " << round);
      EXPECT_EQ(got.series, expected.series);
      EXPECT_EQ(chartSettings(ReportType::weekly, got, 0, env.locale).xLabels, expected.labels);
    }
}

}  // namespace
}  // namespace qm
