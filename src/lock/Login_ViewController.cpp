/*
 * Decides when the lock may leave the stack: on a typed passcode equal to the stored one, a
 * verified biometric check, a successful owner check, or a lock found already off. These paths all
 * end in unlock, which looks at the top of the stack before it pops. Each appearance reads the
 * passcode's state again and derives the notice and its buttons from it. Platform answers arrive
 * in callbacks, possibly after the screen is gone, so the callbacks test a QPointer before they
 * touch a member. Two flags keep a second click from starting a keyring retry or an owner check
 * that is already running.
 */
#include "lock/Login_ViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/PasscodeSettings.h"
#include "app/ScreenIds.h"
#include "base/Localization.h"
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
  // QLabel guesses the format by default. Plain text shows the settings path in the notice
  // literally, even if it holds characters that look like markup.
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  const std::pair<QWidget*, const char*> names[] = {
      {ui_->tf_passcode, "Enter Your Passcode"},
      {ui_->btn_Done, "Done"},
      {ui_->btn_forgotpasscode, "Forgot Passcode?"},
      {ui_->btn_faceID, "Face ID"},
      {ui_->btn_retry, "Try Again"},
      {ui_->btn_ownerCheck, "Turn Off the Lock"},
  };
  for (const auto& [control, name] : names) control->setAccessibleName(Tr::L(name));
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setCursor(Qt::PointingHandCursor);
  ui_->btn_Done->setDefault(true);
  connect(ui_->btn_Done, &QPushButton::clicked, this, &Login_ViewController::Btn_done_Click);
  connect(ui_->tf_passcode, &QLineEdit::returnPressed, this, &Login_ViewController::Btn_done_Click);
  connect(ui_->btn_forgotpasscode, &QPushButton::clicked, this, &Login_ViewController::Forgot_Passcode_Click);
  connect(ui_->btn_faceID, &QPushButton::clicked, this, &Login_ViewController::on_Face_Action);
  connect(ui_->btn_retry, &QPushButton::clicked, this, &Login_ViewController::Retry_Click);
  connect(ui_->btn_ownerCheck, &QPushButton::clicked, this, &Login_ViewController::OwnerCheck_Click);
  ui_->lockNotice->setAttribute(Qt::WA_StyledBackground, true);
  // Stays hidden until showPasscodeState has a state that calls for it.
  ui_->lockNotice->hide();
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
  ui_->btn_retry->setText(Tr::L("Try Again"));
  ui_->btn_ownerCheck->setText(Tr::L("Turn Off the Lock"));
}

// An absent passcode matters only while the lock is on. An unreadable one is not counted as gone,
// since the store has not said that it is missing.
bool Login_ViewController::passcodeGone(passcode::StoredPasscode state) const {
  return state == passcode::StoredPasscode::absent && PasscodeSettings(ctx_.settings).isOn();
}

// The notice has two causes that exclude each other. With an unreadable passcode, locked is true
// and only "Try Again" shows. With an absent one and the lock on, gone is true and
// ownerCheckAvailable_ picks between the owner check button and the manual instructions. In any
// other state the notice is hidden and its old text stays untouched. Call this again whenever the
// state or ownerCheckAvailable_ changes.
void Login_ViewController::showPasscodeState(passcode::StoredPasscode state) {
  const bool locked = state == passcode::StoredPasscode::unreadable;
  const bool gone = passcodeGone(state);
  ui_->lockNotice->setVisible(locked || gone);
  ui_->btn_retry->setVisible(locked);
  ui_->btn_ownerCheck->setVisible(gone && ownerCheckAvailable_);
  if (locked) {
    ui_->lbl_notice->setText(Tr::L(passcode::kKeyringLocked));
  } else if (gone && ownerCheckAvailable_) {
    ui_->lbl_notice->setText(
        Tr::L("Your passcode is no longer stored on this computer. Confirm that you are this computer's owner to "
              "turn the lock off, then set a new passcode."));
  } else if (gone) {
    // The path is put in after the lookup, so the translation key stays the same on every
    // computer.
    const QString file = ctx_.settings.location();
    ui_->lbl_notice->setText(Tr::L("Your passcode is no longer stored on this computer. To turn the lock off, quit "
                                   "Quillmark and remove the line Passcode_On from %1 (see \"Locked out\" in the "
                                   "README).")
                                 .arg(file.isEmpty() ? Tr::L("the settings file") : file));
  }
}

void Login_ViewController::viewDidAppear() { focusFirstField(ui_->tf_passcode); }

void Login_ViewController::viewWillAppear() {
  hideKeyboardWhenTappedAround(this);
  const passcode::StoredPasscode state = passcode::storedPasscode(ctx_.settings);
  showPasscodeState(state);
  if (passcodeGone(state)) {
    // The owner check is offered only where polkit knows it; until the
    // answer the manual way out is shown.
    QPointer<Login_ViewController> self(this);
    ctx_.platform.localAuth.canEvaluatePolicy(Policy::DeviceOwnerAuthentication, [self](bool can) {
      if (!self) return;
      self->ownerCheckAvailable_ = can;
      // The state is read afresh instead of being captured, because it may have changed while the
      // answer was pending.
      self->showPasscodeState(passcode::storedPasscode(self->ctx_.settings));
    });
  }
  const PasscodeSettings lock(ctx_.settings);
  ui_->btn_faceID->setVisible(lock.wasSet() && lock.faceIdOn());
  // With no passcode marked as set, the screen neither leaves by itself nor starts a biometric
  // check.
  if (!lock.wasSet()) return;
  if (!lock.isOn()) {
    // The lock was turned off meanwhile. The screen may still be on its
    // way onto the stack: leave once it is there.
    QPointer<Login_ViewController> self(this);
    // A direct call could still find another screen on top; unlock would then return false and the
    // lock would stay.
    ctx_.scheduler.post([self] {
      if (self) self->unlock(false);
    });
    return;
  }
  // The first attempt starts by itself with the appearance; the button is there to start another.
  if (lock.faceIdOn()) on_Face_Action();
}

