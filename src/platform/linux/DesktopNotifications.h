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
  // The desktop entry the notifications belong to (its file name without
  // ".desktop"); also the name of the application's icon.
  static constexpr const char* kDesktopEntry = "org.quillmark.Quillmark";
  // The sound of a notification that is not silent.
  static constexpr const char* kSoundName = "message-new-instant";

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
  // Kept in the settings as the answer to the question would be.
  void setAuthorization(bool allowed) override;

  AuthorizationStatus status() const;
  // The user's decision as kept in `settings`.
  static AuthorizationStatus statusIn(const SettingsStore& settings);
  // The notification service's Notify call for one notification.
  // `replaces` is the id of a notification it takes the place of (0: none);
  // `appIcon` is what appIcon() gives.
  static QDBusMessage notifyCall(const UserNotification& notification, int options, bool bodyMarkup, uint replaces = 0,
                                 const QString& appIcon = QString::fromLatin1(kDesktopEntry));
  // The application's icon as the notification service is told it, for the
  // program in `programDir` and the data folders the desktop searches
  // (XDG_DATA_HOME, XDG_DATA_DIRS): the icon's name when it is installed
  // in the hicolor theme of one of those folders; the file URI of the
  // installed icon when its prefix is none of them (installed under /opt);
  // the file URI of the copy beside the program in the build folder; else
  // the name, which a theme may still know.
  static QString appIcon(const QString& programDir, const QStringList& dataDirs);
  // What this process tells the service (appIcon() for this program).
  const QString& appIconSent() const { return appIcon_; }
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
  bool present(const UserNotification& notification, int options) override;

 private slots:
  void onActionInvoked(uint id, const QString& actionKey);
  void onClosed(uint id, uint reason);

 private:
  void ask(std::function<void(bool)> answer);

  SettingsStore& settings_;
  Scheduler& scheduler_;
  QDBusConnection bus_;
  QString appIcon_;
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
