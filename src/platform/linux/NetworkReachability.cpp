#include "platform/linux/NetworkReachability.h"

#include <QNetworkInformation>

namespace qm {

NetworkReachability::NetworkReachability() {
  backend_ = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

bool NetworkReachability::isReachable() {
  if (!backend_ || !QNetworkInformation::instance()) return true;
  const auto r = QNetworkInformation::instance()->reachability();
  // The service usually runs on loopback in development: only a positive
  // "disconnected" answer stops a request.
  return r != QNetworkInformation::Reachability::Disconnected;
}

}  // namespace qm
