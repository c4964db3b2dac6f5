// The detail screen's report, the timeline and `quillmark-cli timeline` give
// the same figures for the same stored sessions: days the clocks change on
// and sessions across midnight included. The timeline and the command line
// also draw the same quarter hours.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../cli/CliRun.h"
#include "../reports/ReportTestSupport.h"
#include "history/DetailHistory.h"
#include "reports/DayTimeline.h"
#include "support/CaseNames.h"
#include "support/Fakes.h"
#include "timeline/TimelineModel.h"

namespace qm {
namespace {

using test::entry;
using test::ts;

struct FiguresCase {
  const char* name;
  const char* zone;
  const char* day;  // local date shown
  std::vector<Logs> sessions;
  std::int64_t logins;
  const char* online;
  int quarters;  // the day's real length in quarter hours
};

class SameFiguresTest : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(SameFiguresTest, DetailTimelineAndCommandLineAgree) {
  const FiguresCase& c = GetParam();
  const DeviceEnv env{"en_US", c.zone};
  const ScopedDeviceEnv pinned(env);
  const char* nowText = "2026-11-01T12:00:00.000Z";
  const Date now = ts(nowText);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("history.sqlite"));
  auto store = HistoryStore::open(path);
  ASSERT_TRUE(store);
  userList_Model contact;
  contact.id = 4;
  contact.name = QStringLiteral("Ana");
  store->rememberContacts({contact});
  store->mergeReply(4, c.sessions, now);

  // The day's noon, local.
  const QDate date = QDate::fromString(QString::fromLatin1(c.day), Qt::ISODate);
  Date noon{};
  {
    auto bounds = localDayBounds(ts(std::string(c.day) + "T12:00:00.000Z"), env);
    ASSERT_TRUE(bounds);
    noon = bounds->first + std::chrono::hours(12);
    ASSERT_EQ(QString::fromStdString(formatServiceTimestamp(noon)).left(10), date.toString(Qt::ISODate));
  }

  // The detail screen's report of that day, from the store.
  test::TestApp app;
  auto model = UserLogVIewModel::create(app.ctx.client, [now] { return now; });
  keepHistory(*model, *store, 4, [now] { return now; }, {});
  model->report.selectType(ReportType::daily, noon);
  model->buildReport();
  EXPECT_EQ(model->report.loginCount, c.logins);
  EXPECT_EQ(onlineTimeText(model->report.onlineTime, env.locale), QString::fromUtf8(c.online));

  // The timeline.
  TimelineModel timeline(store.get(), [now] { return now; });
  timeline.setContacts({{4, QStringLiteral("Ana")}});
  timeline.showDay(noon);
  ASSERT_EQ(timeline.rows().size(), 1u);
  const DayTimeline& day = timeline.rows()[0].day;
  EXPECT_EQ(day.loginCount, c.logins);
  EXPECT_EQ(day.onlineSeconds, model->report.onlineTime);
  const QString quarters = quarterHourLine(day);
  EXPECT_EQ(quarters.size(), c.quarters);

  // The command line.
  const auto r = cli::test::run({QStringLiteral("timeline"), QStringLiteral("--day"), QString::fromLatin1(c.day),
                                 QStringLiteral("--tz"), QString::fromLatin1(c.zone), QStringLiteral("--locale"),
                                 QStringLiteral("en_US"), QStringLiteral("--history"), path},
                                {}, nowText);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string expected =
      "Ana  " + quarters.toStdString() + " " + std::to_string(c.logins) + " logins, " + c.online + "\n";
  EXPECT_NE(r.out.find(expected), std::string::npos) << r.out << "\nwanted: " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    History, SameFiguresTest,
    ::testing::Values(FiguresCase{"PlainDay",
                                  "America/New_York",
                                  "2026-03-05",
                                  {entry(1, ts("2026-03-05T14:10:00.000Z"), ts("2026-03-05T14:40:00.000Z")),
                                   entry(2, ts("2026-03-05T15:50:00.000Z"), ts("2026-03-05T16:30:00.000Z"))},
                                  2,
                                  "1h 10m",
                                  96},
                      // 23:30 to 01:00 local: counted whole on the day it began.
                      FiguresCase{"AcrossMidnightDayItBegan",
                                  "America/New_York",
                                  "2026-03-05",
                                  {entry(1, ts("2026-03-06T04:30:00.000Z"), ts("2026-03-06T06:00:00.000Z"))},
                                  1,
                                  "1h 30m",
                                  96},
                      FiguresCase{"AcrossMidnightNextDay",
                                  "America/New_York",
                                  "2026-03-06",
                                  {entry(1, ts("2026-03-06T04:30:00.000Z"), ts("2026-03-06T06:00:00.000Z"))},
                                  0,
                                  "0m",
                                  96},
                      // The clocks go forward at 02:00: a 23-hour day.
                      FiguresCase{"SpringForwardDay",
                                  "Europe/Berlin",
                                  "2026-03-29",
                                  {entry(1, ts("2026-03-29T00:30:00.000Z"), ts("2026-03-29T01:30:00.000Z"))},
                                  1,
                                  "1h",
                                  92},
                      // The clocks go back at 03:00: a 25-hour day.
                      FiguresCase{"FallBackDay",
                                  "Europe/Berlin",
                                  "2026-10-25",
                                  {entry(1, ts("2026-10-25T00:15:00.000Z"), ts("2026-10-25T01:45:00.000Z")),
                                   entry(2, ts("2026-10-25T21:00:00.000Z"), ts("2026-10-25T23:30:00.000Z"))},
                                  2,
                                  "4h",
                                  100}),
    test::ByName());

}  // namespace
}  // namespace qm
