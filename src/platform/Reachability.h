#pragma once

namespace qm {

// Whether a usable network path exists. Never blocks longer than 0.5 s.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool isReachable() = 0;
};

}  // namespace qm
