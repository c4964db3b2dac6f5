#include "contacts/RatePopUp.h"

#include <QPushButton>

#include "base/Localization.h"
#include "ui/Images.h"
#include "ui/Theme.h"
#include "ui_RatePopUp.h"

namespace qm {

RatePopUp::RatePopUp(QWidget* parent) : Overlay(parent), ui_(std::make_unique<Ui::RatePopUp>()) {
  Ui::RatePopUp& u = *ui_;
  u.setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("rate")));

  u.rateImage->setPixmap(tintedImage(QStringLiteral("rateUsIcon"), {56, 56}, Theme::color(u"accent")));
  u.rateImage->setAccessibleName(Tr::L("Rate Us"));
  u.lbl_areyou->setText(Tr::L("Are you enjoying App?"));
  u.lbl_yourfeedback->setText(Tr::L("Your feedback will help us to improve."));

  u.happyBtn->setText(Tr::L("Yes"));
  u.happyBtn->setIcon(QIcon(tintedImage(QStringLiteral("rateHappyFace"), {24, 24}, Theme::color(u"onAccent"))));
  u.happyBtn->setAccessibleName(Tr::L("Yes, I enjoy it"));
  u.unhappybtn->setText(Tr::L("No"));
  u.unhappybtn->setIcon(QIcon(tintedImage(QStringLiteral("rateUnhappyFace"), {24, 24}, Theme::color(u"text"))));
  u.unhappybtn->setAccessibleName(Tr::L("No, I do not enjoy it"));

  // The write-us link reads as a link: underlined, without a frame.
  u.writeUsBtn->setText(Tr::L("Any issue write us"));
  QFont linkFont = u.writeUsBtn->font();
  linkFont.setUnderline(true);
  u.writeUsBtn->setFont(linkFont);
  u.writeUsBtn->setCursor(Qt::PointingHandCursor);
  u.writeUsBtn->setAccessibleName(Tr::L("Any issue write us"));
  u.laterBtn->setText(Tr::L("Later"));
  u.laterBtn->setAccessibleName(Tr::L("Later"));

  connect(u.happyBtn, &QPushButton::clicked, this, &RatePopUp::happyTapped);
  connect(u.unhappybtn, &QPushButton::clicked, this, &RatePopUp::unhappyTapped);
  connect(u.writeUsBtn, &QPushButton::clicked, this, &RatePopUp::writeUsTapped);
  connect(u.laterBtn, &QPushButton::clicked, this, &RatePopUp::laterTapped);
}

RatePopUp::~RatePopUp() = default;

}  // namespace qm
