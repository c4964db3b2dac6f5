#include "contacts/UserDetail_ViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "base/DeviceEnv.h"
#include "base/Localization.h"
#include "app/Notifications.h"
#include "contacts/BarChartView.h"
#include "contacts/ContactRules.h"
#include "contacts/DetailWidgets.h"
#include "contacts/SessionTableView.h"
#include "contacts/UserDetail_TableViewCell.h"
#include "contacts/UserList_TableViewCell.h"
#include "ui/AlertCenter.h"
#include "service/Endpoints.h"
#include "ui/Alerts.h"
#include "ui/Images.h"
#include "ui/ViewStyle.h"
#include "ui_UserDetail_ViewController.h"

namespace qm {

using K = UserDefaultsKeys;

namespace {

const QString kLastSeenPattern = QStringLiteral("dd MMM y HH:mm a");
const QColor kOnlineColor(34, 248, 55);
const QColor kOfflineColor(255, 97, 97);
const QColor kSwitchOnColor(0, 181, 120);
const QColor kSwitchOutlineColor(133, 133, 133);
// The title colours of the period buttons.
const QColor kDarkGrey(85, 85, 85);
const QColor kWhite(255, 255, 255);
const QString kButtonSelected = QStringLiteral("userDetailBtnSelected");
const QString kButtonNotSelected = QStringLiteral("userDetailBtnNotSelected");
constexpr double kCrossDissolveSeconds = 0.5;
const QSize kProfileImageSize(60, 60);

QString serverTroubleText() { return L("something went wrong from server please try after sometime!"); }

const QString kStyle = QStringLiteral(R"(
  #headerBar { background: #0E1116; }
  #lbl_Page_Title { font-size: 19px; font-weight: 700; }
  #Back_Btn, #Edit_Btn, #Delete_Btn, #LeftArrow_Btn, #RightArrow_Btn { background: transparent; padding: 0; }
  #Back_Btn:hover, #Edit_Btn:hover, #Delete_Btn:hover { background: #1A1F27; border-radius: 20px; }
  #LeftArrow_Btn:hover, #RightArrow_Btn:hover { background: #2D3542; border-radius: 15px; }
  #profileCard { background: #1A1F27; }
  #lblName { font-size: 20px; font-weight: 700; }
  #lblPhoneNumber { color: #8A94A6; font-size: 14px; }
  #lblOnlineOfflineStatus { font-size: 14px; font-weight: 600; }
  #lastSeenBox, #notificationBox { background: #242B35; }
  #lbl_lastseen_title, #lbl_Notification_title { color: #8A94A6; font-size: 12px; }
  #lblLastSeenDate, #lbl_Notification { font-size: 14px; font-weight: 600; }
  #Today_Btn, #Weekly_Btn, #Monthly_Btn { border-radius: 17px; padding: 0 6px; font-size: 14px; font-weight: 600; }
  #lbl_BarchartTitle { font-size: 16px; font-weight: 700; }
  #loginBox, #onlineBox { background: #1A1F27; }
  #lbl_login_txt, #lbl_onlinetime_txt { color: #8A94A6; font-size: 13px; }
  #lbl_loginCount, #lbl_onlineTime { font-size: 17px; font-weight: 700; color: #22F837; }
  #chartCard { background: #F2F4F7; }
  #lbl_ChartinfoLoginCount, #lbl_Chart_hour { color: #5B6472; font-size: 11px; }
  #lbl_In_Out_Time_txt { font-size: 15px; font-weight: 700; }
  #logs_tableView QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }
  #logs_tableView QScrollBar::handle:vertical { background: #3A4350; border-radius: 3px; min-height: 28px; }
  #logs_tableView QScrollBar::add-line:vertical, #logs_tableView QScrollBar::sub-line:vertical { height: 0; }
  #logs_tableView QScrollBar::add-page:vertical, #logs_tableView QScrollBar::sub-page:vertical { background: none; }
  #lbl_date_tbl, #lbl_online_tbl, #lbl_offline_tbl, #lbl_totaltime_tbl { color: #8A94A6; font-size: 12px; }
  #Edit_popup_View { background: rgba(0, 0, 0, 170); }
  #editCard { background: #1F252E; }
  #lbl_changeContact_txt { font-size: 17px; font-weight: 700; }
  #lbl_Set_notification_txt { font-size: 15px; }
  #Save_Btn { background: #00B478; color: #FFFFFF; font-weight: 700; }
  #Save_Btn:hover { background: #12C98A; }
  #Cancel_Btn { background: #2D3542; }
)");

}  // namespace

UserDetail_ViewController::UserDetail_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::UserDetail_ViewController>()), animator_(ctx.scheduler) {
  ui_->setupUi(this);
  Ui::UserDetail_ViewController& u = *ui_;
  lblName = u.lblName;
  lblPhoneNumber = u.lblPhoneNumber;
  lblOnlineOfflineStatus = u.lblOnlineOfflineStatus;
  lblLastSeenDate = u.lblLastSeenDate;
  lbl_Page_Title = u.lbl_Page_Title;
  lbl_Notification = u.lbl_Notification;
  lbl_loginCount = u.lbl_loginCount;
  lbl_onlineTime = u.lbl_onlineTime;
  lbl_BarchartTitle = u.lbl_BarchartTitle;
  imageProfile = u.imageProfile;
  chartView = u.chartView;
  logs_tableView = u.logs_tableView;
  Today_Btn = u.Today_Btn;
  Weekly_Btn = u.Weekly_Btn;
  Monthly_Btn = u.Monthly_Btn;
  LeftArrow_Btn = u.LeftArrow_Btn;
  RightArrow_Btn = u.RightArrow_Btn;
  Back_Btn = u.Back_Btn;
  Edit_Btn = u.Edit_Btn;
  Delete_Btn = u.Delete_Btn;
  Edit_popup_View = u.Edit_popup_View;
  tf_Contact = u.tf_Contact;
  switchNotification = u.switchNotification;
  Save_Btn = u.Save_Btn;
  Cancel_Btn = u.Cancel_Btn;
  lbl_Notification_title = u.lbl_Notification_title;
  lbl_lastseen_title = u.lbl_lastseen_title;
  lbl_ChartinfoLoginCount = u.lbl_ChartinfoLoginCount;
  lbl_Chart_hour = u.lbl_Chart_hour;
  lbl_login_txt = u.lbl_login_txt;
  lbl_onlinetime_txt = u.lbl_onlinetime_txt;
  lbl_In_Out_Time_txt = u.lbl_In_Out_Time_txt;
  lbl_date_tbl = u.lbl_date_tbl;
  lbl_online_tbl = u.lbl_online_tbl;
  lbl_offline_tbl = u.lbl_offline_tbl;
  lbl_totaltime_tbl = u.lbl_totaltime_tbl;
  lbl_changeContact_txt = u.lbl_changeContact_txt;
  lbl_Set_notification_txt = u.lbl_Set_notification_txt;

  setStyleSheet(kStyle);
  applyLayoutAttributes(this);
  Edit_popup_View->setAttribute(Qt::WA_StyledBackground, true);
  Edit_popup_View->hide();
  // Names, numbers, statuses and texts of the service are shown as they
  // are, never read as markup.
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);

  // Pictures drawn for the screen.
  setButtonImage(Delete_Btn, QStringLiteral("homeDeleteIcon"));
  for (auto [button, image] : {std::pair{Back_Btn, "detailBack"}, std::pair{Edit_Btn, "detailEdit"},
                               std::pair{LeftArrow_Btn, "detailArrowLeft"}, std::pair{RightArrow_Btn, "detailArrowRight"}}) {
    button->setProperty("imageName", QString::fromLatin1(image));
    button->setIcon(QIcon(detailImage(QString::fromLatin1(image), button->iconSize())));
  }
  Back_Btn->setToolTip(L("Back"));
  Edit_Btn->setToolTip(L("Edit"));
  Delete_Btn->setToolTip(L("Delete"));
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setCursor(Qt::PointingHandCursor);
  for (QPushButton* b : {Today_Btn, Weekly_Btn, Monthly_Btn})
    setButtonBackground(b, b == Today_Btn ? kButtonSelected : kButtonNotSelected, b == Today_Btn ? kWhite : kDarkGrey);

  // The report of this screen, made with it; it may outlive the screen
  // until its reply is handled, and reaches the screen only while it lives.
  viewModelLog_ = UserLogVIewModel::create(ctx.client, [&ctx] { return ctx.scheduler.now(); });
  viewRef_ = std::shared_ptr<UserLogView>(static_cast<UserLogView*>(this), [](UserLogView*) {});

  // Actions.
  connect(Back_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Back_Action);
  connect(Edit_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Edit_btn_Action);
  connect(Save_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Save_btn_Action);
  connect(Cancel_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Cancel_btn_Action);
  connect(switchNotification, &QAbstractButton::clicked, this, &UserDetail_ViewController::switch_notification_Action);
  connect(Delete_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Delete_btn_Action);
  for (QPushButton* b : {Today_Btn, Weekly_Btn, Monthly_Btn})
    connect(b, &QPushButton::clicked, this, [this, b] { BarChart_Selection_Action(b->property("tag").toInt()); });
  for (QPushButton* b : {LeftArrow_Btn, RightArrow_Btn})
    connect(b, &QPushButton::clicked, this, [this, b] { BarChart_Arrow_Selection_Action(b->property("tag").toInt()); });
}

