#pragma once
// The development service in this process on an ephemeral loopback port:
// the one way the tests start it. With a manual clock the tests move its
// time (the simulator thread is off: advance() runs the simulation
// synchronously); without one it keeps the machine's time and its own
// simulator thread, as the shipped service does.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "qmdev/Clock.h"
#include "qmdev/Service.h"

namespace qmdev::test {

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
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class InProcessService {
 public:
  // `config` on loopback port 0, in a fresh folder unless it names one, its
  // console silent unless it has one. `clock` null: the machine's time.
  InProcessService(ServiceConfig config, std::shared_ptr<ManualClock> clock)
      : clock_(std::move(clock)), config_(std::move(config)) {
    config_.host = "127.0.0.1";
    config_.port = 0;
    if (config_.dataDir.empty()) config_.dataDir = dir_.path();
    if (clock_) config_.runSimulatorThread = false;
    if (!config_.console) config_.console = [](const std::string&) {};
    start();
  }
  ~InProcessService() { service_->stop(); }
  InProcessService(const InProcessService&) = delete;
  InProcessService& operator=(const InProcessService&) = delete;

  Service& service() { return *service_; }
  // The manual clock; null when the service keeps the machine's time.
  const std::shared_ptr<ManualClock>& clock() const { return clock_; }
  int port() const { return service_->port(); }
  const std::filesystem::path& dataDir() const { return config_.dataDir; }
  // The service's base address, ending in "/api/".
  std::string apiBase() const { return "http://127.0.0.1:" + std::to_string(port()) + "/api/"; }

  // Stops the service and starts a new one on the same state file.
  void restart() {
    service_->stop();
    service_.reset();
    start();
  }

  // Moves the manual clock and runs the simulation up to it.
  void advance(double seconds) {
    clock_->advance(seconds);
    service_->runSimulation();
  }

 private:
  void start() {
    service_ = std::make_unique<Service>(config_, clock_);
    service_->start();
  }

  TempDir dir_;
  std::shared_ptr<ManualClock> clock_;
  ServiceConfig config_;
  std::unique_ptr<Service> service_;
};

}  // namespace qmdev::test
