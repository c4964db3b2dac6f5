#include "platform/linux/NetworkReachability.h"

#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace qm {

namespace {

// The kernel sizes a dump's datagrams after the reader's buffer, at most
// this.
constexpr int kDatagramBytes = 32768;

int openRouteSocket() { return ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE); }

// Subscribes to route changes; returns the socket's port id, 0 on failure.
std::uint32_t bindRouteSocket(int socket) {
  if (::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK) != 0) return 0;
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 0;
  socklen_t length = sizeof address;
  if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 || length != sizeof address) return 0;
  return address.nl_pid;
}

}  // namespace

NetworkReachability::NetworkReachability() : NetworkReachability(openRouteSocket()) {}

NetworkReachability::NetworkReachability(int routeSocket) {
  if (routeSocket < 0) return;
  const std::uint32_t portId = bindRouteSocket(routeSocket);
  if (portId == 0) {
    ::close(routeSocket);
    return;
  }
  socket_ = routeSocket;
  state_ = DefaultRouteState(portId);
  buffer_.resize(kDatagramBytes);
  notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readPending(); });
  sendDump();
}

NetworkReachability::~NetworkReachability() {
  notifier_.reset();
  if (socket_ >= 0) ::close(socket_);
}

bool NetworkReachability::isReachable() {
  // What the kernel has queued already counts, without waiting for more.
  if (socket_ >= 0) readPending();
  // The service usually runs on loopback in development: only a positive
  // "disconnected" answer stops a request.
  return state_.hasDefaultRoute().value_or(true);
}

void NetworkReachability::readPending() {
  // The kernel answers a dump while its request is sent and as its reader
  // makes room, so a few rounds of reading and dumping see it through.
  for (int round = 0; round < 4; ++round) {
    for (;;) {
      sockaddr_nl sender{};
      iovec part{buffer_.data(), size_t(buffer_.size())};
      msghdr message{};
      message.msg_name = &sender;
      message.msg_namelen = sizeof sender;
      message.msg_iov = &part;
      message.msg_iovlen = 1;
      const ssize_t n = ::recvmsg(socket_, &message, MSG_DONTWAIT);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == ENOBUFS) {  // the socket's queue overflowed
          state_.lost();
          continue;
        }
        break;  // nothing more for now
      }
      if (n == 0) break;
      if (message.msg_flags & MSG_TRUNC) {
        state_.lost();
        continue;
      }
      // Only the kernel speaks about routes here.
      if (message.msg_namelen != sizeof sender || sender.nl_family != AF_NETLINK || sender.nl_pid != 0) continue;
      state_.take(QByteArrayView(buffer_.constData(), n));
    }
    if (!state_.wantsDump() || !sendDump()) break;
  }
}

bool NetworkReachability::sendDump() {
  struct {
    nlmsghdr header;
    rtmsg route;
  } request{};
  request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
  request.header.nlmsg_type = RTM_GETROUTE;
  request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  request.header.nlmsg_seq = state_.startDump();
  request.route.rtm_family = AF_UNSPEC;  // both families, one NLMSG_DONE
  sockaddr_nl kernel{};
  kernel.nl_family = AF_NETLINK;
  ssize_t sent;
  do {
    sent =
        ::sendto(socket_, &request, sizeof request, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel);
  } while (sent < 0 && errno == EINTR);
  if (sent != ssize_t(sizeof request)) {
    // Asked again at the next change or request.
    state_.dumpNotSent();
    return false;
  }
  return true;
}

}  // namespace qm
