#pragma once
// The lock settings ("Setting_ViewController"), a content screen of the
// side menu: the passcode switch, the fingerprint switch (shown while the
// lock is on; without a reader and an enrolled finger it is off, cannot be
// turned on and says why under its row), a panel that
// asks for the passcode before the lock goes off, and links to the set,
// change and forgot screens. Its menu button reveals the side menu. Below
// them, the Notifications switch: whether the application may notify, and
// the way to allow it again after a "Don't Allow".
#include <memory>

#include "platform/LocalAuthentication.h"
#include "ui/Screen.h"

class QLabel;

namespace Ui {
class Setting_ViewController;
}

namespace qm {

class Setting_ViewController : public Screen {
  Q_OBJECT
 public:
  explicit Setting_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Setting_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;

  bool isTurnOffPanelShown() const;

 public slots:
  void switchPasscode_Action();
  void switchFaceID_Action();
  void PasscodeTurnOffBtn_Click();
  void CancelBtn_Click();
  void Set_Passcode_Click();
  void ChangePasscodeBtn_Click();
  void Forgot_Passcode_Click();
  // The Notifications switch changed: the application may notify, or not.
  void switchNotifications_Action();

 public:
  // As turning the fingerprint switch on (a plain method: as a slot its
  // name would read as an automatic connection).
  void on_Face_Action();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setFaceIDShown(bool shown);
  // The Face ID switch as the fingerprint service answered.
  void showBiometrics(LocalAuthentication::Biometrics b);
  static QString biometricsReason(LocalAuthentication::Biometrics b);
  void showNotificationPermission(bool allowed);
  void turnFaceIDOn();

  std::unique_ptr<Ui::Setting_ViewController> ui_;
  QLabel* faceIDReason_ = nullptr;
};

}  // namespace qm
