#include "contacts/HomeViewController.h"

#include <QPainter>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "app/ScreenIds.h"
#include "app/SupportChatClient.h"
#include "base/Localization.h"
#include "contacts/ContactListModel.h"
#include "contacts/ContactRules.h"
#include "contacts/OnboardingPager.h"
#include "contacts/UserDetails.h"
#include "contacts/UserList_TableViewCell.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/Images.h"
#include "ui/ShareSheet.h"
#include "ui/TableView.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_HomeViewController.h"

namespace qm {

using K = UserDefaultsKeys;

const QStringList HomeViewController::titleArray = {
    QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Welcome")), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Detailed Log")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tr", "In Out Check")), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "InstaAlert"))};
const QStringList HomeViewController::subTitleArray = {
    QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Track Ferrowen Easily")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Easy to understand stats and information with Timeline")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Care your friend and family with Status Check Automatically")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Kindly Give Permission So We can send instant notification"))};
const QVector<QColor> HomeViewController::colors(4, Theme::color(u"onboardingPage"));

namespace {

// The timeline's button: three bars of a day, staggered.
QIcon timelineIcon() {
  QPixmap pm(48, 48);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Theme::color(u"accent"));
  const QRectF bars[] = {{6, 9, 22, 7}, {16, 20, 26, 7}, {10, 31, 16, 7}};
  for (const QRectF& bar : bars) p.drawRoundedRect(bar, 3, 3);
  return QIcon(pm);
}

// A button's title, which is also what assistive technology reads.
void setTitle(QAbstractButton* button, const QString& title) {
  button->setText(title);
  button->setAccessibleName(title);
}

}  // namespace

