#pragma once
// The development service in this process (support/InProcessService.h) with
// a manual clock that the tests advance, its console kept, and a plain HTTP
// client for it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/InProcessService.h"

namespace qmdev::test {

// 2026-03-02 09:00:00 UTC, a Monday.
inline constexpr Millis kStart = 1772442000000;

struct Reply {
  int status = 0;  // 0: no reply at all
  std::string body;
};

class DevService {
 public:
  explicit DevService(ServiceConfig config = {}, Millis start = kStart)
      : running_(withTestDefaults(std::move(config), *this), std::make_shared<ManualClock>(start)) {}

  Service& service() { return running_.service(); }
  ManualClock& clock() { return *running_.clock(); }
  int port() const { return running_.port(); }
  const std::filesystem::path& dataDir() const { return running_.dataDir(); }

  // Stops the service and starts a new one on the same state file.
  void restart() { running_.restart(); }

  void advance(double seconds) { running_.advance(seconds); }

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
  // Zone UTC and quick keep-alive comments, unless the test chose its own;
  // the console lines kept for console().
  static ServiceConfig withTestDefaults(ServiceConfig config, DevService& self) {
    if (!config.utcOffsetMinutes) config.utcOffsetMinutes = 0;
    if (config.keepAliveInterval == ServiceConfig().keepAliveInterval)
      config.keepAliveInterval = std::chrono::milliseconds(200);
    config.console = [&self](const std::string& line) {
      std::lock_guard lock(self.consoleMutex_);
      self.console_.push_back(line);
    };
    return config;
  }

  std::mutex consoleMutex_;
  std::vector<std::string> console_;
  InProcessService running_;
};

}  // namespace qmdev::test
