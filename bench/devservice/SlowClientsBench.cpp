// Latency of a normal request while 50 slow clients are connected: 25 that
// send one byte of a request head every 2 s and 25 that connect and send
// nothing, each reconnecting as soon as the service closes it (as a client
// that means harm would). 20 requests, each on a new connection as a client
// arriving meanwhile would make it; reports the median and worst latency and
// the requests that got no reply within 30 s.
//
// Runs the service in this process; with QMDEV_BENCH_PORT set it measures a
// service already listening on that loopback port instead.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qmdev/Clock.h"
#include "qmdev/Service.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr int kSlowClients = 25;
constexpr int kIdleClients = 25;
constexpr int kRequests = 20;
constexpr auto kTrickle = 2s;

std::filesystem::path freshDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "devsvc-bench-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  return templ;
}

int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // completes in the background
  return fd;
}

// The 50 clients, kept connected by their own thread.
class SlowClients {
 public:
  explicit SlowClients(int port) : port_(port) {
    thread_ = std::thread([this] { run(); });
  }
  ~SlowClients() {
    stop_ = true;
    thread_.join();
  }
  int reconnects() const { return reconnects_; }

 private:
  struct Client {
    int fd = -1;
    bool slow = false;
    SteadyClock::time_point nextByte;
  };

  void open(Client& c, bool counted) {
    if (c.fd >= 0) ::close(c.fd);
    c.fd = connectTo(port_);
    c.nextByte = SteadyClock::now();
    if (c.slow) ::send(c.fd, "GET /lookup HTTP/1.1\r\nHost: t\r\nX-Slow: ", 39, MSG_NOSIGNAL);
    if (counted) ++reconnects_;
  }

  void run() {
    std::vector<Client> clients(kSlowClients + kIdleClients);
    for (int i = 0; i < kSlowClients; ++i) clients[i].slow = true;
    for (auto& c : clients) open(c, false);
    while (!stop_) {
      std::vector<pollfd> fds;
      for (const auto& c : clients) fds.push_back({c.fd, POLLIN | POLLRDHUP, 0});
      ::poll(fds.data(), fds.size(), 100);
      const auto now = SteadyClock::now();
      for (std::size_t i = 0; i < clients.size(); ++i) {
        Client& c = clients[i];
        if (fds[i].revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) {
          char sink[4096];
          if (::recv(c.fd, sink, sizeof sink, MSG_DONTWAIT) <= 0 || (fds[i].revents & (POLLRDHUP | POLLHUP)))
            open(c, true);  // closed (or answered and closed) by the service
          continue;
        }
        if (c.slow && now >= c.nextByte) {
          ::send(c.fd, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
          c.nextByte = now + kTrickle;
        }
      }
    }
    for (auto& c : clients) ::close(c.fd);
  }

  int port_;
  std::atomic<bool> stop_{false};
  std::atomic<int> reconnects_{0};
  std::thread thread_;
};

void BM_NormalRequestWithFiftySlowClients(benchmark::State& state) {
  std::filesystem::path dir;
  std::unique_ptr<qmdev::Service> service;
  int port = 0;
  if (const char* external = std::getenv("QMDEV_BENCH_PORT"); external && *external) {
    port = std::atoi(external);
  } else {
    dir = freshDir();
    qmdev::ServiceConfig config;
    config.port = 0;
    config.dataDir = dir;
    config.runSimulatorThread = false;
    config.utcOffsetMinutes = 0;
    config.console = [](const std::string&) {};
    service = std::make_unique<qmdev::Service>(config, std::make_shared<qmdev::ManualClock>(1772442000000));
    service->start();
    port = service->port();
  }
  {
    httplib::Client cli("127.0.0.1", port);
    cli.Post("/api/login", R"({"name":"bench","device_token":"tok"})", "application/json");
  }

  for (auto _ : state) {
    SlowClients slow(port);
    // Let the slow clients settle in: each holds its socket (and, where a
    // connection costs a worker, that worker) before the measured requests.
    std::this_thread::sleep_for(3s);
    std::vector<double> latencies;
    int failed = 0;
    for (int i = 0; i < kRequests; ++i) {
      httplib::Client cli("127.0.0.1", port);
      cli.set_connection_timeout(30, 0);
      cli.set_read_timeout(30, 0);
      const auto start = SteadyClock::now();
      auto r = cli.Get("/api/contact", {{"Authorization", "Bearer tok"}});
      const auto ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
      if (!r || r->status != 200) ++failed;
      latencies.push_back(ms);
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_ms"] = (latencies[kRequests / 2 - 1] + latencies[kRequests / 2]) / 2;
    state.counters["worst_ms"] = latencies.back();
    state.counters["failed"] = failed;
    state.counters["slow_reconnects"] = slow.reconnects();
  }

  if (service) service->stop();
  if (!dir.empty()) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NormalRequestWithFiftySlowClients)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
