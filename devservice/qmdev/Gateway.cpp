#include "qmdev/Gateway.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include "qmdev/Json.h"
#include "qmdev/RequestReader.h"

namespace qmdev {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A refused request's socket is read and thrown away for a while after the
// refusal, so that the client, still sending, gets to read it instead of a
// reset; bounded in time and bytes.
constexpr auto kLinger = std::chrono::seconds(2);

// How long a worker waits on its connection for the client's next request
// (see nextRequestHere).
constexpr std::chrono::nanoseconds kNextRequestWait = std::chrono::microseconds(500);
constexpr std::size_t kMaxDrainBytes = 8 * 1024 * 1024;
// Reads per connection and poll round, so that one fast sender does not
// starve the others.
constexpr int kReadsPerRound = 4;
constexpr int kAcceptsPerRound = 64;
constexpr int kListenBacklog = 128;

int millisUntil(SteadyClock::time_point at, SteadyClock::time_point now) {
  if (at <= now) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(at - now).count();
  return static_cast<int>(std::min<long long>(ms, 60'000));
}

void addressOf(const sockaddr_storage& addr, socklen_t length, std::string& ip, int& port) {
  std::array<char, NI_MAXHOST> host{};
  std::array<char, NI_MAXSERV> service{};
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&addr), length, host.data(), host.size(), service.data(),
                    service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
    ip = host.data();
    port = std::atoi(service.data());
  }
}

// Best effort: the reply of a refusal is small and the socket's send buffer
// empty, so it goes out whole or not at all.
void sendSmall(int fd, const std::string& text) {
  (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

std::string refusalReply(int status, const std::string& message) {
  const std::string body = envelopeJson(true, message);
  return "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
         "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

const char* const kBusy = "The service is busy; try again shortly";
const char* const kClientBusy =
    "This client already holds its share of the service's connections; finish or close some";

// The request a worker serves: read from memory, written to the client's
// socket with a time-out per write.
class ClientStream final : public httplib::Stream {
 public:
  ClientStream(int fd, std::string request, std::chrono::milliseconds writeTimeout, const std::string& peerIp,
               int peerPort, const std::string& localIp, int localPort)
      : fd_(fd),
        request_(std::move(request)),
        writeTimeoutMs_(static_cast<int>(writeTimeout.count())),
        peerIp_(peerIp),
        localIp_(localIp),
        peerPort_(peerPort),
        localPort_(localPort) {}

  bool is_readable() const override { return read_ < request_.size(); }

  // False as soon as the client has closed its end: a push stream whose
  // reader went away ends at its next check instead of its next write.
  bool is_writable() const override {
    pollfd p{fd_, POLLOUT | POLLRDHUP, 0};
    int ready = 0;
    do {
      ready = ::poll(&p, 1, writeTimeoutMs_);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (p.revents & POLLOUT) && !(p.revents & (POLLRDHUP | POLLHUP | POLLERR));
  }

  ssize_t read(char* ptr, size_t size) override {
    const std::size_t n = std::min(size, request_.size() - read_);
    std::copy_n(request_.data() + read_, n, ptr);
    read_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::send(fd_, ptr + done, size - done, MSG_NOSIGNAL);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        pollfd p{fd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, writeTimeoutMs_);
        if (ready > 0 && (p.revents & POLLOUT)) continue;
        if (ready < 0 && errno == EINTR) continue;
      }
      return -1;
    }
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = peerIp_;
    port = peerPort_;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = localIp_;
    port = localPort_;
  }
  socket_t socket() const override { return fd_; }

 private:
  int fd_;
  std::string request_;
  std::size_t read_ = 0;
  int writeTimeoutMs_;
  std::string peerIp_, localIp_;
  int peerPort_, localPort_;
};

}  // namespace

struct Gateway::Connection {
  explicit Connection(const ConnectionLimits& limits) : reader(limits) {}
  ~Connection() {
    if (fd >= 0) ::close(fd);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int fd = -1;
  std::string peerIp, localIp;
  int peerPort = -1, localPort = -1;
  RequestReader reader;
  std::string pending;  // bytes that came after the last request
  TimePoint deadline;
  TimePoint waitingSince;
  bool draining = false;
  std::size_t drained = 0;
  std::size_t served = 0;
};

Gateway::Gateway(ConnectionLimits limits, Serve serve) : limits_(limits), serve_(std::move(serve)) {}

Gateway::~Gateway() {
  stop();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

int Gateway::listen(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
    throw std::runtime_error("cannot resolve " + host);
  for (addrinfo* ai = found; ai && listenFd_ < 0; ai = ai->ai_next) {
    const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) continue;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, ai->ai_addr, ai->ai_addrlen) == 0 && ::listen(fd, kListenBacklog) == 0) {
      listenFd_ = fd;
    } else {
      ::close(fd);
    }
  }
  ::freeaddrinfo(found);
  if (listenFd_ < 0) throw std::runtime_error("cannot listen on " + host + ":" + service);
  sockaddr_storage addr{};
  socklen_t length = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &length);
  std::string ip;
  int bound = 0;
  addressOf(addr, length, ip, bound);
  return bound;
}

