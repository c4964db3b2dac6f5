// Screens on the local history, each beside a bare loop over the same rows:
//
// - Opening a contact's detail screen from a store of 100,000 sessions, timed
//   from the screen's making until its first report has been painted. Floor:
//   one read of the contact's rows from the same file, summing their times.
// - One paint of the day's timeline of three busy contacts (the whole screen
//   and the timeline alone). Floor: one loop over the same bars working out
//   where each goes.
//
// Each prints its time as a multiple of its floor and in frames of 16.7 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "base/DeviceEnv.h"
#include "bench/support/DetailScreen.h"
#include "contacts/UserDetail_ViewController.h"
#include "history/HistoryStore.h"
#include "support/Fakes.h"
#include "timeline/TimelineView.h"
#include "timeline/Timeline_ViewController.h"

namespace qm {
namespace {

constexpr int kSessions = 100'000;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr std::int64_t kDetailContact = 7;

// `count` sessions of one contact spread over `span` before `now`, newest
// first, the newest still running; lengths vary like a busy contact's.
std::vector<Logs> sessions(int count, std::chrono::milliseconds span, Date now, std::int64_t firstId, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(20, 900);
  const std::int64_t step = span.count() / count;
  std::vector<Logs> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Logs l;
    l.id = firstId + count - i;
    const Date in = now - std::chrono::milliseconds(static_cast<std::int64_t>(i) * step + 60'000);
    l.check_in = in;
    const int seconds = length(random);
    if (i) {
      l.check_out = in + std::chrono::seconds(seconds);
      l.durations = QStringLiteral("00:%1:%2")
                        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    out.push_back(std::move(l));
  }
  return out;
}

// The bare loop over a contact's stored rows: every row read, its times
// summed, nothing kept.
std::int64_t readRowsBare(const QString& path, std::int64_t contactId) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT log_id, check_in, check_out, durations FROM sessions WHERE contact_id = ?1"
                     " ORDER BY check_in DESC, log_id DESC",
                     -1, &s, nullptr);
  sqlite3_bind_int64(s, 1, contactId);
  std::int64_t sum = 0;
  while (sqlite3_step(s) == SQLITE_ROW)
    sum += sqlite3_column_int64(s, 0) + sqlite3_column_int64(s, 1) + sqlite3_column_int64(s, 2) +
           sqlite3_column_bytes(s, 3);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return sum;
}

double seconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

struct Figures {
  std::vector<double> samples;
  double median() {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n == 0 ? 0 : n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  }
};

// The floors, measured beside the screens (medians, in seconds).
double detailFloor = 0;
double timelineFloor = 0;

void report(benchmark::State& state, const char* what, double median, double floor) {
  state.counters["median_ms"] = median * 1e3;
  state.counters["frames"] = median * 1e3 / kFrameMs;
  if (floor > 0) state.counters["x_floor"] = median / floor;
  std::printf("%s: %.3f ms = %.2f frames", what, median * 1e3, median * 1e3 / kFrameMs);
  if (floor > 0) std::printf(" = %.1f x the bare loop (%.3f ms)", median / floor, floor * 1e3);
  std::printf("\n");
}

// The store of the detail screen: 100,000 sessions of one contact over 53
// weeks.
struct DetailStore {
  DetailStore() : env({"en_US", "Europe/Berlin"}) {
    path = dir.filePath(QStringLiteral("history.sqlite"));
    store = HistoryStore::open(path);
    const Date now = test::VirtualScheduler().now();
    store->mergeReply(kDetailContact, sessions(kSessions, std::chrono::hours(53 * 7 * 24), now, 0, 7), now);
  }
  static DetailStore& get() {
    static DetailStore s;
    return s;
  }
  ScopedDeviceEnv env;
  QTemporaryDir dir;
  QString path;
  std::unique_ptr<HistoryStore> store;
};

void BM_DetailFloor_ReadRows(benchmark::State& state) {
  DetailStore& s = DetailStore::get();
  Figures f;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    benchmark::DoNotOptimize(readRowsBare(s.path, kDetailContact));
    f.samples.push_back(seconds(t));
    state.SetIterationTime(f.samples.back());
  }
  detailFloor = f.median();
  report(state, "bare loop over 100,000 stored rows", detailFloor, 0);
}
BENCHMARK(BM_DetailFloor_ReadRows)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_DetailOpenFromStore(benchmark::State& state) {
  DetailStore& s = DetailStore::get();
  Figures f, whole;
  for (auto _ : state) {
    test::TestApp app;
    test::FakeNavigator navigator;
    app.ctx.navigator = &navigator;
    app.ctx.history = s.store.get();
    QWidget window;
    window.resize(390, 844);
    window.show();
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    auto* screen = bench::openDetailScreen(app.ctx, window, kDetailContact);
    screen->show();
    QCoreApplication::processEvents();
    window.repaint();
    f.samples.push_back(seconds(t));
    state.SetIterationTime(f.samples.back());
    // What the screen leaves for after the first paint (the rest of the
    // history, read and shown), timed apart.
    QElapsedTimer rest;
    rest.start();
    app.platform.scheduler.runPending();
    QCoreApplication::processEvents();
    window.repaint();
    whole.samples.push_back(seconds(rest));
  }
  report(state, "detail screen opened from 100,000 stored sessions (first report painted)", f.median(), detailFloor);
  const double afterwards = whole.median();
  state.counters["rest_ms"] = afterwards * 1e3;
  std::printf("  then the rest of the history, read and shown: %.2f ms = %.2f frames\n", afterwards * 1e3,
              afterwards * 1e3 / kFrameMs);
}
BENCHMARK(BM_DetailOpenFromStore)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The timeline of a day with three busy contacts: a session every few
// minutes from morning to night.
struct BusyDay {
  BusyDay() : env({"en_US", "Europe/Berlin"}) {
    app.ctx.navigator = &navigator;
    store = HistoryStore::open(dir.filePath(QStringLiteral("history.sqlite")));
    app.ctx.history = store.get();
    const Date now = app.platform.scheduler.now();  // midday
    QVariantList contacts;
    const char* names[] = {"Anna", "Ben", "Carla"};
    for (int c = 0; c < 3; ++c) {
      const std::int64_t id = c + 1;
      // 150 sessions in the 12 hours before now: one each 4.8 minutes.
      store->mergeReply(id, sessions(150, std::chrono::hours(12), now, id * 1000, 11 + c), now);
      contacts << QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(id)},
                              {QStringLiteral("name"), QString::fromLatin1(names[c])}};
    }
    window.resize(390, 844);
    screen = new Timeline_ViewController(app.ctx, &window);
    screen->setGeometry(window.rect());
    screen->setContactsList(contacts);
    screen->loadIfNeeded();
    screen->viewWillAppear();
    window.show();
    QCoreApplication::processEvents();
    window.repaint();
    view = screen->findChild<TimelineView*>(QStringLiteral("timelineView"));
  }
  int barCount() const {
    int n = 0;
    for (const auto& row : screen->model().rows()) n += static_cast<int>(row.day.bars.size());
    return n;
  }

  ScopedDeviceEnv env;
  QTemporaryDir dir;
  test::TestApp app;
  test::FakeNavigator navigator;
  std::unique_ptr<HistoryStore> store;
  QWidget window;
  Timeline_ViewController* screen = nullptr;
  TimelineView* view = nullptr;
};

