#include "contacts/UserDetail_ViewController.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Notifications.h"
#include "base/DateFormats.h"
#include "base/DeviceEnv.h"
#include "base/Localization.h"
#include "contacts/BarChartView.h"
#include "contacts/ContactRules.h"
#include "contacts/DeletionBookkeeping.h"
#include "contacts/DetailWidgets.h"
#include "contacts/PatternHeatMap.h"
#include "contacts/SessionTableView.h"
#include "contacts/UserDetail_TableViewCell.h"
#include "contacts/UserList_TableViewCell.h"
#include "history/DetailHistory.h"
#include "platform/linux/AtomicFile.h"
#include "reports/LogAggregation.h"
#include "reports/SessionExport.h"
#include "reports/WeekPattern.h"
#include "service/Endpoints.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/Images.h"
#include "ui/SaveDialog.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_UserDetail_ViewController.h"

namespace qm {

using K = UserDefaultsKeys;

namespace {

// The last-seen time in the locale's own form of a date with its time.
QString lastSeenText(Date at) { return formatSkeleton(at, DateSkeleton::dateTime); }
const QString kButtonSelected = QStringLiteral("userDetailBtnSelected");
const QString kButtonNotSelected = QStringLiteral("userDetailBtnNotSelected");
constexpr double kCrossDissolveSeconds = 0.5;
constexpr int kPatternTag = 3;
const QSize kProfileImageSize(60, 60);

QString serverTroubleText() { return Tr::L("something went wrong from server please try after sometime!"); }

// The title colours of the period buttons.
QColor chosenPeriodTitle() { return Theme::color(u"white"); }
QColor otherPeriodTitle() { return Theme::color(u"periodButtonText"); }

}  // namespace

UserDetail_ViewController::UserDetail_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::UserDetail_ViewController>()), animator_(ctx.scheduler) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("detail")));
  applyLayoutAttributes(this);
  ui_->Edit_popup_View->setAttribute(Qt::WA_StyledBackground, true);
  ui_->Edit_popup_View->hide();
  // Names, numbers, statuses and texts of the service are shown as they
  // are, never read as markup.
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  // A long total in words ("1 T, 6 Std. und 12 Min.") takes a second line
  // rather than being cut.
  ui_->lbl_onlineTime->setWordWrap(true);

  // Pictures drawn for the screen.
  setButtonImage(ui_->Delete_Btn, QStringLiteral("homeDeleteIcon"));
  for (auto [button, image] : {std::pair{ui_->Back_Btn, "detailBack"}, std::pair{ui_->Export_Btn, "detailExport"},
                               std::pair{ui_->Edit_Btn, "detailEdit"}, std::pair{ui_->LeftArrow_Btn, "detailArrowLeft"},
                               std::pair{ui_->RightArrow_Btn, "detailArrowRight"}}) {
    button->setProperty("imageName", QString::fromLatin1(image));
    button->setIcon(QIcon(detailImage(QString::fromLatin1(image), button->iconSize())));
  }
  // The week's pattern: a fourth period button and its heat map in the
  // chart's card; the line of the stored history's age under the period.
  Pattern_Btn_ = new QPushButton(ui_->periodBar->parentWidget());
  Pattern_Btn_->setObjectName(QStringLiteral("Pattern_Btn"));
  Pattern_Btn_->setProperty("tag", kPatternTag);
  Pattern_Btn_->setText(Tr::L("Pattern"));
  Pattern_Btn_->setAccessibleName(Pattern_Btn_->text());
  Pattern_Btn_->setMinimumHeight(34);
  Pattern_Btn_->setMaximumHeight(34);
  Pattern_Btn_->setSizePolicy(ui_->Monthly_Btn->sizePolicy());
  ui_->periodBar->addWidget(Pattern_Btn_);
  heatMap_ = new PatternHeatMap(ui_->chartCard);
  heatMap_->setObjectName(QStringLiteral("patternView"));
  heatMap_->hide();
  ui_->chartCardLayout->insertWidget(0, heatMap_);
  lblAsOf_ = new QLabel(this);
  lblAsOf_->setObjectName(QStringLiteral("lbl_asOf"));
  lblAsOf_->setTextFormat(Qt::PlainText);
  lblAsOf_->setAlignment(Qt::AlignCenter);
  lblAsOf_->hide();
  if (auto* body = qobject_cast<QBoxLayout*>(ui_->periodNav->parent()))
    for (int i = 0; i < body->count(); ++i)
      if (body->itemAt(i)->layout() == ui_->periodNav) {
        body->insertWidget(i + 1, lblAsOf_);
        break;
      }
  setAccessibleNames();
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setCursor(Qt::PointingHandCursor);

  // The report of this screen, made with it; it may outlive the screen
  // until its reply is handled, and reaches the screen only while it lives.
  viewModelLog_ = UserLogVIewModel::create(ctx.client, [&ctx] { return ctx.scheduler.now(); });
  showChosenPeriod();

  // A period without sessions says so where the sessions would be.
  noSessions_ = new QLabel(Tr::L("No sessions in this period"), ui_->logs_tableView->viewport());
  noSessions_->setObjectName(QStringLiteral("lbl_noSessions"));
  noSessions_->setTextFormat(Qt::PlainText);
  noSessions_->setAlignment(Qt::AlignCenter);
  noSessions_->setWordWrap(true);
  noSessions_->setAccessibleName(noSessions_->text());
  auto* emptyLayout = new QVBoxLayout(ui_->logs_tableView->viewport());
  emptyLayout->addWidget(noSessions_);
  noSessions_->hide();
  viewRef_ = std::shared_ptr<UserLogView>(static_cast<UserLogView*>(this), [](UserLogView*) {});

  // Actions.
  connect(ui_->Back_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Back_Action);
  connect(ui_->Edit_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Edit_btn_Action);
  connect(ui_->Save_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Save_btn_Action);
  connect(ui_->Cancel_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Cancel_btn_Action);
  connect(ui_->switchNotification, &QAbstractButton::clicked, this,
          &UserDetail_ViewController::switch_notification_Action);
  connect(ui_->Delete_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Delete_btn_Action);
  connect(ui_->Export_Btn, &QPushButton::clicked, this, &UserDetail_ViewController::Export_btn_Action);
  for (QPushButton* b : {ui_->Today_Btn, ui_->Weekly_Btn, ui_->Monthly_Btn, Pattern_Btn_})
    connect(b, &QPushButton::clicked, this, [this, b] { BarChart_Selection_Action(b->property("tag").toInt()); });
  for (QPushButton* b : {ui_->LeftArrow_Btn, ui_->RightArrow_Btn})
    connect(b, &QPushButton::clicked, this, [this, b] { BarChart_Arrow_Selection_Action(b->property("tag").toInt()); });
}

