#pragma once
// A notification centre that records what the application asks of it and
// answers at once with the permission the test sets.
#include <utility>
#include <vector>

#include "platform/UserNotifications.h"

namespace qm::test {

class FakeUserNotifications final : public UserNotifications {
 public:
  void getNotificationSettings(std::function<void(NotificationSettings)> answer) override {
    ++settingsReads;
    answer(NotificationSettings{status});
  }
  void requestAuthorization(int options, std::function<void(bool)> answer) override {
    requests.push_back(options);
    if (status == AuthorizationStatus::notDetermined)
      status = grantOnRequest ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
    if (answer) answer(status == AuthorizationStatus::authorized);
  }
  BackgroundRefreshStatus backgroundRefreshStatus() const override { return backgroundRefresh; }
  void setBadgeCount(int count) override { badges.push_back(count); }
  void openSettings() override { ++settingsOpened; }
  void setAuthorization(bool allowed) override {
    authorizationsSet.push_back(allowed);
    status = allowed ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
  }

  AuthorizationStatus status = AuthorizationStatus::authorized;
  BackgroundRefreshStatus backgroundRefresh = BackgroundRefreshStatus::available;
  bool grantOnRequest = true;
  bool canPresent = true;  // false: no notification service to show with
  int settingsReads = 0;
  std::vector<int> requests;  // options of each authorization request
  std::vector<int> badges;
  int settingsOpened = 0;
  std::vector<bool> authorizationsSet;                      // every setAuthorization, in order
  std::vector<std::pair<UserNotification, int>> presented;  // with the options

 protected:
  bool isAuthorized() const override { return status == AuthorizationStatus::authorized; }
  bool present(const UserNotification& n, int options) override {
    if (!canPresent) return false;
    presented.emplace_back(n, options);
    return true;
  }
};

}  // namespace qm::test
