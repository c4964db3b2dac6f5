#pragma once
// Remote notifications reaching the running application, and the two
// notification-centre delegates: the application's own (installed at launch;
// it presents nothing in front and routes support-chat responses to the
// chat) and the contact list's `CustomNotificationDelegate` (presents
// notifications in front with badge, sound and list; routes nothing).
#include <QVariantMap>
#include <functional>
#include <optional>

#include "app/AppContext.h"
#include "platform/UserNotifications.h"

namespace qm {

// The integer member `key` of a notification's user info: a JSON number
// without fraction; absent for a missing member, a text or a boolean.
std::optional<qint64> integerMember(const QVariantMap& userInfo, const QString& key);

enum class ApplicationState { active, inactive, background };

class AppNotifications final : public NotificationCenterDelegate {
 public:
  AppNotifications(AppContext& ctx, UserNotifications& center);
  ~AppNotifications() override;
  AppNotifications(const AppNotifications&) = delete;
  AppNotifications& operator=(const AppNotifications&) = delete;

  // Takes the push channel's remote notifications and becomes the centre's
  // delegate. `inFront` tells whether the window is in front.
  void install(std::function<bool()> inFront = {});

  // A remote notification delivered to the running application.
  void didReceiveRemoteNotification(const QVariantMap& userInfo);

  // NotificationCenterDelegate: nothing is presented while in front.
  int willPresent(const UserNotification&) override { return 0; }
  void didReceive(const UserNotification& notification, std::function<void()> completion) override;

  ApplicationState applicationState() const;

  // The text a remote notification shows on the desktop, in the user's
  // language: a contact's new presence and a support message are told in
  // the application's own words; any other alert is shown as it came.
  static QString alertText(const QVariantMap& userInfo, const QString& alert, bool fromSupportChat);

 private:
  AppContext& ctx_;
  UserNotifications& center_;
  std::function<bool()> inFront_;
  bool installed_ = false;
};

// The contact list's delegate: a notification in front is presented with
// badge, sound and list; a response only completes. It keeps no state, so
// one instance serves every contact list the stack builds: a rebuilt stack
// never leaves the centre pointing at a screen that is gone.
class CustomNotificationDelegate final : public NotificationCenterDelegate {
 public:
  static CustomNotificationDelegate& shared() {
    static CustomNotificationDelegate delegate;
    return delegate;
  }
  static constexpr int kPresentationOptions =
      NotificationOption::badge | NotificationOption::sound | NotificationOption::list;  // 11
  int willPresent(const UserNotification&) override { return kPresentationOptions; }
  void didReceive(const UserNotification&, std::function<void()> completion) override {
    if (completion) completion();
  }
};

}  // namespace qm
