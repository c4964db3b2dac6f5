#pragma once
#include <QString>

namespace qm {

// Whether `host` names this machine: "localhost" or a loopback address. A
// service there is reached without any network route.
bool isLoopbackHost(const QString& host);

// Whether a usable network path exists. Never blocks longer than 0.5 s.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool isReachable() = 0;
};

}  // namespace qm
