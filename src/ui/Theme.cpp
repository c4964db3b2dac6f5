#include "ui/Theme.h"

#include "base/Ascii.h"
#include "ui/Images.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace qm::Theme {

QColor color(QStringView name) {
  // The match is exact and case-sensitive.
  for (const NamedColor& c : kPalette)
    if (name == QLatin1String(c.name)) return c.color;
  return QColor(Qt::magenta);
}

QString resolveColors(QString sheet) {
  // "@name" (a letter, then letters and digits) is a colour of the palette.
  // Read by hand: the sheets are read at start, and a pattern engine would
  // be loaded and compiled for this alone.
  QString out;
  out.reserve(sheet.size());
  const QStringView in(sheet);
  qsizetype last = 0;
  for (qsizetype i = 0; i + 1 < in.size(); ++i) {
    if (in[i] != u'@' || !isAsciiLetter(in[i + 1])) continue;
    qsizetype end = i + 2;
    while (end < in.size() && isAsciiLetterOrDigit(in[end])) ++end;
    out += in.sliced(last, i - last);
    const QColor c = color(in.sliced(i + 1, end - i - 1));
    out += c.alpha() == 255
               ? c.name(QColor::HexRgb)
               : QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    last = end;
    i = end - 1;
  }
  out += in.sliced(last);
  return out;
}

QString styleSheet(const QString& name) {
  qmRegisterResources();
  QFile file(QStringLiteral(":/styles/%1.qss").arg(name));
  // A sheet that cannot be opened gives an empty string, thus no styling.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return resolveColors(QString::fromUtf8(file.readAll()));
}

void apply(QApplication& app) {
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette p;
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, surface);
  p.setColor(QPalette::AlternateBase, surfaceRaised);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, surfaceRaised);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::Highlight, accent);
  p.setColor(QPalette::HighlightedText, background);
  p.setColor(QPalette::PlaceholderText, textSecondary);
  p.setColor(QPalette::ToolTipBase, surfaceRaised);
  p.setColor(QPalette::ToolTipText, text);
  app.setPalette(p);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(15);
  app.setFont(f);
  app.setStyleSheet(styleSheet(QStringLiteral("base")));
}

}  // namespace qm::Theme
