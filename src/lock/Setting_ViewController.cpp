#include "lock/Setting_ViewController.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include "app/ScreenIds.h"
#include "base/Localization.h"
#include "lock/PasscodeForm.h"
#include "ui/Alerts.h"
#include "ui/Images.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"
#include "ui_Setting_ViewController.h"

namespace qm {

using Policy = LocalAuthentication::Policy;

Setting_ViewController::Setting_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::Setting_ViewController>()) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("lock")));
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  for (QWidget* w : {static_cast<QWidget*>(ui_->PasscodeTurnOff_View), static_cast<QWidget*>(ui_->turnOffCard),
                     static_cast<QWidget*>(ui_->passcodeRow), static_cast<QWidget*>(ui_->faceIDRow),
                     static_cast<QWidget*>(ui_->notificationsRow)})
    w->setAttribute(Qt::WA_StyledBackground, true);
  ui_->PasscodeTurnOff_View->hide();
  // Why the Face ID switch cannot be turned on, under its row.
  faceIDReason_ = new QLabel(this);
  faceIDReason_->setObjectName(QStringLiteral("lbl_FaceIDReason"));
  faceIDReason_->setTextFormat(Qt::PlainText);
  faceIDReason_->setWordWrap(true);
  faceIDReason_->hide();
  if (auto* column = qobject_cast<QBoxLayout*>(ui_->faceIDRow->parentWidget()->layout()))
    column->insertWidget(column->indexOf(ui_->faceIDRow) + 1, faceIDReason_);
  setButtonImage(ui_->sideMenuBtn, QStringLiteral("homeMenuIcon"));
  const std::pair<QWidget*, const char*> names[] = {
      {ui_->sideMenuBtn, "Menu"},
      {ui_->switchPasscode, "Passcode"},
      {ui_->switchFaceID, "Face ID"},
      {ui_->btn_setpasscode, "Set Passcode"},
      {ui_->ChangePasscodeBtn, "Change Passcode"},
      {ui_->btn_forgotpasscode, "Forgot Passcode"},
      {ui_->tf_passcode, "Enter Passcode to turn it Off"},
      {ui_->btn_save_1, "Save"},
      {ui_->btn_cancel_1, "Cancel"},
      {ui_->switchNotifications, "Notifications"},
  };
  for (const auto& [control, name] : names) control->setAccessibleName(Tr::L(name));
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setCursor(Qt::PointingHandCursor);

  // The three links: underlined semibold titles in the link colour.
  QFont link = font();
  link.setPixelSize(18);
  link.setWeight(QFont::DemiBold);
  link.setUnderline(true);
  for (QPushButton* b : {ui_->btn_setpasscode, ui_->ChangePasscodeBtn, ui_->btn_forgotpasscode}) b->setFont(link);

  connect(ui_->sideMenuBtn, &QPushButton::clicked, this, [this] {
    if (QObject* container = enclosingOffering(this, "revealSideMenu()"))
      QMetaObject::invokeMethod(container, "revealSideMenu");
  });
  connect(ui_->switchPasscode, &QAbstractButton::clicked, this, &Setting_ViewController::switchPasscode_Action);
  connect(ui_->switchFaceID, &QAbstractButton::clicked, this, &Setting_ViewController::switchFaceID_Action);
  connect(ui_->btn_save_1, &QPushButton::clicked, this, &Setting_ViewController::PasscodeTurnOffBtn_Click);
  connect(ui_->tf_passcode, &QLineEdit::returnPressed, this, &Setting_ViewController::PasscodeTurnOffBtn_Click);
  connect(ui_->btn_cancel_1, &QPushButton::clicked, this, &Setting_ViewController::CancelBtn_Click);
  connect(ui_->btn_setpasscode, &QPushButton::clicked, this, &Setting_ViewController::Set_Passcode_Click);
  connect(ui_->ChangePasscodeBtn, &QPushButton::clicked, this, &Setting_ViewController::ChangePasscodeBtn_Click);
  connect(ui_->btn_forgotpasscode, &QPushButton::clicked, this, &Setting_ViewController::Forgot_Passcode_Click);
  connect(ui_->switchNotifications, &QAbstractButton::clicked, this,
          &Setting_ViewController::switchNotifications_Action);
}

// Defined here, where the generated Ui class is complete, because unique_ptr needs the full type
// to delete it.
Setting_ViewController::~Setting_ViewController() = default;

