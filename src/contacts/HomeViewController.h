#pragma once
// The home screen: the tracked contacts and the application's standing with
// the service. What it knows of the service comes from its ContactListModel;
// the screen shows the list, the hint to add a number, the not-connected
// banner, the maintenance popup or the connect prompt, and opens the other
// screens. Its widgets are its own: tests find them by object name.
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

#include "app/Notifications.h"
#include "contacts/ViewModelRate.h"
#include "platform/UserNotifications.h"
#include "service/Records.h"
#include "ui/Animations.h"
#include "ui/Screen.h"

namespace Ui {
class HomeViewController;
}

namespace qm {

class ContactListModel;
class OnboardingPager;
class UserList_TableViewCell;

class HomeViewController : public Screen {
  Q_OBJECT
 public:
  HomeViewController(AppContext& ctx, UserNotifications& userNotifications, QWidget* parent = nullptr);
  ~HomeViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidDisappear() override;

  ContactListModel& model() const { return *model_; }
  const std::vector<userList_Model>& rows() const;
  int notificationValue() const;
  OnboardingPager* pager() const { return onboardingPager; }
  // The row widget on show for `row`, or nullptr.
  UserList_TableViewCell* cellAt(int row) const;
  Animator& animator() { return animator_; }
  NotificationCenterDelegate* notificationCenterDelegate() { return &CustomNotificationDelegate::shared(); }

  // The onboarding content.
  static const QStringList titleArray;
  static const QStringList subTitleArray;
  static const QVector<QColor> colors;

 public slots:
  void UserAddBtn_Click();
  void ConnectBtn_Action();
  void connect_popup_close_Btn_Action();
  void retry_btn_Action();
  void Live_Support_Btn_Action();
  void Get_Detox_btn_Action();
  // Opens the day's timeline of the contacts listed.
  void Timeline_Btn_Action();
  void Info_Btn_Clicked();
  void HowtoUse_Btn_Clicked();
  void Close_Info_Btn_Clicked();
  void Close_HowtoUse_Btn_Clicked();
  void FAQ_Action();
  void Step_Action();
  void DeleteContact_Btn_Clicked(int tag);
  void Notification_Btn_Clicked(int tag);
  void detailClicked(int tag);
  void handleSkip();
  void handleContinueWithSender(int tag);

  // The log-in flow (load, appear, foreground, after onboarding, deletion
  // and retry).
  void loginFlow();
  void refreshUnreadBadge();
  // Tells of a newer version in the store when there is one (the flag of
  // the return to the front).
  void updateAlert();

 protected:
  // The list scrolls by itself; the header, Add and the detox row around it
  // fit the smallest window.
  bool scrollsWhenTaller() const override { return false; }

 private:
  void observeModel();
  void setTexts();
  void nameControls();
  void showInitializing();
  void showMaintenancePopup();
  void checkNotificationPermission();
  // Where the user allows notifications again.
  void openNotificationSettings();
  void reloadTable();
  void showOnboarding();
  void observeAfterAppear();
  QWidget* open(const QString& identifier, const Navigator::Prepare& prepare = {});

  std::unique_ptr<Ui::HomeViewController> ui_;
  UserNotifications& userNotifications_;
  Animator animator_;
  ContactListModel* model_;
  // The rating prompt, checked at each appearance while the account is linked.
  ViewModelRate RateviewModel{ctx_};

  OnboardingPager* onboardingPager = nullptr;
  bool onScreen_ = false;   // between appearing and disappearing
  bool observing_ = false;  // the observers of an appearance are installed
  // "Get Started!" was tapped: the add screen opens once the list is in,
  // unless the account is at its limit.
  bool addAfterList_ = false;

  ScopedTimer hopTimer_;
  ScopedTimer updateAlertTimer_;
  ScopedTimer badgeTimer_;
};

}  // namespace qm