UserDetail_ViewController::~UserDetail_ViewController() {
  // The report may outlive the screen: from here on it reaches nothing.
  viewRef_.reset();
  ctx_.notifications.removeObserver(this);
}

void UserDetail_ViewController::resizeEvent(QResizeEvent* event) {
  Screen::resizeEvent(event);
  ui_->Edit_popup_View->setGeometry(rect());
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
  ui_->lblName->setText(name);
  showPageTitle(name);
  ui_->lblPhoneNumber->setText(contact.phone.value_or(QString()));
  ui_->lblOnlineOfflineStatus->setText(contact.status ? Tr::L(*contact.status) : QString());
  showStatusLook();
  ui_->lblLastSeenDate->setText(contact.last_seen ? lastSeenText(*contact.last_seen) : QStringLiteral("--"));
  notification_on = contact.is_notification && *contact.is_notification == 1 ? 1 : 0;
  ui_->lbl_Notification->setText(notification_on == 1 ? Tr::L("On") : Tr::L("Off"));
}

void UserDetail_ViewController::showPageTitle(const QString& name) {
  // Spaces typed around a name do not stand in the title.
  setElidedText(ui_->lbl_Page_Title, Tr::L("%1 Stats").arg(name.trimmed()));
}

void UserDetail_ViewController::showStatusLook() {
  const bool online = userDetails_ && userDetails_->isOnline();
  setImageNamed(ui_->imageProfile,
                online ? QStringLiteral("homeProfileIconOnline.png") : QStringLiteral("homeProfileIcon.png"),
                kProfileImageSize);
  setTextColor(ui_->lblOnlineOfflineStatus, Theme::color(online ? u"statusOnline" : u"statusOffline"));
}

// ---------------------------------------------------------------------------
// Load, appear, disappear