HomeViewController::HomeViewController(AppContext& ctx, UserNotifications& userNotifications, QWidget* parent)
    : Screen(ctx, parent),
      ui_(std::make_unique<Ui::HomeViewController>()),
      userNotifications_(userNotifications),
      animator_(ctx.scheduler),
      model_(new ContactListModel(ctx, this)) {
  Ui::HomeViewController& u = *ui_;
  u.setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("home")));
  for (QWidget* popup : {u.Maintanence_popup_View, u.Info_popup_View, u.HowtoUse_popup_View, u.Connect_popup_View}) {
    popup->hide();
    // A popup over the list keeps the keyboard while it shows.
    if (auto* overlay = qobject_cast<Overlay*>(popup)) overlay->setTakesKeyboard(true);
  }
  u.Connect_View->hide();
  u.UserAddInfo_view->hide();
  u.btn_chat_bedge->hide();
  u.ConnectLBL->hide();

  // Pictures drawn for the application.
  setButtonImage(u.sideMenuBtn, QStringLiteral("homeMenuIcon"));
  setButtonImage(u.btn_chat, QStringLiteral("homeChatIcon"));
  setButtonImage(u.Get_Detox_btn, QStringLiteral("homeArrow"));
  u.btn_chat->setGeometry(0, 4, 40, 40);
  u.btn_chat_bedge->setGeometry(24, 0, 24, 18);
  u.connectIcon->setPixmap(imageNamed(QStringLiteral("homeConnectIcon"), {22, 22}));
  u.addInfoImage->setPixmap(imageNamed(QStringLiteral("homeAddContact"), {96, 96}));
  u.detoxIcon->setPixmap(imageNamed(QStringLiteral("homeDetoxIcon"), {28, 28}));
  u.maintenanceImage->setPixmap(imageNamed(QStringLiteral("maintenanceIcon"), {72, 72}));
  u.authorizationImage->setPixmap(imageNamed(QStringLiteral("homeConnectIcon"), {64, 64}));
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setCursor(Qt::PointingHandCursor);
  u.lbl_addnumber->setWordWrap(true);
  nameControls();

  // Actions.
  connect(u.UserAddBtn, &QPushButton::clicked, this, &HomeViewController::UserAddBtn_Click);
  connect(u.ConnectBtn, &QPushButton::clicked, this, &HomeViewController::ConnectBtn_Action);
  connect(u.ConnectBtn_popup, &QPushButton::clicked, this, &HomeViewController::ConnectBtn_Action);
  connect(u.btn_livesupport_3, &QPushButton::clicked, this, &HomeViewController::connect_popup_close_Btn_Action);
  connect(u.RetryBtn, &QPushButton::clicked, this, &HomeViewController::retry_btn_Action);
  for (QPushButton* b : {u.btn_chat, u.btn_chat_bedge, u.btn_livesupport_1, u.btn_livesupport_2, u.btn_livesupport_4})
    connect(b, &QPushButton::clicked, this, &HomeViewController::Live_Support_Btn_Action);
  connect(u.Get_Detox_btn, &QPushButton::clicked, this, &HomeViewController::Get_Detox_btn_Action);
  connect(u.btn_howtouse_2, &QPushButton::clicked, this, &HomeViewController::HowtoUse_Btn_Clicked);
  // The day's timeline of every contact, beside the help in the header.
  auto* timeline = new QPushButton(u.headerBar);
  timeline->setObjectName(QStringLiteral("btn_timeline"));
  timeline->setIcon(timelineIcon());
  timeline->setIconSize({24, 24});
  timeline->setFixedSize(40, 40);
  timeline->setCursor(Qt::PointingHandCursor);
  timeline->setAccessibleName(Tr::L("Timeline"));
  timeline->setToolTip(timeline->accessibleName());
  u.headerLayout->insertWidget(u.headerLayout->indexOf(u.btn_howtouse_2), timeline);
  QWidget::setTabOrder(u.sideMenuBtn, timeline);  // where it stands, not after everything
  connect(timeline, &QPushButton::clicked, this, &HomeViewController::Timeline_Btn_Action);
  connect(u.btn_close_1, &QPushButton::clicked, this, &HomeViewController::Close_Info_Btn_Clicked);
  connect(u.btn_close_4, &QPushButton::clicked, this, &HomeViewController::Close_HowtoUse_Btn_Clicked);
  connect(u.btn_faq_1, &QPushButton::clicked, this, &HomeViewController::FAQ_Action);
  connect(u.btn_guide_1, &QPushButton::clicked, this, &HomeViewController::Step_Action);
  observeModel();
}

HomeViewController::~HomeViewController() { ctx_.notifications.removeObserver(this); }

// What the model reports, on screen.
void HomeViewController::observeModel() {
  ContactListModel* m = model_;
  Ui::HomeViewController& u = *ui_;
  connect(m, &ContactListModel::loginFlowStarted, this, [this, &u] {
    checkNotificationPermission();
    for (QWidget* w : {static_cast<QWidget*>(u.ConnectLBL), static_cast<QWidget*>(u.Maintanence_popup_View),
                       static_cast<QWidget*>(u.Info_popup_View), static_cast<QWidget*>(u.HowtoUse_popup_View)})
      w->hide();
  });
  connect(m, &ContactListModel::loggedIn, this, [this] {
    // Live status also while the screen stays on show from its first
    // appearance on.
    if (onScreen_ && !observing_) observeAfterAppear();
  });
  connect(m, &ContactListModel::contactsChanged, this, &HomeViewController::reloadTable);
  connect(m, &ContactListModel::contactChanged, ui_->UserList_tableView, &TableView::reloadRow);
  connect(m, &ContactListModel::contactsChanged, this, [this] {
    if (std::exchange(addAfterList_, false) && model_->addContactVerdict().kind == AddContactVerdict::open)
      open(ScreenId::userAdd);
  });
  connect(m, &ContactListModel::addHintChanged, u.UserAddInfo_view, &QWidget::setVisible);
  connect(m, &ContactListModel::linkStateChanged, this, [&u](bool linked) { u.Connect_View->setVisible(!linked); });
  connect(m, &ContactListModel::maintenanceNeeded, this, &HomeViewController::showMaintenancePopup);
  connect(m, &ContactListModel::maintenanceNeeded, this, [this] { addAfterList_ = false; });
  connect(m, &ContactListModel::maintenanceResolved, u.Maintanence_popup_View, &QWidget::hide);
  connect(m, &ContactListModel::progressRequested, this, &HomeViewController::showProgress);
  connect(m, &ContactListModel::progressDismissRequested, this, &HomeViewController::dismissProgress);
  connect(m, &ContactListModel::alertRequested, this, &HomeViewController::showAlert);
}

