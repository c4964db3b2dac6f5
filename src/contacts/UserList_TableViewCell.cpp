#include "contacts/UserList_TableViewCell.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <cmath>

#include "base/DateFormats.h"
#include "base/DeviceEnv.h"
#include "base/Localization.h"
#include "ui/AccessibleRoles.h"
#include "ui/Animations.h"
#include "ui/Images.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_UserList_TableViewCell.h"

namespace qm {

const QColor UserList_TableViewCell::onlineColor = Theme::color(u"presenceOnline");
const QColor UserList_TableViewCell::offlineColor = Theme::color(u"presenceOffline");

QColor textColor(const QWidget* label) { return label->property("textColor").value<QColor>(); }

void setTextColor(QWidget* label, const QColor& color) {
  label->setProperty("textColor", color);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

UserList_TableViewCell::UserList_TableViewCell(AppContext& ctx, Animator& animator, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::UserList_TableViewCell>()), ctx_(ctx), animator_(animator) {
  ui_->setupUi(this);
  setObjectName(QString::fromLatin1(reuseIdentifier));

  // Loaded from the layout: the fixed captions. The look is the home
  // screen's style sheet.
  ui_->lbl_user_number_str->setText(Tr::L("Phone"));
  ui_->lbl_online_status_str->setText(Tr::L("Last Seen"));
  ui_->arrow_img->setPixmap(imageNamed(QStringLiteral("homeArrow"), {18, 18}));
  ui_->image_indicator->setPixmap(imageNamed(QStringLiteral("processIndicator"), {18, 18}));
  const struct {
    QPushButton* button;
    const char* image;
    QString name;
  } buttons[] = {{ui_->Info_Btn, "homeInfoIcon", Tr::L("Quick Help")},
                 {ui_->Notification_Btn, "homeBelliconOFF", Tr::L("Notifications")},
                 {ui_->Delete_Contact_Btn, "homeDeleteIcon", Tr::L("Delete")}};
  for (const auto& b : buttons) {
    setButtonImage(b.button, QString::fromLatin1(b.image));
    b.button->setCursor(Qt::PointingHandCursor);
    b.button->setFixedSize(34, 34);
    b.button->setToolTip(b.name);
    b.button->setAccessibleName(b.name);
  }
  // The bell says whether the contact's notifications are on.
  ui_->Notification_Btn->setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  exposeAsListRow(this);
  // The strip fills its own background (the card's colour), so that the
  // spinning indicator and the pulsing hint repaint only the strip, not the
  // card's rounded frame and the list behind it.
  makeOpaque(ui_->Process_view);

  // A click asks for the change; the bell shows the contact's state until
  // the service has made it.
  connect(ui_->Notification_Btn, &QPushButton::clicked, this, [this](bool checked) {
    ui_->Notification_Btn->setChecked(!checked);
    emit notificationTapped(tag_);
  });
  connect(ui_->Delete_Contact_Btn, &QPushButton::clicked, this, [this] { emit deleteTapped(tag_); });
  connect(ui_->Info_Btn, &QPushButton::clicked, this, &UserList_TableViewCell::infoTapped);
}

UserList_TableViewCell::~UserList_TableViewCell() = default;

void UserList_TableViewCell::setTag(int tag) {
  tag_ = tag;
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui_->Notification_Btn),
                     static_cast<QWidget*>(ui_->Delete_Contact_Btn)})
    w->setProperty("tag", tag);
}

int UserList_TableViewCell::processViewHeight() const { return ui_->Process_view->maximumHeight(); }

void UserList_TableViewCell::setProcessViewHeight(int points) { ui_->Process_view->setFixedHeight(points); }

void UserList_TableViewCell::setStripVisible(bool visible) {
  for (QWidget* w : {static_cast<QWidget*>(ui_->image_indicator), static_cast<QWidget*>(ui_->lbl_is_first_log),
                     static_cast<QWidget*>(ui_->progressBAr), static_cast<QWidget*>(ui_->Info_Btn)})
    w->setVisible(visible);
}

