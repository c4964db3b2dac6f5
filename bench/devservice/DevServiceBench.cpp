// Throughput of GET "contact" on loopback, and the service's memory after a
// simulated day of three contacts. Bounded in time; loopback only.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchFixture.h"
#include "qmdev/Clock.h"
#include "qmdev/Service.h"

namespace {

using qmdev::Millis;

long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return -1;
}

using qmdev::bench::Fixture;

Fixture* shared = nullptr;

void BM_GetContact(benchmark::State& state) {
  if (state.thread_index() == 0 && !shared) shared = new Fixture;
  // Other threads wait for the fixture at the first iteration barrier.
  httplib::Client* cli = nullptr;
  std::unique_ptr<httplib::Client> owned;
  httplib::Headers auth = {{"Authorization", "Bearer tok"}, {"Accept", "application/json"}};
  std::size_t bytes = 0;
  for (auto _ : state) {
    if (!cli) {
      owned = std::make_unique<httplib::Client>("127.0.0.1", shared->service->port());
      owned->set_keep_alive(true);
      owned->set_tcp_nodelay(true);
      cli = owned.get();
    }
    auto r = cli->Get("/api/contact", auth);
    if (!r || r->status != 200) {
      state.SkipWithError("request failed");
      break;
    }
    bytes += r->body.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_GetContact)->Threads(1)->Threads(2)->Threads(4)->UseRealTime()->MinTime(3.0);

// One simulated day in quarter-second steps of a 2880× clock (what the
// simulator thread does in 30 real seconds at --speed 2880).
void BM_SimulateOneDayThreeContacts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>();
    const long before = statusKb("VmRSS:");
    state.ResumeTiming();
    for (int step = 0; step < 4 * 30; ++step) {
      f->clock->advance(720);
      f->service->runSimulation();
    }
    state.PauseTiming();
    state.counters["rss_kb_after_day"] = static_cast<double>(statusKb("VmRSS:"));
    state.counters["rss_kb_growth"] = static_cast<double>(statusKb("VmRSS:") - before);
    state.counters["db_kb"] =
        static_cast<double>(std::filesystem::file_size(f->service->databaseFile()) +
                            std::filesystem::file_size(f->service->databaseFile().string() + "-wal")) /
        1024.0;
    f.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SimulateOneDayThreeContacts)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