void UserDetail_ViewController::viewDidLoad() {
  setTexts();
  ui_->Edit_popup_View->hide();
  ui_->logs_tableView->setRowHeight(UserDetail_TableViewCell::rowHeight);
  ui_->logs_tableView->setRowSpacing(6);
  ui_->logs_tableView->numberOfRows = [this] { return static_cast<int>(viewModelLog_->logs().size()); };
  ui_->logs_tableView->makeCell = [] { return new UserDetail_TableViewCell; };
  ui_->logs_tableView->configureCell = [this](QWidget* cell, int row) {
    const PeriodLogs& logs = viewModelLog_->logs();
    if (row >= 0 && static_cast<std::size_t>(row) < logs.size())
      static_cast<UserDetail_TableViewCell*>(cell)->configure(*logs[static_cast<std::size_t>(row)],
                                                              ctx_.scheduler.now());
  };
  ui_->switchNotification->setOnTintColor(Theme::color(u"switchOn"));
  ui_->switchNotification->setOutlineColor(Theme::color(u"switchOutline"));
  setUpChart();
  ui_->lbl_ChartinfoLoginCount->setRotation(-90);

  viewModelLog_->vc = viewRef_;
  showProgress();
  if (userDetails_)
    fetchLogsOnce();
  else
    fetchWaitsForContact_ = true;
}

void UserDetail_ViewController::fetchLogsOnce() {
  fetchWaitsForContact_ = false;
  if (fetched_) return;
  fetched_ = true;
  attachHistory();
  viewModelLog_->fetchLogs();
  // While the sessions are on their way, the table's rows are made and the
  // forms of their texts loaded: the reply then only fills them in.
  prepareTimer_.start(ctx_.scheduler, 0.0, false, [this] { prepareForSessions(); });
}

void UserDetail_ViewController::prepareForSessions() {
  ui_->logs_tableView->prepareCells();
  const Date now = ctx_.scheduler.now();
  Logs sample;
  sample.check_in = now;
  sample.check_out = now;
  (void)sessionRowTexts(sample, now, DeviceEnv::current().locale);
}

// The stored history shows at once; the service's reply is merged into it.
void UserDetail_ViewController::attachHistory() {
  if (!ctx_.history || !userDetails_ || !userDetails_->id) return;
  ctx_.history->rememberContacts({*userDetails_});
  QPointer<UserDetail_ViewController> self(this);
  keepHistory(
      *viewModelLog_, *ctx_.history, *userDetails_->id, [this] { return ctx_.scheduler.now(); },
      [self](std::optional<Date> at) {
        if (self) self->showAsOf(at);
      },
      // The rest of the history after the first report has been painted.
      [this](std::function<void()> task) { ctx_.scheduler.post(std::move(task)); });
}

void UserDetail_ViewController::showAsOf(std::optional<Date> at) {
  lblAsOf_->setText(at ? asOfText(*at) : QString());
  lblAsOf_->setVisible(at.has_value());
}

void UserDetail_ViewController::showPattern(bool shown) {
  patternShown_ = shown;
  ui_->chartCard->setProperty("pattern", shown);
  ui_->chartCard->style()->unpolish(ui_->chartCard);
  ui_->chartCard->style()->polish(ui_->chartCard);
  heatMap_->setVisible(shown);
  ui_->chartView->setVisible(!shown);
  ui_->lbl_ChartinfoLoginCount->setVisible(!shown);
  ui_->lbl_Chart_hour->setVisible(!shown);
  ui_->LeftArrow_Btn->setEnabled(!shown);
  ui_->RightArrow_Btn->setEnabled(!shown);
  if (!shown) return;
  const DeviceEnv env = DeviceEnv::current();
  const Date now = ctx_.scheduler.now();
  const std::optional<UserLog>& held = viewModelLog_->arrUserLog();
  const WeekPattern pattern = weekPattern(held && held->logs ? *held->logs : std::vector<Logs>{}, now, env);
  heatMap_->showPattern(pattern);
  setChartTitle(formatInterval(pattern.from, pattern.to, DateSkeleton::dayMonth));
  // The figures under the chart are the pattern's: the four weeks' logins
  // and online time.
  setLoginCountText(QString::number(pattern.loginCount));
  setOnlineTimeText(onlineTimeText(pattern.totalMinutes() * 60, env.locale));
}

