#include "qmdev/Service.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "qmdev/Crypto.h"
#include "qmdev/Json.h"
#include "qmdev/Pages.h"
#include "qmdev/QrImage.h"

namespace qmdev {

namespace {

constexpr std::size_t kMaxBody = 1024 * 1024;
constexpr std::size_t kMaxContacts = 3;
constexpr int kMaxOtpFailures = 5;
constexpr Millis kDay = 24LL * 3600 * 1000;
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kPairAlphabet = "ABCDEFGHJKLMNPQRSTVWXYZ23456789";

void sendJson(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, kJson);
}

void sendHtml(httplib::Response& res, int status, const std::string& title, const std::string& text) {
  res.status = status;
  res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                      "</title></head><body><h1>" + title + "</h1><p>" + text + "</p></body></html>",
                  "text/html; charset=utf-8");
}

bool isDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A phone number as the app sends it: dial code and national number, digits
// only, 6 to 15 of them.
bool isPhoneNumber(std::string_view s) { return isDigits(s) && s.size() >= 6 && s.size() <= 15; }

std::string trimSpacesAndTabs(std::string s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

std::string contactName(const Body& body) {
  std::string name = trimSpacesAndTabs(body.text("name"));
  if (name.empty()) throw Refusal(400, "Enter a name for the contact");
  if (name.size() > 100) throw Refusal(400, "The name is too long");
  return name;
}

int localUtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return static_cast<int>(tm.tm_gmtoff / 60);
}

// The number a QR link gives the account when no pairing number is known: a
// fictitious one, different per user.
std::string devNumber(std::int64_t userId) {
  const std::string suffix = std::to_string(100 + userId % 100);
  return "1202555" + std::string(4 - suffix.size(), '0') + suffix;
}

struct DemoContact {
  const char* name;
  const char* phone;
  const char* code;
};
constexpr DemoContact kDemoContacts[] = {
    {"Anna", "4915550100001", "49"}, {"Ben", "4915550100002", "49"}, {"Clara", "4915550100003", "49"}};

}  // namespace

struct Service::Call {
  const httplib::Request& req;
  std::int64_t userId;
  Millis now;
  Body body() const { return Body::parse(req.body); }
};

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

  server_ = std::make_unique<httplib::Server>();
  server_->new_task_queue = [] { return new httplib::ThreadPool(24); };
  server_->set_payload_max_length(kMaxBody);
  server_->set_keep_alive_max_count(1000);
  server_->set_keep_alive_timeout(5);
  server_->set_tcp_nodelay(true);
  installRoutes();
  if (config_.port == 0) {
    port_ = server_->bind_to_any_port(config_.host);
    if (port_ < 0) port_ = 0;
  } else if (server_->bind_to_port(config_.host, config_.port)) {
    port_ = config_.port;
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
  listenThread_ = std::thread([this] { server_->listen_after_bind(); });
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
  server_->stop();
  if (listenThread_.joinable()) listenThread_.join();
  try {
    tick(false);
  } catch (const std::exception& e) {
    say(std::string("could not record the last simulated instant: ") + e.what());
  }
  server_.reset();
  store_.reset();
  releaseLock();
}

// ---------------------------------------------------------------------------
// Simulation

