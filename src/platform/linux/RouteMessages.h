#pragma once
// What the kernel's routing messages (rtnetlink, NETLINK_ROUTE) say about
// default routes, without a socket: the bytes of each datagram go in, the
// current answer comes out. NetworkReachability feeds it from its socket.
//
// A default route is one with destination length 0 in the main table, of
// type unicast, IPv4 or IPv6: without one in either family nothing beyond
// the machine's own networks is reachable.
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace qm {

// What one datagram says. Messages of the running dump are those that carry
// its sequence number and this socket's port id; every other route message
// is a notification of a change, except replies to this socket's earlier
// dumps, which are left alone.
struct RouteDatagram {
  int dumpDefaultRoutes = 0;         // default routes among the dump's parts
  bool dumpDone = false;             // the dump's NLMSG_DONE
  bool dumpFailed = false;           // the kernel refused the dump (NLMSG_ERROR)
  bool dumpInterrupted = false;      // routes changed while it ran (NLM_F_DUMP_INTR)
  bool defaultRouteChanged = false;  // a default route came or went
  bool overrun = false;              // NLMSG_OVERRUN: messages were lost
  bool malformed = false;            // the bytes stop parsing; what came before counts
};

// Reads every message of one datagram. `dumpSeq` 0: no dump runs.
RouteDatagram readRouteDatagram(QByteArrayView bytes, std::uint32_t dumpSeq, std::uint32_t portId);

// The answer kept from route dumps. A dump that completed without a default
// route, and without a change or a loss while it ran, is the only thing that
// makes it "none"; a notification about a default route, lost messages or a
// failed dump make it unknown until the next dump completes.
class DefaultRouteState {
 public:
  explicit DefaultRouteState(std::uint32_t portId) : portId_(portId) {}

  // Starts a dump; returns the sequence number its request carries.
  std::uint32_t startDump();
  // The request of the dump just started could not be sent.
  void dumpNotSent();
  // One datagram from the kernel.
  void take(QByteArrayView datagram);
  // The socket dropped messages (ENOBUFS, a datagram cut short).
  void lost();

  // A dump is due and none runs.
  bool wantsDump() const { return pending_ && dumpSeq_ == 0; }
  // Whether a default route exists; nullopt while that is not known.
  std::optional<bool> hasDefaultRoute() const { return answer_; }

 private:
  void failed();

  std::uint32_t portId_;
  std::uint32_t lastSeq_ = 0;
  std::uint32_t dumpSeq_ = 0;  // the running dump's; 0 when none runs
  int dumpDefaultRoutes_ = 0;
  bool dumpUnsettled_ = false;  // a change or a loss while the dump runs
  bool pending_ = true;         // the first dump is due from the start
  int failures_ = 0;            // failed dumps since the last one that completed
  std::optional<bool> answer_;
};

}  // namespace qm
