#include "platform/Reachability.h"

#include <QHostAddress>

namespace qm {

bool isLoopbackHost(const QString& host) {
  QHostAddress ip;
  return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || (ip.setAddress(host) && ip.isLoopback());
}

}  // namespace qm
