#pragma once
// Small widgets of the contact detail screen: the on/off switch of the edit
// popup, the upright caption beside the chart, and the screen's pictures.
#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>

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

// A label whose text is drawn turned by `rotation` degrees about its
// centre (−90 reads upwards); its size hint turns with it.
class RotatedLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(double rotation READ rotation WRITE setRotation)
 public:
  explicit RotatedLabel(QWidget* parent = nullptr);
  double rotation() const { return rotation_; }
  void setRotation(double degrees);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool turnedSideways() const;
  double rotation_ = 0;
};

// The pictures of the detail screen by name ("homeProfileIcon.png",
// "homeProfileIconOnline.png", "userDetailBtnSelected",
// "userDetailBtnNotSelected", "detailBack", "detailEdit", "detailArrowLeft",
// "detailArrowRight"): the application's image of that name when it has
// one, else the drawing that comes with the screen.
QPixmap detailImage(const QString& name, const QSize& size);

// Shows `image` as the view's picture and remembers its name.
void setImageNamed(QLabel* view, const QString& name, const QSize& size);
QString imageName(const QWidget* view);

// A button's background picture (stretched over the button) and title
// colour; both are remembered (backgroundImage(), textColor()).
void setButtonBackground(QAbstractButton* button, const QString& imageName, const QColor& titleColor);
QString backgroundImage(const QAbstractButton* button);

}  // namespace qm
