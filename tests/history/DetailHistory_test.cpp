// The detail report on the local history: a long history opens with the
// sessions of the period on show, and the rest follows in a later task
// with the same figures for that period.
#include "history/DetailHistory.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../reports/ReportTestSupport.h"
#include "support/Fakes.h"

namespace qm {
namespace {

using test::entry;
using test::ts;

TEST(DetailHistory, OpensOnThePeriodsSessionsAndShowsTheRestAfterwards) {
  struct Case {
    const char* what;
    ReportType type;
    std::size_t firstRead;  // sessions held before the later task
    std::int64_t logins;
  };
  const Case cases[] = {
      {"today", ReportType::daily, 2, 2},
      {"this week (from Sunday 8 March)", ReportType::weekly, 3, 3},
      {"this month", ReportType::monthly, 4, 4},
  };
  const ScopedDeviceEnv env({"en_US", "UTC"});
  const Date now = ts("2026-03-10T12:00:00.000Z");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    auto store = HistoryStore::open(dir.filePath(QStringLiteral("history.sqlite")));
    ASSERT_TRUE(store);
    store->mergeReply(7,
                      {entry(5, ts("2026-03-10T09:00:00.000Z"), ts("2026-03-10T09:30:00.000Z")),
                       entry(4, ts("2026-03-09T10:00:00.000Z"), ts("2026-03-09T10:20:00.000Z")),
                       entry(3, ts("2026-03-02T10:00:00.000Z"), ts("2026-03-02T10:10:00.000Z")),
                       entry(2, ts("2026-02-20T10:00:00.000Z"), ts("2026-02-20T10:10:00.000Z")),
                       entry(1, ts("2025-12-01T10:00:00.000Z"), ts("2025-12-01T10:10:00.000Z"))},
                      ts("2026-03-10T11:00:00.000Z"));
    store->recordPresence(7, true, ts("2026-03-10T11:30:00.000Z"));  // still online

    test::TestApp app;
    auto model = UserLogVIewModel::create(app.ctx.client, [now] { return now; });
    model->selectType(c.type);
    std::vector<std::function<void()>> later;
    keepHistory(
        *model, *store, 7, [now] { return now; }, {},
        [&later](std::function<void()> task) { later.push_back(std::move(task)); });
    ASSERT_TRUE(model->arrUserLog() && model->arrUserLog()->logs);
    EXPECT_EQ(model->arrUserLog()->logs->size(), c.firstRead);
    EXPECT_EQ(model->report.loginCount, c.logins);
    ASSERT_EQ(later.size(), 1u);
    later[0]();
    EXPECT_EQ(model->arrUserLog()->logs->size(), 6u) << "the whole history, once the first report is on show";
    EXPECT_EQ(model->report.loginCount, c.logins) << "the period's figures stay";
    EXPECT_FALSE(model->arrUserLog()->logs->front().check_out) << "the running session is still the newest";
  }
}

TEST(DetailHistory, NothingStoredShowsNothingAndLeavesNoTask) {
  QTemporaryDir dir;
  auto store = HistoryStore::open(dir.filePath(QStringLiteral("history.sqlite")));
  ASSERT_TRUE(store);
  test::TestApp app;
  const Date now = ts("2026-03-10T12:00:00.000Z");
  auto model = UserLogVIewModel::create(app.ctx.client, [now] { return now; });
  int tasks = 0;
  keepHistory(
      *model, *store, 7, [now] { return now; }, {}, [&tasks](std::function<void()>) { ++tasks; });
  EXPECT_FALSE(model->arrUserLog());
  EXPECT_EQ(tasks, 0);
}

TEST(DetailHistory, TheRestIsNotReadForAModelThatHasGone) {
  QTemporaryDir dir;
  auto store = HistoryStore::open(dir.filePath(QStringLiteral("history.sqlite")));
  ASSERT_TRUE(store);
  const Date now = ts("2026-03-10T12:00:00.000Z");
  store->mergeReply(7, {entry(1, ts("2026-03-10T09:00:00.000Z"), ts("2026-03-10T09:30:00.000Z"))}, now);
  test::TestApp app;
  std::function<void()> rest;
  {
    auto model = UserLogVIewModel::create(app.ctx.client, [now] { return now; });
    keepHistory(
        *model, *store, 7, [now] { return now; }, {}, [&rest](std::function<void()> task) { rest = std::move(task); });
  }
  ASSERT_TRUE(rest);
  rest();  // no model to show it in: nothing happens (ASan would see a use after free)
}

}  // namespace
}  // namespace qm