const std::vector<userList_Model>& HomeViewController::rows() const { return model_->contacts(); }

int HomeViewController::notificationValue() const { return model_->notificationValue(); }

UserList_TableViewCell* HomeViewController::cellAt(int row) const {
  return qobject_cast<UserList_TableViewCell*>(ui_->UserList_tableView->cellAt(row));
}

// ---------------------------------------------------------------------------
// Load, appear, disappear

void HomeViewController::viewDidLoad() {
  Ui::HomeViewController& u = *ui_;
  ctx_.notifications.addObserver(this, NotificationNames::WillEnterForeground,
                                 [this](const Notification&) { refreshUnreadBadge(); });
  setTexts();
  hideKeyboardWhenTappedAround(this);

  hopTimer_.start(ctx_.scheduler, 3.0, true, [this] {
    if (ViewLayer::onScreen(ui_->Connect_View)) animator_.hop(ui_->Connect_View, SimpleAnimationEdge::top, 0.4, 0.6, 0);
  });

  u.UserList_tableView->numberOfRows = [this] { return static_cast<int>(model_->contacts().size()); };
  u.UserList_tableView->cellForRow = [this](QWidget* reusable, int row) -> QWidget* {
    auto* cell = qobject_cast<UserList_TableViewCell*>(reusable);
    if (!cell) {
      cell = new UserList_TableViewCell(ctx_, animator_);
      connect(cell, &UserList_TableViewCell::notificationTapped, this, &HomeViewController::Notification_Btn_Clicked);
      connect(cell, &UserList_TableViewCell::deleteTapped, this, &HomeViewController::DeleteContact_Btn_Clicked);
      connect(cell, &UserList_TableViewCell::infoTapped, this, &HomeViewController::Info_Btn_Clicked);
      connect(cell, &UserList_TableViewCell::tapped, this, &HomeViewController::detailClicked);
    }
    cell->setTag(row);
    cell->configure(*model_->contactAt(row));
    return cell;
  };
  progress().setText(Tr::L("Loading"));
  connect(u.sideMenuBtn, &QPushButton::clicked, this, [this] {
    if (QObject* container = enclosingOffering(this, "revealSideMenu()"))
      QMetaObject::invokeMethod(container, "revealSideMenu");
  });
  u.Connect_popup_View->hide();

  if (ctx_.settings.getBool(K::Introshowed)) {
    loginFlow();
    updateAlertTimer_.start(ctx_.scheduler, 0.1, false, [this] { updateAlert(); });
  } else {
    showOnboarding();
  }
}

void HomeViewController::viewWillAppear() {
  Ui::HomeViewController& u = *ui_;
  onScreen_ = true;
  ctx_.platform.keyboard.enabled = true;
  ctx_.platform.keyboard.toolbarEnabled = true;
  u.btn_chat_bedge->hide();
  refreshUnreadBadge();
  u.Connect_View->hide();
  if (!ctx_.globals.loginSucceeded) return;

  loginFlow();
  observeAfterAppear();

  if (ctx_.globals.phoneConnected) {
    if (u.Maintanence_popup_View->isHidden()) RateviewModel.checkAndShowRatePopUp(this);
    return;
  }
  const bool popupsHidden = u.Connect_popup_View->isHidden() && u.Maintanence_popup_View->isHidden() &&
                            u.Info_popup_View->isHidden() && u.HowtoUse_popup_View->isHidden();
  const std::vector<userList_Model>& contacts = model_->contacts();
  const bool preparing = std::any_of(contacts.begin(), contacts.end(),
                                     [](const userList_Model& c) { return c.is_first_log && *c.is_first_log == 1; });
  if (popupsHidden && preparing) {
    QPointer<HomeViewController> self(this);
    AlertCenter::of(this)->present({Tr::L("Please Connect Zezuvor"),
                                    Tr::L("Scan QR and Connect with Whatsapp After that Tracking will start."),
                                    {{Tr::L("Connect"), AlertActionStyle::Default,
                                      [self] {
                                        if (self) self->open(ScreenId::getStarted);
                                      }},
                                     {Tr::L("Cancel"), AlertActionStyle::Default,
                                      [self] {
                                        if (self) self->dismissProgress(0.1);
                                      },
                                      true}}});
  }
}

