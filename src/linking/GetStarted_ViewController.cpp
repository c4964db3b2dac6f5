#include "linking/GetStarted_ViewController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/ScreenIds.h"
#include "base/Localization.h"
#include "linking/LinkFlow.h"
#include "service/Endpoints.h"
#include "ui/AlertCenter.h"
#include "ui/Images.h"
#include "ui/Theme.h"
#include "ui_GetStarted_ViewController.h"

namespace qm {

GetStarted_ViewController::GetStarted_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::GetStarted_ViewController>()) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("linking")));
  ui_->headerBar->setAttribute(Qt::WA_StyledBackground, true);
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  ui_->linkPicture->setPixmap(imageNamed(QStringLiteral("homeConnectIcon"), QSize(120, 120)));
  setButtonImage(ui_->btn_back, QStringLiteral("backIcon"));
  ui_->btn_back->setAccessibleName(Tr::L("Back"));
  ui_->btn_back->setToolTip(Tr::L("Back"));
  for (QPushButton* b : findChildren<QPushButton*>()) b->setCursor(Qt::PointingHandCursor);

  connect(ui_->btn_back, &QPushButton::clicked, this, &GetStarted_ViewController::Btn_Back_Action);
  connect(ui_->number_btn, &QPushButton::clicked, this, &GetStarted_ViewController::Btn_Number_Page_Action);
  connect(ui_->qr_btn, &QPushButton::clicked, this, &GetStarted_ViewController::Btn_OpenQR_Page_Action);
}

GetStarted_ViewController::~GetStarted_ViewController() = default;

void GetStarted_ViewController::viewDidLoad() {
  progress().setText(Tr::L("Loading"));
  ui_->lbl_title->setText(Tr::L("Authorize"));
  ui_->lbl_note->setText(Tr::L("Please select one of the two available options."));
  ui_->lbl_or->setText(Tr::L("OR"));
  ui_->number_btn->setText(Tr::L("With Phone Number"));
  ui_->qr_btn->setText(Tr::L("With QR Code"));
  ui_->number_btn->setAccessibleName(ui_->number_btn->text());
  ui_->qr_btn->setAccessibleName(ui_->qr_btn->text());
  checkLinkStatus();
}

void GetStarted_ViewController::checkLinkStatus() {
  callService(Endpoints::userInfo(), ctx_.linkStatus.check(
                                         [this](const LinkState& state) {
                                           if (!left_ && state.isLinked()) LinkFlow::announceLinked(ctx_, this);
                                         },
                                         [this] {
                                           if (!left_) showLinkError();
                                         }));
}

void GetStarted_ViewController::showLinkError() {
  dismissProgress(0.1);
  Navigator* navigator = ctx_.navigator;
  AlertCenter::of(this)->present(
      {Tr::L("Got Error"), Tr::L("Please Try after sometime."), {{Tr::L("Ok"), AlertActionStyle::Default, [navigator] {
                                                                    LinkFlow::popToRoot(navigator);
                                                                  }}}});
}

void GetStarted_ViewController::Btn_Back_Action() {
  left_ = true;
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

void GetStarted_ViewController::Btn_Number_Page_Action() {
  if (ctx_.navigator) ctx_.navigator->push(ScreenId::number, true);
}

void GetStarted_ViewController::Btn_OpenQR_Page_Action() {
  if (ctx_.navigator) ctx_.navigator->push(ScreenId::qr, true);
}

}  // namespace qm
