#include "contacts/DetailWidgets.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/Images.h"
#include "ui/Theme.h"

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

// Drawings that come with the screen, used where the application has no
// image of the name; their colours are the palette's (`@name`).
const QHash<QString, QByteArray>& drawings() {
  static const QHash<QString, QByteArray> all{
      {QStringLiteral("homeProfileIcon"),
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <circle cx="48" cy="48" r="45" fill="@statusOfflineTint" stroke="@statusOffline" stroke-width="3"/>
  <circle cx="48" cy="38" r="15" fill="@statusOffline" fill-opacity="0.85"/>
  <path d="M21 76c4-14 14-21 27-21s23 7 27 21" fill="@statusOffline" fill-opacity="0.85"/>
</svg>)"},
      {QStringLiteral("homeProfileIconOnline"),
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <circle cx="48" cy="48" r="45" fill="@statusOnlineTint" stroke="@statusOnline" stroke-width="3"/>
  <circle cx="48" cy="38" r="15" fill="@statusOnline" fill-opacity="0.85"/>
  <path d="M21 76c4-14 14-21 27-21s23 7 27 21" fill="@statusOnline" fill-opacity="0.85"/>
  <circle cx="77" cy="77" r="10" fill="@statusOnline" stroke="@background" stroke-width="4"/>
</svg>)"},
      {QStringLiteral("detailBack"),
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <path d="M24 9L13 20l11 11" fill="none" stroke="@text" stroke-width="3.2" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)"},
      {QStringLiteral("detailEdit"),
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <path d="M9 31l1.6-6.4L26 9.2a2.6 2.6 0 0 1 3.7 0l1.1 1.1a2.6 2.6 0 0 1 0 3.7L15.4 29.4z" fill="none" stroke="@text" stroke-width="2.8" stroke-linejoin="round"/>
  <path d="M23.5 11.8l4.7 4.7" stroke="@text" stroke-width="2.8"/>
</svg>)"},
      {QStringLiteral("detailExport"),
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <path d="M20 8v15.5M13.8 17.5l6.2 6.2 6.2-6.2" fill="none" stroke="@text" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M9.5 25.5v3.8a2.7 2.7 0 0 0 2.7 2.7h15.6a2.7 2.7 0 0 0 2.7-2.7v-3.8" fill="none" stroke="@text" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)"},
      {QStringLiteral("detailArrowLeft"),
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <circle cx="16" cy="16" r="15" fill="@surfaceRaised"/>
  <path d="M18.5 9.5L12 16l6.5 6.5" fill="none" stroke="@text" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)"},
      {QStringLiteral("detailArrowRight"),
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <circle cx="16" cy="16" r="15" fill="@surfaceRaised"/>
  <path d="M13.5 9.5L20 16l-6.5 6.5" fill="none" stroke="@text" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)"},
  };
  return all;
}

QString baseName(const QString& name) {
  QString base = name;
  for (const char* ext : {".png", ".svg"})
    if (base.endsWith(QLatin1String(ext))) base.chop(4);
  return base;
}

// The two period button pictures as style: a light pill and a green one.
QString pillStyle(const QString& image) {
  if (baseName(image) == QLatin1String("userDetailBtnSelected"))
    return Theme::resolveColors(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @actionLight, stop:1 @action);"));
  return Theme::resolveColors(QStringLiteral("background: @periodButton;"));
}

}  // namespace

QPixmap detailImage(const QString& name, const QSize& size) {
  if (!imagePath(name).isEmpty()) return imageNamed(name, size);
  const QByteArray svg = drawings().value(baseName(name));
  if (svg.isEmpty()) return {};
  return renderedSvg(Theme::resolveColors(QString::fromUtf8(svg)).toUtf8(), size, 2.0);
}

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