void Setting_ViewController::resizeEvent(QResizeEvent* event) {
  Screen::resizeEvent(event);
  // The panel is sized by hand to cover the whole screen, so it has to follow each resize, even
  // while hidden.
  ui_->PasscodeTurnOff_View->setGeometry(rect());
}

void Setting_ViewController::viewDidLoad() {
  ui_->lbl_title->setText(Tr::L("Setting"));
  ui_->lbl_passcode->setText(Tr::L("Passcode"));
  ui_->lbl_FaceID->setText(Tr::L("Face ID"));
  ui_->lbl_enterpasscode_1->setText(Tr::L("Enter Passcode to turn it Off"));
  ui_->btn_save_1->setText(Tr::L("Save"));
  ui_->btn_cancel_1->setText(Tr::L("Cancel"));
  ui_->ChangePasscodeBtn->setText(Tr::L("Change Passcode"));
  ui_->btn_setpasscode->setText(Tr::L("Set Passcode"));
  ui_->btn_forgotpasscode->setText(Tr::L("Forgot Passcode"));
  ui_->lbl_notifications->setText(Tr::L("Notifications"));
}

void Setting_ViewController::showNotificationPermission(bool allowed) {
  ui_->switchNotifications->setOn(allowed, false);
  ui_->lbl_notificationsDetail->setText(
      allowed ? Tr::L("Quillmark tells you when your contacts come online.")
              : Tr::L("Notifications are off: Quillmark cannot tell you when your contacts come online."));
}

void Setting_ViewController::switchNotifications_Action() {
  // The switch already shows the new position. The platform is told first, then the detail text is
  // brought in line with it.
  const bool allowed = ui_->switchNotifications->isOn();
  ctx_.platform.userNotifications.setAuthorization(allowed);
  showNotificationPermission(allowed);
}

void Setting_ViewController::setFaceIDShown(bool shown) {
  ui_->switchFaceID->setVisible(shown);
  ui_->lbl_FaceID->setVisible(shown);
  faceIDReason_->setVisible(shown && !faceIDReason_->text().isEmpty());
}

// isHidden() looks at the panel's own flag, so the answer holds even while the screen itself is
// not on display; isVisible() would then say false for an open panel.
bool Setting_ViewController::isTurnOffPanelShown() const { return !ui_->PasscodeTurnOff_View->isHidden(); }

void Setting_ViewController::viewWillAppear() {
  hideKeyboardWhenTappedAround(this);
  SettingsStore& settings = ctx_.settings;
  const PasscodeSettings lock(ctx_.settings);
  ui_->PasscodeTurnOff_View->hide();
  ui_->btn_setpasscode->hide();
  ui_->ChangePasscodeBtn->show();
  ui_->btn_forgotpasscode->show();
  setFaceIDShown(true);
  ui_->switchPasscode->setOn(lock.isOn(), false);
  ui_->switchFaceID->setOn(lock.faceIdOn(), false);
  if (!lock.isOn()) setFaceIDShown(false);
  // A passcode gone from the secret store is no passcode to change.
  if (!lock.isSet()) {
    ui_->ChangePasscodeBtn->hide();
    ui_->btn_forgotpasscode->hide();
    ui_->btn_setpasscode->show();
  }
  settings.flush();
  QPointer<Setting_ViewController> self(this);
  ctx_.platform.userNotifications.getNotificationSettings([self](NotificationSettings permission) {
    if (self) self->showNotificationPermission(permission.authorizationStatus == AuthorizationStatus::authorized);
  });
  // Without a reader and an enrolled finger the switch cannot be turned
  // on: it stays off, the setting goes, and the reason shows beside it.
  // Until the answer comes the switch waits.
  AppContext* ctx = &ctx_;
  ui_->switchFaceID->setEnabled(false);
  ctx_.platform.localAuth.biometrics([self, ctx](LocalAuthentication::Biometrics b) {
    const bool can = b == LocalAuthentication::Biometrics::available;
    if (!can) {
      PasscodeSettings(ctx->settings).setFaceIdOn(false);
      ctx->settings.flush();
    }
    if (self) self->showBiometrics(b);
  });
}

QString Setting_ViewController::biometricsReason(LocalAuthentication::Biometrics b) {
  using B = LocalAuthentication::Biometrics;
  switch (b) {
    case B::available:
      return {};
    case B::noSystemBus:
      return Tr::L("Not available: the system bus is not running.");
    case B::noReader:
      return Tr::L("Not available: no fingerprint reader was found.");
    case B::noEnrolledFinger:
      return Tr::L("Not available: no finger is enrolled (fprintd-enroll).");
    case B::unavailable:
      break;
  }
  return Tr::L("Not available on this computer.");
}

