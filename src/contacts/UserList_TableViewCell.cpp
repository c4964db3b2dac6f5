#include "contacts/UserList_TableViewCell.h"

#include <QMouseEvent>
#include <QProgressBar>
#include <cmath>

#include "base/DeviceEnv.h"
#include "base/Localization.h"
#include "ui_UserList_TableViewCell.h"
#include "ui/Animations.h"
#include "ui/Images.h"
#include "ui/ViewStyle.h"

namespace qm {

const QColor UserList_TableViewCell::onlineColor{34, 175, 120};
const QColor UserList_TableViewCell::offlineColor{255, 97, 97};

QColor textColor(const QWidget* label) { return label->property("textColor").value<QColor>(); }

void setTextColor(QWidget* label, const QColor& color) {
  label->setProperty("textColor", color);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

UserList_TableViewCell::UserList_TableViewCell(AppContext& ctx, Animator& animator, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::UserList_TableViewCell>()), ctx_(ctx), animator_(animator) {
  ui_->setupUi(this);
  setObjectName(QString::fromLatin1(reuseIdentifier));
  lbl_user_name = ui_->lbl_user_name;
  lbl_online_status = ui_->lbl_online_status;
  lbl_user_number = ui_->lbl_user_number;
  lbl_user_number_str = ui_->lbl_user_number_str;
  lbl_online_status_str = ui_->lbl_online_status_str;
  cellBg_img = ui_->cellBg_img;
  arrow_img = ui_->arrow_img;
  Info_Btn = ui_->Info_Btn;
  Notification_Btn = ui_->Notification_Btn;
  Delete_Contact_Btn = ui_->Delete_Contact_Btn;
  image_indicator = ui_->image_indicator;
  lbl_is_first_log = ui_->lbl_is_first_log;
  Process_view = ui_->Process_view;
  progressBAr = ui_->progressBAr;

  // Loaded from the layout: the fixed captions.
  lbl_user_number_str->setText(L("Phone"));
  lbl_online_status_str->setText(L("Last Seen"));

  // The look of the card.
  cellBg_img->setStyleSheet(QStringLiteral("QFrame#cellBg_img { background: #1A1F27; }"));
  applyLayoutAttributes(this);
  lbl_user_name->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
  for (QLabel* caption : {lbl_user_number_str, lbl_online_status_str})
    caption->setStyleSheet(QStringLiteral("color: #8A94A6; font-size: 13px;"));
  lbl_is_first_log->setStyleSheet(QStringLiteral("color: #F5B942; font-size: 13px;"));
  arrow_img->setPixmap(imageNamed(QStringLiteral("homeArrow"), {18, 18}));
  image_indicator->setPixmap(imageNamed(QStringLiteral("processIndicator"), {18, 18}));
  setButtonImage(Info_Btn, QStringLiteral("homeInfoIcon"));
  setButtonImage(Delete_Contact_Btn, QStringLiteral("homeDeleteIcon"));
  setButtonImage(Notification_Btn, QStringLiteral("homeBelliconOFF"));
  for (QPushButton* b : {Info_Btn, Notification_Btn, Delete_Contact_Btn}) {
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(34, 34);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; padding: 0; }"
                                    "QPushButton:hover { background: #242B35; border-radius: 17px; }"));
  }
  Info_Btn->setToolTip(L("Quick Help"));
  Notification_Btn->setToolTip(L("Notifications"));
  Delete_Contact_Btn->setToolTip(L("Delete"));
  setCursor(Qt::PointingHandCursor);
}

UserList_TableViewCell::~UserList_TableViewCell() = default;

void UserList_TableViewCell::setTag(int tag) {
  tag_ = tag;
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Notification_Btn),
                     static_cast<QWidget*>(Delete_Contact_Btn)})
    w->setProperty("tag", tag);
}

int UserList_TableViewCell::processViewHeight() const { return Process_view->maximumHeight(); }

void UserList_TableViewCell::setProcessViewHeight(int points) { Process_view->setFixedHeight(points); }

void UserList_TableViewCell::setStripVisible(bool visible) {
  for (QWidget* w : {static_cast<QWidget*>(image_indicator), static_cast<QWidget*>(lbl_is_first_log),
                     static_cast<QWidget*>(progressBAr), static_cast<QWidget*>(Info_Btn)})
    w->setVisible(visible);
}

void UserList_TableViewCell::configure(const userList_Model& contact) {
  lbl_user_name->setText(contact.name.value_or(QString()));
  lbl_user_number->setText(contact.phone.value_or(QString()));

  // A reused row stops the previous contact's animations.
  InappTimer.stop();
  timer11.stop();
  if (timer11EverSet_) animateView();

  if (!contact.is_first_log || *contact.is_first_log != 0) {
    state_ = VisualState::processing;
    const bool linked = ctx_.globals.phoneConnected;
    progressBAr->setValue(linked ? 75 : 50);
    display_String = linked ? L("Communicate & Wait for process") : L("Connect & Scan QR");
    setStripVisible(true);
    startProcessingAnimation();
  } else {
    progressBAr->setValue(75);
    if (contact.last_seen) {
      state_ = VisualState::tracked;
      setStripVisible(false);
      setProcessViewHeight(20);
    } else {
      state_ = VisualState::waiting;
      display_String = L("Waiting to be Online");
      setStripVisible(true);
      startProcessingAnimation();
    }
    lbl_is_first_log->setText(display_String);
  }

  if (contact.isOnline()) {
    lbl_online_status->setText(*contact.status);
    setTextColor(lbl_user_number, onlineColor);
    setTextColor(lbl_online_status, onlineColor);
  } else {
    lbl_online_status->setText(contact.last_seen ? formatDate(*contact.last_seen, QStringLiteral("dd MMM y HH:mm a"))
                                                 : QStringLiteral("--"));
    setTextColor(lbl_user_number, offlineColor);
    setTextColor(lbl_online_status, offlineColor);
  }

  setButtonImage(Notification_Btn, contact.is_notification && *contact.is_notification == 1
                                       ? QStringLiteral("homeBelliconON")
                                       : QStringLiteral("homeBelliconOFF"));
}

void UserList_TableViewCell::startProcessingAnimation() {
  setProcessViewHeight(30);
  timer11.start(ctx_.scheduler, 0.8, true, [this] { animateView(); });
  timer11EverSet_ = true;
  InappTimer.start(ctx_.scheduler, 2.0, true, [this] { pulseHint(); });
}

void UserList_TableViewCell::animateView() {
  if (!timer11EverSet_) return;
  LayerTransform t = layerTransform(image_indicator);
  t.rotation += M_PI;
  animator_.animate(image_indicator, 0.8, 0, AnimationCurve::linear, {t, std::nullopt, std::nullopt});
}

void UserList_TableViewCell::pulseHint() {
  lbl_is_first_log->setText(display_String);
  QPointer<QLabel> label = lbl_is_first_log;
  Animator* animator = &animator_;
  animator_.animate(lbl_is_first_log, 0.2, 0, AnimationCurve::easeInOut, {std::nullopt, 0.0, std::nullopt},
                    [label, animator](bool) {
                      if (!label) return;
                      animator->animate(label, 0.5, 0, AnimationCurve::easeInOut,
                                        {LayerTransform::identity(), 1.0, std::nullopt});
                    });
}

void UserList_TableViewCell::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped(tag_);
  QWidget::mouseReleaseEvent(event);
}

}  // namespace qm
