#pragma once
// Small widgets of the contact detail screen: the upright caption beside
// the chart and the screen's pictures.
#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>

#include "ui/Drawings.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"

namespace qm {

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

// Shows `image` as the view's picture and remembers its name.
void setImageNamed(QLabel* view, const QString& name, const QSize& size);
QString imageName(const QWidget* view);

// A button's background picture (stretched over the button) and title
// colour; both are remembered (backgroundImage(), textColor()).
void setButtonBackground(QAbstractButton* button, const QString& imageName, const QColor& titleColor);
QString backgroundImage(const QAbstractButton* button);

}  // namespace qm
