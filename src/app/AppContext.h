#pragma once
// Everything a screen or a controller may reach: the platform seams, the
// deployment constants, the process-wide values and the service client. One
// object, handed in; nothing is reached through singletons.
#include <functional>

#include "app/AppGlobals.h"
#include "app/Config.h"
#include "app/Credentials.h"
#include "app/LinkStatus.h"
#include "app/Settings.h"
#include "platform/Navigator.h"
#include "platform/Platform.h"
#include "service/ServiceClient.h"

namespace qm {

class HistoryStore;

// Names of in-process notifications.
namespace NotificationNames {
inline const QString ChatMessagesReceived = QStringLiteral("ChatMessagesReceived");
inline const QString HomePage = QStringLiteral("HomePage_notification");
inline const QString UserPage = QStringLiteral("UserPage_notification");
// The application returns to the front (posted before the foreground sequence).
inline const QString WillEnterForeground = QStringLiteral("UIApplicationWillEnterForegroundNotification");
// Posted when the application is about to leave the foreground.
inline const QString WillResignActive = QStringLiteral("UIApplicationWillResignActiveNotification");
}  // namespace NotificationNames

class AppContext {
 public:
  AppContext(const PlatformServices& services, DeploymentConfig deployment)
      : platform(services),
        scheduler(services.scheduler),
        notifications(services.notifications),
        settings(services.plainSettings, services.secrets),
        config(std::move(deployment)),
        credentials(settings, this->config.serviceBaseAddress, &services.notifications),
        client(services.http, services.reachability, credentials) {}
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  PlatformServices platform;
  Scheduler& scheduler;
  NotificationCenter& notifications;
  Settings settings;  // local settings; secret keys routed to the secret store
  DeploymentConfig config;
  AppGlobals globals;
  LinkStatus linkStatus{globals};  // the link state's one reader and writer
  Credentials credentials;         // identity and device token: the one writer
  ServiceClient client;
  Navigator* navigator = nullptr;  // set once the window exists
  // The local history of the contacts' sessions (history/HistoryStore.h);
  // absent when it could not be opened.
  HistoryStore* history = nullptr;

  // The store version lookup: calls back with true when the store has a
  // newer version. Set by the application; absent means no lookup.
  std::function<void(std::function<void(bool newer)>)> isUpdateAvailable;
};

}  // namespace qm
