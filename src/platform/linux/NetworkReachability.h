#pragma once
#include <QByteArray>
#include <memory>
#include <optional>

#include "platform/Reachability.h"
#include "platform/linux/RouteMessages.h"

class QSocketNotifier;

namespace qm {

// Watches the kernel's routing table over a netlink socket (NETLINK_ROUTE,
// IPv4 and IPv6 route changes) on the main thread and keeps the answer of
// its route dumps: the network counts as disconnected only when a dump has
// completed without a default route in either family. Never blocks: the
// constructor sends the first dump and returns; until an answer exists, and
// where there is no usable socket, the network counts as reachable and the
// request itself reports a failure.
class NetworkReachability final : public Reachability {
 public:
  NetworkReachability();
  // Over `routeSocket`, an unbound NETLINK_ROUTE socket made elsewhere (in
  // another network namespace, say), which it then owns; -1 for none.
  explicit NetworkReachability(int routeSocket);
  ~NetworkReachability() override;
  NetworkReachability(const NetworkReachability&) = delete;
  NetworkReachability& operator=(const NetworkReachability&) = delete;

  bool isReachable() override;
  // Whether a default route exists; nullopt while that is not known.
  std::optional<bool> hasDefaultRoute() const { return state_.hasDefaultRoute(); }

 private:
  void readPending();
  bool sendDump();

  int socket_ = -1;
  DefaultRouteState state_{0};
  QByteArray buffer_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace qm
