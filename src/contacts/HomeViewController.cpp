#include "contacts/HomeViewController.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "base/Localization.h"
#include "contacts/ContactRules.h"
#include "contacts/OnboardingPager.h"
#include "contacts/UserDetails.h"
#include "contacts/UserList_TableViewCell.h"
#include "ui/AlertCenter.h"
#include "service/Endpoints.h"
#include "ui/Alerts.h"
#include "ui/Images.h"
#include "ui/TableView.h"
#include "ui/ViewStyle.h"
#include "ui_HomeViewController.h"

namespace qm {

using K = UserDefaultsKeys;

const QStringList HomeViewController::titleArray = {
    QStringLiteral(QM_TR_NOOP("Welcome")), QStringLiteral(QM_TR_NOOP("Detailed Log")),
    QStringLiteral(QM_TR_NOOP("In Out Check")), QStringLiteral(QM_TR_NOOP("InstaAlert"))};
const QStringList HomeViewController::subTitleArray = {
    QStringLiteral(QM_TR_NOOP("Track Ferrowen Easily")),
    QStringLiteral(QM_TR_NOOP("Easy to understand stats and information with Timeline")),
    QStringLiteral(QM_TR_NOOP("Care your friend and family with Status Check Automatically")),
    QStringLiteral(QM_TR_NOOP("Kindly Give Permission So We can send instant notification"))};
const QVector<QColor> HomeViewController::colors = {QColor(235, 235, 235), QColor(235, 235, 235),
                                                    QColor(235, 235, 235), QColor(235, 235, 235)};

namespace {

const QString kStyle = QStringLiteral(R"(
  #headerBar { background: #0E1116; }
  #lbl_home_2 { font-size: 22px; font-weight: 700; }
  #sideMenuBtn, #btn_chat { background: transparent; padding: 0; }
  #sideMenuBtn:hover, #btn_chat:hover { background: #1A1F27; border-radius: 20px; }
  #btn_chat_bedge { background: #F05A5A; color: #FFFFFF; border-radius: 9px; padding: 0 4px;
                    font-size: 11px; font-weight: 700; min-width: 10px; }
  #btn_howtouse_2 { background: transparent; color: #8A94A6; font-size: 13px; padding: 4px 6px; }
  #btn_howtouse_2:hover { color: #E8ECF1; }
  #Connect_View { background: #2A2417; }
  #lbl_connect_scan { font-size: 16px; font-weight: 700; color: #F5B942; }
  #lbl_connect_scan_str { color: #D8C9A8; font-size: 13px; }
  #ConnectBtn { background: #F5B942; color: #0E1116; font-weight: 700; }
  #ConnectLBL { color: #25D366; }
  #UserAddInfo_view { background: #1A1F27; }
  #lbl_addnumber { font-size: 18px; font-weight: 600; qproperty-alignment: AlignCenter; }
  #lbl_3Members { color: #8A94A6; qproperty-alignment: AlignCenter; }
  #UserAddBtn { background: #25D366; color: #0E1116; font-size: 17px; font-weight: 700; border-radius: 14px; }
  #UserAddBtn:hover { background: #2EE273; }
  #detoxCard { background: #1A1F27; }
  #lbl_detox { font-weight: 600; }
  #Get_Detox_btn { background: #242B35; border-radius: 14px; padding: 6px 10px; }
  #Maintanence_popup_View, #Info_popup_View, #HowtoUse_popup_View, #Connect_popup_View {
    background: rgba(0, 0, 0, 160); }
  #maintenanceCard, #infoCard, #howtoCard, #connectCard { background: #1F252E; }
  #lbl_maintanance, #lbl_quickhelp, #lbl_howtouse_1, #lbl_Authorization {
    font-size: 19px; font-weight: 700; qproperty-alignment: AlignCenter; }
  #lbl_keepPatient, #lbl_quickhelp_str, #lbl_connect_scan_popup { color: #B8C0CC; qproperty-alignment: AlignCenter; }
  #lbl_quickhelp_1, #lbl_quickhelp_2, #lbl_quickhelp_3 { color: #25D366; font-weight: 600; }
  #lbl_quickhelp_1str, #lbl_quickhelp_2str, #lbl_quickhelp_3str { color: #B8C0CC; font-size: 13px; }
  #RetryBtn, #ConnectBtn_popup { background: #25D366; color: #0E1116; font-weight: 700; }
  #RetryBtn:disabled { background: #2D3542; color: #8A94A6; }
  #btn_guide_1, #btn_faq_1 { background: transparent; color: #25D366; padding: 2px 4px; }
  #tv_howtouse_1 { background: #161A21; border: none; border-radius: 10px; color: #D0D6DF; }
)");