void HomeViewController::observeAfterAppear() {
  observing_ = true;
  ctx_.notifications.removeObserver(this);
  ctx_.notifications.addObserver(this, NotificationNames::ChatMessagesReceived,
                                 [this](const Notification&) { refreshUnreadBadge(); });
  ctx_.notifications.addObserver(this, NotificationNames::WillEnterForeground,
                                 [this](const Notification&) { loginFlow(); });
  // Live status from now on: a change pushed in the moments after the
  // log-in must not be lost.
  ctx_.notifications.addObserver(this, NotificationNames::HomePage,
                                 [this](const Notification& n) { model_->applyLiveStatus(n.userInfo); });
}

void HomeViewController::viewDidDisappear() {
  onScreen_ = false;
  observing_ = false;
  ctx_.notifications.removeObserver(this);
}

void HomeViewController::setTexts() {
  Ui::HomeViewController& u = *ui_;
  u.tv_howtouse_1->setPlainText(
      Tr::L("1. Tap \"Connect Now\" and link your WhatsApp account: scan the QR code or enter the pairing code.\n"
            "2. Tap \"Add\" and enter the name and number of a contact, up to three. The contact receives a "
            "one-time code: ask for it and type it in.\n"
            "3. Wait for the first sessions. The first log can take a few hours and needs your contact to come "
            "online and go offline a few times.\n"
            "4. Tap a contact to see its daily, weekly and monthly reports.\n"
            "5. The bell on a contact switches its notifications on and off."));
  u.lbl_howtouse_1->setText(Tr::L("How To Use"));
  u.lbl_home_2->setText(Tr::L("Home"));
  u.ConnectLBL->setText(Tr::L("Connection Established"));
  u.lbl_addnumber->setText(Tr::L("Add Number to Get Started"));
  u.lbl_3Members->setText(Tr::L("Add upto 3 members"));
  u.lbl_maintanance->setText(Tr::L("Under Maintanence"));
  u.lbl_keepPatient->setText(Tr::L("Keep patience we will get back as soon as possible"));
  u.lbl_connect_scan->setText(Tr::L("Connect & Scan QR"));
  u.lbl_connect_scan_str->setText(
      Tr::L("- Require to connect YOUR WhatsApp account to get started. - It's safe to do"));
  u.lbl_connect_scan_popup->setText(
      Tr::L("- Require to connect YOUR WhatsApp account to get started. - It's safe to do"));
  u.lbl_quickhelp->setText(Tr::L("Quick Help"));
  u.lbl_quickhelp_str->setText(
      Tr::L("First Scan & connect then Add contact to get started and follow abbreviations "
            "terms indicate the required steps."));
  u.lbl_quickhelp_1->setText(Tr::L("* Connect & Scan QR"));
  u.lbl_quickhelp_1str->setText(Tr::L("It's necessary to Connect & scan QR. please click on 'Connect Now'."));
  u.lbl_quickhelp_2->setText(Tr::L("* Communicate & Wait for process"));
  u.lbl_quickhelp_2str->setText(
      Tr::L("Make communication with your contact both side communication to be made. "
            "Process may take few HOURS to start. "));
  u.lbl_quickhelp_3->setText(Tr::L("* Waiting to be Online"));
  u.lbl_quickhelp_3str->setText(
      Tr::L("It's required to wait till your contact will online/Offline a few times. Here "
            "just wait and watch."));
  u.lbl_Authorization->setText(Tr::L("Authorization Required"));
  u.lbl_detox->setText(Tr::L("Social Media Detox"));

  for (QPushButton* b : {u.btn_livesupport_1, u.btn_livesupport_2, u.btn_livesupport_4})
    setTitle(b, Tr::L("Live Support"));
  setTitle(u.btn_livesupport_3, Tr::L("Cancel"));
  setTitle(u.btn_close_1, Tr::L("Close"));
  setTitle(u.btn_close_4, Tr::L("Close"));
  setTitle(u.UserAddBtn, Tr::L("Add"));
  setTitle(u.btn_howtouse_2, Tr::L("How To Use"));
  setTitle(u.RetryBtn, Tr::L("Retry"));
  setTitle(u.ConnectBtn_popup, Tr::L("Connect"));
  setTitle(u.ConnectBtn, Tr::L("Connect Now"));
  for (QPushButton* b : {u.btn_guide_1, u.btn_faq_1}) {
    QFont f = b->font();
    f.setUnderline(true);
    b->setFont(f);
  }
  setTitle(u.btn_guide_1, Tr::L("Guide"));
  setTitle(u.btn_faq_1, Tr::L("FAQ"));
}

