#include "ui/ProgressHUD.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "ui/AnimationTiming.h"
#include "ui/Theme.h"

namespace qm {

namespace {
// The segment's share of the track.
constexpr double kSegmentShare = 0.35;
}  // namespace

BusyBar::BusyBar(Scheduler& scheduler, QWidget* parent) : QWidget(parent), scheduler_(scheduler) {
  setObjectName(QStringLiteral("busyBar"));
  setFixedHeight(6);
}

double BusyBar::position() const {
  // There and back: even passes go right, odd ones left, each eased.
  const double passes = elapsed_ / kPassSeconds;
  const double whole = std::floor(passes);
  const double t = easeInOutSine(passes - whole);
  return std::fmod(whole, 2.0) == 0.0 ? t : 1.0 - t;
}

void BusyBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  started_ = scheduler_.now();
  elapsed_ = 0;
  // The position follows the clock, not the count of frames: a late frame
  // does not slow the bar down.
  frames_.start(scheduler_, kFrameSeconds, true, [this] {
    elapsed_ = secondsOf(scheduler_.now()) - secondsOf(started_);
    update();
  });
}

void BusyBar::hideEvent(QHideEvent* event) {
  frames_.stop();
  QWidget::hideEvent(event);
}

void BusyBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF track = rect();
  const double radius = track.height() / 2;
  p.setBrush(Theme::color(u"border"));
  p.drawRoundedRect(track, radius, radius);
  const double width = track.width() * kSegmentShare;
  const QRectF segment(track.left() + (track.width() - width) * position(), track.top(), width, track.height());
  p.setBrush(Theme::accent);
  p.drawRoundedRect(segment, radius, radius);
}

ProgressHUD::ProgressHUD(QWidget* root, Scheduler& scheduler) : Overlay(root), scheduler_(scheduler) {
  setObjectName(QStringLiteral("progressHUD"));
  // The call it stands for is running: neither the pointer nor the keyboard
  // reaches the screen below (no second Enter, no edit of what was sent).
  setTakesKeyboard(true);
  setShade(Theme::color(u"shadeLight"));
  auto* card = new QWidget(this);
  card->setObjectName(QStringLiteral("hudCard"));
  card->setAttribute(Qt::WA_StyledBackground, true);
  card->setFixedSize(140, 100);
  auto* l = new QVBoxLayout(card);
  l->setContentsMargins(16, 18, 16, 14);
  bar_ = new BusyBar(scheduler, card);
  label_ = new QLabel(card);
  label_->setObjectName(QStringLiteral("hudText"));
  label_->setAlignment(Qt::AlignCenter);
  l->addWidget(bar_);
  l->addWidget(label_);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(card, 0, Qt::AlignCenter);
  hide();
}

void ProgressHUD::setText(const QString& text) { label_->setText(text); }
QString ProgressHUD::text() const { return label_->text(); }

void ProgressHUD::showInRoot() {
  dismissTimer_.stop();
  shown_ = true;
  showInFront();
}

void ProgressHUD::dismiss() {
  dismissTimer_.stop();
  shown_ = false;
  hide();
}

void ProgressHUD::dismissAfter(double seconds) {
  // No delay is a dismissal now: a later "after 0.1 s" (the end of every
  // call) must not bring back what was already dismissed.
  if (seconds <= 0) {
    dismiss();
    return;
  }
  // An overlay that has gone stays gone; a delayed dismissal is for one on
  // screen.
  if (!shown_) return;
  dismissTimer_.start(scheduler_, seconds, false, [this] { dismiss(); });
}

}  // namespace qm
