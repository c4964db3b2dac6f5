/*
 * Owns the Linux services for as long as the application uses them. The constructor connects them,
 * services() bundles them for the rest of the program, and the accessors give the concrete types
 * where the bundle is not enough.
 */
#pragma once
// The production implementations of every seam, with the application's
// files under $XDG_CONFIG_HOME/quillmark and $XDG_DATA_HOME/quillmark.
#include <memory>

#include "platform/Platform.h"
#include "platform/linux/DesktopNotifications.h"
#include "platform/linux/FileStores.h"
#include "platform/linux/FprintdAuthentication.h"
#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/LinuxPushChannel.h"
#include "platform/linux/NetworkReachability.h"
#include "platform/linux/QtHttpTransport.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/ReminderScheduler.h"
#include "platform/linux/ScreenSaverInhibitor.h"
#include "platform/linux/SystemdUserTimers.h"

namespace qm {

class LinuxPlatform {
 public:
  LinuxPlatform();
  PlatformServices services();

  QString settingsPath() const { return settings_.path(); }
  DesktopNotifications& desktopNotifications() { return userNotifications_; }
  LinuxPushChannel& pushChannel() { return push_; }
  ReminderScheduler& reminders() { return reminders_; }

 private:
  // Members are built from top to bottom and destroyed in reverse, whatever the initializer list
  // says. The scheduler, settings and secrets therefore stand above the members constructed with
  // them, and systemd_ and userTimers_ above reminders_; keep that order when adding one.
  QtScheduler scheduler_;
  QtHttpTransport http_;
  NetworkReachability reachability_;
  IniSettingsStore settings_;
  std::unique_ptr<SecretStore> secrets_;
  FileCloudStore cloud_;
  NotificationCenter notifications_;
  LinuxPushChannel push_;
  KeyboardManager keyboard_;
  SupportChat supportChat_;
  ScreenSaverInhibitor idleTimer_;
  DesktopNotifications userNotifications_;
  LinuxDesktop desktop_;
  FprintdAuthentication localAuth_;
  DBusSystemdManager systemd_;
  SystemdUserTimers userTimers_;
  ReminderScheduler reminders_;
};

}  // namespace qm