// The controls that show a picture rather than a title.
void HomeViewController::nameControls() {
  Ui::HomeViewController& u = *ui_;
  u.sideMenuBtn->setAccessibleName(Tr::L("Menu"));
  u.btn_chat->setAccessibleName(Tr::L("Live Support"));
  u.btn_chat_bedge->setAccessibleName(Tr::L("Unread messages"));
  u.Get_Detox_btn->setAccessibleName(Tr::L("Social Media Detox"));
  setAccessibleScrollName(u.UserList_tableView, Tr::L("Contacts"));
  setAccessibleScrollName(u.tv_howtouse_1, Tr::L("How To Use"));
}

// ---------------------------------------------------------------------------
// The log-in flow and what it shows

void HomeViewController::loginFlow() { model_->loginFlow(); }

void HomeViewController::reloadTable() { ui_->UserList_tableView->reloadData(); }

void HomeViewController::showMaintenancePopup() {
  dismissProgress(0.1);
  static_cast<Overlay*>(ui_->Maintanence_popup_View)->showInFront();
  ui_->RetryBtn->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Add contact, delete, notification toggle, detail, connect, retry

QWidget* HomeViewController::open(const QString& identifier, const Navigator::Prepare& prepare) {
  return ctx_.navigator ? ctx_.navigator->push(identifier, true, prepare) : nullptr;
}

void HomeViewController::UserAddBtn_Click() {
  const AddContactVerdict verdict = model_->addContactVerdict();
  switch (verdict.kind) {
    case AddContactVerdict::limitReached:
      showAlert(Tr::L("Maximum 3 contact can be added"), QString());
      return;
    case AddContactVerdict::cooling:
      showAlert(coolingAlertTitle(verdict.remainingSeconds), QString());
      return;
    case AddContactVerdict::open:
      if (ctx_.globals.loginSucceeded)
        open(ScreenId::userAdd);
      else
        showInitializing();
      return;
  }
}

void HomeViewController::showInitializing() {
  showAlert(Tr::L("initializing... please wait a moment"), QString());
  dismissProgress(5.0);
}

void HomeViewController::DeleteContact_Btn_Clicked(int tag) {
  const userList_Model* contact = model_->contactAt(tag);
  if (!contact) return;
  const std::optional<std::int64_t> id = contact->id;
  const QString message = deleteConfirmationMessage(model_->deletionTimes().size());
  QPointer<HomeViewController> self(this);
  AlertCenter::of(this)->present({Tr::L("Are You Sure?"),
                                  message,
                                  {{Tr::L("Ok"), AlertActionStyle::Default,
                                    [self, id] {
                                      if (self && id) self->model_->deleteContact(*id);
                                    }},
                                   {Tr::L("Cancel"), AlertActionStyle::Default,
                                    [self] {
                                      if (self) self->dismissProgress(0.1);
                                    },
                                    true}}});
}

void HomeViewController::Notification_Btn_Clicked(int tag) {
  const userList_Model* row = model_->contactAt(tag);
  if (!row) return;
  const userList_Model contact = *row;
  const bool switchesOn = model_->prepareNotificationChange(contact);
  QPointer<HomeViewController> self(this);
  AlertCenter::of(this)->present({switchesOn ? Tr::L("Set Notification ON") : Tr::L("Set Notification OFF"),
                                  Tr::L("Are You Sure?"),
                                  {{Tr::L("Ok"), AlertActionStyle::Default,
                                    [self, contact] {
                                      if (self) self->model_->changeNotification(contact);
                                    }},
                                   {Tr::L("Cancel"), AlertActionStyle::Default,
                                    [self] {
                                      if (self) self->dismissProgress(0.1);
                                    },
                                    true}}});
}

void HomeViewController::detailClicked(int tag) {
  progress().dismiss();
  const userList_Model* row = model_->contactAt(tag);
  if (!row) return;
  const userList_Model contact = *row;
  // The detail screen gets its contact before it loads, so that it
  // fetches the sessions once and alerts at most once.
  auto openDetail = [this, contact] {
    open(ScreenId::userDetail,
         [contact](QWidget* detail) { detail->setProperty("userDetails", QVariant::fromValue(contact)); });
  };
  if (contact.is_first_log && *contact.is_first_log == 0 && contact.last_seen) {
    openDetail();
    return;
  }
  dismissProgress(0.1);
  if (ctx_.globals.phoneConnected)
    openDetail();
  else
    static_cast<Overlay*>(ui_->Connect_popup_View)->showInFront();
}

void HomeViewController::ConnectBtn_Action() {
  if (ctx_.globals.loginSucceeded)
    open(ScreenId::getStarted);
  else
    showInitializing();
}

void HomeViewController::connect_popup_close_Btn_Action() { ui_->Connect_popup_View->hide(); }

void HomeViewController::retry_btn_Action() {
  ui_->RetryBtn->setEnabled(false);
  showProgress();
  model_->retry();
}

void HomeViewController::Get_Detox_btn_Action() { open(ScreenId::detox); }

void HomeViewController::Timeline_Btn_Action() {
  QVariantList contacts;
  for (const userList_Model& c : model_->contacts())
    if (c.id)
      contacts << QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(*c.id)},
                              {QStringLiteral("name"), c.name.value_or(QString())}};
  open(ScreenId::timeline, [contacts](QWidget* screen) { screen->setProperty("contacts", contacts); });
}

