// The log report view model: the `logs` request and what each kind of reply
// does to the screen; rebuilding for other periods; a screen that goes away.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "ReportTestSupport.h"
#include "reports/UserLogVIewModel.h"
#include "support/Fakes.h"

namespace qm {
namespace {

using test::ts;

// The screen, as far as the report sees it: every call in order.
class RecordingView final : public UserLogView {
 public:
  void dismissProgress(double after) override { events.push_back(QStringLiteral("dismiss %1").arg(after)); }
  void showAlert(const QString& title, const QString& message) override {
    events.push_back(QStringLiteral("alert %1|%2").arg(title, message));
  }
  std::optional<userList_Model> contactRecord() const override { return contact; }
  void setChartTitle(const QString& text) override { events.push_back("title " + text); }
  void reloadSessionTable() override { events.push_back("reload"); }
  void setLoginCountText(const QString& text) override { events.push_back("login " + text); }
  void setOnlineTimeText(const QString& text) override { events.push_back("online " + text); }
  void showChart(const BarChartSettings& c) override {
    chart = c;
    events.push_back(QStringLiteral("chart %1").arg(c.entries.size()));
  }

  userList_Model contact;
  QStringList events;
  std::optional<BarChartSettings> chart;
};

class UserLogVIewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view->contact.id = 42;
    vm->vc = view;
  }

  QByteArray logsBody(const char* logsJson, const char* envelope = R"("error":false,"message":"")") {
    return QByteArray("{") + envelope + (logsJson ? QByteArray(R"(,"logs":)") + logsJson : QByteArray()) + "}";
  }

  const ScopedDeviceEnv pinned{{"en_US", "UTC"}};
  test::TestApp app;  // the clock stands at 2026-03-10T12:00Z
  std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
  std::shared_ptr<UserLogVIewModel> vm =
      UserLogVIewModel::create(app.ctx.client, [this] { return app.platform.scheduler.now(); });
};

const char* kTwoDays = R"([
  {"id":1,"phone_id":3,"check_in":"2026-03-10T09:10:00.000Z","check_out":"2026-03-10T09:40:00.000Z","durations":"30m"},
  {"id":2,"phone_id":3,"check_in":"2026-03-10T09:50:00.000Z","check_out":null,"durations":null},
  {"id":3,"phone_id":3,"check_in":"2026-03-09T22:00:00.000Z","check_out":"2026-03-09T23:00:00.000Z","durations":"1h"}
])";

TEST_F(UserLogVIewModelTest, FetchPostsTheContactIdAndShowsTodaysReport) {
  vm->fetchLogs();
  ASSERT_EQ(app.platform.http.sent.size(), 1u);
  const HttpRequest& sent = app.platform.http.sent[0];
  EXPECT_TRUE(sent.url.endsWith("/logs")) << sent.url.toStdString();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(QJsonDocument::fromJson(*sent.body).object(), (QJsonObject{{"contact_id", 42}}));

  app.platform.http.reply(logsBody(kTwoDays));
  EXPECT_EQ(view->events,
            (QStringList{"dismiss 0.1", "title Mar 10, 2026", "reload", "login 1", "online 30m", "chart 24"}))
      << "the open entry that is not the first is dropped";
  ASSERT_TRUE(vm->arrUserLog() && vm->arrUserLog()->logs);
  EXPECT_EQ(vm->arrUserLog()->logs->size(), 2u);
  ASSERT_EQ(vm->logs().size(), 1u);
  EXPECT_EQ(*vm->logs()[0]->id, 1);
  EXPECT_EQ(view->chart->entries[9].y, 30);
}

TEST_F(UserLogVIewModelTest, EmptyListShowsNoLogFoundAndBuildsNothing) {
  vm->fetchLogs();
  app.platform.http.reply(logsBody("[]"));
  EXPECT_EQ(
      view->events,
      (QStringList{"dismiss 0.1",
                   "alert No Log Found|Log Will Be Available After process complete and after Contact Come Online"}));
  ASSERT_TRUE(vm->arrUserLog());
  EXPECT_FALSE(view->chart);
}

TEST_F(UserLogVIewModelTest, AbsentListBuildsAnEmptyDailyReport) {
  vm->fetchLogs();
  app.platform.http.reply(logsBody(nullptr));
  EXPECT_EQ(view->events,
            (QStringList{"dismiss 0.1", "title Mar 10, 2026", "reload", "login 0", "online 0m", "chart 24"}));
}

TEST_F(UserLogVIewModelTest, EnvelopeErrorDoesNotStopTheReport) {
  vm->fetchLogs();
  app.platform.http.reply(logsBody(kTwoDays, R"("error":true,"message":"Try later")"));
  EXPECT_TRUE(view->events.contains("login 1"));
}