// The nearest enclosing widget that offers `method`.
QObject* enclosingOffering(QWidget* from, const char* method) {
  for (QWidget* w = from->parentWidget(); w; w = w->parentWidget())
    if (w->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(method).constData()) >= 0) return w;
  return nullptr;
}

}  // namespace

HomeViewController::HomeViewController(AppContext& ctx, UserNotifications& userNotifications, QWidget* parent)
    : Screen(ctx, parent),
      ui_(std::make_unique<Ui::HomeViewController>()),
      userNotifications_(userNotifications),
      animator_(ctx.scheduler) {
  ui_->setupUi(this);
  UserList_tableView = ui_->UserList_tableView;
  UserAddBtn = ui_->UserAddBtn;
  UserAddInfo_view = ui_->UserAddInfo_view;
  Connect_View = ui_->Connect_View;
  ConnectBtn = ui_->ConnectBtn;
  ConnectLBL = ui_->ConnectLBL;
  Maintanence_popup_View = ui_->Maintanence_popup_View;
  RetryBtn = ui_->RetryBtn;
  Info_popup_View = ui_->Info_popup_View;
  HowtoUse_popup_View = ui_->HowtoUse_popup_View;
  Connect_popup_View = ui_->Connect_popup_View;
  btn_chat_bedge = ui_->btn_chat_bedge;
  sideMenuBtn = ui_->sideMenuBtn;

  setStyleSheet(kStyle);
  applyLayoutAttributes(this);
  for (QWidget* popup : {Maintanence_popup_View, Info_popup_View, HowtoUse_popup_View, Connect_popup_View}) {
    popup->setAttribute(Qt::WA_StyledBackground, true);
    popup->hide();
  }
  Connect_View->hide();
  UserAddInfo_view->hide();
  btn_chat_bedge->hide();
  ConnectLBL->hide();

  // Pictures drawn for the application.
  setButtonImage(sideMenuBtn, QStringLiteral("homeMenuIcon"));
  setButtonImage(ui_->btn_chat, QStringLiteral("homeChatIcon"));
  setButtonImage(ui_->Get_Detox_btn, QStringLiteral("homeArrow"));
  ui_->btn_chat->setGeometry(0, 4, 40, 40);
  btn_chat_bedge->setGeometry(24, 0, 24, 18);
  ui_->connectIcon->setPixmap(imageNamed(QStringLiteral("homeConnectIcon"), {22, 22}));
  ui_->addInfoImage->setPixmap(imageNamed(QStringLiteral("homeAddContact"), {96, 96}));
  ui_->detoxIcon->setPixmap(imageNamed(QStringLiteral("homeDetoxIcon"), {28, 28}));
  ui_->maintenanceImage->setPixmap(imageNamed(QStringLiteral("maintenanceIcon"), {72, 72}));
  ui_->authorizationImage->setPixmap(imageNamed(QStringLiteral("homeConnectIcon"), {64, 64}));
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setCursor(Qt::PointingHandCursor);
  ui_->lbl_addnumber->setWordWrap(true);

  // Actions.
  connect(UserAddBtn, &QPushButton::clicked, this, &HomeViewController::UserAddBtn_Click);
  connect(ConnectBtn, &QPushButton::clicked, this, &HomeViewController::ConnectBtn_Action);
  connect(ui_->ConnectBtn_popup, &QPushButton::clicked, this, &HomeViewController::ConnectBtn_Action);
  connect(ui_->btn_livesupport_3, &QPushButton::clicked, this, &HomeViewController::connect_popup_close_Btn_Action);
  connect(RetryBtn, &QPushButton::clicked, this, &HomeViewController::retry_btn_Action);
  for (QPushButton* b : {ui_->btn_chat, ui_->btn_livesupport_1, ui_->btn_livesupport_2, ui_->btn_livesupport_4})
    connect(b, &QPushButton::clicked, this, &HomeViewController::Live_Support_Btn_Action);
  connect(btn_chat_bedge, &QPushButton::clicked, this, &HomeViewController::Live_Support_Btn_Action);
  connect(ui_->Get_Detox_btn, &QPushButton::clicked, this, &HomeViewController::Get_Detox_btn_Action);
  connect(ui_->btn_howtouse_2, &QPushButton::clicked, this, &HomeViewController::HowtoUse_Btn_Clicked);
  connect(ui_->btn_close_1, &QPushButton::clicked, this, &HomeViewController::Close_Info_Btn_Clicked);
  connect(ui_->btn_close_4, &QPushButton::clicked, this, &HomeViewController::Close_HowtoUse_Btn_Clicked);
  connect(ui_->btn_faq_1, &QPushButton::clicked, this, &HomeViewController::FAQ_Action);
  connect(ui_->btn_guide_1, &QPushButton::clicked, this, &HomeViewController::Step_Action);
}