void Service::tick(bool notify) {
  const Millis now = clock_->now();
  auto changes = store_->transact([&](Db& db) {
    completeDueLinks(db, now);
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
  if (notify) publish(changes);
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
        .key("contact_id").num(c.contactId)
        .key("status").str(status)
        .key("aps").beginObject()
        .key("alert").str(c.name + " is " + status)
        .key("sound").str("default")
        .endObject()
        .endObject();
    const std::string event = "id: " + std::to_string(++eventSeq_) + "\nevent: presence\ndata: " + data.text() + "\n\n";
    hub_.publish(c.userId, event);
  }
}

// ---------------------------------------------------------------------------
// Linking

void Service::linkUser(Db& db, std::int64_t userId, const std::string& number, Millis at) {
  db.exec("UPDATE users SET linked = 1, linked_number = ?2, linked_at = ?3, link_token = NULL, pairing_code = NULL, "
          "pending_number = NULL, link_due_at = NULL WHERE id = ?1",
          userId, number, at);
  std::vector<std::int64_t> waiting;
  {
    auto q = db.query("SELECT id FROM contacts WHERE user_id = ?1 AND is_verified = 1 AND sim_next_at IS NULL",
                      userId);
    while (q.next()) waiting.push_back(q.i64(0));
  }
  for (auto id : waiting) simulator_->startContact(db, id, at);
  say("account of user " + std::to_string(userId) + " linked as " + number);
}

void Service::completeDueLinks(Db& db, Millis now) {
  std::vector<std::tuple<std::int64_t, std::string, Millis>> due;
  {
    auto q = db.query(
        "SELECT id, pending_number, link_due_at FROM users WHERE linked = 0 AND link_due_at IS NOT NULL AND "
        "link_due_at <= ?1",
        now);
    while (q.next()) {
      const auto id = q.i64(0);
      due.emplace_back(id, q.optText(1).value_or(devNumber(id)), q.i64(2));
    }
  }
  for (auto& [id, number, at] : due) linkUser(db, id, number, at);
}

void Service::beginLinkAttempt(Db& db, std::int64_t userId, Millis now) {
  if (!config_.linkAfterSeconds) return;
  // S real seconds are S × speed seconds of the service's clock.
  const auto after = static_cast<Millis>(*config_.linkAfterSeconds * clock_->speed() * 1000.0);
  db.exec("UPDATE users SET link_due_at = ?2 WHERE id = ?1 AND linked = 0 AND link_due_at IS NULL", userId,
          now + after);
}

std::string Service::ensureLinkToken(Db& db, std::int64_t userId) {
  {
    auto q = db.query("SELECT link_token FROM users WHERE id = ?1", userId);
    if (q.next() && !q.isNull(0)) return q.text(0);
  }
  const std::string token = randomHexToken();
  db.exec("UPDATE users SET link_token = ?2 WHERE id = ?1", userId, token);
  return token;
}

std::string Service::qrImageUrl(const std::string& token) const { return publicUrl_ + "/qr/" + token + ".png"; }

void Service::seedDemo(Db& db, std::int64_t userId, Millis now) {
  const Millis start = now - 60 * kDay;
  linkUser(db, userId, devNumber(userId), start);
  for (const auto& c : kDemoContacts) {
    db.exec("INSERT INTO contacts(user_id, name, phone, code, is_notification, is_verified, created_at) "
            "VALUES(?1, ?2, ?3, ?4, 1, 1, ?5)",
            userId, c.name, c.phone, c.code, start);
    simulator_->startContact(db, db.lastInsertId(), start);
  }
  simulator_->runUntil(db, now, userId);
}

std::string Service::issueOtp(Db& db, std::int64_t contactId, const std::string& phone) {
  const std::string otp = randomString("0123456789", 6);
  db.exec("UPDATE contacts SET otp = ?2, otp_failures = 0 WHERE id = ?1", contactId, otp);
  say("one-time code for contact " + std::to_string(contactId) + " (+" + phone + "): " + otp);
  return otp;
}

// ---------------------------------------------------------------------------
// Routing

void Service::installRoutes() {
  auto api = [this](const httplib::Request& req, httplib::Response& res) { dispatchApi(req, res); };
  server_->Get("/api/push/stream", [this](const httplib::Request& req, httplib::Response& res) {
    openPushStream(req, res);
  });
  server_->Get("/api/.*", api);
  server_->Post("/api/.*", api);
  server_->Put("/api/.*", api);
  server_->Delete("/api/.*", api);
  server_->Patch("/api/.*", api);
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serveOther(req, res); });

  // Everything the library refuses by itself (oversized bodies, unknown
  // methods) still answers with the envelope.
  server_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req,
                                                                     httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    if (req.path.rfind("/api/", 0) != 0 && res.status == 404) {
      sendHtml(res, 404, "Not Found", "There is no page at this address.");
      return httplib::Server::HandlerResponse::Handled;
    }
    const int status = res.status;
    const std::string message = status == 413 ? "The request body is larger than 1 MiB"
                                : status == 404 ? "Unknown endpoint"
                                                : "The request was refused";
    sendJson(res, status, envelopeJson(true, message));
    return httplib::Server::HandlerResponse::Handled;
  }));
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    sendJson(res, 500, envelopeJson(true, "Internal error"));
  });
}

