#include "ui/Images.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

// The images are compiled into the library; make sure they are registered
// even when nothing else of the resource file is referenced.
void qmRegisterResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(resources);
    return true;
  }();
  (void)done;
}

namespace qm {

QString imagePath(const QString& name) {
  qmRegisterResources();
  QString base = name;
  for (const char* ext : {".png", ".svg"})
    if (base.endsWith(QLatin1String(ext))) base.chop(4);
  for (const char* ext : {".svg", ".png"}) {
    const QString path = QStringLiteral(":/images/") + base + QLatin1String(ext);
    if (QFile::exists(path)) return path;
  }
  return {};
}

QIcon iconNamed(const QString& name) {
  // One icon per image for the whole process: the pictures an icon renders
  // are cached under the icon's own key, so a fresh icon for every row
  // reload (tens a second under live statuses) would fill the pixmap cache
  // with copies of the same few pictures.
  static QHash<QString, QIcon> icons;
  auto it = icons.constFind(name);
  if (it != icons.constEnd()) return it.value();
  const QString path = imagePath(name);
  const QIcon icon = path.isEmpty() ? QIcon() : QIcon(path);
  icons.insert(name, icon);
  return icon;
}

QPixmap renderedSvg(const QByteArray& svg, const QSize& size, qreal dpr) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QPixmap pm(size * dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  renderer.render(&p);
  p.end();
  pm.setDevicePixelRatio(dpr);
  return pm;
}

QPixmap tintedImage(const QString& name, const QSize& size, const QColor& color) {
  QPixmap pixmap = imageNamed(name, size);
  if (pixmap.isNull()) return pixmap;
  QPainter p(&pixmap);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(pixmap.rect(), color);
  return pixmap;
}

QPixmap imageNamed(const QString& name, const QSize& size) {
  const QIcon icon = iconNamed(name);
  return icon.isNull() ? QPixmap() : icon.pixmap(size);
}

void setButtonImage(QAbstractButton* button, const QString& name) {
  if (button->property("imageName").toString() == name && !button->icon().isNull()) return;
  button->setProperty("imageName", name);
  button->setIcon(iconNamed(name));
}

QString buttonImage(const QAbstractButton* button) { return button->property("imageName").toString(); }

QFont fontNamed(const QString& face, double points) {
  const qsizetype dash = face.indexOf(u'-');
  const QString family = dash > 0 ? face.left(dash) : face;
  const QString style = dash > 0 ? face.mid(dash + 1) : QString();
  QFont f = QApplication::font();
  if (QFontDatabase::families().contains(family)) f.setFamily(family);
  if (style == QLatin1String("Heavy"))
    f.setWeight(QFont::ExtraBold);
  else if (style == QLatin1String("Black"))
    f.setWeight(QFont::Black);
  else if (style == QLatin1String("Bold"))
    f.setWeight(QFont::Bold);
  else
    f.setWeight(QFont::Normal);
  f.setPixelSize(qMax(1, qRound(points)));
  return f;
}

}  // namespace qm
