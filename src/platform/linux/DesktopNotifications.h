#pragma once
// The notification centre on a Linux desktop: notifications are shown by
// the desktop's notification service (org.freedesktop.Notifications over
// the session bus), the badge goes to the launcher entry, and the
// permission is a decision the user makes in the application: an in-app
// question stands in for the system prompt, and the answer is kept in the
// settings.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <deque>

#include "platform/KeyValueStores.h"
#include "platform/Scheduler.h"
#include "platform/UserNotifications.h"

namespace qm {

class DesktopNotifications final : public QObject, public UserNotifications {
  Q_OBJECT
 public:
  static constexpr const char* kPermissionKey = "DesktopNotificationsPermission";

  DesktopNotifications(SettingsStore& settings, Scheduler& scheduler,
                       QDBusConnection bus = QDBusConnection::sessionBus());
  ~DesktopNotifications() override;

  // Asks the user whether the application may send notifications and calls
  // back with the answer. Without it a request is answered "not granted"
  // and nothing is stored.
  std::function<void(std::function<void(bool allow)>)> askPermission;

  void getNotificationSettings(std::function<void(NotificationSettings)> answer) override;
  void requestAuthorization(int options, std::function<void(bool granted)> answer) override;
  BackgroundRefreshStatus backgroundRefreshStatus() const override { return BackgroundRefreshStatus::available; }
  void setBadgeCount(int count) override;
  // The application's own settings page is the same question again.
  void openSettings() override;

  AuthorizationStatus status() const;
  // The user's decision as kept in `settings`.
  static AuthorizationStatus statusIn(const SettingsStore& settings);
  // The notification service's Notify call for one notification.
  // `replaces` is the id of a notification it takes the place of (0: none).
  static QDBusMessage notifyCall(const UserNotification& notification, int options, bool bodyMarkup, uint replaces = 0);
  // What a new notification replaces on the desktop: the last one about the
  // same contact or reminder ("contact:12", "request:<id>"); empty: none.
  static QString replacementKey(const UserNotification& notification);
  // How many shown notifications are remembered for their responses.
  static constexpr int kMaxRemembered = 64;
  int remembered() const { return static_cast<int>(shown_.size()); }
  // How many notifications the service has taken so far.
  int shownCount() const { return shownCount_; }
  int badgeCount() const { return badge_; }

  // The body as sent: a server that reads markup in bodies gets `&`, `<`
  // and `>` escaped, so that a contact's name or a support message shows as
  // written and never as markup (a link, an image, hidden text).
  static QString bodyText(const QString& text, bool serverReadsMarkup);

 protected:
  bool isAuthorized() const override { return status() == AuthorizationStatus::authorized; }
  void present(const UserNotification& notification, int options) override;

 private slots:
  void onActionInvoked(uint id, const QString& actionKey);
  void onClosed(uint id, uint reason);

 private:
  void ask(std::function<void(bool)> answer);

  SettingsStore& settings_;
  Scheduler& scheduler_;
  QDBusConnection bus_;
  int badge_ = 0;
  bool asking_ = false;
  // Until the server tells its capabilities, assume it reads markup (most
  // do); escaping then costs at most a visible "&amp;".
  bool bodyMarkup_ = true;
  void remember(uint id, const UserNotification& notification, const QString& key, uint replaced);
  void forget(uint id);

  // The notifications on the desktop that a response may come for, oldest
  // first; each contact or reminder has at most one (a new one replaces it).
  QHash<uint, UserNotification> shown_;
  std::deque<uint> order_;
  QHash<QString, uint> byKey_;
  int shownCount_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
