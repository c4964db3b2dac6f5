#pragma once
// The service the development service's benchmarks run against: in this
// process on a free loopback port and a manual clock, without its simulator
// thread, with one linked user (bearer "tok") and three verified contacts.
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "qmdev/Clock.h"
#include "qmdev/Service.h"

namespace qmdev::bench {

inline std::filesystem::path freshDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "devsvc-bench-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  return templ;
}

struct Fixture {
  explicit Fixture(Millis start = 1772442000000) : dir(freshDir()), clock(std::make_shared<ManualClock>(start)) {
    ServiceConfig config;
    config.port = 0;
    config.dataDir = dir;
    config.autoVerify = true;
    config.runSimulatorThread = false;
    config.utcOffsetMinutes = 0;
    config.console = [](const std::string&) {};
    service = std::make_unique<Service>(config, clock);
    service->start();
    httplib::Client cli("127.0.0.1", service->port());
    cli.Post("/api/login", R"({"name":"bench","device_token":"tok"})", "application/json");
    httplib::Headers auth = {{"Authorization", "Bearer tok"}};
    auto init = cli.Get("/api//user/init?phone=4915100000001", auth);
    const auto at = init->body.find("\"code\":\"");
    cli.Get("/dev/pair/" + init->body.substr(at + 8, 8));
    for (const char* phone : {"4915200000001", "4915200000002", "4915200000003"})
      cli.Post("/api//contact", auth, std::string(R"({"name":"Kim","phone":")") + phone + R"(","code":"49"})",
               "application/json");
  }
  ~Fixture() {
    service->stop();
    std::filesystem::remove_all(dir);
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;
  std::filesystem::path dir;
  std::shared_ptr<ManualClock> clock;
  std::unique_ptr<Service> service;
};

}  // namespace qmdev::bench