void HomeViewController::Info_Btn_Clicked() {
  dismissProgress(0.1);
  static_cast<Overlay*>(ui_->Info_popup_View)->showInFront();
}

void HomeViewController::HowtoUse_Btn_Clicked() {
  dismissProgress(0.1);
  static_cast<Overlay*>(ui_->HowtoUse_popup_View)->showInFront();
}

void HomeViewController::Close_Info_Btn_Clicked() { ui_->Info_popup_View->hide(); }
void HomeViewController::Close_HowtoUse_Btn_Clicked() { ui_->HowtoUse_popup_View->hide(); }

void HomeViewController::FAQ_Action() {
  open(ScreenId::web, [](QWidget* web) { web->setProperty("pagetitle", QStringLiteral("FAQ")); });
}

void HomeViewController::Step_Action() {
  open(ScreenId::web, [](QWidget* web) { web->setProperty("pagetitle", QStringLiteral("Info")); });
}

// ---------------------------------------------------------------------------
// Support chat and badge, update alert, notification permission

void HomeViewController::Live_Support_Btn_Action() {
  ctx_.platform.keyboard.enabled = false;
  ctx_.platform.keyboard.toolbarEnabled = false;
  userNotifications_.setBadgeCount(0);
  if (ctx_.navigator) ctx_.navigator->present(ScreenId::supportChat);
}

