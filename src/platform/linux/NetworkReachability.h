#pragma once
#include "platform/Reachability.h"

namespace qm {

// Asks the system's network information backend; where there is none, the
// network counts as reachable and the request itself reports a failure.
// Never blocks: the backend keeps its state current in the background.
class NetworkReachability final : public Reachability {
 public:
  NetworkReachability();
  bool isReachable() override;

 private:
  bool backend_ = false;
};

}  // namespace qm
