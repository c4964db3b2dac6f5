#pragma once
// The home screen: the tracked contacts and the application's standing with
// the service. It logs in once the identity and the push token exist,
// fetches the contacts and the link state, removes contacts that were added
// but never verified, and shows the list, the hint to add a number, the
// not-connected banner, the maintenance popup or the connect prompt.
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

#include "app/Notifications.h"
#include "platform/UserNotifications.h"
#include "ui/Screen.h"
#include "service/Records.h"
#include "ui/Animations.h"

namespace Ui {
class HomeViewController;
}

class QLabel;
class QPushButton;
class QTextBrowser;

namespace qm {

class OnboardingPager;
class TableView;
class UserList_TableViewCell;

class HomeViewController : public Screen {
  Q_OBJECT
 public:
  HomeViewController(AppContext& ctx, UserNotifications& userNotifications, QWidget* parent = nullptr);
  ~HomeViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidDisappear() override;

  // State the logic keeps.
  const std::vector<userList_Model>& rows() const { return userlist_Array; }
  int notificationValue() const { return setNotification; }
  OnboardingPager* pager() const { return onboardingPager; }
  UserList_TableViewCell* cellAt(int row) const;
  Animator& animator() { return animator_; }
  NotificationCenterDelegate* notificationCenterDelegate() { return &notificationDelegate; }

  // Outlets.
  TableView* UserList_tableView;
  QPushButton* UserAddBtn;
  QWidget* UserAddInfo_view;
  QWidget* Connect_View;
  QPushButton* ConnectBtn;
  QLabel* ConnectLBL;
  QWidget* Maintanence_popup_View;
  QPushButton* RetryBtn;
  QWidget* Info_popup_View;
  QWidget* HowtoUse_popup_View;
  QWidget* Connect_popup_View;
  QPushButton* btn_chat_bedge;
  QPushButton* sideMenuBtn;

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

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setTexts();
  void login();
  void fetchContactList();
  void fetchLinkState();
  void deleteContact(std::int64_t contactId);
  void openAddContact();
  void showInitializing();
  void showMaintenancePopup();
  void showPopup(QWidget* popup);
  void updateAlert();
  void checkNotificationPermission();
  void homePageNotification(const Notification& n);
  void reloadTable();
  void showOnboarding();
  void observeAfterAppear();
  std::vector<Date> loadDeletedContactTime();
  QWidget* open(const QString& identifier);

  std::unique_ptr<Ui::HomeViewController> ui_;
  UserNotifications& userNotifications_;
  Animator animator_;

  std::vector<userList_Model> userlist_Array;
  std::vector<Date> DeletedContactTime;
  int setNotification = 1;
  int verifiedUser_count = 0;
  CustomNotificationDelegate notificationDelegate;
  OnboardingPager* onboardingPager = nullptr;
  bool onScreen_ = false;   // between appearing and disappearing
  bool observing_ = false;  // the observers of an appearance are installed

  ScopedTimer hopTimer_;
  ScopedTimer loginRetryTimer_;
  ScopedTimer listRefreshTimer_;
  ScopedTimer updateAlertTimer_;
  ScopedTimer observerTimer_;
  ScopedTimer badgeTimer_;
  ScopedTimer overlayTimer_;
  ScopedTimer trackingTimer_;
};

}  // namespace qm
