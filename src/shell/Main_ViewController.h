#pragma once
// The root of the window: for now it only hosts the contact list, filling
// the screen, and passes its lifecycle on. The side menu comes later.
#include "platform/UserNotifications.h"
#include "ui/Screen.h"

namespace qm {

class HomeViewController;

class Main_ViewController : public Screen {
  Q_OBJECT
 public:
  Main_ViewController(AppContext& ctx, UserNotifications& userNotifications, QWidget* parent = nullptr);

  HomeViewController* home() const { return home_; }

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidAppear() override;
  void viewWillDisappear() override;
  void viewDidDisappear() override;

 public slots:
  // Opens the side menu (not there yet).
  void revealSideMenu();

 private:
  HomeViewController* home_;
};

}  // namespace qm
