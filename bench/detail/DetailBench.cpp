// The contact detail screen stepping back through a year of weekly reports
// of a 100,000-session history, offscreen, chart and session table included.
//
// Each benchmark iteration is one press of the left arrow, timed from the
// press until the window has been painted again (pending events handled,
// then a full repaint). Counters give the slowest and the median step.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "base/DeviceEnv.h"
#include "bench/support/DetailScreen.h"
#include "contacts/SessionTableView.h"
#include "contacts/UserDetail_ViewController.h"
#include "support/Fakes.h"

namespace qm {
namespace {

constexpr int kSessions = 100'000;
constexpr int kWeeks = 52;

// Sessions over the 53 weeks before now, newest first; the newest still
// runs. Gaps and lengths vary like a busy contact's.
QByteArray history(Date now) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(20, 900);
  const std::int64_t span = 53LL * 7 * 86'400'000;
  const std::int64_t step = span / kSessions;
  QByteArray body;
  body.reserve(kSessions * 150);
  body += R"({"error":false,"message":"","logs":[)";
  for (int i = 0; i < kSessions; ++i) {
    const Date in = now - std::chrono::milliseconds(static_cast<std::int64_t>(i) * step + 60'000);
    const int seconds = length(random);
    if (i) body += ',';
    body += R"({"id":)" + QByteArray::number(kSessions - i) + R"(,"phone_id":7,"check_in":")" +
            QByteArray::fromStdString(formatServiceTimestamp(in)) + R"(","check_out":)";
    if (i == 0)
      body += "null";
    else
      body += '"' + QByteArray::fromStdString(formatServiceTimestamp(in + std::chrono::seconds(seconds))) + '"';
    body += R"(,"durations":"00:)" + QByteArray::number(seconds / 600) + QByteArray::number(seconds / 60 % 10) + ':' +
            QByteArray::number(seconds % 60 / 10) + QByteArray::number(seconds % 10) + R"("})";
  }
  body += "]}";
  return body;
}

// One detail screen, opened on the history, its entry animation over.
struct OpenScreen {
  OpenScreen() : env({"en_US", "Europe/Berlin"}) {
    app.ctx.navigator = &navigator;
    window.resize(390, 844);
    screen = bench::openDetailScreen(app.ctx, window, 7);
    window.show();
    QCoreApplication::processEvents();
    // The reply comes a network round trip after the request.
    app.platform.scheduler.advance(0.05);

    const QByteArray body = history(app.platform.scheduler.now());
    QElapsedTimer t;
    t.start();
    app.platform.http.replyTo(QStringLiteral("logs"), body);
    QCoreApplication::processEvents();
    window.repaint();
    openSeconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    app.platform.scheduler.advance(2.5);
    button("Weekly_Btn")->click();
    QCoreApplication::processEvents();
    window.repaint();
  }

  QPushButton* button(const char* name) const { return screen->findChild<QPushButton*>(QLatin1String(name)); }
  SessionTableView* table() const { return screen->findChild<SessionTableView*>(QStringLiteral("logs_tableView")); }

  ScopedDeviceEnv env;
  test::TestApp app;
  test::FakeNavigator navigator;
  QWidget window;
  UserDetail_ViewController* screen;
  double openSeconds = 0;
};

void BM_StepBackThroughAYearOfWeeks(benchmark::State& state) {
  OpenScreen open;
  std::vector<double> steps;
  std::int64_t rows = 0;
  int maxCells = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    open.button("LeftArrow_Btn")->click();
    QCoreApplication::processEvents();
    open.window.repaint();
    const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    state.SetIterationTime(seconds);
    steps.push_back(seconds);
    rows += open.table()->rowCount();
    maxCells = std::max(maxCells, open.table()->cellsMade());
  }
  if (steps.empty()) return;
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  const double median =
      sorted.size() % 2 ? sorted[sorted.size() / 2] : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
  const auto slowest = std::max_element(steps.begin(), steps.end());
  state.counters["slowest_ms"] = sorted.back() * 1e3;
  state.counters["slowest_step"] = static_cast<double>(slowest - steps.begin() + 1);
  state.counters["median_ms"] = median * 1e3;
  state.counters["open_ms"] = open.openSeconds * 1e3;
  state.counters["rows_per_week"] = static_cast<double>(rows) / static_cast<double>(steps.size());
  state.counters["row_widgets"] = maxCells;
  std::printf("steps: %zu, slowest %.2f ms (step %td), median %.2f ms (opening with the reply: %.1f ms)\n",
              steps.size(), sorted.back() * 1e3, slowest - steps.begin() + 1, median * 1e3, open.openSeconds * 1e3);
}
BENCHMARK(BM_StepBackThroughAYearOfWeeks)->UseManualTime()->Iterations(kWeeks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
