#pragma once
// Images and fonts by the names the screens use.
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;

// Registers the images, styles and translations compiled into the library;
// every lookup of a resource calls it first.
void qmRegisterResources();

namespace qm {

// The resource path of the image named `name` (with or without an
// extension): ":/images/<name>.svg" or ".png"; empty when there is none.
QString imagePath(const QString& name);
QIcon iconNamed(const QString& name);
// The image drawn at `size` (device-independent pixels).
QPixmap imageNamed(const QString& name, const QSize& size);
// The image drawn at `size` in one colour: every painted pixel takes
// `color`, keeping its coverage (a template image tinted).
QPixmap tintedImage(const QString& name, const QSize& size, const QColor& color);

// An SVG drawing's text rendered at `size` (device-independent pixels) for
// `dpr` device pixels each; a null picture when the drawing does not parse.
QPixmap renderedSvg(const QByteArray& svg, const QSize& size, qreal dpr);

// Sets the image named `name` as the button's picture and remembers the
// name (buttonImage()).
void setButtonImage(QAbstractButton* button, const QString& name);
QString buttonImage(const QAbstractButton* button);

// A font by its face name ("Lato-Regular", "Lato-Heavy") at a size in
// points of the phone's layouts (one point is one pixel of the window).
// Falls back to the application's font family when the face is missing.
QFont fontNamed(const QString& face, double points);

}  // namespace qm