void UserDetail_ViewController::setTexts() {
  setElidedText(ui_->lbl_Page_Title, Tr::L("Logs"));
  ui_->lbl_Notification_title->setText(Tr::L("Notification"));
  ui_->lbl_lastseen_title->setText(Tr::L("Last Seen"));
  ui_->lbl_ChartinfoLoginCount->setText(Tr::L("Minutes"));
  ui_->lbl_Chart_hour->setText(Tr::L("Hours"));
  ui_->lbl_login_txt->setText(Tr::L("Login"));
  ui_->lbl_onlinetime_txt->setText(Tr::L("Online Time"));
  ui_->lbl_In_Out_Time_txt->setText(Tr::L("In Out Time"));
  ui_->lbl_date_tbl->setText(Tr::L("Date"));
  ui_->lbl_online_tbl->setText(Tr::L("Online"));
  ui_->lbl_offline_tbl->setText(Tr::L("Offline"));
  ui_->lbl_totaltime_tbl->setText(Tr::L("Total Time"));
  ui_->lbl_changeContact_txt->setText(Tr::L("Change Contact Name"));
  ui_->lbl_Set_notification_txt->setText(Tr::L("Set Notification"));
  ui_->tf_Contact->setPlaceholderText(Tr::L("Write new name"));
  ui_->Today_Btn->setText(Tr::L("Today's"));
  ui_->Weekly_Btn->setText(Tr::L("Weekly"));
  ui_->Monthly_Btn->setText(Tr::L("Monthly"));
  ui_->Save_Btn->setText(Tr::L("Save"));
  ui_->Cancel_Btn->setText(Tr::L("Cancel"));
}

// What assistive technology reads for each control; the icon-only buttons
// tell their purpose in a tool tip as well.
void UserDetail_ViewController::setAccessibleNames() {
  const std::pair<QWidget*, QString> names[] = {
      {ui_->Back_Btn, Tr::L("Back")},
      {ui_->Export_Btn, Tr::L("Export sessions")},
      {ui_->Edit_Btn, Tr::L("Edit")},
      {ui_->Delete_Btn, Tr::L("Delete")},
      {ui_->LeftArrow_Btn, Tr::L("Previous period")},
      {ui_->RightArrow_Btn, Tr::L("Next period")},
      {ui_->Today_Btn, Tr::L("Today's")},
      {ui_->Weekly_Btn, Tr::L("Weekly")},
      {ui_->Monthly_Btn, Tr::L("Monthly")},
      {ui_->tf_Contact, Tr::L("Change Contact Name")},
      {ui_->switchNotification, Tr::L("Set Notification")},
      {ui_->Save_Btn, Tr::L("Save")},
      {ui_->Cancel_Btn, Tr::L("Cancel")},
      {ui_->chartView, Tr::L("Activity chart")},
      {ui_->logs_tableView, Tr::L("Sessions")},
  };
  for (const auto& [control, name] : names) control->setAccessibleName(name);
  // The scroll bars of the chart and the table are named after what they
  // scroll.
  for (QAbstractScrollArea* area : std::initializer_list<QAbstractScrollArea*>{ui_->chartView, ui_->logs_tableView})
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
      bar->setAccessibleName(area->accessibleName());
  for (QWidget* iconOnly :
       {ui_->Back_Btn, ui_->Export_Btn, ui_->Edit_Btn, ui_->Delete_Btn, ui_->LeftArrow_Btn, ui_->RightArrow_Btn})
    iconOnly->setToolTip(iconOnly->accessibleName());
}

void UserDetail_ViewController::setUpChart() { ui_->chartView->setUp(ctx_.scheduler); }

