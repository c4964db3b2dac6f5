// Rebuilding a report over a long history, against the floor of a bare loop
// that only sums the durations of the same entries. Prints each rebuild's
// time as a multiple of the floor at the end.
//
//   reports_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <random>

#include "base/DeviceEnv.h"
#include "platform/HttpTransport.h"
#include "platform/Reachability.h"
#include "reports/LogAggregation.h"
#include "reports/UserLogVIewModel.h"
#include "service/Credentials.h"
#include "service/ServiceClient.h"

namespace qm {
namespace {

constexpr std::size_t kEntries = 100'000;
const Date kNow = parseServiceTimestamp("2026-03-10T18:00:00.000Z").value();

// Sessions of up to 30 minutes at random moments, oldest first, over `days`
// days up to now; the first is still running.
std::vector<Logs> history(int days) {
  std::mt19937_64 rng(7);
  const std::int64_t span = std::int64_t(days) * 86'400'000;
  std::vector<std::int64_t> starts(kEntries);
  for (auto& s : starts) s = millisOf(kNow) - std::uniform_int_distribution<std::int64_t>(0, span)(rng);
  std::sort(starts.begin(), starts.end());
  std::vector<Logs> out(kEntries);
  for (std::size_t i = 0; i < kEntries; ++i) {
    out[i].id = static_cast<std::int64_t>(i + 1);
    out[i].check_in = dateFromMillis(starts[i]);
    if (i != 0)
      out[i].check_out = dateFromMillis(starts[i] + std::uniform_int_distribution<std::int64_t>(0, 1'800'000)(rng));
    out[i].durations = QStringLiteral("12 min");
  }
  return out;
}

const std::vector<Logs>& twoYears() {
  static const std::vector<Logs> h = history(730);
  return h;
}
const std::vector<Logs>& oneMonth() {
  static const std::vector<Logs> h = history(9);  // all within March
  return h;
}

void Floor_SumDurations(benchmark::State& state) {
  const auto& all = twoYears();
  for (auto _ : state) {
    double seconds = 0;
    for (const Logs& e : all) seconds += durationSeconds(e, kNow);
    benchmark::DoNotOptimize(seconds);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK(Floor_SumDurations)->Unit(benchmark::kMicrosecond);

void Rebuild(benchmark::State& state, ReportType type, const std::vector<Logs>& all) {
  for (auto _ : state) {
    Report report(kNow);
    report.selectType(type, kNow);
    ReportContent content = computeReport(report, &all, kNow, DeviceEnv::current());
    benchmark::DoNotOptimize(content);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK_CAPTURE(Rebuild, daily_2y, ReportType::daily, twoYears())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rebuild, weekly_2y, ReportType::weekly, twoYears())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rebuild, monthly_2y, ReportType::monthly, twoYears())->Unit(benchmark::kMicrosecond);
// Every entry in the period: the period's list and the bins take all of them.
BENCHMARK_CAPTURE(Rebuild, monthly_all_in_period, ReportType::monthly, oneMonth())->Unit(benchmark::kMicrosecond);

// Calendars whose ICU day computations are slow: the fields of each day an
// entry falls on are computed once per rebuild.
void RebuildInCalendar(benchmark::State& state, DeviceEnv env, ReportType type) {
  const ScopedDeviceEnv pinned(env);
  Rebuild(state, type, twoYears());
}
BENCHMARK_CAPTURE(RebuildInCalendar, weekly_2y_islamic_umalqura, DeviceEnv{"ar_SA", "Asia/Riyadh"}, ReportType::weekly)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RebuildInCalendar, weekly_2y_chinese, DeviceEnv{"zh_CN@calendar=chinese", "Asia/Shanghai"},
                  ReportType::weekly)
    ->Unit(benchmark::kMicrosecond);

// The whole button press: the view model's rebuild, chart settings and texts
// included (no screen attached).
struct NoTransport final : HttpTransport {
  void send(const HttpRequest&, std::function<void(HttpReply)>) override {}
};
struct NoReachability final : Reachability {
  bool isReachable() override { return false; }
};

void ViewModelRebuild(benchmark::State& state, ReportType type) {
  NoTransport transport;
  NoReachability reachability;
  FixedCredentials credentials(QStringLiteral("http://127.0.0.1/api/"), QString());
  ServiceClient client(transport, reachability, credentials);
  auto vm = UserLogVIewModel::create(client, [] { return kNow; });
  UserLog reply;
  reply.logs = twoYears();
  vm->receiveUserLog(std::move(reply));
  vm->report.selectType(type, kNow);
  for (auto _ : state) vm->buildReport();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kEntries));
}
BENCHMARK_CAPTURE(ViewModelRebuild, daily_2y, ReportType::daily)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ViewModelRebuild, weekly_2y, ReportType::weekly)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ViewModelRebuild, monthly_2y, ReportType::monthly)->Unit(benchmark::kMicrosecond);

// Console output plus, at the end, each benchmark's time over the floor's
// (the median when repetitions are asked for), in wall and CPU time.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type == Run::RT_Iteration || median)
        times_[r.run_name.str()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto floor = times_.find("Floor_SumDurations");
    if (floor == times_.end() || floor->second.first <= 0 || floor->second.second <= 0) return;
    std::cout << "\nTime over the floor (a bare loop summing the durations of the same " << kEntries
              << " entries), wall / CPU:\n";
    for (const auto& [name, t] : times_)
      if (name != floor->first)
        std::cout << "  " << name << ": " << t.first / floor->second.first << "x / " << t.second / floor->second.second
                  << "x\n";
  }

 private:
  std::map<std::string, std::pair<double, double>> times_;
};

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  const qm::ScopedDeviceEnv pinned({"en_US", "America/New_York"});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  qm::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
