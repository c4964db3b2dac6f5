#pragma once
// The service's own connection layer, in front of cpp-httplib. The library
// reads each request on a worker thread with a time-out per read and keeps
// every header, so a client that is slow, idle or sends a huge head holds a
// worker or memory for as long as it likes. Here one thread accepts the
// connections and reads each request in full, within the ConnectionLimits
// (RequestReader); only a complete request goes to a worker, which lets the
// library route it and write the reply straight to the client.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "qmdev/Options.h"

namespace qmdev {

// The library's server with its routes, fed one complete request at a time.
class Router : public httplib::Server {
 public:
  // Routes the request `stream` holds and writes the reply to it. Returns
  // whether the connection may carry another request.
  bool serve(httplib::Stream& stream, bool lastOnConnection) {
    bool closeRequested = false;
    const bool written = process_request(stream, lastOnConnection, closeRequested, nullptr);
    return written && !closeRequested && !lastOnConnection;
  }

  // Content providers (the push stream) keep writing only while this is
  // set; `listenFd` is the socket the service listens on.
  void setRunning(int listenFd) { svr_sock_ = listenFd; }
  void setStopped() { svr_sock_ = INVALID_SOCKET; }
};

class Gateway {
 public:
  // Serves one complete request; returns whether the connection stays open.
  using Serve = std::function<bool(httplib::Stream& stream, bool lastOnConnection)>;

  Gateway(ConnectionLimits limits, Serve serve);
  ~Gateway();
  Gateway(const Gateway&) = delete;
  Gateway& operator=(const Gateway&) = delete;

  // Binds and listens; port 0 picks a free port. Returns the bound port.
  // Throws std::runtime_error when that fails.
  int listen(const std::string& host, int port);
  int listenFd() const { return listenFd_; }

  void start();
  // Closes every connection, ends the requests being served (their sockets
  // are shut down) and joins the threads. Safe to call more than once.
  void stop();

 private:
  struct Connection;
  struct Job {
    std::unique_ptr<Connection> connection;
    std::string request;
  };
  using Slot = std::unique_ptr<Connection>;
  using TimePoint = std::chrono::steady_clock::time_point;

  void loop();
  void work();
  bool nextRequestHere(Connection& c, std::string& request);
  void acceptAll(TimePoint now, std::vector<Slot>& accepted);
  bool evictOldestWaiting(std::vector<Slot>& accepted);
  // Makes room for one more connection of `ip` within its own share.
  bool evictOwnOldest(const std::string& ip, std::vector<Slot>& accepted, TimePoint now);
  std::size_t heldBy(const std::string& ip, const std::vector<Slot>& accepted, bool partialOnly) const;
  void readFrom(Slot& slot, TimePoint now);
  void takeBytes(Slot& slot, std::string_view data, TimePoint now);
  void welcomeBack(Slot& slot, TimePoint now);
  void dispatch(Slot& slot, TimePoint now);
  void refuse(Connection& c, int status, const std::string& message, TimePoint now);
  void wake();
  std::size_t workerCount() const { return std::max<std::size_t>(1, limits_.workers); }

  ConnectionLimits limits_;
  Serve serve_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::atomic<bool> stopping_{false};
  bool running_ = false;
  std::thread loopThread_;
  std::vector<std::thread> workers_;

  // The accept thread's own: connections waiting for or reading a request,
  // and refused ones being drained before they close.
  std::vector<Slot> connections_;

  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable jobsReady_;
  std::deque<Job> jobs_;
  // Requests queued or being served. A worker counts as busy until it has
  // finished with its connection, a moment after the client has the reply.
  std::size_t inService_ = 0;
  std::set<int> serving_;  // sockets of the requests being served
  // Requests queued or being served, by the client's address.
  std::map<std::string, std::size_t> servingByClient_;
  std::vector<Slot> returned_;  // back from a worker for their next request
  // A sleeping worker has been signalled and has not yet taken a job.
  std::atomic<bool> wakeInFlight_{false};
};

}  // namespace qmdev