void HomeViewController::refreshUnreadBadge() {
  badgeTimer_.start(ctx_.scheduler, 1.0, false, [this] {
    // The answer comes later; it is dropped once this screen is gone.
    SupportChatClient(ctx_).unreadCount(this, [this](int count) {
      QPushButton* badge = ui_->btn_chat_bedge;
      userNotifications_.setBadgeCount(count);
      if (count > 0) {
        badge->setText(Tr::L(QString::number(count)));
        badge->show();
        badge->raise();
      } else {
        badge->hide();
      }
    });
  });
}

void HomeViewController::updateAlert() {
  if (!ctx_.globals.updateAvailable) return;
  Ui::HomeViewController& u = *ui_;
  for (QWidget* popup : {u.Maintanence_popup_View, u.HowtoUse_popup_View, u.Info_popup_View, u.Connect_popup_View})
    popup->hide();
  QPointer<HomeViewController> self(this);
  AppContext* ctx = &ctx_;
  const QUrl storePage(ctx_.config.appStorePage);
  AlertCenter::of(this)->present({Tr::L("New Version Available."),
                                  Tr::L("Please Update App."),
                                  {{Tr::L("Update"), AlertActionStyle::Default,
                                    [self, ctx, storePage] {
                                      if (self) openUpdate(self, *ctx, storePage);
                                    }},
                                   {Tr::L("Cancel"), AlertActionStyle::Cancel, [self] {
                                      if (self) self->dismissProgress(0.1);
                                    }}}});
}

void HomeViewController::checkNotificationPermission() {
  QPointer<HomeViewController> self(this);
  userNotifications_.getNotificationSettings([self](NotificationSettings settings) {
    if (!self) return;
    const AuthorizationStatus status = settings.authorizationStatus;
    if (status != AuthorizationStatus::notDetermined && status != AuthorizationStatus::denied) return;
    UserNotifications& center = self->userNotifications_;
    center.setDelegate(&CustomNotificationDelegate::shared());
    center.requestAuthorization(NotificationOption::badge | NotificationOption::sound | NotificationOption::alert,
                                [](bool) {});
    // The user answers the question now; a "Don't Allow" is not held
    // against them in the same run.
    if (status != AuthorizationStatus::denied) {
      self->ctx_.globals.notificationsOffTold = true;
      return;
    }
    self->ctx_.scheduler.post([self] {
      if (!self) return;
      if (self->userNotifications_.backgroundRefreshStatus() == BackgroundRefreshStatus::denied) {
        AlertCenter::of(self)->present({Tr::L("Please Enable Background Refresh Or Enable Notification"),
                                        Tr::L("it's necessary"),
                                        {{Tr::L("Ok"), AlertActionStyle::Default,
                                          [self] {
                                            if (self) self->openNotificationSettings();
                                          }},
                                         {Tr::L("Cancel"), AlertActionStyle::Default, {}, true}}});
        return;
      }
      // Where nothing else in the system says so (the desktop), the list
      // tells once a run that notifications are off, and where to allow
      // them again.
      if (std::exchange(self->ctx_.globals.notificationsOffTold, true)) return;
      AlertCenter::of(self)->present(
          {Tr::L("Notifications are off"),
           Tr::L("Quillmark cannot tell you when your contacts come online. You can allow notifications in Settings."),
           {{Tr::L("Not Now"), AlertActionStyle::Cancel, {}}, {Tr::L("Settings"), AlertActionStyle::Default, [self] {
                                                                 if (self) self->openNotificationSettings();
                                                               }}}});
    });
  });
}

