#pragma once
// Every seam the application reaches the outside world through, handed in as
// one bundle: the production set from LinuxPlatform, the doubles in tests.
#include "platform/Desktop.h"
#include "platform/HttpTransport.h"
#include "platform/KeyValueStores.h"
#include "platform/LocalAuthentication.h"
#include "platform/LocalNotifications.h"
#include "platform/NotificationCenter.h"
#include "platform/PushChannel.h"
#include "platform/Reachability.h"
#include "platform/Scheduler.h"
#include "platform/Standins.h"
#include "platform/UserNotifications.h"

namespace qm {

struct PlatformServices {
  Scheduler& scheduler;
  HttpTransport& http;
  Reachability& reachability;
  SettingsStore& plainSettings;  // the settings file (or an in-memory store)
  SecretStore& secrets;
  CloudStore& cloud;
  NotificationCenter& notifications;
  PushChannel& push;
  KeyboardManager& keyboard;
  SupportChat& supportChat;
  IdleTimer& idleTimer;
  UserNotifications& userNotifications;
  Desktop& desktop;
  LocalAuthentication& localAuth;
  LocalNotifications& localNotifications;
};

}  // namespace qm
