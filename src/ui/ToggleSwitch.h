#pragma once
// The app's on/off switch, shared by the screens that have one (the detail
// screen's edit popup, the lock's settings, the detox reminder).
#include <QAbstractButton>
#include <QColor>

#include "ui/Theme.h"

namespace qm {

// An on/off switch in the phone's style: a rounded track with a knob. The
// track takes `onTintColor` when on and shows an outline of `outlineColor`
// when off. A click toggles it; setOn(on, animated) moves the knob.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QColor onTintColor READ onTintColor WRITE setOnTintColor)
  Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)
 public:
  explicit ToggleSwitch(QWidget* parent = nullptr);

  bool isOn() const { return isChecked(); }
  // Sets the state without emitting `clicked`; the knob slides when
  // `animated` (it is drawn at its end position in any case).
  void setOn(bool on, bool animated);

  QColor onTintColor() const { return onTint_; }
  void setOnTintColor(const QColor& c);
  QColor outlineColor() const { return outline_; }
  void setOutlineColor(const QColor& c);

  QSize sizeHint() const override { return {51, 31}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override;

 private:
  QColor onTint_ = Theme::color(u"switchOn");
  QColor outline_ = Theme::color(u"switchOutline");
};

}  // namespace qm
