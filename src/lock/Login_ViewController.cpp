#include "lock/Login_ViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "base/Localization.h"
#include "lock/PasscodeForm.h"
#include "ui/Alerts.h"
#include "ui/Images.h"
#include "ui/StackNavigator.h"
#include "ui/Theme.h"
#include "ui_Login_ViewController.h"

namespace qm {

using K = UserDefaultsKeys;
using Policy = LocalAuthentication::Policy;

Login_ViewController::Login_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::Login_ViewController>()) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("lock")));
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  const std::pair<QWidget*, const char*> names[] = {
      {ui_->tf_passcode, "Enter Your Passcode"},
      {ui_->btn_Done, "Done"},
      {ui_->btn_forgotpasscode, "Forgot Passcode?"},
      {ui_->btn_faceID, "Face ID"},
  };
  for (const auto& [control, name] : names) control->setAccessibleName(Tr::L(name));
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setCursor(Qt::PointingHandCursor);
  ui_->btn_Done->setDefault(true);
  connect(ui_->btn_Done, &QPushButton::clicked, this, &Login_ViewController::Btn_done_Click);
  connect(ui_->tf_passcode, &QLineEdit::returnPressed, this, &Login_ViewController::Btn_done_Click);
  connect(ui_->btn_forgotpasscode, &QPushButton::clicked, this, &Login_ViewController::Forgot_Passcode_Click);
  connect(ui_->btn_faceID, &QPushButton::clicked, this, &Login_ViewController::on_Face_Action);
}

Login_ViewController::~Login_ViewController() {
  // A fingerprint check still waiting would keep the reader from every
  // other program.
  ctx_.platform.localAuth.invalidate();
}

void Login_ViewController::viewDidLoad() {
  ui_->img_lock->setPixmap(tintedImage(QStringLiteral("lockIcon"), QSize(56, 56), Theme::color(u"menuGreen")));
  ui_->img_lock->setAccessibleName(Tr::L("Locked"));
  ui_->lbl_title->setText(Tr::L("Passcode"));
  ui_->lbl_enter->setText(Tr::L("Enter Your Passcode"));
  ui_->btn_Done->setText(Tr::L("Done"));
  ui_->btn_forgotpasscode->setText(Tr::L("Forgot Passcode?"));
  ui_->btn_faceID->setText(Tr::L("Face ID"));
}

void Login_ViewController::viewWillAppear() {
  hideKeyboardWhenTappedAround(this);
  const SettingsStore& settings = ctx_.settings;
  ui_->btn_faceID->setVisible(settings.getBool(K::Passcode_Set) && settings.getBool(K::FaceID_On));
  if (!settings.getBool(K::Passcode_Set)) return;
  if (!settings.getBool(K::Passcode_On)) {
    // The lock was turned off meanwhile. The screen may still be on its
    // way onto the stack: leave once it is there.
    QPointer<Login_ViewController> self(this);
    ctx_.scheduler.post([self] {
      if (self) self->unlock(false);
    });
    return;
  }
  if (settings.getBool(K::FaceID_On)) on_Face_Action();
}

void Login_ViewController::on_Face_Action() {
  LocalAuthentication& auth = ctx_.platform.localAuth;
  QPointer<Login_ViewController> self(this);
  auth.canEvaluatePolicy(Policy::DeviceOwnerAuthenticationWithBiometrics, [self, &auth](bool can) {
    // Without biometrics the passcode stays the way in; nothing is said.
    if (!self || !can) return;
    auth.evaluatePolicy(Policy::DeviceOwnerAuthenticationWithBiometrics, Tr::L("Identify yourself!"),
                        [self](bool success) {
                          if (self && success) self->unlock(true);
                        });
  });
}

void Login_ViewController::Btn_done_Click() {
  const QString typed = ui_->tf_passcode->text();
  if (passcode::normalizePasscode(typed).isEmpty()) {
    showAlert(Tr::L("Alert!"), Tr::L("Enter Passcode"));
    return;
  }
  const std::optional<QString> stored = ctx_.settings.getText(K::Passcode);
  if (!stored) {
    showAlert(Tr::L("Alert!"), Tr::L("Passcode not found. Please Set Passcode first."));
    ui_->tf_passcode->clear();
    return;
  }
  // Compared as typed: a stray space is a wrong passcode.
  if (*stored == typed) {
    unlock(true);
    return;
  }
  showAlert(Tr::L("Alert!"), Tr::L("Wrong Passcode"));
}

void Login_ViewController::Forgot_Passcode_Click() {
  if (ctx_.navigator) ctx_.navigator->push(QStringLiteral("Forgot_Passcode"), true);
}

void Login_ViewController::unlock(bool animated) {
  ctx_.platform.localAuth.invalidate();
  if (!ctx_.navigator) return;
  // Only the lock screen itself leaves: an unlock that arrives while the
  // forgot screen is above it, or after the stack was rebuilt, does not
  // pop another screen.
  if (auto* stack = dynamic_cast<StackNavigator*>(ctx_.navigator); stack && stack->top() != this) return;
  ctx_.navigator->pop(this, animated);
}

}  // namespace qm
