// Throughput and latency of the service under many keep-alive clients,
// side by side with a floor: a bare cpp-httplib server (a thread per
// client) that answers every request with the same reply bytes, prepared
// once. Two calls: POST "logs" of a contact with 1,552 sessions (about
// 190 kB a reply) and GET "contact" of a user with three contacts.
//
//   devservice_load_bench [--benchmark_filter=...]
//
// Each case runs its clients for QMDEV_LOAD_SECONDS (default 3) and reports
// requests a second, the median and 99th percentile latency, failed
// requests, and the service's figures as a multiple of the floor measured
// just before in the same run. Loopback only; the service runs in this
// process on a manual clock, without its simulator thread.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchFixture.h"
#include "qmdev/Clock.h"
#include "qmdev/Service.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kSessions = 1552;
constexpr qmdev::Millis kStart = 1772442000000;  // 2026-03-02T09:00:00Z

double loadSeconds() {
  const char* s = std::getenv("QMDEV_LOAD_SECONDS");
  return s ? std::max(0.5, std::atof(s)) : 3.0;
}

const httplib::Headers& auth() {
  static const httplib::Headers h = {{"Authorization", "Bearer tok"}, {"Accept", "application/json"}};
  return h;
}

// One linked user with three verified contacts; the first has kSessions
// closed sessions and one still running.
struct ServiceFixture : qmdev::bench::Fixture {
  ServiceFixture() : Fixture(kStart) {
    service->store().transact([this](qmdev::Db& db) {
      std::int64_t contact = 0;
      {
        auto q = db.query("SELECT MIN(id) FROM contacts");
        q.next();
        contact = q.i64(0);
      }
      db.exec("DELETE FROM logs");
      qmdev::Millis in = kStart - qmdev::Millis(kSessions) * 3'600'000;
      for (int i = 0; i < kSessions; ++i, in += 3'600'000)
        db.exec("INSERT INTO logs(contact_id, check_in, check_out) VALUES(?1, ?2, ?3)", contact, in,
                in + 60'000 + (i * 7919) % 1'800'000);
      db.exec("INSERT INTO logs(contact_id, check_in, check_out) VALUES(?1, ?2, NULL)", contact, kStart - 90'000);
      contactId = contact;
    });
    clock->set(kStart + 5'000);
  }
  std::int64_t contactId = 0;
};

ServiceFixture& fixture() {
  static ServiceFixture* f = new ServiceFixture;  // lives until the process ends
  return *f;
}

enum class Call { Logs, Contacts };

httplib::Result send(httplib::Client& cli, Call call) {
  if (call == Call::Contacts) return cli.Get("/api/contact", auth());
  static const std::string body = "{\"contact_id\":" + std::to_string(fixture().contactId) + "}";
  return cli.Post("/api/logs", auth(), body, "application/json");
}

// A bare server that answers with the service's reply bytes for `call`,
// with a thread for each client (the library keeps a thread on a keep-alive
// connection, so with fewer some clients would wait for others to finish).
class Floor {
 public:
  Floor(Call call, int clients) {
    httplib::Client cli("127.0.0.1", fixture().service->port());
    auto r = send(cli, call);
    if (!r || r->status != 200) throw std::runtime_error("the service did not answer");
    body_ = r->body;
    server_.new_task_queue = [clients] { return new httplib::ThreadPool(static_cast<std::size_t>(clients)); };
    server_.set_keep_alive_max_count(1000);
    server_.set_tcp_nodelay(true);
    auto reply = [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body_, "application/json; charset=utf-8");
    };
    server_.Get("/api/contact", reply);
    server_.Post("/api/logs", reply);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~Floor() {
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  std::string body_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

struct Outcome {
  double perSecond = 0, p50Ms = 0, p99Ms = 0;
  std::size_t failed = 0;
};

// `clients` threads, each on its own keep-alive connection, send `call` as
// fast as the replies come for the load time.
Outcome load(int port, Call call, int clients) {
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
  std::atomic<std::size_t> failed{0};
  std::atomic<bool> go{false};
  const auto seconds = std::chrono::duration<double>(loadSeconds());
  std::vector<std::thread> threads;
  SteadyClock::time_point begin;
  for (int i = 0; i < clients; ++i) {
    threads.emplace_back([&, i] {
      httplib::Client cli("127.0.0.1", port);
      cli.set_keep_alive(true);
      cli.set_tcp_nodelay(true);
      auto& mine = latencies[static_cast<std::size_t>(i)];
      mine.reserve(1 << 16);
      while (!go.load()) std::this_thread::yield();
      const auto end = begin + seconds;
      for (;;) {
        const auto t0 = SteadyClock::now();
        if (t0 >= end) break;
        auto r = send(cli, call);
        const auto t1 = SteadyClock::now();
        if (!r || r->status != 200) {
          ++failed;
          continue;
        }
        mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      }
    });
  }
  begin = SteadyClock::now();
  go = true;
  for (auto& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(SteadyClock::now() - begin).count();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  Outcome o;
  o.failed = failed;
  if (all.empty()) return o;
  std::sort(all.begin(), all.end());
  o.perSecond = static_cast<double>(all.size()) / elapsed;
  o.p50Ms = all[all.size() / 2];
  o.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return o;
}

std::map<std::pair<int, int>, Outcome>& floors() {
  static std::map<std::pair<int, int>, Outcome> m;
  return m;
}

void report(benchmark::State& state, const Outcome& o) {
  state.counters["req_per_s"] = o.perSecond;
  state.counters["p50_ms"] = o.p50Ms;
  state.counters["p99_ms"] = o.p99Ms;
  state.counters["failed"] = static_cast<double>(o.failed);
}

void floorCase(benchmark::State& state, Call call, int clients) {
  Floor floor(call, clients);
  Outcome o;
  for (auto _ : state) o = load(floor.port(), call, clients);
  floors()[{static_cast<int>(call), clients}] = o;
  report(state, o);
}

void serviceCase(benchmark::State& state, Call call, int clients) {
  const int port = fixture().service->port();
  Outcome o;
  for (auto _ : state) o = load(port, call, clients);
  report(state, o);
  const auto it = floors().find({static_cast<int>(call), clients});
  if (it != floors().end() && o.perSecond > 0) {
    state.counters["floor_per_s"] = it->second.perSecond;
    state.counters["floor_p99_ms"] = it->second.p99Ms;
    state.counters["x_floor"] = it->second.perSecond / o.perSecond;
  }
}

// Each floor right before the service case it stands for.
void cases(benchmark::internal::Benchmark* b) { b->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const auto& [call, name] : {std::pair{Call::Logs, "logs"}, std::pair{Call::Contacts, "contact"}}) {
    for (int clients : {8, 64}) {
      const std::string suffix = std::string("/") + name + "/clients:" + std::to_string(clients);
      cases(benchmark::RegisterBenchmark(("floor" + suffix).c_str(), floorCase, call, clients));
      cases(benchmark::RegisterBenchmark(("service" + suffix).c_str(), serviceCase, call, clients));
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
