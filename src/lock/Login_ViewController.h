#pragma once
// The lock screen ("Login_ViewController"): it covers the application
// while the passcode lock is on, until the stored passcode is typed or a
// fingerprint is verified; then it pops itself and uncovers the screen
// beneath. It offers no way back of its own.
//
// A passcode it cannot check is never a dead end: when the secret store is
// locked (the desktop keyring) the screen says so and offers to unlock it
// and read the passcode again; when the passcode is gone from a store that
// answered while the lock is on, it offers the owner check (polkit), whose
// success turns the lock off and leads to setting a new passcode, or names
// the manual way out where there is no owner check.
#include <memory>

#include "lock/PasscodeForm.h"
#include "ui/Screen.h"

namespace Ui {
class Login_ViewController;
}

namespace qm {

class Login_ViewController : public Screen {
  Q_OBJECT
 public:
  explicit Login_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Login_ViewController() override;

  void viewDidLoad() override;
  // The lock covers the app until the right passcode or a fingerprint.
  bool coversStack() const override { return true; }
  void viewWillAppear() override;
  void viewDidAppear() override;

 public slots:
  void Btn_done_Click();
  void Forgot_Passcode_Click();
  // Unlocks the keyring with its own prompt and reads the passcode again.
  void Retry_Click();
  // The owner check; on success the lock goes off and the set-passcode
  // screen opens.
  void OwnerCheck_Click();

 public:
  // Starts a biometric attempt (the fingerprint button). A plain method:
  // as a slot its name would read as an automatic connection.
  void on_Face_Action();

  // Shows the notice, its text and its buttons as they are for `state`
  // (the appearance shows the stored passcode's state; the tour shows the
  // locked keyring this way).
  void showPasscodeState(passcode::StoredPasscode state);

 private:
  // Leaves the lock screen, when it is still the screen on top; whether
  // it did.
  bool unlock(bool animated);
  // The passcode is gone while the lock is on.
  bool passcodeGone(passcode::StoredPasscode state) const;

  bool retrying_ = false;
  bool ownerCheckRunning_ = false;
  bool ownerCheckAvailable_ = false;

  std::unique_ptr<Ui::Login_ViewController> ui_;
};

}  // namespace qm