// Works in two asynchronous steps, first asking whether biometrics can be used and then prompting.
// A failed or cancelled prompt changes nothing, so the passcode field stays usable. The captured
// auth refers to the object in the context, not to a member of this screen.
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
  // Normalising serves only this emptiness test. Three spaces count as nothing entered, while "12
  // 34" passes and is later compared unchanged, so it fails against a stored "1234".
  if (passcode::normalizePasscode(typed).isEmpty()) {
    showAlert(Tr::L("Alert!"), Tr::L("Enter Passcode"));
    return;
  }
  // Ruled out before the value is read, so that an empty optional below can be taken as a passcode
  // that is not there.
  if (passcode::storedPasscode(ctx_.settings) == passcode::StoredPasscode::unreadable) {
    // Not known, not missing: the typed passcode stays for another try.
    showAlert(Tr::L("Alert!"), Tr::L(passcode::kKeyringLocked));
    return;
  }
  const std::optional<QString> stored = PasscodeSettings(ctx_.settings).passcode();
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
  // A wrong passcode is cleared for the next try.
  ui_->tf_passcode->clear();
  showAlert(Tr::L("Alert!"), Tr::L("Wrong Passcode"));
}

void Login_ViewController::Forgot_Passcode_Click() {
  if (ctx_.navigator) ctx_.navigator->push(ScreenId::forgotPasscode, true);
}

// The flag and the disabled button last from the click until the load reports back, and that
// callback is where both are reset.
void Login_ViewController::Retry_Click() {
  if (retrying_) return;
  retrying_ = true;
  ui_->btn_retry->setEnabled(false);
  QPointer<Login_ViewController> self(this);
  SecretStore* secrets = &ctx_.platform.secrets;
  // The keyring's own prompt first, where it has one; then the lock's
  // secrets are read again (the others at the next return to the front).
  secrets->unlock([self, secrets](bool) {
    secrets->load(PasscodeSettings::secretKeys(), [self](const QStringList& failed) {
      if (!self) return;
      self->retrying_ = false;
      self->ui_->btn_retry->setEnabled(true);
      self->showPasscodeState(passcode::storedPasscode(self->ctx_.settings));
      // Only a failure of the passcode's own key raises the alert; other failed keys pass without
      // a message.
      if (failed.contains(K::Passcode))
        self->showAlert(Tr::L("Alert!"), Tr::L("The keyring is still locked. Unlock it and try again."));
    });
  });
}

void Login_ViewController::OwnerCheck_Click() {
  if (ownerCheckRunning_) return;
  ownerCheckRunning_ = true;
  ui_->btn_ownerCheck->setEnabled(false);
  QPointer<Login_ViewController> self(this);
  ctx_.platform.localAuth.evaluatePolicy(Policy::DeviceOwnerAuthentication, Tr::L("Turn off the Quillmark lock"),
                                         [self](bool success) {
                                           if (!self) return;
                                           self->ownerCheckRunning_ = false;
                                           self->ui_->btn_ownerCheck->setEnabled(true);
                                           // A refusal or a cancelled prompt leaves the screen as it was.
                                           if (!success) return;
                                           // The navigator is still needed after unlock has popped
                                           // the screen, so it is reached through the context and
                                           // not through self.
                                           AppContext& ctx = self->ctx_;
                                           // The lock is turned off and flushed before the screen
                                           // leaves, so the settings already say "off" when the
                                           // next screen opens.
                                           PasscodeSettings(ctx.settings).turnOff();
                                           ctx.settings.flush();
                                           // The set-passcode screen opens only if the lock screen
                                           // really left; otherwise it would be pushed on top of
                                           // whatever is there.
                                           if (self->unlock(true) && ctx.navigator)
                                             ctx.navigator->push(ScreenId::setPasscode, true);
                                         });
}

// Local authentication is invalidated first, so this happens even when the screen then stays. The
// result tells the owner check whether it may go on to the next screen. The test of the top
// applies only to a StackNavigator; with another kind of navigator the cast gives null and the pop
// goes ahead.
bool Login_ViewController::unlock(bool animated) {
  ctx_.platform.localAuth.invalidate();
  if (!ctx_.navigator) return false;
  // Only the lock screen itself leaves: an unlock that arrives while the
  // forgot screen is above it, or after the stack was rebuilt, does not
  // pop another screen.
  if (auto* stack = dynamic_cast<StackNavigator*>(ctx_.navigator); stack && stack->top() != this) return false;
  ctx_.navigator->pop(this, animated);
  return true;
}

}  // namespace qm
