#include "ui/ToggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

namespace qm {

// ---------------------------------------------------------------------------
// ToggleSwitch

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

void ToggleSwitch::setOn(bool on, bool) {
  // The state changes at once; there is nothing in between to show.
  const QSignalBlocker block(this);
  setChecked(on);
  update();
}

void ToggleSwitch::setOnTintColor(const QColor& c) {
  onTint_ = c;
  update();
}

void ToggleSwitch::setOutlineColor(const QColor& c) {
  outline_ = c;
  update();
}

void ToggleSwitch::nextCheckState() {
  QAbstractButton::nextCheckState();
  update();
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSizeF track = QSizeF(sizeHint()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  const QRectF r(QPointF((width() - track.width()) / 2, (height() - track.height()) / 2), track);
  const double radius = r.height() / 2;
  if (isOn()) {
    p.setPen(Qt::NoPen);
    p.setBrush(onTint_);
  } else {
    p.setPen(QPen(outline_, 1.5));
    QColor offTint = Theme::color(u"white");
    offTint.setAlpha(18);
    p.setBrush(offTint);
  }
  p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
  const double knob = r.height() - 4;
  const double x = isOn() ? r.right() - 2 - knob : r.left() + 2;
  p.setPen(Qt::NoPen);
  QColor shadow = Theme::color(u"shade");
  shadow.setAlpha(40);
  p.setBrush(shadow);
  p.drawEllipse(QRectF(x, r.top() + 3, knob, knob));
  const QColor knobColor = Theme::color(u"white");
  p.setBrush(isEnabled() ? knobColor : knobColor.darker(128));
  p.drawEllipse(QRectF(x, r.top() + 2, knob, knob));
}

}  // namespace qm