UserDetail_ViewController::~UserDetail_ViewController() {
  // The report may outlive the screen: from here on it reaches nothing.
  viewRef_.reset();
  ctx_.notifications.removeObserver(this);
}

void UserDetail_ViewController::resizeEvent(QResizeEvent* event) {
  Screen::resizeEvent(event);
  Edit_popup_View->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// The contact

void UserDetail_ViewController::setUserDetails(const userList_Model& contact) {
  userDetails_ = contact;
  // The contact may come after the screen was loaded and shown: the fetch
  // that waited for it goes out now, and the contact is shown at once.
  if (fetchWaitsForContact_) fetchLogsOnce();
  if (onScreen_) showContact();
}

void UserDetail_ViewController::showContact() {
  const userList_Model contact = userDetailsValue();
  const QString name = contact.name.value_or(QString());
  lblName->setText(name);
  lbl_Page_Title->setText(name + QLatin1Char(' ') + L("Stats"));
  lblPhoneNumber->setText(contact.phone.value_or(QString()));
  lblOnlineOfflineStatus->setText(contact.status ? L(*contact.status) : QString());
  showStatusLook();
  lblLastSeenDate->setText(contact.last_seen ? formatDate(*contact.last_seen, kLastSeenPattern) : QStringLiteral("--"));
  notification_on = contact.is_notification && *contact.is_notification == 1 ? 1 : 0;
  lbl_Notification->setText(notification_on == 1 ? L("On") : L("Off"));
}

void UserDetail_ViewController::showStatusLook() {
  const bool online = userDetails_ && userDetails_->isOnline();
  setImageNamed(imageProfile, online ? QStringLiteral("homeProfileIconOnline.png") : QStringLiteral("homeProfileIcon.png"),
                kProfileImageSize);
  setTextColor(lblOnlineOfflineStatus, online ? kOnlineColor : kOfflineColor);
}

// ---------------------------------------------------------------------------
// Load, appear, disappear

void UserDetail_ViewController::viewDidLoad() {
  setTexts();
  Edit_popup_View->hide();
  logs_tableView->setRowHeight(UserDetail_TableViewCell::rowHeight);
  logs_tableView->setRowSpacing(6);
  logs_tableView->numberOfRows = [this] { return static_cast<int>(viewModelLog_->logs().size()); };
  logs_tableView->makeCell = [] { return new UserDetail_TableViewCell; };
  logs_tableView->configureCell = [this](QWidget* cell, int row) {
    const PeriodLogs& logs = viewModelLog_->logs();
    if (row >= 0 && static_cast<std::size_t>(row) < logs.size())
      static_cast<UserDetail_TableViewCell*>(cell)->configure(*logs[static_cast<std::size_t>(row)]);
  };
  switchNotification->setOnTintColor(kSwitchOnColor);
  switchNotification->setOutlineColor(kSwitchOutlineColor);
  setUpChart();
  lbl_ChartinfoLoginCount->setRotation(-90);

  viewModelLog_->vc = viewRef_;
  showProgress();
  if (userDetails_) fetchLogsOnce();
  else fetchWaitsForContact_ = true;
}

void UserDetail_ViewController::fetchLogsOnce() {
  fetchWaitsForContact_ = false;
  if (fetched_) return;
  fetched_ = true;
  viewModelLog_->fetchLogs();
}

void UserDetail_ViewController::setTexts() {
  lbl_Page_Title->setText(L("Logs"));
  lbl_Notification_title->setText(L("Notification"));
  lbl_lastseen_title->setText(L("Last Seen"));
  lbl_ChartinfoLoginCount->setText(L("Minutes"));
  lbl_Chart_hour->setText(L("Hours"));
  lbl_login_txt->setText(L("Login"));
  lbl_onlinetime_txt->setText(L("Online Time"));
  lbl_In_Out_Time_txt->setText(L("In Out Time"));
  lbl_date_tbl->setText(L("Date"));
  lbl_online_tbl->setText(L("Online"));
  lbl_offline_tbl->setText(L("Offline"));
  lbl_totaltime_tbl->setText(L("Total Time"));
  lbl_changeContact_txt->setText(L("Change Contact Name"));
  lbl_Set_notification_txt->setText(L("Set Notification"));
  tf_Contact->setPlaceholderText(L("Write new name"));
  Today_Btn->setText(L("Today's"));
  Weekly_Btn->setText(L("Weekly"));
  Monthly_Btn->setText(L("Monthly"));
  Save_Btn->setText(L("Save"));
  Cancel_Btn->setText(L("Cancel"));
}

void UserDetail_ViewController::setUpChart() { chartView->setUp(ctx_.scheduler); }

void UserDetail_ViewController::viewWillAppear() {
  onScreen_ = true;
  hideKeyboardWhenTappedAround(this);
  if (!ctx_.client.isNetworkReachable()) {
    dismissProgress(0.1);
    // The report's fetch at load may have said the same a moment ago; the
    // user is told once.
    const QString title = L("Please check network connection.");
    const Alert* shown = AlertCenter::of(this)->current();
    if (!shown || shown->title != title || !shown->message.isEmpty()) showAlert(title, QString());
  }
  // The observer comes 0.1 s later; a disappearance before then does not
  // hold it back (it goes at the next disappearance or with the screen).
  ctx_.notifications.removeObserver(this);
  observerTimer_.start(ctx_.scheduler, 0.1, false, [this] {
    ctx_.notifications.addObserver(this, NotificationNames::UserPage,
                                   [this](const Notification& n) { UserPage_notificationWithNotification(n); });
  });
  showContact();
}

void UserDetail_ViewController::viewDidDisappear() {
  onScreen_ = false;
  ctx_.notifications.removeObserver(this);
}

// ---------------------------------------------------------------------------
// Live status

void UserDetail_ViewController::UserPage_notificationWithNotification(const Notification& notification) {
  const std::optional<qint64> id = integerMember(notification.userInfo, QStringLiteral("contact_id"));
  if (!id || !userDetails_ || !userDetails_->id || *userDetails_->id != *id) return;
  const QVariant status = notification.userInfo.value(QStringLiteral("status"));
  const bool isText = status.typeId() == QMetaType::QString;
  lblOnlineOfflineStatus->setText(isText ? status.toString() : QString());
  lblLastSeenDate->setText(formatDate(ctx_.scheduler.now(), kLastSeenPattern));
  userDetails_->status = isText ? std::optional<QString>(status.toString()) : std::nullopt;
  showStatusLook();
}

// ---------------------------------------------------------------------------
// The report

void UserDetail_ViewController::BarChart_Selection_Action(int tag) {
  for (QPushButton* b : {Today_Btn, Weekly_Btn, Monthly_Btn}) setButtonBackground(b, kButtonNotSelected, kDarkGrey);
  QPushButton* pressed = tag == 0 ? Today_Btn : tag == 1 ? Weekly_Btn : Monthly_Btn;
  const ReportType kind = tag == 0 ? ReportType::daily : tag == 1 ? ReportType::weekly : ReportType::monthly;
  setButtonBackground(pressed, kButtonSelected, kWhite);
  viewModelLog_->selectType(kind);
  viewModelLog_->buildReport();
}

void UserDetail_ViewController::BarChart_Arrow_Selection_Action(int tag) { viewModelLog_->stepPeriod(tag != 0); }

void UserDetail_ViewController::setChartTitle(const QString& text) { lbl_BarchartTitle->setText(text); }

void UserDetail_ViewController::reloadSessionTable() {
  logs_tableView->scrollToRow(0);
  logs_tableView->reloadData();
}

void UserDetail_ViewController::setLoginCountText(const QString& text) { lbl_loginCount->setText(text); }

void UserDetail_ViewController::setOnlineTimeText(const QString& text) { lbl_onlineTime->setText(text); }

void UserDetail_ViewController::showChart(const BarChartSettings& chart) { chartView->showReport(chart); }

UserDetail_TableViewCell* UserDetail_ViewController::cellAt(int row) const {
  return static_cast<UserDetail_TableViewCell*>(logs_tableView->cellAt(row));
}

// ---------------------------------------------------------------------------
// Edit popup

bool UserDetail_ViewController::isEditPopupOpen() const { return !Edit_popup_View->isHidden(); }

void UserDetail_ViewController::crossDissolve(QWidget* view, bool show) {
  if (show) {
    view->setGeometry(rect());
    view->raise();
    animator_.fadeIn(view, kCrossDissolveSeconds);
    return;
  }
  if (view->isHidden()) return;
  // The view is hidden at once; a picture of it fades out in its place.
  auto* picture = new QLabel(this);
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  picture->setPixmap(view->grab());
  picture->setGeometry(view->geometry());
  view->hide();
  picture->show();
  picture->raise();
  QPointer<QLabel> guard(picture);
  animator_.fadeOut(picture, kCrossDissolveSeconds, 0, [guard](bool) {
    if (guard) guard->deleteLater();
  });
}

void UserDetail_ViewController::Edit_btn_Action() {
  switchNotification->setOn(notification_on == 1, true);
  tf_Contact->clear();
  crossDissolve(Edit_popup_View, true);
}

void UserDetail_ViewController::switch_notification_Action() {
  // The switch keeps its own state; nothing is sent until Save.
}

void UserDetail_ViewController::Cancel_btn_Action() { crossDissolve(Edit_popup_View, false); }

void UserDetail_ViewController::Save_btn_Action() {
  if (Endpoints::trimSpacesAndTabs(tf_Contact->text()).isEmpty()) {
    showAlert(L("Alert!"), L("Enter Contact Name"));
    return;
  }
  notification_on = switchNotification->isOn() ? 1 : 0;
  lbl_Notification->setText(notification_on == 1 ? L("ON") : L("OFF"));
  updateContact();
}

// Rename and delete answer a refusal with the reply's message and a failure
// with the server-trouble text.
CallHandlers UserDetail_ViewController::editHandlers(
    std::function<void(const JsonReply&, const QByteArray&)> success) {
  return {std::move(success),
          [this](const JsonReply& reply) {
            showAlert(L(reply.message()), QString());
            dismissProgress(0);
          },
          [this] {
            dismissProgress(0.1);
            showAlert(serverTroubleText(), QString());
          }};
}

void UserDetail_ViewController::updateContact() {
  if (!userDetails_ || !userDetails_->id) return;
  // The name goes as typed; only the check above ignores the spaces.
  const QString typed = tf_Contact->text();
  callService(Endpoints::updateContact(typed, notification_on == 1, *userDetails_->id),
              editHandlers([this, typed](const JsonReply& reply, const QByteArray&) {
                 dismissProgress(0);
                 if (reply.message().isEmpty()) return;
                 lblName->setText(typed);
                 showAlert(L(reply.message()), QString());
                 crossDissolve(Edit_popup_View, false);
               }));
}

// ---------------------------------------------------------------------------
// Delete

void UserDetail_ViewController::loadDeletedContactTime() {
  if (auto stored = ctx_.settings.getDates(K::DeleteTime)) DeletedContactTime = *stored;
}

void UserDetail_ViewController::Delete_btn_Action() {
  loadDeletedContactTime();
  QPointer<UserDetail_ViewController> self(this);
  AlertCenter::of(this)->present({L("Delete Contact"), deleteConfirmationMessage(DeletedContactTime.size()),
                                  {{L("Ok"), AlertActionStyle::Default, [self] {
                                      if (self) self->deleteContact();
                                    }},
                                   {L("Cancel"), AlertActionStyle::Cancel, {}}}});
}

void UserDetail_ViewController::deleteContact() {
  if (!userDetails_ || !userDetails_->id) return;
  callService(Endpoints::deleteContact(*userDetails_->id),
              editHandlers([this](const JsonReply& reply, const QByteArray&) {
                 dismissProgress(0);
                 if (reply.message().isEmpty()) return;
                 loadDeletedContactTime();
                 DeletedContactTime = recordDeletion(DeletedContactTime, ctx_.scheduler.now());
                 ctx_.settings.setDates(K::DeleteTime, DeletedContactTime);
                 ctx_.settings.flush();
                 // The alert belongs to the window: it stays when the
                 // screen has gone.
                 QWidget* window = this->window();
                 Back_Action();
                 qm::showAlert(window, L(reply.message()), QString());
               }));
}

void UserDetail_ViewController::Back_Action() {
  if (ctx_.navigator) ctx_.navigator->pop(true);
}

}  // namespace qm
