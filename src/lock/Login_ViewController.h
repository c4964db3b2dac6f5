#pragma once
// The lock screen ("Login_ViewController"): it covers the application
// while the passcode lock is on, until the stored passcode is typed or a
// fingerprint is verified; then it pops itself and uncovers the screen
// beneath. It offers no way back of its own.
#include <memory>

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

 public slots:
  void Btn_done_Click();
  void Forgot_Passcode_Click();

 public:
  // Starts a biometric attempt (the fingerprint button). A plain method:
  // as a slot its name would read as an automatic connection.
  void on_Face_Action();

 private:
  // Leaves the lock screen, when it is still the screen on top.
  void unlock(bool animated);

  std::unique_ptr<Ui::Login_ViewController> ui_;
};

}  // namespace qm
