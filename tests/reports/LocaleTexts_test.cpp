// A weekly report read in another language: the texts the detail screen
// shows for it come from two places, the translation table of the app (day
// labels, axis title) and ICU in the device locale (period title, session
// dates, durations). Both must agree on the language and read naturally.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "ReportTestSupport.h"
#include "base/DeviceEnv.h"
#include "reports/LogAggregation.h"
#include "reports/Report.h"

namespace qm {
namespace {

using test::entry;
using test::ts;

// The app's table for one language, installed for the lifetime of the object.
class ScopedTable {
 public:
  explicit ScopedTable(const QString& language) {
    loaded_ = translator_.load(QStringLiteral(":/i18n/quillmark_") + language + QStringLiteral(".qm"));
    if (loaded_) QCoreApplication::installTranslator(&translator_);
  }
  ~ScopedTable() {
    if (loaded_) QCoreApplication::removeTranslator(&translator_);
  }
  bool loaded() const { return loaded_; }

 private:
  QTranslator translator_;
  bool loaded_ = false;
};

struct LocaleCase {
  const char* language;   // the table, as the app picks it
  DeviceEnv env;          // the device's locale and zone
  QStringList dayLabels;  // the week of Thursday 26 February 2026, in bin order
  const char* weekTitle;  // that week, across the end of February
  const char* axisTitle;
  const char* duration;       // 1 day 2 hours 5 minutes online
  const char* shortDuration;  // 45 minutes online
  const char* sessionDate;    // the row of a session that began on 2 March 2026
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.env.locale; }

class WeeklyReportTexts : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(WeeklyReportTexts, ReadInTheLanguageOfTheDevice) {
  const LocaleCase& c = GetParam();
  const ScopedTable table(QString::fromLatin1(c.language));
  ASSERT_TRUE(table.loaded()) << "no built-in table for " << c.language;
  const ScopedDeviceEnv pinned(c.env);

  // Monday 2 March, 45 minutes: the next week's first day, outside the week.
  std::vector<Logs> all = {entry(1, ts("2026-02-24T09:00:00.000Z"), ts("2026-02-24T09:45:00.000Z")),
                           entry(2, ts("2026-03-02T09:00:00.000Z"), ts("2026-03-02T09:45:00.000Z"))};
  Report report(ts("2026-03-10T00:00:00.000Z"));
  report.selectType(ReportType::weekly, ts("2026-02-26T12:00:00.000Z"));
  const ReportContent content = computeReport(report, &all, ts("2026-03-10T00:00:00.000Z"), c.env);
  const BarChartSettings chart = chartSettings(ReportType::weekly, content, 0, c.env.locale);

  ASSERT_TRUE(chart.xLabels);
  EXPECT_EQ(chart.xLabels->join(u' ').toStdString(), c.dayLabels.join(u' ').toStdString())
      << "translated, from the locale's first weekday";
  EXPECT_EQ(chart.xAxisTitle.toStdString(), c.axisTitle);
  EXPECT_EQ(report.periodTitle().toStdString(), c.weekTitle);
  EXPECT_EQ(report.loginCount, 1) << "only the session inside the week";
  EXPECT_EQ(onlineTimeText(report.onlineTime, c.env.locale).toStdString(), c.shortDuration);
  EXPECT_EQ(onlineTimeText(93900, c.env.locale).toStdString(), c.duration);

  const SessionRowTexts row = sessionRowTexts(all[1], ts("2026-03-10T00:00:00.000Z"), c.env.locale);
  EXPECT_EQ(row.date.toStdString(), c.sessionDate);
  EXPECT_EQ(row.in.toStdString(), "10:00") << "24-hour clock in the device zone";
}

INSTANTIATE_TEST_SUITE_P(Languages, WeeklyReportTexts,
                         ::testing::Values(LocaleCase{"fr",
                                                      {"fr_FR", "Europe/Paris"},
                                                      {"LUN", "MAR", "MER", "JEU", "VEN", "SAM", "DIM"},
                                                      "23 févr.\u2009–\u20091 mars",
                                                      "Jours",
                                                      "1j 2h 5min",
                                                      "45min",
                                                      "2 mars 2026"},
                                           LocaleCase{"de",
                                                      {"de_DE", "Europe/Berlin"},
                                                      {"MO", "DI", "MI", "DO", "FR", "SA", "SO"},
                                                      "23. Feb.\u2009–\u20091. März",
                                                      "Tage",
                                                      "1 T, 2 Std. und 5 Min.",
                                                      "45 Min.",
                                                      "2. März 2026"},
                                           LocaleCase{"es",
                                                      {"es_ES", "Europe/Madrid"},
                                                      {"LUN", "MAR", "MIÉ", "JUE", "VIE", "SÁB", "DOM"},
                                                      "23 feb\u2009–\u20091 mar",
                                                      "Días",
                                                      "1d 2h 5min",
                                                      "45min",
                                                      "2 mar 2026"}),
                         [](const auto& instance) { return std::string(instance.param.language); });

}  // namespace
}  // namespace qm
