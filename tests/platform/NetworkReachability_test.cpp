// The route monitor over a real netlink socket, in a network namespace of
// the test's own (made by a forked child in a user namespace), where the
// test adds and deletes default routes and the monitor must follow: no
// default route is the one answer that stops a request.
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QTest>
#include <cerrno>
#include <cstring>

#include "platform/linux/NetworkReachability.h"

namespace qm {
namespace {

struct NamespaceSockets {
  int monitor = -1;  // unbound, for NetworkReachability
  int admin = -1;    // made inside the namespace, so it may change its routes
};

// A one-byte message with room for two sockets passed along with it
// (SCM_RIGHTS); it points into itself, so it stays where it is made.
struct TwoSocketsMessage {
  TwoSocketsMessage() {
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
  }
  TwoSocketsMessage(const TwoSocketsMessage&) = delete;
  TwoSocketsMessage& operator=(const TwoSocketsMessage&) = delete;

  alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))] = {};
  char byte = 0;
  iovec part{&byte, 1};
  msghdr message{};
};

// Two route sockets of a fresh network namespace, or none where user
// namespaces are not allowed.
NamespaceSockets namespaceSockets() {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, pair) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    // One thread here: only system calls until _exit.
    int fds[2] = {-1, -1};
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) ::_exit(1);
    fds[0] = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    fds[1] = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fds[0] < 0 || fds[1] < 0) ::_exit(1);
    TwoSocketsMessage m;
    cmsghdr* rights = CMSG_FIRSTHDR(&m.message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof fds);
    std::memcpy(CMSG_DATA(rights), fds, sizeof fds);
    ::_exit(::sendmsg(pair[1], &m.message, 0) == 1 ? 0 : 1);
  }
  ::close(pair[1]);
  NamespaceSockets out;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    int fds[2];
    TwoSocketsMessage m;
    const cmsghdr* rights = ::recvmsg(pair[0], &m.message, MSG_DONTWAIT) == 1 ? CMSG_FIRSTHDR(&m.message) : nullptr;
    if (rights && rights->cmsg_type == SCM_RIGHTS && rights->cmsg_len == CMSG_LEN(sizeof fds)) {
      std::memcpy(fds, CMSG_DATA(rights), sizeof fds);
      out = {fds[0], fds[1]};
    }
  }
  ::close(pair[0]);
  return out;
}

// Sends one request on the admin socket; returns the kernel's error (0: done).
int request(int admin, std::uint16_t type, std::uint16_t flags, const void* body, std::size_t size,
            const void* attribute = nullptr, std::size_t attributeSize = 0) {
  alignas(nlmsghdr) char buffer[256] = {};
  auto* header = reinterpret_cast<nlmsghdr*>(buffer);
  header->nlmsg_len = NLMSG_LENGTH(NLMSG_ALIGN(size) + attributeSize);
  header->nlmsg_type = type;
  header->nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK | flags;
  header->nlmsg_seq = 1;
  std::memcpy(buffer + NLMSG_HDRLEN, body, size);
  if (attribute) std::memcpy(buffer + NLMSG_HDRLEN + NLMSG_ALIGN(size), attribute, attributeSize);
  sockaddr_nl kernel{};
  kernel.nl_family = AF_NETLINK;
  if (::sendto(admin, buffer, header->nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) < 0)
    return -errno;
  char reply[4096];
  const ssize_t n = ::recv(admin, reply, sizeof reply, 0);
  nlmsghdr answer;
  nlmsgerr error;
  if (n < ssize_t(NLMSG_LENGTH(sizeof error))) return -EPROTO;
  std::memcpy(&answer, reply, sizeof answer);
  std::memcpy(&error, reply + NLMSG_HDRLEN, sizeof error);
  return answer.nlmsg_type == NLMSG_ERROR ? error.error : -EPROTO;
}

int loopbackUp(int admin) {
  ifinfomsg link{};
  link.ifi_family = AF_UNSPEC;
  link.ifi_index = 1;
  link.ifi_flags = IFF_UP;
  link.ifi_change = IFF_UP;
  return request(admin, RTM_NEWLINK, 0, &link, sizeof link);
}

// Adds or deletes the default route of `family` through the loopback device.
int defaultRoute(int admin, bool add, std::uint8_t family) {
  rtmsg route{};
  route.rtm_family = family;
  route.rtm_table = RT_TABLE_MAIN;
  route.rtm_protocol = RTPROT_BOOT;
  route.rtm_scope = !add ? RT_SCOPE_NOWHERE : family == AF_INET ? RT_SCOPE_LINK : RT_SCOPE_UNIVERSE;
  route.rtm_type = RTN_UNICAST;
  struct {
    rtattr head;
    std::uint32_t index;
  } oif{{RTA_LENGTH(sizeof(std::uint32_t)), RTA_OIF}, 1};
  return request(admin, add ? RTM_NEWROUTE : RTM_DELROUTE, add ? NLM_F_CREATE | NLM_F_EXCL : 0, &route, sizeof route,
                 &oif, sizeof oif);
}

TEST(NetworkReachability, FollowsTheDefaultRoutesOfItsNamespace) {
  const NamespaceSockets sockets = namespaceSockets();
  if (sockets.monitor < 0) GTEST_SKIP() << "no user and network namespaces here";
  const timeval guard{10, 0};  // a kernel that never acknowledges fails the case, not the run
  ::setsockopt(sockets.admin, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);

  NetworkReachability monitor(sockets.monitor);
  // The constructor only asked: until the answer is read the network counts
  // as reachable.
  EXPECT_EQ(monitor.hasDefaultRoute(), std::nullopt);
  ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.hasDefaultRoute().has_value(); }, 10000));
  EXPECT_EQ(monitor.hasDefaultRoute(), false);
  EXPECT_FALSE(monitor.isReachable());

  ASSERT_EQ(loopbackUp(sockets.admin), 0);
  ASSERT_EQ(defaultRoute(sockets.admin, true, AF_INET), 0);
  // A request right after the change sees it: what is queued is read first.
  EXPECT_TRUE(monitor.isReachable());
  EXPECT_EQ(monitor.hasDefaultRoute(), true);

  ASSERT_EQ(defaultRoute(sockets.admin, false, AF_INET), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return monitor.hasDefaultRoute() == false; }, 10000));

  ASSERT_EQ(defaultRoute(sockets.admin, true, AF_INET6), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return monitor.hasDefaultRoute() == true; }, 10000));
  ASSERT_EQ(defaultRoute(sockets.admin, false, AF_INET6), 0);
  EXPECT_FALSE(monitor.isReachable());
  ::close(sockets.admin);
}

TEST(NetworkReachability, WithoutAUsableSocketCountsAsReachable) {
  NetworkReachability none(-1);
  EXPECT_TRUE(none.isReachable());
  // A socket that is no netlink one does not bind as one.
  NetworkReachability udp(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  EXPECT_TRUE(udp.isReachable());
  EXPECT_EQ(udp.hasDefaultRoute(), std::nullopt);
}

}  // namespace
}  // namespace qm