void Setting_ViewController::showBiometrics(LocalAuthentication::Biometrics b) {
  const bool can = b == LocalAuthentication::Biometrics::available;
  if (!can) ui_->switchFaceID->setOn(false, false);
  ui_->switchFaceID->setEnabled(can);
  faceIDReason_->setText(biometricsReason(b));
  faceIDReason_->setAccessibleName(faceIDReason_->text());
  ui_->switchFaceID->setAccessibleDescription(faceIDReason_->text());
  faceIDReason_->setVisible(!can && ui_->switchFaceID->isVisibleTo(this));
}

void Setting_ViewController::switchPasscode_Action() {
  SettingsStore& settings = ctx_.settings;
  PasscodeSettings lock(ctx_.settings);
  if (!lock.isSet()) {
    ui_->switchPasscode->setOn(false, true);
    showAlert(Tr::L("Alert!"), Tr::L("Please First Set Passcode"));
  } else if (ui_->switchPasscode->isOn()) {
    lock.setOn(true);
    setFaceIDShown(true);
  } else {
    // Nothing changes before the passcode is confirmed in the panel.
    ui_->tf_passcode->clear();
    ui_->PasscodeTurnOff_View->setGeometry(rect());
    ui_->PasscodeTurnOff_View->show();
    ui_->PasscodeTurnOff_View->raise();
    setFaceIDShown(false);
  }
  settings.flush();
}

void Setting_ViewController::PasscodeTurnOffBtn_Click() {
  SettingsStore& settings = ctx_.settings;
  PasscodeSettings lock(ctx_.settings);
  const QString typed = ui_->tf_passcode->text();
  if (passcode::normalizePasscode(typed).isEmpty()) {
    showAlert(Tr::L("Alert!"), Tr::L("Enter Passcode"));
    return;
  }
  if (lock.stored() == PasscodeSettings::Stored::unreadable) {
    showAlert(Tr::L("Alert!"), Tr::L(passcode::kKeyringLocked));
    return;
  }
  if (lock.passcode() == typed) {
    lock.turnOff();
    ui_->switchFaceID->setOn(false, true);
    setFaceIDShown(false);
    ui_->PasscodeTurnOff_View->hide();
    ui_->tf_passcode->clear();
  } else {
    showAlert(Tr::L("Alert!"), Tr::L("Wrong Passcode"));
  }
  settings.flush();
}

void Setting_ViewController::CancelBtn_Click() {
  ui_->PasscodeTurnOff_View->hide();
  // Passcode_On was never cleared while the panel was open; this makes the switch agree with it
  // again.
  ui_->switchPasscode->setOn(true, true);
  ui_->tf_passcode->clear();
}

void Setting_ViewController::switchFaceID_Action() {
  if (ui_->switchFaceID->isOn()) {
    turnFaceIDOn();
    return;
  }
  PasscodeSettings(ctx_.settings).setFaceIdOn(false);
  ctx_.settings.flush();
}

void Setting_ViewController::on_Face_Action() { turnFaceIDOn(); }

void Setting_ViewController::turnFaceIDOn() {
  LocalAuthentication& auth = ctx_.platform.localAuth;
  QPointer<Setting_ViewController> self(this);
  AppContext* ctx = &ctx_;
  auth.canEvaluatePolicy(Policy::DeviceOwnerAuthenticationWithBiometrics, [self, ctx, &auth](bool can) {
    PasscodeSettings(ctx->settings).setFaceIdOn(can);
    ctx->settings.flush();
    if (!self) return;
    self->ui_->switchFaceID->setOn(can, true);
    if (!can) {
      self->showAlert(Tr::L("Alert!"), Tr::L("Face ID not set in Device."));
      return;
    }
    // The owner confirms in the system's prompt; the setting is on
    // whatever the answer.
    auth.evaluatePolicy(Policy::DeviceOwnerAuthentication, Tr::L("Log in with Face ID"), [](bool) {});
  });
}

void Setting_ViewController::Set_Passcode_Click() {
  if (ctx_.navigator) ctx_.navigator->push(ScreenId::setPasscode, true);
}

void Setting_ViewController::ChangePasscodeBtn_Click() {
  if (ctx_.navigator) ctx_.navigator->push(ScreenId::changePasscode, true);
}

void Setting_ViewController::Forgot_Passcode_Click() {
  if (ctx_.navigator) ctx_.navigator->push(ScreenId::forgotPasscode, true);
}

}  // namespace qm
