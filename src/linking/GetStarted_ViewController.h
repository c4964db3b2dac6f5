#pragma once
// The get-started screen: the door to linking the user's WhatsApp account,
// with the two ways ("With Phone Number", "With QR Code"). When it opens it
// asks the service whether the account is linked already; if so the user is
// told and taken back to the contact list.
#include <memory>

#include "ui/Screen.h"

namespace Ui {
class GetStarted_ViewController;
}

namespace qm {

class GetStarted_ViewController : public Screen {
  Q_OBJECT
 public:
  explicit GetStarted_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~GetStarted_ViewController() override;

  void viewDidLoad() override;

 public slots:
  void Btn_Back_Action();
  void Btn_Number_Page_Action();
  void Btn_OpenQR_Page_Action();

 private:
  void checkLinkStatus();
  void showLinkError();

  std::unique_ptr<Ui::GetStarted_ViewController> ui_;
  // Set once the user left: replies that come later touch nothing here.
  bool left_ = false;
};

}  // namespace qm
