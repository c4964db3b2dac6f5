#include "contacts/DetailWidgets.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/Drawings.h"
#include "ui/Images.h"
#include "ui/Theme.h"

namespace qm {

// ---------------------------------------------------------------------------
// RotatedLabel

RotatedLabel::RotatedLabel(QWidget* parent) : QLabel(parent) {}

void RotatedLabel::setRotation(double degrees) {
  rotation_ = degrees;
  updateGeometry();
  update();
}

bool RotatedLabel::turnedSideways() const {
  const double quarter = std::fmod(std::abs(rotation_), 180.0);
  return quarter > 45.0 && quarter < 135.0;
}

QSize RotatedLabel::sizeHint() const {
  const QFontMetrics fm(font());
  const QSize text(fm.horizontalAdvance(this->text()) + 4, fm.height());
  return turnedSideways() ? text.transposed() : text;
}

void RotatedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(palette().color(foregroundRole()));
  p.setFont(font());
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(rotation_);
  const QSize box = turnedSideways() ? size().transposed() : size();
  const QRectF r(-box.width() / 2.0, -box.height() / 2.0, box.width(), box.height());
  p.drawText(r, Qt::AlignCenter, text());
}

// ---------------------------------------------------------------------------
// Pictures

namespace {

// The two period button pictures as style: a light pill and a green one.
QString pillStyle(const QString& image) {
  if (imageBaseName(image) == QLatin1String("userDetailBtnSelected"))
    return Theme::resolveColors(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @actionLight, stop:1 @action);"));
  return Theme::resolveColors(QStringLiteral("background: @periodButton;"));
}

}  // namespace

void setImageNamed(QLabel* view, const QString& name, const QSize& size) {
  view->setProperty("imageName", name);
  view->setPixmap(detailImage(name, size));
}

QString imageName(const QWidget* view) { return view->property("imageName").toString(); }

void setButtonBackground(QAbstractButton* button, const QString& imageName, const QColor& titleColor) {
  button->setProperty("backgroundImage", imageName);
  button->setProperty("textColor", titleColor);
  const QString path = imagePath(imageName);
  const QString background = path.isEmpty()
                                 ? pillStyle(imageName)
                                 : QStringLiteral("background: transparent; border-image: url(%1);").arg(path);
  button->setStyleSheet(QStringLiteral("QPushButton { %1 color: %2; }").arg(background, titleColor.name()));
}

QString backgroundImage(const QAbstractButton* button) { return button->property("backgroundImage").toString(); }

}  // namespace qm
