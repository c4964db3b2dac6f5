#include "shell/Main_ViewController.h"

#include <QVBoxLayout>

#include "contacts/HomeViewController.h"

namespace qm {

Main_ViewController::Main_ViewController(AppContext& ctx, UserNotifications& userNotifications, QWidget* parent)
    : Screen(ctx, parent), home_(new HomeViewController(ctx, userNotifications, this)) {
  home_->setObjectName(QStringLiteral("HomeViewController"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(home_);
}

void Main_ViewController::viewDidLoad() { home_->loadIfNeeded(); }
void Main_ViewController::viewWillAppear() { home_->viewWillAppear(); }
void Main_ViewController::viewDidAppear() { home_->viewDidAppear(); }
void Main_ViewController::viewWillDisappear() { home_->viewWillDisappear(); }
void Main_ViewController::viewDidDisappear() { home_->viewDidDisappear(); }

void Main_ViewController::revealSideMenu() {}

}  // namespace qm