HomeViewController::~HomeViewController() {
  ctx_.notifications.removeObserver(this);
  if (userNotifications_.delegate() == &notificationDelegate) userNotifications_.setDelegate(nullptr);
}

UserList_TableViewCell* HomeViewController::cellAt(int row) const {
  return qobject_cast<UserList_TableViewCell*>(UserList_tableView->cellAt(row));
}

void HomeViewController::resizeEvent(QResizeEvent* event) {
  Screen::resizeEvent(event);
  for (QWidget* popup : {Maintanence_popup_View, Info_popup_View, HowtoUse_popup_View, Connect_popup_View})
    popup->setGeometry(rect());
  if (onboardingPager) onboardingPager->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// A. Load, B. Appear

void HomeViewController::viewDidLoad() {
  ctx_.notifications.addObserver(this, NotificationNames::WillEnterForeground,
                                 [this](const Notification&) { refreshUnreadBadge(); });
  setTexts();
  hideKeyboardWhenTappedAround(this);

  hopTimer_.start(ctx_.scheduler, 3.0, true,
                  [this] { animator_.hop(Connect_View, SimpleAnimationEdge::top, 0.4, 0.6, 0); });

  UserList_tableView->numberOfRows = [this] { return static_cast<int>(userlist_Array.size()); };
  UserList_tableView->cellForRow = [this](QWidget* reusable, int row) -> QWidget* {
    auto* cell = qobject_cast<UserList_TableViewCell*>(reusable);
    if (!cell) {
      cell = new UserList_TableViewCell(ctx_, animator_);
      connect(cell->Notification_Btn, &QPushButton::clicked, this,
              [this, cell] { Notification_Btn_Clicked(cell->tag()); });
      connect(cell->Delete_Contact_Btn, &QPushButton::clicked, this,
              [this, cell] { DeleteContact_Btn_Clicked(cell->tag()); });
      connect(cell->Info_Btn, &QPushButton::clicked, this, &HomeViewController::Info_Btn_Clicked);
      connect(cell, &UserList_TableViewCell::tapped, this, &HomeViewController::detailClicked);
    }
    cell->setTag(row);
    cell->configure(userlist_Array[std::size_t(row)]);
    return cell;
  };
  progress().setText(L("Loading"));
  connect(sideMenuBtn, &QPushButton::clicked, this, [this] {
    if (QObject* container = enclosingOffering(this, "revealSideMenu()"))
      QMetaObject::invokeMethod(container, "revealSideMenu");
  });
  Connect_popup_View->hide();

  if (ctx_.settings.getBool(K::Introshowed)) {
    loginFlow();
    updateAlertTimer_.start(ctx_.scheduler, 0.1, false, [this] { updateAlert(); });
  } else {
    showOnboarding();
  }
}

void HomeViewController::viewWillAppear() {
  onScreen_ = true;
  ctx_.platform.keyboard.enabled = true;
  ctx_.platform.keyboard.toolbarEnabled = true;
  btn_chat_bedge->hide();
  refreshUnreadBadge();
  Connect_View->hide();
  if (!ctx_.globals.loginSucceeded) return;

  loginFlow();
  observeAfterAppear();

  if (ctx_.globals.phoneConnected) {
    // The rating check runs here once the rating prompt exists.
    return;
  }
  const bool popupsHidden = Connect_popup_View->isHidden() && Maintanence_popup_View->isHidden() &&
                            Info_popup_View->isHidden() && HowtoUse_popup_View->isHidden();
  const bool preparing = std::any_of(userlist_Array.begin(), userlist_Array.end(),
                                     [](const userList_Model& c) { return c.is_first_log && *c.is_first_log == 1; });
  if (popupsHidden && preparing) {
    QPointer<HomeViewController> self(this);
    AlertCenter::of(this)->present(
        {L("Please Connect Zezuvor"), L("Scan QR and Connect with Whatsapp After that Tracking will start."),
         {{L("Connect"), AlertActionStyle::Default, [self] {
             if (self) self->open(QStringLiteral("GetStarted_ViewController"));
           }},
          {L("Cancel"), AlertActionStyle::Default, [self] {
             if (self) self->dismissProgress(0.1);
           }}}});
  }
}

void HomeViewController::observeAfterAppear() {
  observing_ = true;
  ctx_.notifications.removeObserver(this);
  ctx_.notifications.addObserver(this, NotificationNames::ChatMessagesReceived,
                                 [this](const Notification&) { refreshUnreadBadge(); });
  ctx_.notifications.addObserver(this, NotificationNames::WillEnterForeground,
                                 [this](const Notification&) { loginFlow(); });
  observerTimer_.start(ctx_.scheduler, 0.1, false, [this] {
    ctx_.notifications.addObserver(this, NotificationNames::HomePage,
                                   [this](const Notification& n) { homePageNotification(n); });
  });
}

void HomeViewController::viewDidDisappear() {
  onScreen_ = false;
  observing_ = false;
  observerTimer_.stop();
  ctx_.notifications.removeObserver(this);
}

void HomeViewController::setTexts() {
  Ui::HomeViewController& u = *ui_;
  u.tv_howtouse_1->setPlainText(L("xyz"));
  u.lbl_howtouse_1->setText(L("How To Use"));
  u.lbl_home_2->setText(L("Home"));
  ConnectLBL->setText(L("Connection Established"));
  u.lbl_addnumber->setText(L("Add Number to Get Started"));
  u.lbl_3Members->setText(L("Add upto 3 members"));
  u.lbl_maintanance->setText(L("Under Maintanence"));
  u.lbl_keepPatient->setText(L("Keep patience we will get back as soon as possible"));
  u.lbl_connect_scan->setText(L("Connect & Scan QR"));
  u.lbl_connect_scan_str->setText(L("- Require to connect YOUR WhatsApp account to get started. - It's safe to do"));
  u.lbl_connect_scan_popup->setText(L("- Require to connect YOUR WhatsApp account to get started. - It's safe to do"));
  u.lbl_quickhelp->setText(L("Quick Help"));
  u.lbl_quickhelp_str->setText(L("First Scan & connect then Add contact to get started and follow abbreviations "
                                 "terms indicate the required steps."));
  u.lbl_quickhelp_1->setText(L("* Connect & Scan QR"));
  u.lbl_quickhelp_1str->setText(L("It's necessary to Connect & scan QR. please click on 'Connect Now'."));
  u.lbl_quickhelp_2->setText(L("* Communicate & Wait for process"));
  u.lbl_quickhelp_2str->setText(L("Make communication with your contact both side communication to be made. "
                                  "Process may take few HOURS to start. "));
  u.lbl_quickhelp_3->setText(L("* Waiting to be Online"));
  u.lbl_quickhelp_3str->setText(L("It's required to wait till your contact will online/Offline a few times. Here "
                                  "just wait and watch."));
  u.lbl_Authorization->setText(L("Authorization Required"));
  u.lbl_detox->setText(L("Social Media Detox"));

  for (QPushButton* b : {u.btn_livesupport_1, u.btn_livesupport_2, u.btn_livesupport_4}) b->setText(L("Live Support"));
  u.btn_livesupport_3->setText(L("Cancel"));
  u.btn_close_1->setText(L("Close"));
  u.btn_close_4->setText(L("Close"));
  UserAddBtn->setText(L("Add"));
  u.btn_howtouse_2->setText(L("How To Use"));
  RetryBtn->setText(L("Retry"));
  u.ConnectBtn_popup->setText(L("Connect"));
  ConnectBtn->setText(L("Connect Now"));
  for (QPushButton* b : {u.btn_guide_1, u.btn_faq_1}) {
    QFont f = b->font();
    f.setUnderline(true);
    b->setFont(f);
  }
  u.btn_guide_1->setText(L("Guide"));
  u.btn_faq_1->setText(L("FAQ"));
}

// ---------------------------------------------------------------------------
// C. Log-in flow, D. Log in, E. Contact list, F. Link state

void HomeViewController::loginFlow() {
  checkNotificationPermission();
  ConnectLBL->hide();
  Maintanence_popup_View->hide();
  Info_popup_View->hide();
  HowtoUse_popup_View->hide();
  if (!ctx_.settings.getBool(K::loginSuccess)) ctx_.globals.loginRequestSent = false;
  // The screen may load before the foreground sequence has read the stored
  // values into the process: the log-in and every request after it must
  // carry them.
  if (!ctx_.credentials.complete()) ctx_.credentials.reload();
  if (ctx_.credentials.complete()) {
    if (ctx_.globals.loginRequestSent) fetchContactList();
    else login();
  } else {
    loginRetryTimer_.start(ctx_.scheduler, 2.0, false, [this] { loginFlow(); });
  }
}

void HomeViewController::login() {
  if (!ctx_.client.isNetworkReachable()) {
    dismissProgress(0.1);
    showAlert(L("Please check network connection."), QString());
  } else if (!ctx_.globals.loginRequestSent) {
    ctx_.globals.loginRequestSent = true;
    // The log-in state is the process's: it is kept even when this screen
    // is gone before the reply (the lock rebuilds the stack at start).
    AppContext* ctx = &ctx_;
    auto effects = [ctx](ReplyOutcome outcome, const JsonReply*) {
      const bool ok = outcome == ReplyOutcome::success;
      ctx->globals.loginSucceeded = ok;
      if (!ok) ctx->globals.loginRequestSent = false;
      ctx->settings.setBool(K::loginSuccess, ok);
      ctx->settings.flush();
    };
    auto failed = [this] {
      dismissProgress(0.1);
      showMaintenancePopup();
    };
    const bool overlayShown = progress().isShown();
    callService(Endpoints::login(ctx_.credentials.deviceIdentity(), ctx_.credentials.deviceToken()),
                {[this](const JsonReply& reply, const QByteArray&) {
                   Maintanence_popup_View->hide();
                   // Live status also while the screen stays on show
                   // from its first appearance on.
                   if (onScreen_ && !observing_) observeAfterAppear();
                   fetchContactList();
                   dismissProgress(0.1);
                   if (!reply.message().isEmpty()) showAlert(reply.message(), QString());
                 },
                 [failed](const JsonReply&) { failed(); }, failed, effects});
    // The log-in itself brings no overlay of its own.
    if (!overlayShown) progress().dismiss();
  }
  ctx_.settings.flush();
}

void HomeViewController::fetchContactList() {
  callService(Endpoints::contactList(),
              {[this](const JsonReply&, const QByteArray& body) {
                 fetchLinkState();
                 Maintanence_popup_View->hide();
                 userlist_Array.clear();
                 const std::optional<UserList> list = decodeUserList(body);
                 if (!list) {
                   showMaintenancePopup();
                   dismissProgress(0);
                   reloadTable();
                   return;
                 }
                 listRefreshTimer_.start(ctx_.scheduler, 1.0, false, [this] {
                   dismissProgress(0.1);
                   reloadTable();
                 });
                 const std::vector<userList_Model> contacts = list->contacts.value_or(std::vector<userList_Model>{});
                 if (!contacts.empty()) {
                   UserAddInfo_view->hide();
                   userlist_Array = contacts;
                   verifiedUser_count = 0;
                   for (const userList_Model& c : userlist_Array) {
                     if (c.is_verified && *c.is_verified == 0 && c.id) {
                       deleteContact(*c.id);
                       return;
                     }
                   }
                   dismissProgress(0);
                   reloadTable();
                 } else {
                   UserAddInfo_view->show();
                   dismissProgress(0);
                   reloadTable();
                 }
               },
               [this](const JsonReply&) {
                 fetchLinkState();
                 Maintanence_popup_View->hide();
                 showMaintenancePopup();
                 dismissProgress(0);
                 reloadTable();
               },
               [this] {
                 fetchLinkState();
                 showMaintenancePopup();
               }});
}

void HomeViewController::fetchLinkState() {
  AppContext* ctx = &ctx_;
  CallHandlers handlers;
  handlers.effects = [ctx](ReplyOutcome outcome, const JsonReply* reply) {
    if (outcome != ReplyOutcome::success) return;
    ctx->globals.ownAccountId = reply->text({"instance_data", "user", "id"});
    ctx->globals.phoneConnected = reply->text({"instance_data", "phone_connected"}) != QLatin1String("false");
  };
  handlers.success = [this](const JsonReply&, const QByteArray&) { Connect_View->setVisible(!ctx_.globals.phoneConnected); };
  callService(Endpoints::userInfo(), std::move(handlers));
  // The overlay goes 0.1 s after the request, whether or not it was sent.
  dismissProgress(0.1);
}

void HomeViewController::reloadTable() { UserList_tableView->reloadData(); }

void HomeViewController::showMaintenancePopup() {
  dismissProgress(0.1);
  showPopup(Maintanence_popup_View);
  RetryBtn->setEnabled(true);
}

void HomeViewController::showPopup(QWidget* popup) {
  popup->setGeometry(rect());
  popup->show();
  popup->raise();
}

// ---------------------------------------------------------------------------
// G. Add contact, H. Delete, I. Notification toggle, J. Detail, K. Connect,
// L. Retry

std::vector<Date> HomeViewController::loadDeletedContactTime() {
  if (auto stored = ctx_.settings.getDates(K::DeleteTime)) DeletedContactTime = *stored;
  return DeletedContactTime;
}

QWidget* HomeViewController::open(const QString& identifier) {
  return ctx_.navigator ? ctx_.navigator->push(identifier, true) : nullptr;
}

void HomeViewController::UserAddBtn_Click() {
  if (userlist_Array.size() >= kMaxContacts) {
    showAlert(L("Maximum 3 contact can be added"), QString());
    return;
  }
  const AddContactVerdict verdict = addContactRule(userlist_Array.size(), ctx_.settings.getBool(K::ContactAdded3),
                                                   loadDeletedContactTime(), ctx_.scheduler.now());
  if (verdict.kind == AddContactVerdict::cooling) {
    showAlert(coolingAlertTitle(verdict.remainingSeconds), QString());
    return;
  }
  openAddContact();
}

void HomeViewController::openAddContact() {
  if (ctx_.globals.loginSucceeded) open(QStringLiteral("UserAdd_ViewController"));
  else showInitializing();
}

void HomeViewController::showInitializing() {
  showAlert(L("initializing... please wait a moment"), QString());
  dismissProgress(5.0);
}

void HomeViewController::DeleteContact_Btn_Clicked(int tag) {
  if (tag < 0 || std::size_t(tag) >= userlist_Array.size()) return;
  const std::optional<std::int64_t> id = userlist_Array[std::size_t(tag)].id;
  const QString message = deleteConfirmationMessage(loadDeletedContactTime().size());
  QPointer<HomeViewController> self(this);
  AlertCenter::of(this)->present({L("Are You Sure?"), message,
                                  {{L("Ok"), AlertActionStyle::Default, [self, id] {
                                      if (self && id) self->deleteContact(*id);
                                    }},
                                   {L("Cancel"), AlertActionStyle::Default, [self] {
                                      if (self) self->dismissProgress(0.1);
                                    }}}});
}

void HomeViewController::deleteContact(std::int64_t contactId) {
  callService(Endpoints::deleteContact(contactId),
              {[this](const JsonReply& reply, const QByteArray&) {
                 dismissProgress(0);
                 if (reply.message().isEmpty()) return;
                 ctx_.settings.setDates(K::DeleteTime, recordDeletion(loadDeletedContactTime(), ctx_.scheduler.now()));
                 ctx_.settings.flush();
                 loginFlow();
               },
               [this](const JsonReply&) { dismissProgress(0.1); }, [this] { dismissProgress(0.1); }});
}

void HomeViewController::Notification_Btn_Clicked(int tag) {
  if (tag < 0 || std::size_t(tag) >= userlist_Array.size()) return;
  const userList_Model contact = userlist_Array[std::size_t(tag)];
  const bool on = contact.is_notification && *contact.is_notification == 1;
  setNotification = on ? 0 : 1;
  QPointer<HomeViewController> self(this);
  auto change = [self, contact] {
    if (!self || !contact.id) return;
    HomeViewController* h = self;
    const bool overlayShown = h->progress().isShown();
    h->callService(Endpoints::updateContact(contact.name.value_or(QString()), h->setNotification == 1, *contact.id),
                   {[h](const JsonReply&, const QByteArray&) {
                      h->Maintanence_popup_View->hide();
                      h->dismissProgress(0.1);
                      h->showAlert(L("Notification Successfully Changed"), QString());
                      h->fetchContactList();
                    },
                    [h](const JsonReply& reply) {
                      h->Maintanence_popup_View->hide();
                      h->showAlert(L(reply.message()), QString());
                      h->dismissProgress(0.1);
                    },
                    [h] { h->showMaintenancePopup(); }});
    // No overlay for this request.
    if (!overlayShown) h->progress().dismiss();
  };
  AlertCenter::of(this)->present({on ? L("Set Notification OFF") : L("Set Notification ON"), L("Are You Sure?"),
                                  {{L("Ok"), AlertActionStyle::Default, change},
                                   {L("Cancel"), AlertActionStyle::Default, [self] {
                                      if (self) self->dismissProgress(0.1);
                                    }}}});
}

void HomeViewController::detailClicked(int tag) {
  progress().dismiss();
  if (tag < 0 || std::size_t(tag) >= userlist_Array.size()) return;
  const userList_Model contact = userlist_Array[std::size_t(tag)];
  auto openDetail = [this, contact, tag] {
    if (QWidget* detail = open(QStringLiteral("UserDetail_ViewController"))) {
      detail->setProperty("userDetails", QVariant::fromValue(contact));
      detail->setProperty("row", tag);
    }
  };
  if (contact.is_first_log && *contact.is_first_log == 0 && contact.last_seen) {
    openDetail();
    return;
  }
  dismissProgress(0.1);
  if (ctx_.globals.phoneConnected) openDetail();
  else showPopup(Connect_popup_View);
}

void HomeViewController::ConnectBtn_Action() {
  if (ctx_.globals.loginSucceeded) open(QStringLiteral("GetStarted_ViewController"));
  else showInitializing();
}

void HomeViewController::connect_popup_close_Btn_Action() { Connect_popup_View->hide(); }

void HomeViewController::retry_btn_Action() {
  ctx_.globals.loginRequestSent = false;
  RetryBtn->setEnabled(false);
  showProgress();
  loginFlow();
}

void HomeViewController::Get_Detox_btn_Action() { open(QStringLiteral("Detox_ViewController")); }

void HomeViewController::Info_Btn_Clicked() {
  dismissProgress(0.1);
  showPopup(Info_popup_View);
}

void HomeViewController::HowtoUse_Btn_Clicked() {
  dismissProgress(0.1);
  showPopup(HowtoUse_popup_View);
}

void HomeViewController::Close_Info_Btn_Clicked() { Info_popup_View->hide(); }
void HomeViewController::Close_HowtoUse_Btn_Clicked() { HowtoUse_popup_View->hide(); }

void HomeViewController::FAQ_Action() {
  if (QWidget* web = open(QStringLiteral("Web_ViewController"))) web->setProperty("pagetitle", QStringLiteral("FAQ"));
}

void HomeViewController::Step_Action() {
  if (QWidget* web = open(QStringLiteral("Web_ViewController"))) web->setProperty("pagetitle", QStringLiteral("Info"));
}

// ---------------------------------------------------------------------------
// M. Support chat and badge, N. Update alert, O. Permission, P. Live status

void HomeViewController::Live_Support_Btn_Action() {
  ctx_.platform.keyboard.enabled = false;
  ctx_.platform.keyboard.toolbarEnabled = false;
  userNotifications_.setBadgeCount(0);
}

void HomeViewController::refreshUnreadBadge() {
  badgeTimer_.start(ctx_.scheduler, 1.0, false, [this] {
    const int count = ctx_.platform.supportChat.unreadCount();
    userNotifications_.setBadgeCount(count);
    if (count > 0) {
      btn_chat_bedge->setText(L(QString::number(count)));
      btn_chat_bedge->show();
      btn_chat_bedge->raise();
    } else {
      btn_chat_bedge->hide();
    }
  });
}

void HomeViewController::updateAlert() {
  if (!ctx_.globals.updateAvailable) return;
  for (QWidget* popup : {Maintanence_popup_View, HowtoUse_popup_View, Info_popup_View, Connect_popup_View})
    popup->hide();
  QPointer<HomeViewController> self(this);
  const QString storePage = ctx_.config.appStorePage;
  AlertCenter::of(this)->present({L("New Version Available."), L("Please Update App."),
                                  {{L("Update"), AlertActionStyle::Default,
                                    [storePage] { QDesktopServices::openUrl(QUrl(storePage)); }},
                                   {L("Cancel"), AlertActionStyle::Cancel, [self] {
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
    center.setDelegate(&self->notificationDelegate);
    center.requestAuthorization(NotificationOption::badge | NotificationOption::sound | NotificationOption::alert,
                                [](bool) {});
    if (status != AuthorizationStatus::denied) return;
    self->ctx_.scheduler.post([self] {
      if (!self || self->userNotifications_.backgroundRefreshStatus() != BackgroundRefreshStatus::denied) return;
      AlertCenter::of(self)->present({L("Please Enable Background Refresh Or Enable Notification"),
                                      L("it's necessary"),
                                      {{L("Ok"), AlertActionStyle::Default, [self] {
                                          if (self) self->userNotifications_.openSettings();
                                        }},
                                       {L("Cancel"), AlertActionStyle::Default, {}}}});
    });
  });
}

void HomeViewController::homePageNotification(const Notification& n) {
  const std::optional<qint64> id = integerMember(n.userInfo, QStringLiteral("contact_id"));
  if (!id) return;
  auto it = std::find_if(userlist_Array.begin(), userlist_Array.end(),
                         [&](const userList_Model& c) { return c.id && *c.id == *id; });
  if (it == userlist_Array.end()) return;
  const QVariant status = n.userInfo.value(QStringLiteral("status"));
  if (status.typeId() != QMetaType::QString) return;
  it->status = status.toString();
  reloadTable();
}

// ---------------------------------------------------------------------------
// Onboarding

void HomeViewController::showOnboarding() {
  OnboardingPager::DataSource source;
  source.pageCount = [] { return static_cast<int>(titleArray.size()); };
  source.backgroundColor = [](int i) { return colors.value(i, QColor(235, 235, 235)); };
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
    auto* title = new QLabel(L(titleArray.value(i)), page);
    title->setObjectName(QStringLiteral("onboardingTitle"));
    title->setFont(fontNamed(QStringLiteral("Lato-Regular"), 35));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #151A21;"));
    auto* subtitle = new QLabel(L(subTitleArray.value(i)), page);
    subtitle->setObjectName(QStringLiteral("onboardingSubtitle"));
    subtitle->setFont(fontNamed(QStringLiteral("Lato-Regular"), 25));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: #3A4350;"));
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
  cont->setFont(fontNamed(QStringLiteral("Lato-Regular"), 22));
  cont->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none; border-image: url(%1); }")
                          .arg(imagePath(QStringLiteral("continueBtn.png"))));
  skip->setFont(fontNamed(QStringLiteral("Lato-Heavy"), 16));
  skip->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; }"));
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
      p->continueButton()->setText(L("Continue"));
      p->skipButton()->setText(L("Skip"));
    } else {
      p->continueButton()->setText(L("Get Started!"));
    }
    p->skipButton()->hide();
  };
  onboardingPager->setGeometry(rect());
  onboardingPager->setPosition(0);
  onboardingPager->show();
  onboardingPager->raise();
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
    open(QStringLiteral("UserAdd_ViewController"));
  }
  ctx_.settings.flush();
}

}  // namespace qm
