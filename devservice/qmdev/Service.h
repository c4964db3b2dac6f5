#pragma once
// One running development service: the state file, the presence simulator
// and its thread, the push streams, and the HTTP server with its routes.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "qmdev/Clock.h"
#include "qmdev/Options.h"
#include "qmdev/PushHub.h"
#include "qmdev/Simulator.h"
#include "qmdev/Store.h"
#include "qmdev/Support.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace qmdev {

class Gateway;
class Router;

class Service {
 public:
  // Without a clock the service runs a scaled wall clock that resumes from
  // the simulated time stored in the state file.
  explicit Service(ServiceConfig config, std::shared_ptr<Clock> clock = nullptr);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Opens the state, catches the simulation up, binds and starts serving.
  // Throws std::runtime_error when any of that fails.
  void start();
  // Stops serving and simulating and leaves the state file consistent.
  // Safe to call more than once and from any thread but a handler's.
  void stop();

  int port() const { return port_; }
  const std::string& publicUrl() const { return publicUrl_; }
  const std::filesystem::path& databaseFile() const;

  // Runs the simulation up to the clock's now and delivers the pushes (what
  // the simulator thread does on every tick).
  void runSimulation();

  Store& store() { return *store_; }
  PushHub& pushHub() { return hub_; }
  Clock& clock() { return *clock_; }

 private:
  // Each group below is defined in the source file it names.
  struct Call;  // ServiceInternal.h

  // Routes.cpp
  void installRoutes();
  void dispatchApi(const httplib::Request& req, httplib::Response& res);
  void serveOther(const httplib::Request& req, httplib::Response& res);
  std::int64_t authenticate(const httplib::Request& req, std::string* tokenHash = nullptr);

  // PushStream.cpp
  void openPushStream(const httplib::Request& req, httplib::Response& res);

  // AccountEndpoints.cpp
  std::string login(const httplib::Request& req);
  std::string userInfo(const Call& call);
  std::string userInit(const Call& call);
  std::string verifyPhone(const Call& call);

  // ContactEndpoints.cpp
  std::string listContacts(const Call& call);
  std::string addContact(const Call& call);
  std::string updateContact(const Call& call);
  std::string deleteContact(const Call& call);
  std::string verifyContact(const Call& call);
  std::string resendOtp(const Call& call);
  std::string contactLogs(const Call& call);

  // SupportEndpoints.cpp
  std::string supportMessages(const Call& call);
  std::string sendSupportMessage(const Call& call);
  std::string markSupportRead(const Call& call);
  std::string supportUnread(const Call& call);
  std::vector<SupportMessage> sendDueSupportReplies(Db& db, Millis now);
  void publishSupport(const std::vector<SupportMessage>& messages);

  // Linking.cpp
  void linkUser(Db& db, std::int64_t userId, const std::string& number, Millis at);
  void completeDueLinks(Db& db, Millis now);
  void beginLinkAttempt(Db& db, std::int64_t userId, Millis now);
  std::string ensureLinkToken(Db& db, std::int64_t userId);
  std::string qrImageUrl(const std::string& token) const;
  void seedDemo(Db& db, std::int64_t userId, Millis now);
  // Makes the demo world of `userId` when it has none yet (taking back the
  // one unused longest when the cap is reached) and notes its use.
  void useDemoWorld(Db& db, std::int64_t userId, Millis now);
  std::string issueOtp(Db& db, std::int64_t contactId, const std::string& phone);
  void serveQrImage(const std::string& token, httplib::Response& res);
  void serveDevLink(const std::string& token, httplib::Response& res);
  void serveDevPair(const std::string& code, httplib::Response& res);
  void serveDevOtp(const httplib::Request& req, const std::string& id, httplib::Response& res);
  void serveDevUnlink(const httplib::Request& req, httplib::Response& res);

  // Service.cpp
  void tick(bool notify);
  void publish(const std::vector<PresenceChange>& changes);
  void simulatorLoop();
  void say(const std::string& line) const;
  void releaseLock();

  ServiceConfig config_;
  std::shared_ptr<Clock> clock_;
  std::unique_ptr<Store> store_;
  std::optional<Simulator> simulator_;
  PushHub hub_;
  std::unique_ptr<Router> server_;
  std::unique_ptr<Gateway> gateway_;
  std::thread simThread_;
  std::mutex simMutex_;
  std::condition_variable simWake_;
  bool simStop_ = false;
  std::atomic<bool> running_{false};
  std::atomic<std::uint64_t> eventSeq_{0};
  std::atomic<Millis> simNowStored_{0};
  int port_ = 0;
  int lockFd_ = -1;
  std::string publicUrl_;
};

}  // namespace qmdev
