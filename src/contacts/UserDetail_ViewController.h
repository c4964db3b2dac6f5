#pragma once
// The contact detail screen: one tracked contact's name, number, status,
// last-seen time and notification setting, and its activity report (period
// buttons, arrows, chart title, login count, online time, bar chart and the
// table of the period's sessions). The user renames the contact and switches
// its notifications in one popup, or deletes it. While the screen is on
// show, status pushes for this contact update it in place.
//
// The contact list hands the contact over through setUserDetails() (also
// reachable as the property "userDetails"), before or right after the
// screen is shown; the report's fetch waits for it.
//
// The outlets stay inside the screen (its form, ui_); tests and tours find
// them by object name ("lblName", "Weekly_Btn", ...).
#include <QPointer>

class QLabel;
class QPushButton;
#include <memory>
#include <optional>
#include <vector>

class QLabel;

#include "contacts/UserDetails.h"
#include "platform/NotificationCenter.h"
#include "reports/UserLogVIewModel.h"
#include "ui/Animations.h"
#include "ui/Screen.h"

namespace Ui {
class UserDetail_ViewController;
}

namespace qm {

class PatternHeatMap;
class UserDetail_TableViewCell;

class UserDetail_ViewController : public Screen, public UserLogView {
  Q_OBJECT
  Q_PROPERTY(qm::userList_Model userDetails READ userDetailsValue WRITE setUserDetails)
 public:
  explicit UserDetail_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~UserDetail_ViewController() override;

  // The contact shown.
  void setUserDetails(const userList_Model& contact);
  const std::optional<userList_Model>& userDetails() const { return userDetails_; }
  userList_Model userDetailsValue() const { return userDetails_.value_or(userList_Model{}); }

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidDisappear() override;

  // State the logic keeps.
  UserLogVIewModel& viewModelLog() const { return *viewModelLog_; }
  int notificationOn() const { return notification_on; }
  const std::vector<Date>& deletedContactTime() const { return DeletedContactTime; }
  // Whether the edit popup is open (its closing fade may still be on show).
  bool isEditPopupOpen() const;
  UserDetail_TableViewCell* cellAt(int row) const;

  // UserLogView: what the report shows on this screen.
  void dismissProgress(double afterSeconds) override { Screen::dismissProgress(afterSeconds); }
  void showAlert(const QString& title, const QString& message) override { Screen::showAlert(title, message); }
  std::optional<userList_Model> contactRecord() const override { return userDetails_; }
  void setChartTitle(const QString& text) override;
  void reloadSessionTable() override;
  void setLoginCountText(const QString& text) override;
  void setOnlineTimeText(const QString& text) override;
  void showChart(const BarChartSettings& chart) override;

  // Live status: the observer of "UserPage_notification".
  void UserPage_notificationWithNotification(const Notification& notification);

 public slots:
  void Back_Action();
  void Edit_btn_Action();
  void Save_btn_Action();
  void Cancel_btn_Action();
  void switch_notification_Action();
  void Delete_btn_Action();
  // Saves the sessions of the period on show, or all of them, as CSV.
  void Export_btn_Action();
  // The period buttons (tag 0 today, 1 weekly, 3 the week's pattern, any
  // other monthly).
  void BarChart_Selection_Action(int tag);
  // The arrows (tag 0 back, any other forward).
  void BarChart_Arrow_Selection_Action(int tag);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setTexts();
  void setAccessibleNames();
  void setUpChart();
  void showContact();
  void showStatusLook();
  void showPageTitle(const QString& name);
  // The period buttons as the report shown says.
  void showChosenPeriod();
  CallHandlers editHandlers(std::function<void(const JsonReply&, const QByteArray&)> success);
  void updateContact();
  void deleteContact();
  void loadDeletedContactTime();
  void crossDissolve(QWidget* view, bool show);
  void fetchLogsOnce();
  void prepareForSessions();
  void exportSessions(bool wholeHistory);
  void saveSessions(const QString& path, const QByteArray& csv);
  void attachHistory();
  void showAsOf(std::optional<Date> at);
  void showPattern(bool shown);

  std::unique_ptr<Ui::UserDetail_ViewController> ui_;
  QLabel* noSessions_ = nullptr;
  Animator animator_;

  std::optional<userList_Model> userDetails_;
  std::shared_ptr<UserLogVIewModel> viewModelLog_;
  int notification_on = 0;
  std::vector<Date> DeletedContactTime;

  // The report's reference to this screen; it expires with the screen.
  std::shared_ptr<UserLogView> viewRef_;
  bool fetchWaitsForContact_ = false;
  bool fetched_ = false;
  bool onScreen_ = false;
  ScopedTimer observerTimer_;
  ScopedTimer prepareTimer_;
  // The week's pattern (made in code beside the form's widgets) and the
  // line that says how old the stored history is.
  QPushButton* Pattern_Btn_ = nullptr;
  PatternHeatMap* heatMap_ = nullptr;
  QLabel* lblAsOf_ = nullptr;
  bool patternShown_ = false;
};

}  // namespace qm
