/*
 * Builds the Linux services in dependency order and hands them out as one bundle. The reminder
 * timers get a command line that starts the companion program with the present data and config
 * folders. QCoreApplication must exist before construction, since the program's folder is taken
 * from it.
 */
#include "platform/linux/LinuxPlatform.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/linux/AtomicFile.h"
#include "platform/linux/SecretStores.h"

namespace qm {
namespace {

// The command line beside the application's program, told the folders the
// application was started with.
TimerCommand reminderCommand() {
  TimerCommand command;
  command.program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quillmark-cli"));
  command.arguments = {QStringLiteral("notify"), QStringLiteral("--due")};
  // An unset variable is left out rather than passed as empty; one set to an empty text is passed
  // on.
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
    if (qEnvironmentVariableIsSet(name))
      command.environment.append({QString::fromLatin1(name), qEnvironmentVariable(name)});
  return command;
}

}  // namespace

LinuxPlatform::LinuxPlatform()
    : http_(&scheduler_),
      settings_(QDir(configDir()).filePath(QStringLiteral("settings.ini"))),
      secrets_(makeSecretStore(dataDir(), scheduler_)),
      cloud_(QDir(dataDir()).filePath(QStringLiteral("cloud.json"))),
      push_(*secrets_, scheduler_),
      userNotifications_(settings_, scheduler_),
      userTimers_(SystemdUserTimers::defaultUnitFolder(), reminderCommand(), systemd_),
      reminders_(scheduler_, userNotifications_, dataDir(), &userTimers_) {}

PlatformServices LinuxPlatform::services() {
  // The list is positional, so its order has to follow PlatformServices.
  return {scheduler_, http_,        reachability_, settings_,          *secrets_, cloud_,     notifications_, push_,
          keyboard_,  supportChat_, idleTimer_,    userNotifications_, desktop_,  localAuth_, reminders_};
}

}  // namespace qm