TEST_F(UserLogVIewModelTest, FailuresOnlyTakeTheOverlayAway) {
  struct Case {
    const char* name;
    std::function<void(test::FakeHttpTransport&)> answer;
  };
  const Case cases[] = {
      {"transport failure", [](test::FakeHttpTransport& http) { http.failNext(); }},
      {"not JSON", [](test::FakeHttpTransport& http) { http.reply("<html>502</html>"); }},
      {"a timestamp off the pattern",
       [](test::FakeHttpTransport& http) {
         http.reply(R"({"error":false,"logs":[{"check_in":"2026-03-10 09:10"}]})");
       }},
      {"an id sent as text",
       [](test::FakeHttpTransport& http) { http.reply(R"({"error":false,"logs":[{"id":"1"}]})"); }},
  };
  for (const Case& c : cases) {
    view->events.clear();
    vm->fetchLogs();
    c.answer(app.platform.http);
    EXPECT_EQ(view->events, QStringList{"dismiss 0.1"}) << c.name;
    EXPECT_FALSE(vm->arrUserLog()) << c.name;
  }
}

TEST_F(UserLogVIewModelTest, WithoutNetworkNothingIsSent) {
  app.platform.reachability.reachable = false;
  vm->fetchLogs();
  EXPECT_TRUE(app.platform.http.sent.empty());
  EXPECT_EQ(view->events, (QStringList{"dismiss 0.1", "alert Please check network connection.|"}));
}

TEST_F(UserLogVIewModelTest, ReplyAfterTheScreenWentIsStoredWithoutScreenUpdates) {
  vm->fetchLogs();
  view.reset();
  app.platform.http.reply(logsBody(kTwoDays));
  ASSERT_TRUE(vm->arrUserLog() && vm->arrUserLog()->logs);
  EXPECT_EQ(vm->logs().size(), 1u);
}

TEST_F(UserLogVIewModelTest, RequestKeepsTheViewModelAliveUntilItsReply) {
  vm->fetchLogs();
  const std::weak_ptr<UserLogVIewModel> alive = vm;
  vm.reset();
  view.reset();
  EXPECT_FALSE(alive.expired());
  app.platform.http.reply(logsBody("[]"));
  app.platform.http.pending.clear();
  EXPECT_TRUE(alive.expired());
}

TEST_F(UserLogVIewModelTest, WeeklyBeforeTheReplyIsAnEmptyWeekAndItsOffsetStays) {
  vm->selectType(ReportType::weekly);
  vm->buildReport();
  ASSERT_TRUE(view->chart);
  EXPECT_EQ(view->chart->entries, (Series{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
  EXPECT_EQ(view->chart->xLabels, (QStringList{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}));
  EXPECT_EQ(view->chart->extraBottomOffset, 3);
  EXPECT_TRUE(view->events.contains("title Mar 8\u2009\u2013\u200914")) << view->events.join('|').toStdString();

  vm->selectType(ReportType::daily);
  vm->buildReport();
  EXPECT_FALSE(view->chart->xLabels);
  EXPECT_EQ(view->chart->extraBottomOffset, 3) << "never set back on the same screen";
  EXPECT_EQ(app.platform.http.sent.size(), 0u);
}

TEST_F(UserLogVIewModelTest, StepsRebuildFromTheEntriesHeld) {
  vm->fetchLogs();
  app.platform.http.reply(logsBody(kTwoDays));
  view->events.clear();
  vm->stepPeriod(false);
  EXPECT_EQ(view->events, (QStringList{"title Mar 9, 2026", "reload", "login 1", "online 1h", "chart 24"}));
  EXPECT_EQ(*vm->logs().at(0)->id, 3);
  vm->stepPeriod(true);
  vm->stepPeriod(true);
  EXPECT_TRUE(vm->logs().empty()) << "tomorrow has nothing yet";
  EXPECT_EQ(app.platform.http.sent.size(), 1u);
}

TEST_F(UserLogVIewModelTest, RebuildReadsTheClockAndTheDeviceZoneAnew) {
  vm->fetchLogs();
  app.platform.http.reply(logsBody(R"([
    {"id":1,"check_in":"2026-03-10T11:30:00.000Z"},
    {"id":2,"check_in":"2026-03-09T23:30:00.000Z","check_out":"2026-03-09T23:50:00.000Z"}])"));
  EXPECT_TRUE(view->events.contains("online 30m")) << "the running session so far";
  ASSERT_EQ(vm->logs().size(), 1u) << "23:30 UTC on 9 March is the day before";

  app.platform.scheduler.advance(45 * 60);
  vm->buildReport();
  EXPECT_TRUE(view->events.contains("online 1h 15m")) << "it grows between rebuilds";

  // Seen from Tokyo, the session of 23:30 UTC on 9 March is on the morning
  // of 10 March, the day of the report.
  const ScopedDeviceEnv tokyo({"en_US", "Asia/Tokyo"});
  vm->buildReport();
  ASSERT_EQ(vm->logs().size(), 2u);
  EXPECT_EQ(*vm->logs().at(1)->id, 2);
}

}  // namespace
}  // namespace qm
