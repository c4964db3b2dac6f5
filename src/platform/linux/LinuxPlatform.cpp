#include "platform/linux/LinuxPlatform.h"

#include <QDir>

#include "platform/linux/AtomicFile.h"
#include "platform/linux/SecretStores.h"

namespace qm {

LinuxPlatform::LinuxPlatform()
    : settings_(QDir(configDir()).filePath(QStringLiteral("settings.ini"))),
      secrets_(makeSecretStore(dataDir(), scheduler_)),
      cloud_(QDir(dataDir()).filePath(QStringLiteral("cloud.json"))),
      push_(*secrets_, scheduler_),
      userNotifications_(settings_, scheduler_) {}

PlatformServices LinuxPlatform::services() {
  return {scheduler_, http_,     reachability_, settings_,  *secrets_,          cloud_,   notifications_,
          push_,      keyboard_, supportChat_,  idleTimer_, userNotifications_, desktop_, localAuth_};
}

}  // namespace qm