std::int64_t Service::authenticate(const httplib::Request& req, std::string* tokenHash) {
  const std::string header = req.get_header_value("Authorization");
  static constexpr std::string_view prefix = "Bearer ";
  if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
    throw Refusal(401, "Log in first: this call needs the bearer token of a logged-in device");
  const std::string hash = sha256Hex(std::string_view(header).substr(prefix.size()));
  const auto id = store_->transact([&](Db& db) -> std::optional<std::int64_t> {
    auto q = db.query("SELECT id FROM users WHERE token_hash = ?1", hash);
    if (!q.next()) return std::nullopt;
    return q.i64(0);
  });
  if (!id) throw Refusal(401, "Unknown bearer token: log in again");
  if (tokenHash) *tokenHash = hash;
  return *id;
}

void Service::dispatchApi(const httplib::Request& req, httplib::Response& res) {
  // The app sends some paths with a leading "/" after the "/api/" of its
  // base address ("/api//user/info"); both spellings name one endpoint.
  std::string_view name(req.path);
  name.remove_prefix(5);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  const std::string& m = req.method;

  using Handler = std::string (Service::*)(const Call&);
  struct Route {
    std::string_view method, name;
    Handler handler;
  };
  static constexpr Route routes[] = {
      {"GET", "user/info", &Service::userInfo},
      {"GET", "user/init", &Service::userInit},
      {"POST", "user/verifyPhone", &Service::verifyPhone},
      {"GET", "contact", &Service::listContacts},
      {"POST", "contact", &Service::addContact},
      {"PUT", "contact", &Service::updateContact},
      {"DELETE", "contact", &Service::deleteContact},
      {"POST", "contact/verify", &Service::verifyContact},
      {"POST", "contact/resendOtp", &Service::resendOtp},
      {"POST", "logs", &Service::contactLogs},
  };
  try {
    if (name == "login") {
      if (m != "POST") throw Refusal(405, "Use POST for this endpoint");
      sendJson(res, 200, login(req));
      return;
    }
    bool known = false;
    for (const auto& r : routes) {
      if (r.name != name) continue;
      known = true;
      if (r.method != m) continue;
      const Call call{req, authenticate(req), clock_->now()};
      sendJson(res, 200, (this->*r.handler)(call));
      return;
    }
    throw Refusal(known ? 405 : 404, known ? "This method is not allowed here" : "Unknown endpoint");
  } catch (const Refusal& r) {
    if (r.status() == 401) res.set_header("WWW-Authenticate", "Bearer");
    sendJson(res, r.status(), envelopeJson(true, r.what()));
  } catch (const std::exception& e) {
    say(std::string("request failed: ") + e.what());
    sendJson(res, 500, envelopeJson(true, "Internal error"));
  }
}

// ---------------------------------------------------------------------------
// Endpoints