void Gateway::start() {
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) throw std::runtime_error("cannot create the wake-up descriptor");
  running_ = true;
  stopping_ = false;
  for (std::size_t i = 0; i < workerCount(); ++i) workers_.emplace_back([this] { work(); });
  loopThread_ = std::thread([this] { loop(); });
}

void Gateway::stop() {
  if (!running_) return;
  running_ = false;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const int fd : serving_) ::shutdown(fd, SHUT_RDWR);
    jobs_.clear();
  }
  jobsReady_.notify_all();
  wake();
  if (loopThread_.joinable()) loopThread_.join();
  for (auto& t : workers_) t.join();
  workers_.clear();
  connections_.clear();
  returned_.clear();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

void Gateway::wake() {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  (void)!::write(wakeFd_, &one, sizeof one);
}

// ---------------------------------------------------------------------------
// The accept thread

void Gateway::loop() {
  std::vector<pollfd> fds;
  std::vector<Slot> fresh;
  while (!stopping_) {
    fds.clear();
    fds.push_back({wakeFd_, POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    int timeout = -1;
    const TimePoint before = SteadyClock::now();
    for (const auto& c : connections_) {
      fds.push_back({c->fd, POLLIN | POLLRDHUP, 0});
      const int ms = millisUntil(c->deadline, before);
      timeout = timeout < 0 ? ms : std::min(timeout, ms);
    }
    const int ready = ::poll(fds.data(), fds.size(), timeout);
    if (ready < 0 && errno != EINTR) break;
    if (stopping_) break;
    const TimePoint now = SteadyClock::now();

    // Connections that were being read when poll began: their bytes, then
    // their deadlines.
    for (std::size_t i = 0; i < connections_.size(); ++i) {
      if (ready > 0 && fds[i + 2].revents) readFrom(connections_[i], now);
      Slot& slot = connections_[i];
      if (!slot || slot->deadline > now) continue;
      if (slot->draining || !slot->reader.started()) {
        slot.reset();  // drained, or idle for too long: closed quietly
      } else {
        refuse(*slot, 408, "The request did not arrive in time", now);
      }
    }

    fresh.clear();
    if (ready > 0 && (fds[0].revents & POLLIN)) {
      std::uint64_t count = 0;
      (void)!::read(wakeFd_, &count, sizeof count);
      std::vector<Slot> back;
      {
        std::lock_guard lock(mutex_);
        back.swap(returned_);
      }
      for (auto& slot : back) {
        welcomeBack(slot, now);
        if (slot) fresh.push_back(std::move(slot));
      }
    }
    std::erase_if(connections_, [](const Slot& s) { return !s; });
    if (ready > 0 && (fds[1].revents & POLLIN)) acceptAll(now, fresh);
    for (auto& slot : fresh) connections_.push_back(std::move(slot));
  }
  connections_.clear();
}

void Gateway::acceptAll(TimePoint now, std::vector<Slot>& accepted) {
  for (int i = 0; i < kAcceptsPerRound; ++i) {
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    std::size_t open = 0;
    {
      std::lock_guard lock(mutex_);
      open = inService_;
    }
    open += connections_.size() + accepted.size();
    if (open >= limits_.maxConnections && !evictOldestWaiting(accepted)) {
      sendSmall(fd, refusalReply(503, kBusy));
      ::close(fd);
      continue;
    }
    auto c = std::make_unique<Connection>(limits_);
    c->fd = fd;
    addressOf(peer, peerLength, c->peerIp, c->peerPort);
    if (heldBy(c->peerIp, accepted, false) >= std::max<std::size_t>(1, limits_.connectionsPerClient) &&
        !evictOwnOldest(c->peerIp, accepted, now)) {
      sendSmall(fd, refusalReply(503, kClientBusy));
      continue;  // closed with `c`
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_storage local{};
    socklen_t localLength = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) == 0)
      addressOf(local, localLength, c->localIp, c->localPort);
    c->waitingSince = now;
    c->deadline = now + limits_.idleTimeout;
    accepted.push_back(std::move(c));
  }
}

std::size_t Gateway::heldBy(const std::string& ip, const std::vector<Slot>& accepted, bool partialOnly) const {
  std::size_t n = 0;
  auto count = [&](const Slot& s) {
    if (s && !s->draining && s->peerIp == ip && (!partialOnly || s->reader.started())) ++n;
  };
  for (const auto& s : connections_) count(s);
  for (const auto& s : accepted) count(s);
  if (!partialOnly) {
    std::lock_guard lock(mutex_);
    if (auto it = servingByClient_.find(ip); it != servingByClient_.end()) n += it->second;
  }
  return n;
}

// Within a client's own share: its connection that has waited longest for
// a request goes, else its oldest unfinished request (refused with 503).
bool Gateway::evictOwnOldest(const std::string& ip, std::vector<Slot>& accepted, TimePoint now) {
  Slot* waiting = nullptr;
  Slot* partial = nullptr;
  auto consider = [&](Slot& s) {
    if (!s || s->draining || s->peerIp != ip) return;
    Slot*& pick = s->reader.started() ? partial : waiting;
    if (!pick || s->waitingSince < (*pick)->waitingSince) pick = &s;
  };
  for (auto& s : connections_) consider(s);
  for (auto& s : accepted) consider(s);
  if (waiting) {
    waiting->reset();
  } else if (partial) {
    refuse(**partial, 503, kClientBusy, now);
    return true;  // draining no longer counts against the share
  } else {
    return false;
  }
  std::erase_if(connections_, [](const Slot& s) { return !s; });
  std::erase_if(accepted, [](const Slot& s) { return !s; });
  return true;
}

// Makes room for a new connection by closing the one that has waited
// longest without sending a byte of a request.
bool Gateway::evictOldestWaiting(std::vector<Slot>& accepted) {
  Slot* oldest = nullptr;
  auto consider = [&](Slot& s) {
    if (s && !s->draining && !s->reader.started() && (!oldest || s->waitingSince < (*oldest)->waitingSince))
      oldest = &s;
  };
  for (auto& s : connections_) consider(s);
  for (auto& s : accepted) consider(s);
  if (!oldest) return false;
  oldest->reset();
  std::erase_if(connections_, [](const Slot& s) { return !s; });
  std::erase_if(accepted, [](const Slot& s) { return !s; });
  return true;
}

void Gateway::readFrom(Slot& slot, TimePoint now) {
  std::array<char, 16 * 1024> buffer;
  for (int round = 0; round < kReadsPerRound && slot; ++round) {
    Connection& c = *slot;
    const ssize_t n = ::recv(c.fd, buffer.data(), buffer.size(), 0);
    if (n > 0) {
      if (c.draining) {
        c.drained += static_cast<std::size_t>(n);
        if (c.drained > kMaxDrainBytes) slot.reset();
        continue;
      }
      takeBytes(slot, std::string_view(buffer.data(), static_cast<std::size_t>(n)), now);
      // Handed to a worker, or refused: nothing more to read for now.
      if (!slot || slot->draining) return;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    slot.reset();  // the client closed its end, or the socket failed
  }
}

void Gateway::takeBytes(Slot& slot, std::string_view data, TimePoint now) {
  Connection& c = *slot;
  if (!c.reader.started() && !data.empty()) {
    // A request begun: within the client's share of unfinished ones.
    if (heldBy(c.peerIp, {}, true) >= std::max<std::size_t>(1, limits_.partialRequestsPerClient)) {
      refuse(c, 503, kClientBusy, now);
      return;
    }
    c.deadline = now + limits_.requestTimeout;
  }
  const std::size_t used = c.reader.feed(data);
  if (c.reader.takeContinue()) sendSmall(c.fd, "HTTP/1.1 100 Continue\r\n\r\n");
  switch (c.reader.progress()) {
    case RequestReader::Progress::NeedMore:
      return;
    case RequestReader::Progress::Refused:
      refuse(c, c.reader.refusalStatus(), c.reader.refusalMessage(), now);
      return;
    case RequestReader::Progress::Complete:
      c.pending.assign(data.substr(used));
      dispatch(slot, now);
      return;
  }
}

void Gateway::welcomeBack(Slot& slot, TimePoint now) {
  Connection& c = *slot;
  c.reader.reset();
  c.waitingSince = now;
  c.deadline = now + limits_.idleTimeout;
  if (c.pending.empty()) return;
  const std::string pending = std::move(c.pending);
  c.pending.clear();
  takeBytes(slot, pending, now);
}

void Gateway::dispatch(Slot& slot, TimePoint now) {
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    if (!stopping_ && inService_ < workerCount() + limits_.queuedRequests) {
      std::string request = slot->reader.takeRequest();
      ++servingByClient_[slot->peerIp];
      jobs_.push_back(Job{std::move(slot), std::move(request)});
      ++inService_;
      queued = true;
    }
  }
  // Woken after the lock is released, so that the worker does not wake only
  // to wait for it; and only one at a time (see work()).
  if (queued) {
    if (!wakeInFlight_.exchange(true)) jobsReady_.notify_one();
    return;
  }
  refuse(*slot, 503, kBusy, now);
}

void Gateway::refuse(Connection& c, int status, const std::string& message, TimePoint now) {
  sendSmall(c.fd, refusalReply(status, message));
  ::shutdown(c.fd, SHUT_WR);
  c.draining = true;
  c.drained = 0;
  c.pending.clear();
  c.reader.reset();
  c.deadline = now + kLinger;
}

// ---------------------------------------------------------------------------
// Workers

// A client on a kept-alive connection mostly sends its next request as soon
// as it has read the reply. A worker with no other request waiting gives it
// a moment, and serves a request that arrives whole in that moment itself:
// the accept thread is then not woken twice for it. Anything else (no
// bytes, a part of a request, a refusal to make, pipelined bytes, a hang-up)
// goes back to the accept thread as before, which reads it with all of its
// checks.
bool Gateway::nextRequestHere(Connection& c, std::string& request) {
  if (!c.pending.empty()) return false;
  {
    std::lock_guard lock(mutex_);
    if (!jobs_.empty()) return false;
  }
  pollfd p{c.fd, POLLIN | POLLRDHUP, 0};
  const timespec wait{0, kNextRequestWait.count()};
  if (::ppoll(&p, 1, &wait, nullptr) <= 0 || p.revents != POLLIN) return false;
  std::array<char, 16 * 1024> buffer;
  const ssize_t n = ::recv(c.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
  if (n <= 0) return false;
  const std::string_view data(buffer.data(), static_cast<std::size_t>(n));
  c.reader.reset();
  const std::size_t used = c.reader.feed(data);
  if (c.reader.progress() == RequestReader::Progress::Complete && !c.reader.takeContinue()) {
    request = c.reader.takeRequest();
    c.pending.assign(data.substr(used));
    return true;
  }
  c.reader.reset();
  c.pending.assign(data);
  return false;
}

void Gateway::work() {
  for (;;) {
    Job job;
    bool more = false;
    {
      std::unique_lock lock(mutex_);
      // Waking a sleeping worker costs more than reading a request, so the
      // accept thread wakes one at a time and each worker that takes a job
      // wakes the next while jobs wait: the wake-ups spread over the
      // workers. A worker that sleeps or takes a job clears the mark, so a
      // signal that found no sleeper, or whose job another took, never
      // keeps the next job from waking one.
      while (!stopping_ && jobs_.empty()) {
        wakeInFlight_ = false;
        jobsReady_.wait(lock);
      }
      if (stopping_) return;
      wakeInFlight_ = false;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      more = !jobs_.empty();
      serving_.insert(job.connection->fd);
    }
    if (more && !wakeInFlight_.exchange(true)) jobsReady_.notify_one();
    Connection& c = *job.connection;
    std::string request = std::move(job.request);
    bool keepOpen = false;
    for (;;) {
      ClientStream stream(c.fd, std::move(request), limits_.writeTimeout, c.peerIp, c.peerPort, c.localIp, c.localPort);
      const bool last = c.served + 1 >= limits_.requestsPerConnection;
      try {
        keepOpen = serve_(stream, last);
      } catch (...) {
        keepOpen = false;
      }
      ++c.served;
      if (!keepOpen || stopping_ || !nextRequestHere(c, request)) break;
    }
    bool returned = false;
    {
      std::lock_guard lock(mutex_);
      serving_.erase(c.fd);
      if (auto it = servingByClient_.find(c.peerIp); it != servingByClient_.end() && --it->second == 0)
        servingByClient_.erase(it);
      --inService_;
      if (keepOpen && !stopping_) {
        returned_.push_back(std::move(job.connection));
        returned = true;
      } else {
        job.connection.reset();  // closes the socket while stop() cannot shut it down
      }
    }
    if (returned) wake();
  }
}

}  // namespace qmdev