void HomeViewController::openNotificationSettings() {
  // The lock settings of the container hold the Notifications switch; a
  // list shown on its own hands over to the platform's settings.
  if (QObject* container = enclosingOffering(this, "showLockSettings()"))
    QMetaObject::invokeMethod(container, "showLockSettings");
  else
    userNotifications_.openSettings();
}

// ---------------------------------------------------------------------------
// Onboarding

void HomeViewController::showOnboarding() {
  OnboardingPager::DataSource source;
  source.pageCount = [] { return static_cast<int>(titleArray.size()); };
  source.backgroundColor = [](int i) { return colors.value(i, Theme::color(u"onboardingPage")); };
  source.pageView = [](int i, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("onboardingPage%1").arg(i));
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(28, 70, 28, 190);
    l->setSpacing(18);
    auto* image = new QLabel(page);
    image->setObjectName(QStringLiteral("onboardingImage"));
    image->setProperty("imageName", QStringLiteral("onboardImage0") + QString::number(i));
    image->setPixmap(imageNamed(QStringLiteral("onboardImage0") + QString::number(i), {260, 260}));
    image->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(Tr::L(titleArray.value(i)), page);
    title->setObjectName(QStringLiteral("onboardingTitle"));
    title->setFont(fontNamed(QStringLiteral("Lato-Regular"), 35));
    title->setAlignment(Qt::AlignCenter);
    auto* subtitle = new QLabel(Tr::L(subTitleArray.value(i)), page);
    subtitle->setObjectName(QStringLiteral("onboardingSubtitle"));
    subtitle->setFont(fontNamed(QStringLiteral("Lato-Regular"), 25));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    l->addStretch(1);
    l->addWidget(image);
    l->addWidget(title);
    l->addWidget(subtitle);
    l->addStretch(1);
    return page;
  };
  onboardingPager = new OnboardingPager(this, std::move(source));
  QPushButton* cont = onboardingPager->continueButton();
  QPushButton* skip = onboardingPager->skipButton();
  // Their colours and the continue button's picture are the style sheet's.
  cont->setFont(fontNamed(QStringLiteral("Lato-Regular"), 22));
  skip->setFont(fontNamed(QStringLiteral("Lato-Heavy"), 16));
  skip->hide();
  connect(skip, &QPushButton::clicked, this, &HomeViewController::handleSkip);
  connect(cont, &QPushButton::clicked, this, [this] {
    if (onboardingPager) handleContinueWithSender(onboardingPager->continueButton()->property("tag").toInt());
  });
  onboardingPager->onPositionChanged = [this](double position) {
    OnboardingPager* p = onboardingPager;
    if (!p) return;
    const int page = static_cast<int>(std::lround(position));
    p->setCurrentIndicatorPage(page);
    p->continueButton()->setProperty("tag", page);
    if (page < 3) {
      setTitle(p->continueButton(), Tr::L("Continue"));
      setTitle(p->skipButton(), Tr::L("Skip"));
    } else {
      setTitle(p->continueButton(), Tr::L("Get Started!"));
    }
    p->skipButton()->hide();
  };
  onboardingPager->setPosition(0);
  onboardingPager->showInFront();
}

void HomeViewController::handleSkip() {
  if (onboardingPager) onboardingPager->goToPage(3, true);
}

void HomeViewController::handleContinueWithSender(int tag) {
  if (onboardingPager) onboardingPager->goToPage(tag + 1, true);
  if (tag == 3 && onboardingPager) {
    OnboardingPager* pager = onboardingPager;
    onboardingPager = nullptr;
    pager->hide();
    pager->deleteLater();
    ctx_.settings.setBool(K::Introshowed, true);
    loginFlow();
    progress().dismiss();
    // The add screen follows once the list is in: an account already at the
    // limit (three contacts, or a deletion still cooling) stays on the
    // list, where the add screen would only refuse its Save.
    addAfterList_ = true;
  }
  ctx_.settings.flush();
}

}  // namespace qm
