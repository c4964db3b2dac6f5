// Lifecycle of the service (state file, lock, server, simulator thread)
// and the simulation steps with the pushes they bring.
#include "qmdev/Service.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "qmdev/Gateway.h"
#include "qmdev/Json.h"

namespace qmdev {

namespace {

int localUtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return static_cast<int>(tm.tm_gmtoff / 60);
}

}  // namespace

Service::Service(ServiceConfig config, std::shared_ptr<Clock> clock)
    : config_(std::move(config)), clock_(std::move(clock)) {
  if (config_.dataDir.empty()) config_.dataDir = defaultDataDir();
}

Service::~Service() {
  stop();
  store_.reset();
  releaseLock();
}

void Service::releaseLock() {
  if (lockFd_ < 0) return;
  ::flock(lockFd_, LOCK_UN);
  ::close(lockFd_);
  lockFd_ = -1;
}

const std::filesystem::path& Service::databaseFile() const { return store_->file(); }

void Service::say(const std::string& line) const {
  if (config_.console) {
    config_.console(line);
  } else {
    std::cout << line << std::endl;
  }
}

void Service::start() {
  std::filesystem::create_directories(config_.dataDir);
  std::filesystem::permissions(config_.dataDir, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  const auto lockFile = config_.dataDir / "devservice.lock";
  lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    throw std::runtime_error("another service already uses " + config_.dataDir.string());
  }
  store_ = std::make_unique<Store>(config_.dataDir / "devservice.sqlite3");

  SimulatorConfig sim;
  sim.seed = config_.seed;
  sim.utcOffsetMinutes = config_.utcOffsetMinutes.value_or(localUtcOffsetMinutes());
  simulator_.emplace(sim);

  if (!clock_) {
    // Simulated time never runs backwards: resume from the stored instant
    // when it lies ahead of the wall clock (after a run at a higher speed).
    const auto stored = store_->transact([](Db& db) { return metaGet(db, "sim_now"); });
    Millis start = systemNowMillis();
    if (stored) start = std::max<Millis>(start, std::stoll(*stored));
    clock_ = std::make_shared<ScaledClock>(start, config_.speed);
  }
  // Sessions that fell into the time the service was stopped are recorded
  // now, without pushes.
  tick(false);

  // The library routes and writes the replies; reading the requests, within
  // the connection limits, is the gateway's (see Gateway.h).
  const auto& limits = config_.limits;
  server_ = std::make_unique<Router>();
  server_->set_payload_max_length(limits.maxBodyBytes);
  server_->set_keep_alive_max_count(limits.requestsPerConnection);
  server_->set_keep_alive_timeout(
      std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits.idleTimeout).count()));
  server_->set_write_timeout(limits.writeTimeout);
  installRoutes();
  gateway_ = std::make_unique<Gateway>(
      limits, [router = server_.get()](httplib::Stream& stream, bool last) { return router->serve(stream, last); });
  try {
    port_ = gateway_->listen(config_.host, config_.port);
  } catch (const std::exception&) {
    port_ = 0;
  }
  if (port_ <= 0) throw std::runtime_error("cannot listen on " + config_.host + ":" + std::to_string(config_.port));

  if (config_.publicUrl.empty()) {
    std::string host = config_.host;
    if (host == "0.0.0.0" || host == "::" || host.empty()) host = "127.0.0.1";
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    publicUrl_ = "http://" + host + ":" + std::to_string(port_);
  } else {
    publicUrl_ = config_.publicUrl;
  }

  running_ = true;
  server_->setRunning(gateway_->listenFd());
  gateway_->start();
  if (config_.runSimulatorThread) {
    simStop_ = false;
    simThread_ = std::thread([this] { simulatorLoop(); });
  }
}

void Service::stop() {
  if (!running_.exchange(false)) return;
  {
    std::lock_guard lock(simMutex_);
    simStop_ = true;
  }
  simWake_.notify_all();
  if (simThread_.joinable()) simThread_.join();
  hub_.shutdown();
  server_->setStopped();
  gateway_->stop();
  try {
    tick(false);
  } catch (const std::exception& e) {
    say(std::string("could not record the last simulated instant: ") + e.what());
  }
  gateway_.reset();
  server_.reset();
  store_.reset();
  releaseLock();
}

// ---------------------------------------------------------------------------
// Simulation

void Service::tick(bool notify) {
  const Millis now = clock_->now();
  std::vector<SupportMessage> replies;
  auto changes = store_->transact([&](Db& db) {
    completeDueLinks(db, now);
    replies = sendDueSupportReplies(db, now);
    auto c = simulator_->runUntil(db, now);
    // The stored instant only tells where the clock resumes after a restart
    // (pending transitions live with the contacts), so quiet ticks skip it
    // and spare the file a write four times a second.
    if (!notify || !c.empty() || now - simNowStored_ >= static_cast<Millis>(5000 * clock_->speed())) {
      metaSet(db, "sim_now", std::to_string(now));
      simNowStored_ = now;
    }
    return c;
  });
  if (notify) {
    publish(changes);
    publishSupport(replies);
  }
}

void Service::runSimulation() { tick(true); }

void Service::simulatorLoop() {
  std::unique_lock lock(simMutex_);
  while (!simStop_) {
    simWake_.wait_for(lock, config_.tickInterval, [this] { return simStop_; });
    if (simStop_) break;
    lock.unlock();
    try {
      tick(true);
    } catch (const std::exception& e) {
      say(std::string("simulation step failed: ") + e.what());
    }
    lock.lock();
  }
}

void Service::publish(const std::vector<PresenceChange>& changes) {
  for (const auto& c : changes) {
    const char* status = c.online ? kOnline : kOffline;
    JsonOut data;
    data.beginObject()
        .key("contact_id")
        .num(c.contactId)
        .key("status")
        .str(status)
        .key("aps")
        .beginObject()
        .key("alert")
        .str(c.name + " is " + status)
        .key("sound")
        .str("default")
        .endObject()
        .endObject();
    const std::string event = "id: " + std::to_string(++eventSeq_) + "\nevent: presence\ndata: " + data.text() + "\n\n";
    hub_.publish(c.userId, event);
  }
}

}  // namespace qmdev