void BM_TimelineFloor_Bars(benchmark::State& state) {
  BusyDay day;
  const TimelineModel& model = day.screen->model();
  const double width = day.view->width();
  Figures f;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    // Where each bar goes, as the view works it out, without drawing.
    const double span = static_cast<double>(millisOf(model.dayEnd()) - millisOf(model.dayStart()));
    double sum = 0;
    for (const auto& row : model.rows())
      for (const TimelineBar& bar : row.day.bars) {
        const double x0 = static_cast<double>(millisOf(bar.start) - millisOf(model.dayStart())) / span * width;
        const double x1 = static_cast<double>(millisOf(bar.end) - millisOf(model.dayStart())) / span * width;
        sum += x1 - x0;
      }
    benchmark::DoNotOptimize(sum);
    f.samples.push_back(seconds(t));
    state.SetIterationTime(f.samples.back());
  }
  timelineFloor = f.median();
  state.counters["bars"] = day.barCount();
  report(state, "bare loop over the bars of three busy contacts", timelineFloor, 0);
}
BENCHMARK(BM_TimelineFloor_Bars)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_TimelinePaint(benchmark::State& state) {
  BusyDay day;
  const bool wholeScreen = state.range(0) != 0;
  // The whole screen is drawn into an image: every widget of it paints.
  QImage image(day.window.size(), QImage::Format_ARGB32_Premultiplied);
  Figures f;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    if (wholeScreen)
      day.screen->render(&image);
    else
      day.view->repaint();
    f.samples.push_back(seconds(t));
    state.SetIterationTime(f.samples.back());
  }
  state.counters["bars"] = day.barCount();
  report(state, wholeScreen ? "timeline screen, one paint (three busy contacts)" : "timeline view, one paint",
         f.median(), timelineFloor);
}
BENCHMARK(BM_TimelinePaint)->Arg(0)->Arg(1)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

// A day's step on the timeline: the model rebuilt from the store, then one
// paint.
void BM_TimelineDayStep(benchmark::State& state) {
  BusyDay day;
  Figures f;
  bool next = false;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    day.screen->Day_Arrow_Action(next ? 1 : 0);
    next = !next;
    day.window.repaint();
    f.samples.push_back(seconds(t));
    state.SetIterationTime(f.samples.back());
  }
  report(state, "timeline screen, a day's step (read and paint)", f.median(), timelineFloor);
}
BENCHMARK(BM_TimelineDayStep)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