std::string Service::login(const httplib::Request& req) {
  const Body body = Body::parse(req.body);
  const std::string identity = body.text("name");
  const std::string token = body.text("device_token");
  if (identity.empty() || identity.size() > 256) throw Refusal(400, "Parameter 'name' must be 1 to 256 bytes");
  if (token.empty() || token.size() > 4096) throw Refusal(400, "Parameter 'device_token' must be 1 to 4096 bytes");
  if (std::any_of(token.begin(), token.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
    throw Refusal(400, "Parameter 'device_token' contains control characters");
  const std::string hash = sha256Hex(token);
  const Millis now = clock_->now();

  std::vector<std::int64_t> unbound;
  const std::int64_t userId = store_->transact([&](Db& db) {
    // A device token belongs to one identity: taking it over unbinds it
    // from whoever had it.
    {
      auto q = db.query("SELECT id FROM users WHERE token_hash = ?1 AND identity <> ?2", hash, identity);
      while (q.next()) unbound.push_back(q.i64(0));
    }
    db.exec("UPDATE users SET token_hash = NULL WHERE token_hash = ?1 AND identity <> ?2", hash, identity);
    std::optional<std::int64_t> existing;
    {
      auto q = db.query("SELECT id FROM users WHERE identity = ?1", identity);
      if (q.next()) existing = q.i64(0);
    }
    if (existing) {
      db.exec("UPDATE users SET token_hash = ?2 WHERE id = ?1", *existing, hash);
      return *existing;
    }
    db.exec("INSERT INTO users(identity, token_hash, created_at) VALUES(?1, ?2, ?3)", identity, hash, now);
    const auto id = db.lastInsertId();
    if (config_.demo) seedDemo(db, id, now);
    return id;
  });
  for (auto id : unbound) hub_.closeStale(id, std::string());
  hub_.closeStale(userId, hash);
  return envelopeJson(false, "");
}

std::string Service::userInfo(const Call& call) {
  struct State {
    bool linked = false;
    std::string number, token;
  };
  const State s = store_->transact([&](Db& db) {
    completeDueLinks(db, call.now);
    State st;
    {
      auto q = db.query("SELECT linked, linked_number FROM users WHERE id = ?1", call.userId);
      if (q.next()) {
        st.linked = q.i64(0) == 1;
        st.number = q.optText(1).value_or("");
      }
    }
    if (!st.linked) st.token = ensureLinkToken(db, call.userId);
    return st;
  });
  JsonOut o;
  o.beginObject().envelope(false, "").key("instance_data").beginObject();
  o.key("phone_connected").boolean(s.linked);
  o.key("qr").str(s.linked ? std::string() : qrImageUrl(s.token));
  o.key("user").beginObject().key("id").str(s.number).endObject();
  o.endObject().endObject();
  return o.take();
}

std::string Service::userInit(const Call& call) {
  std::optional<std::string> phone;
  if (call.req.has_param("phone")) {
    phone = call.req.get_param_value("phone");
    if (!isPhoneNumber(*phone)) throw Refusal(400, "Enter a valid phone number: 6 to 15 digits with the country code");
  }
  struct Init {
    std::string token, code;
  };
  const Init init = store_->transact([&](Db& db) {
    completeDueLinks(db, call.now);
    {
      auto q = db.query("SELECT linked FROM users WHERE id = ?1", call.userId);
      if (q.next() && q.i64(0) == 1) throw Refusal(409, "Your WhatsApp account is already linked");
    }
    Init in;
    in.token = ensureLinkToken(db, call.userId);
    if (phone) {
      in.code = randomString(kPairAlphabet, 8);
      db.exec("UPDATE users SET pairing_code = ?2, pending_number = ?3 WHERE id = ?1", call.userId, in.code, *phone);
    }
    beginLinkAttempt(db, call.userId, call.now);
    return in;
  });
  if (phone)
    say("pairing code for +" + *phone + ": " + init.code + " (enter it at " + publicUrl_ + "/dev/pair/" + init.code +
        ")");
  JsonOut o;
  o.beginObject().envelope(false, "");
  o.key("qrcode").beginObject().key("url").str(qrImageUrl(init.token)).endObject();
  if (phone) o.key("code").str(init.code);
  o.endObject();
  return o.take();
}

std::string Service::verifyPhone(const Call& call) {
  const std::string phone = call.body().text("phone");
  JsonOut o;
  o.beginObject().envelope(false, "").key("phone_valid").boolean(isPhoneNumber(phone)).endObject();
  return o.take();
}

std::string Service::listContacts(const Call& call) {
  return store_->transact([&](Db& db) {
    JsonOut o;
    o.beginObject().envelope(false, "").key("contacts").beginArray();
    auto q = db.query(
        "SELECT id, user_id, name, is_notification, phone, status, last_seen, is_verified, is_first_log "
        "FROM contacts WHERE user_id = ?1 ORDER BY id",
        call.userId);
    while (q.next()) {
      o.beginObject()
          .key("id").num(q.i64(0))
          .key("user_id").num(q.i64(1))
          .key("name").str(q.text(2))
          .key("is_notification").num(q.i64(3))
          .key("phone").str(q.text(4))
          .key("status").str(q.text(5))
          .key("last_seen").time(q.optI64(6))
          .key("is_verified").num(q.i64(7))
          .key("is_first_log").num(q.i64(8))
          .endObject();
    }
    o.endArray().endObject();
    return o.take();
  });
}

std::string Service::addContact(const Call& call) {
  const Body body = call.body();
  const std::string name = contactName(body);
  const std::string phone = body.text("phone");
  const std::string code = body.text("code");
  if (!isPhoneNumber(phone)) throw Refusal(400, "Enter a valid phone number: 6 to 15 digits with the country code");
  if (code.size() > 4 || (!code.empty() && !isDigits(code)))
    throw Refusal(400, "Parameter 'code' must be a country dial code of up to 4 digits");

  const bool verified = config_.autoVerify;
  const std::int64_t id = store_->transact([&](Db& db) {
    std::string ownNumber;
    bool linked = false;
    {
      auto q = db.query("SELECT linked, linked_number FROM users WHERE id = ?1", call.userId);
      if (q.next()) {
        linked = q.i64(0) == 1;
        ownNumber = q.optText(1).value_or("");
      }
    }
    std::int64_t count = 0;
    {
      auto q = db.query("SELECT COUNT(*), COALESCE(SUM(phone = ?2), 0) FROM contacts WHERE user_id = ?1",
                        call.userId, phone);
      q.next();
      count = q.i64(0);
      if (q.i64(1) > 0) throw Refusal(409, "This number is already being tracked");
    }
    if (count >= static_cast<std::int64_t>(kMaxContacts)) throw Refusal(409, "Maximum 3 contacts can be added");
    if (!ownNumber.empty() && phone == ownNumber) throw Refusal(409, "You cannot track your own number");
    db.exec("INSERT INTO contacts(user_id, name, phone, code, is_verified, created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
            call.userId, name, phone, code, verified ? 1 : 0, call.now);
    const auto cid = db.lastInsertId();
    if (verified) {
      if (linked) simulator_->startContact(db, cid, call.now);
    } else {
      issueOtp(db, cid, phone);
    }
    return cid;
  });
  JsonOut o;
  o.beginObject()
      .envelope(false, verified ? "Contact added" : "A verification code has been sent to the contact")
      .key("is_verified").num(verified ? 1 : 0)
      .key("contact_id").num(id)
      .endObject();
  return o.take();
}

std::string Service::verifyContact(const Call& call) {
  const Body body = call.body();
  const std::int64_t id = body.id("contact_id");
  const std::string code = body.text("verification_code");
  enum class Outcome { Verified, AlreadyVerified, Wrong, TooMany, NoCode };
  // A wrong code must still count, so the outcome is decided inside the
  // transaction and refused after it has committed.
  const Outcome outcome = store_->transact([&](Db& db) {
    bool verified = false, linked = false;
    std::optional<std::string> otp;
    std::int64_t failures = 0;
    {
      auto q = db.query(
          "SELECT c.is_verified, c.otp, c.otp_failures, u.linked FROM contacts c JOIN users u ON u.id = c.user_id "
          "WHERE c.id = ?1 AND c.user_id = ?2",
          id, call.userId);
      if (!q.next()) throw Refusal(404, "Contact not found");
      verified = q.i64(0) == 1;
      otp = q.optText(1);
      failures = q.i64(2);
      linked = q.i64(3) == 1;
    }
    if (verified) return Outcome::AlreadyVerified;
    if (!otp) return Outcome::NoCode;
    if (code != *otp) {
      ++failures;
      if (failures >= kMaxOtpFailures) {
        db.exec("UPDATE contacts SET otp = NULL, otp_failures = ?2 WHERE id = ?1", id, failures);
        return Outcome::TooMany;
      }
      db.exec("UPDATE contacts SET otp_failures = ?2 WHERE id = ?1", id, failures);
      return Outcome::Wrong;
    }
    db.exec("UPDATE contacts SET is_verified = 1, otp = NULL, otp_failures = 0 WHERE id = ?1", id);
    if (linked) simulator_->startContact(db, id, call.now);
    return Outcome::Verified;
  });
  switch (outcome) {
    case Outcome::Verified: return envelopeJson(false, "Contact verified");
    case Outcome::AlreadyVerified: return envelopeJson(false, "Contact is already verified");
    case Outcome::Wrong: throw Refusal(400, "Incorrect verification code");
    case Outcome::TooMany: throw Refusal(429, "Too many wrong codes: request a new code");
    case Outcome::NoCode: break;
  }
  throw Refusal(409, "No code is pending: request a new code");
}

std::string Service::resendOtp(const Call& call) {
  const std::int64_t id = call.body().id("contact_id");
  store_->transact([&](Db& db) {
    std::string phone;
    {
      auto q = db.query("SELECT is_verified, phone FROM contacts WHERE id = ?1 AND user_id = ?2", id, call.userId);
      if (!q.next()) throw Refusal(404, "Contact not found");
      if (q.i64(0) == 1) throw Refusal(409, "Contact is already verified");
      phone = q.text(1);
    }
    issueOtp(db, id, phone);
  });
  return envelopeJson(false, "A new verification code has been sent");
}

std::string Service::updateContact(const Call& call) {
  const Body body = call.body();
  const std::string name = contactName(body);
  const std::string notification = body.text("notification");
  const std::int64_t id = body.id("contact_id");
  if (notification != "0" && notification != "1")
    throw Refusal(400, "Parameter 'notification' must be the text \"0\" or \"1\"");
  store_->transact([&](Db& db) {
    if (db.exec("UPDATE contacts SET name = ?3, is_notification = ?4 WHERE id = ?1 AND user_id = ?2", id,
                call.userId, name, notification == "1" ? 1 : 0) == 0)
      throw Refusal(404, "Contact not found");
  });
  return envelopeJson(false, "Contact updated");
}

std::string Service::deleteContact(const Call& call) {
  const std::int64_t id = call.body().id("contact_id");
  store_->transact([&](Db& db) {
    if (db.exec("DELETE FROM contacts WHERE id = ?1 AND user_id = ?2", id, call.userId) == 0)
      throw Refusal(404, "Contact not found");
  });
  return envelopeJson(false, "Contact deleted");
}

std::string Service::contactLogs(const Call& call) {
  const std::int64_t id = call.body().id("contact_id");
  return store_->transact([&](Db& db) {
    {
      auto q = db.query("SELECT 1 FROM contacts WHERE id = ?1 AND user_id = ?2", id, call.userId);
      if (!q.next()) throw Refusal(404, "Contact not found");
    }
    JsonOut o;
    o.beginObject().envelope(false, "").key("logs").beginArray();
    // Newest first: a running session is the first entry.
    auto q = db.query(
        "SELECT id, contact_id, check_in, check_out FROM logs WHERE contact_id = ?1 ORDER BY check_in DESC, id DESC",
        id);
    while (q.next()) {
      const Millis in = q.i64(2);
      const auto out = q.optI64(3);
      o.beginObject()
          .key("id").num(q.i64(0))
          .key("phone_id").num(q.i64(1))
          .key("check_in").time(in)
          .key("check_out").time(out)
          .key("durations").str(formatDuration(out.value_or(call.now) - in))
          .endObject();
    }
    o.endArray().endObject();
    return o.take();
  });
}

// ---------------------------------------------------------------------------
// Push stream

void Service::openPushStream(const httplib::Request& req, httplib::Response& res) {
  std::int64_t userId = 0;
  std::string hash;
  try {
    userId = authenticate(req, &hash);
  } catch (const Refusal& r) {
    res.set_header("WWW-Authenticate", "Bearer");
    sendJson(res, r.status(), envelopeJson(true, r.what()));
    return;
  }
  auto stream = hub_.open(userId, hash);
  if (!stream) {
    sendJson(res, 503, envelopeJson(true, "Too many push streams are open"));
    return;
  }
  res.status = 200;
  res.set_header("Cache-Control", "no-cache");
  PushHub* hub = &hub_;
  const auto keepAlive = config_.keepAliveInterval;
  res.set_chunked_content_provider(
      "text/event-stream",
      [hub, stream, userId, keepAlive, started = false](std::size_t, httplib::DataSink& sink) mutable {
        if (!started) {
          started = true;
          const std::string hello =
              "retry: 5000\nevent: ready\ndata: {\"user_id\":" + std::to_string(userId) + "}\n\n";
          return sink.write(hello.data(), hello.size());
        }
        const auto event = hub->next(*stream, keepAlive);
        if (!event) {
          sink.done();
          return true;
        }
        const std::string text = event->empty() ? std::string(": keep-alive\n\n") : *event;
        return sink.write(text.data(), text.size());
      },
      [hub, stream](bool) { hub->close(stream); });
}

// ---------------------------------------------------------------------------
// Pages, store lookup, QR images and dev links

void Service::serveOther(const httplib::Request& req, httplib::Response& res) {
  const std::string& path = req.path;
  try {
    if (const Page* page = findPage(path)) {
      res.status = 200;
      res.set_content(std::string(page->body), std::string(page->contentType));
      return;
    }
    if (path == "/lookup") {
      JsonOut o;
      o.beginObject();
      const std::string bundle = req.get_param_value("bundleId");
      o.key("resultCount").num(bundle.empty() ? 0 : 1).key("results").beginArray();
      if (!bundle.empty())
        o.beginObject().key("bundleId").str(bundle).key("version").str(config_.storeVersion).endObject();
      o.endArray().endObject();
      sendJson(res, 200, o.take());
      return;
    }
    auto tail = [&](std::string_view prefix, std::string_view suffix = {}) -> std::optional<std::string> {
      if (path.size() < prefix.size() + suffix.size() || path.compare(0, prefix.size(), prefix) != 0) return {};
      if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
      return path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    };
    if (auto token = tail("/qr/", ".png")) return serveQrImage(*token, res);
    if (auto token = tail("/dev/link/")) return serveDevLink(*token, res);
    if (auto code = tail("/dev/pair/")) return serveDevPair(*code, res);
    if (auto id = tail("/dev/otp/")) return serveDevOtp(req, *id, res);
    sendHtml(res, 404, "Not Found", "There is no page at this address.");
  } catch (const Refusal& r) {
    sendJson(res, r.status(), envelopeJson(true, r.what()));
  } catch (const std::exception& e) {
    say(std::string("request failed: ") + e.what());
    sendJson(res, 500, envelopeJson(true, "Internal error"));
  }
}

void Service::serveQrImage(const std::string& token, httplib::Response& res) {
  const bool known = store_->transact([&](Db& db) {
    std::int64_t userId = 0;
    {
      auto q = db.query("SELECT id FROM users WHERE link_token = ?1 AND linked = 0", token);
      if (!q.next()) return false;
      userId = q.i64(0);
    }
    // Showing the code is a linking attempt.
    beginLinkAttempt(db, userId, clock_->now());
    return true;
  });
  if (!known) {
    sendHtml(res, 404, "Not Found", "This QR code is no longer valid.");
    return;
  }
  res.status = 200;
  res.set_header("Cache-Control", "no-store");
  res.set_content(encodePng(qrBitmap(publicUrl_ + "/dev/link/" + token)), "image/png");
}

void Service::serveDevLink(const std::string& token, httplib::Response& res) {
  const Millis now = clock_->now();
  const bool linked = store_->transact([&](Db& db) {
    std::int64_t userId = 0;
    std::optional<std::string> number;
    {
      auto q = db.query("SELECT id, pending_number FROM users WHERE link_token = ?1 AND linked = 0", token);
      if (!q.next()) return false;
      userId = q.i64(0);
      number = q.optText(1);
    }
    linkUser(db, userId, number.value_or(devNumber(userId)), now);
    return true;
  });
  if (linked)
    sendHtml(res, 200, "Linked", "The WhatsApp account is now linked to Quillmark.");
  else
    sendHtml(res, 404, "Not Found", "This link is no longer valid.");
}

void Service::serveDevPair(const std::string& raw, httplib::Response& res) {
  std::string code;
  for (char c : raw)
    if (c != '-' && c != ' ') code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Millis now = clock_->now();
  const bool linked = store_->transact([&](Db& db) {
    std::int64_t userId = 0;
    std::string number;
    {
      auto q = db.query("SELECT id, pending_number FROM users WHERE pairing_code = ?1 AND linked = 0", code);
      if (!q.next()) return false;
      userId = q.i64(0);
      number = q.optText(1).value_or(devNumber(userId));
    }
    linkUser(db, userId, number, now);
    return true;
  });
  if (linked)
    sendHtml(res, 200, "Linked", "The pairing code was accepted; the WhatsApp account is now linked.");
  else
    sendHtml(res, 404, "Not Found", "This pairing code is not valid.");
}

void Service::serveDevOtp(const httplib::Request& req, const std::string& idText, httplib::Response& res) {
  const std::int64_t userId = authenticate(req);
  if (!isDigits(idText) || idText.size() > 18) throw Refusal(404, "Contact not found");
  const std::int64_t id = std::stoll(idText);
  const auto otp = store_->transact([&](Db& db) {
    auto q = db.query("SELECT is_verified, otp FROM contacts WHERE id = ?1 AND user_id = ?2", id, userId);
    if (!q.next()) throw Refusal(404, "Contact not found");
    if (q.i64(0) == 1) throw Refusal(409, "Contact is already verified");
    return q.optText(1);
  });
  if (!otp) throw Refusal(409, "No code is pending: request a new code");
  JsonOut o;
  o.beginObject().envelope(false, "").key("contact_id").num(id).key("code").str(*otp).endObject();
  sendJson(res, 200, o.take());
}

}  // namespace qmdev