void UserList_TableViewCell::configure(const userList_Model& contact) {
  ui_->lbl_user_name->setText(contact.name.value_or(QString()));
  // A tap on the row opens the contact: it is named after it.
  setAccessibleName(contact.name && !contact.name->isEmpty() ? *contact.name : Tr::L("Contact"));
  ui_->lbl_user_number->setText(contact.phone.value_or(QString()));

  // A reused row stops the previous contact's animations.
  InappTimer.stop();
  timer11.stop();
  if (timer11EverSet_) animateView();

  if (!contact.is_first_log || *contact.is_first_log != 0) {
    state_ = VisualState::processing;
    const bool linked = ctx_.globals.phoneConnected;
    ui_->progressBAr->setValue(linked ? 75 : 50);
    display_String = linked ? Tr::L("Communicate & Wait for process") : Tr::L("Connect & Scan QR");
    setStripVisible(true);
    startProcessingAnimation();
  } else {
    ui_->progressBAr->setValue(75);
    if (contact.last_seen) {
      state_ = VisualState::tracked;
      setStripVisible(false);
      setProcessViewHeight(20);
    } else {
      state_ = VisualState::waiting;
      display_String = Tr::L("Waiting to be Online");
      setStripVisible(true);
      startProcessingAnimation();
    }
    ui_->lbl_is_first_log->setText(display_String);
  }

  if (contact.isOnline()) {
    ui_->lbl_online_status->setText(*contact.status);
    setTextColor(ui_->lbl_user_number, onlineColor);
    setTextColor(ui_->lbl_online_status, onlineColor);
  } else {
    // The locale's own form of a date with its time.
    ui_->lbl_online_status->setText(contact.last_seen ? formatSkeleton(*contact.last_seen, DateSkeleton::dateTime)
                                                      : QStringLiteral("--"));
    setTextColor(ui_->lbl_user_number, offlineColor);
    setTextColor(ui_->lbl_online_status, offlineColor);
  }

  const bool notifying = contact.is_notification && *contact.is_notification == 1;
  setButtonImage(ui_->Notification_Btn,
                 notifying ? QStringLiteral("homeBelliconON") : QStringLiteral("homeBelliconOFF"));
  ui_->Notification_Btn->setChecked(notifying);
}

void UserList_TableViewCell::startProcessingAnimation() {
  setProcessViewHeight(30);
  timer11.start(ctx_.scheduler, 0.8, true, [this] { animateView(); });
  timer11EverSet_ = true;
  InappTimer.start(ctx_.scheduler, 2.0, true, [this] { pulseHint(); });
}

namespace {

// The indicator is a small picture: turned a twentieth of a turn at a
// time it looks as smooth as at the frame rate, for a fraction of the
// repaints.
constexpr double kSpinStepsPerSecond = 12.5;
// The hint fades in steps of a 25th of a second: smooth to the eye, and
// every other one falls on a step of the indicator (both start on whole
// multiples of it), so that the two share their frames.
constexpr double kPulseStepsPerSecond = 25;

}  // namespace

void UserList_TableViewCell::animateView() {
  if (!timer11EverSet_) return;
  LayerTransform t = layerTransform(ui_->image_indicator);
  t.rotation += M_PI;
  animator_.animateInSteps(ui_->image_indicator, 0.8, kSpinStepsPerSecond, AnimationCurve::linear,
                           {t, std::nullopt, std::nullopt});
}

void UserList_TableViewCell::pulseHint() {
  ui_->lbl_is_first_log->setText(display_String);
  QPointer<QLabel> label = ui_->lbl_is_first_log;
  Animator* animator = &animator_;
  animator_.animateInSteps(ui_->lbl_is_first_log, 0.2, kPulseStepsPerSecond, AnimationCurve::easeInOut,
                           {std::nullopt, 0.0, std::nullopt}, [label, animator](bool) {
                             if (!label) return;
                             animator->animateInSteps(label, 0.5, kPulseStepsPerSecond, AnimationCurve::easeInOut,
                                                      {LayerTransform::identity(), 1.0, std::nullopt});
                           });
}

void UserList_TableViewCell::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped(tag_);
  QWidget::mouseReleaseEvent(event);
}

void UserList_TableViewCell::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      emit tapped(tag_);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace qm
