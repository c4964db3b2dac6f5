#pragma once
// The user-notification centre: permission, the delegate that decides how a
// notification arriving while the application is in front is presented and
// that receives the user's response, foreground presentation, and the
// application badge.
#include <QString>
#include <QVariantMap>
#include <functional>

namespace qm {

enum class AuthorizationStatus { notDetermined, denied, authorized, provisional };
enum class BackgroundRefreshStatus { restricted, denied, available };

// Authorization options and presentation options (bit values as the phone
// platform numbers them).
namespace NotificationOption {
inline constexpr int badge = 1;
inline constexpr int sound = 2;
inline constexpr int alert = 4;
inline constexpr int list = 8;
inline constexpr int banner = 16;
}  // namespace NotificationOption

struct NotificationSettings {
  AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;
};

// One delivered notification: what the service pushed, or a local request
// that came due.
struct UserNotification {
  QVariantMap userInfo;
  QString body;     // the alert text
  QString title{};  // empty: the application's name
  bool silent = false;
};

class NotificationCenterDelegate {
 public:
  virtual ~NotificationCenterDelegate() = default;
  // A notification arrives while the application is in front: the options
  // to present it with (0: not presented).
  virtual int willPresent(const UserNotification& notification) = 0;
  // The user tapped or acted on a notification; `completion` must be called
  // exactly once.
  virtual void didReceive(const UserNotification& notification, std::function<void()> completion) = 0;
};

class UserNotifications {
 public:
  virtual ~UserNotifications() = default;

  // The delegate is not owned; its owner clears it before going away.
  void setDelegate(NotificationCenterDelegate* delegate) { delegate_ = delegate; }
  NotificationCenterDelegate* delegate() const { return delegate_; }

  // The answer may arrive later (on the main thread).
  virtual void getNotificationSettings(std::function<void(NotificationSettings)> answer) = 0;
  // Asks the user once; later requests answer with the stored decision.
  virtual void requestAuthorization(int options, std::function<void(bool granted)> answer) = 0;
  virtual BackgroundRefreshStatus backgroundRefreshStatus() const = 0;
  virtual void setBadgeCount(int count) = 0;
  // Opens the place where the user changes the application's permission.
  virtual void openSettings() = 0;
  // The user allows or forbids notifications from inside the application
  // (its settings screen), whatever was answered before. The desktop has no
  // system page for the permission: the application keeps the decision.
  virtual void setAuthorization(bool allowed) = 0;

  // A notification arrives while the application runs. In front, the
  // delegate decides whether it is presented; in the background it is
  // presented as it is. Nothing is presented without permission. True when
  // it was handed to the desktop to show.
  bool deliver(const UserNotification& notification, bool applicationInFront) {
    int options = NotificationOption::alert | NotificationOption::sound | NotificationOption::badge;
    if (applicationInFront) options = delegate_ ? delegate_->willPresent(notification) : 0;
    if (notification.silent) options &= ~NotificationOption::sound;
    const int visible = NotificationOption::alert | NotificationOption::list | NotificationOption::banner;
    return (options & visible) && isAuthorized() && present(notification, options);
  }
  // Brings the application to the front and opens what the notification
  // is about; set by the window's owner.
  std::function<void(const UserNotification&)> onActivate;

  // The user acted on a presented notification: the application comes to
  // the front, then the delegate hears of it.
  void respond(const UserNotification& notification, std::function<void()> completion) {
    if (onActivate) onActivate(notification);
    if (delegate_)
      delegate_->didReceive(notification, std::move(completion));
    else if (completion)
      completion();
  }

 protected:
  virtual bool isAuthorized() const = 0;
  // Shows the notification on the desktop; false when there is nothing to
  // show it with (no notification service).
  virtual bool present(const UserNotification& notification, int options) = 0;

 private:
  NotificationCenterDelegate* delegate_ = nullptr;
};

}  // namespace qm