void UserDetail_ViewController::viewWillAppear() {
  onScreen_ = true;
  hideKeyboardWhenTappedAround(this);
  if (!ctx_.client.isNetworkReachable()) {
    dismissProgress(0.1);
    // The report's fetch at load may have said the same a moment ago; the
    // alert centre shows such a notice once.
    showAlert(Tr::L("Please check network connection."), QString());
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
  ui_->lblOnlineOfflineStatus->setText(isText ? status.toString() : QString());
  ui_->lblLastSeenDate->setText(lastSeenText(ctx_.scheduler.now()));
  userDetails_->status = isText ? std::optional<QString>(status.toString()) : std::nullopt;
  showStatusLook();
}

// ---------------------------------------------------------------------------
// The report

void UserDetail_ViewController::BarChart_Selection_Action(int tag) {
  if (tag == kPatternTag) {
    showPattern(true);
    showChosenPeriod();
    return;
  }
  if (patternShown_) showPattern(false);
  const ReportType kind = tag == 0 ? ReportType::daily : tag == 1 ? ReportType::weekly : ReportType::monthly;
  viewModelLog_->selectType(kind);
  viewModelLog_->buildReport();
  showChosenPeriod();
}

void UserDetail_ViewController::BarChart_Arrow_Selection_Action(int tag) {
  viewModelLog_->stepPeriod(tag != 0);
  showChosenPeriod();
}

void UserDetail_ViewController::showChosenPeriod() {
  // The button of the kind shown is chosen; "Today's" only while the day
  // shown is today, so that a step to another day leaves none chosen.
  const Report& report = viewModelLog_->report;
  QPushButton* chosen = patternShown_                             ? Pattern_Btn_
                        : report.type == ReportType::weekly       ? ui_->Weekly_Btn
                        : report.type == ReportType::monthly      ? ui_->Monthly_Btn
                        : report.isInPeriod(ctx_.scheduler.now()) ? ui_->Today_Btn
                                                                  : nullptr;
  for (QPushButton* b : {ui_->Today_Btn, ui_->Weekly_Btn, ui_->Monthly_Btn, Pattern_Btn_}) {
    setButtonBackground(b, b == chosen ? kButtonSelected : kButtonNotSelected,
                        b == chosen ? chosenPeriodTitle() : otherPeriodTitle());
    b->setProperty("chosen", b == chosen);
  }
}

void UserDetail_ViewController::setChartTitle(const QString& text) { ui_->lbl_BarchartTitle->setText(text); }

void UserDetail_ViewController::reloadSessionTable() {
  ui_->logs_tableView->scrollToRow(0);
  ui_->logs_tableView->reloadData();
  noSessions_->setVisible(ui_->logs_tableView->rowCount() == 0);
}

void UserDetail_ViewController::setLoginCountText(const QString& text) { ui_->lbl_loginCount->setText(text); }

void UserDetail_ViewController::setOnlineTimeText(const QString& text) { ui_->lbl_onlineTime->setText(text); }

void UserDetail_ViewController::showChart(const BarChartSettings& chart) {
  ui_->chartView->showReport(chart);
  if (!chart.xAxisTitle.isEmpty()) ui_->lbl_Chart_hour->setText(chart.xAxisTitle);
  // Sessions that came meanwhile show in the pattern on show.
  if (patternShown_) showPattern(true);
}

UserDetail_TableViewCell* UserDetail_ViewController::cellAt(int row) const {
  return static_cast<UserDetail_TableViewCell*>(ui_->logs_tableView->cellAt(row));
}

// ---------------------------------------------------------------------------
// Edit popup

bool UserDetail_ViewController::isEditPopupOpen() const { return !ui_->Edit_popup_View->isHidden(); }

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
  ui_->switchNotification->setOn(notification_on == 1, true);
  // The box starts with the name on show: a change of the notification
  // alone needs no typing.
  ui_->tf_Contact->setText(ui_->lblName->text());
  ui_->tf_Contact->selectAll();
  crossDissolve(ui_->Edit_popup_View, true);
}

void UserDetail_ViewController::switch_notification_Action() {
  // The switch keeps its own state; nothing is sent until Save.
}

void UserDetail_ViewController::Cancel_btn_Action() { crossDissolve(ui_->Edit_popup_View, false); }

void UserDetail_ViewController::Save_btn_Action() {
  if (Endpoints::trimSpacesAndTabs(ui_->tf_Contact->text()).isEmpty()) {
    showAlert(Tr::L("Alert!"), Tr::L("Enter Contact Name"));
    return;
  }
  notification_on = ui_->switchNotification->isOn() ? 1 : 0;
  ui_->lbl_Notification->setText(notification_on == 1 ? Tr::L("On") : Tr::L("Off"));
  updateContact();
}

