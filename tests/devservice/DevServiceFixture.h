#pragma once
// A development service running in this process on an ephemeral loopback
// port, with a manual clock that the tests advance (the simulator thread is
// off: advance() runs the simulation synchronously), and a plain HTTP client
// for it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qmdev/Clock.h"
#include "qmdev/Service.h"

namespace qmdev::test {

// 2026-03-02 09:00:00 UTC, a Monday.
inline constexpr Millis kStart = 1772442000000;

// A fresh folder for one test, removed with the object.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("QM_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string templ = (root / "devsvc-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Reply {
  int status = 0;  // 0: no reply at all
  std::string body;
};

class DevService {
 public:
  explicit DevService(ServiceConfig config = {}, Millis start = kStart)
      : clock_(std::make_shared<ManualClock>(start)), config_(std::move(config)) {
    config_.host = "127.0.0.1";
    config_.port = 0;
    if (config_.dataDir.empty()) config_.dataDir = dir_.path();
    config_.runSimulatorThread = false;
    if (!config_.utcOffsetMinutes) config_.utcOffsetMinutes = 0;
    // Quick keep-alive comments, unless the test chose its own interval.
    if (config_.keepAliveInterval == ServiceConfig().keepAliveInterval)
      config_.keepAliveInterval = std::chrono::milliseconds(200);
    config_.console = [this](const std::string& line) {
      std::lock_guard lock(consoleMutex_);
      console_.push_back(line);
    };
    startService();
  }
  ~DevService() { service_->stop(); }

  Service& service() { return *service_; }
  ManualClock& clock() { return *clock_; }
  int port() const { return service_->port(); }
  const std::filesystem::path& dataDir() const { return config_.dataDir; }

  // Stops the service and starts a new one on the same state file.
  void restart() {
    service_->stop();
    service_.reset();
    startService();
  }

  void advance(double seconds) {
    clock_->advance(seconds);
    service_->runSimulation();
  }

  std::vector<std::string> console() {
    std::lock_guard lock(consoleMutex_);
    return console_;
  }

  // One request; `token` empty sends no Authorization header.
  Reply call(const std::string& method, const std::string& path, const std::string& token = {},
             const std::string& body = {}) {
    httplib::Client cli("127.0.0.1", port());
    cli.set_read_timeout(10, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const std::string type = "application/json";
    httplib::Result r = method == "GET"    ? cli.Get(path, headers)
                        : method == "HEAD" ? cli.Head(path, headers)
                        : method == "POST" ? cli.Post(path, headers, body, type)
                        : method == "PUT"  ? cli.Put(path, headers, body, type)
                                           : cli.Delete(path, headers, body, type);
    if (!r) return {};
    return {r->status, r->body};
  }

  Reply login(const std::string& identity, const std::string& token) {
    return call("POST", "/api/login", {}, R"({"name":")" + identity + R"(","device_token":")" + token + R"("})");
  }

 private:
  void startService() {
    service_ = std::make_unique<Service>(config_, clock_);
    service_->start();
  }

  TempDir dir_;
  std::shared_ptr<ManualClock> clock_;
  ServiceConfig config_;
  std::unique_ptr<Service> service_;
  std::mutex consoleMutex_;
  std::vector<std::string> console_;
};

}  // namespace qmdev::test