// Rename and delete answer a refusal with the reply's message and a failure
// with the server-trouble text.
CallHandlers UserDetail_ViewController::editHandlers(std::function<void(const JsonReply&, const QByteArray&)> success) {
  return {std::move(success),
          [this](const JsonReply& reply) {
            showAlert(Tr::L(reply.message()), QString());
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
  const QString typed = ui_->tf_Contact->text();
  callService(Endpoints::updateContact(typed, notification_on == 1, *userDetails_->id),
              editHandlers([this, typed](const JsonReply& reply, const QByteArray&) {
                dismissProgress(0);
                if (reply.message().isEmpty()) return;
                // The saved name and setting are the contact's from now on:
                // the title and a later return to the screen show them.
                if (userDetails_) {
                  userDetails_->name = typed;
                  userDetails_->is_notification = notification_on;
                }
                ui_->lblName->setText(typed);
                showPageTitle(typed);
                showAlert(Tr::L(reply.message()), QString());
                crossDissolve(ui_->Edit_popup_View, false);
              }));
}

// ---------------------------------------------------------------------------
// Delete

void UserDetail_ViewController::loadDeletedContactTime() {
  DeletionBookkeeping(ctx_.settings).loadDeletions(DeletedContactTime);
}

void UserDetail_ViewController::Delete_btn_Action() {
  loadDeletedContactTime();
  QPointer<UserDetail_ViewController> self(this);
  AlertCenter::of(this)->present({Tr::L("Delete Contact"),
                                  deleteConfirmationMessage(DeletedContactTime.size()),
                                  {{Tr::L("Ok"), AlertActionStyle::Default,
                                    [self] {
                                      if (self) self->deleteContact();
                                    }},
                                   {Tr::L("Cancel"), AlertActionStyle::Cancel, {}}}});
}

// ---------------------------------------------------------------------------
// Export

void UserDetail_ViewController::Export_btn_Action() {
  const std::optional<UserLog>& reply = viewModelLog_->arrUserLog();
  if (!reply || !reply->logs || reply->logs->empty()) {
    showAlert(Tr::L("There are no sessions to export yet."), QString());
    return;
  }
  QPointer<UserDetail_ViewController> self(this);
  AlertCenter::of(this)->present({Tr::L("Export Sessions"),
                                  Tr::L("Save the sessions as a CSV file for a spreadsheet."),
                                  {{Tr::L("This Period"), AlertActionStyle::Default,
                                    [self] {
                                      if (self) self->exportSessions(false);
                                    }},
                                   {Tr::L("All Sessions"), AlertActionStyle::Default,
                                    [self] {
                                      if (self) self->exportSessions(true);
                                    }},
                                   {Tr::L("Cancel"), AlertActionStyle::Cancel, {}}}});
}

void UserDetail_ViewController::exportSessions(bool wholeHistory) {
  // What is written is taken now: the period on show when the user chose.
  std::vector<const Logs*> sessions;
  if (wholeHistory) {
    if (const auto& reply = viewModelLog_->arrUserLog(); reply && reply->logs)
      for (const Logs& s : *reply->logs) sessions.push_back(&s);
  } else {
    sessions = viewModelLog_->logs();
  }
  const QString name = userDetailsValue().name.value_or(QString());
  const QByteArray csv = sessionsCsv(sessions, name, DeviceEnv::current().timeZone, ctx_.scheduler.now());
  const QString what = wholeHistory ? Tr::L("all sessions") : viewModelLog_->report.periodTitle();
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  QPointer<UserDetail_ViewController> self(this);
  askSavePath(this, Tr::L("Save Sessions"), folder, safeFileName(QStringLiteral("%1 %2").arg(name, what)) + ".csv",
              Tr::L("CSV files (*.csv)"), QStringLiteral("csv"), [self, csv](const QString& path) {
                if (self) self->saveSessions(path, csv);
              });
}

void UserDetail_ViewController::saveSessions(const QString& path, const QByteArray& csv) {
  // A contact's times online are private: the file is the user's alone.
  if (writeFileAtomically(path, csv, 0600))
    showAlert(Tr::L("Sessions Saved"), QFileInfo(path).fileName());
  else
    showAlert(Tr::L("Could not save the file."), QDir::toNativeSeparators(path));
}

void UserDetail_ViewController::deleteContact() {
  if (!userDetails_ || !userDetails_->id) return;
  CallHandlers handlers = editHandlers([this](const JsonReply& reply, const QByteArray&) {
    dismissProgress(0);
    if (reply.message().isEmpty()) return;
    DeletionBookkeeping(ctx_.settings).recordDeletion(DeletedContactTime, ctx_.scheduler.now());
    // The alert belongs to the window: it stays when the
    // screen has gone.
    QWidget* window = this->window();
    Back_Action();
    qm::showAlert(window, Tr::L(reply.message()), QString());
  });
  handlers.effects = forgetHistoryOnDeletion(ctx_, *userDetails_->id);
  callService(Endpoints::deleteContact(*userDetails_->id), std::move(handlers));
}

void UserDetail_ViewController::Back_Action() {
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

}  // namespace qm
