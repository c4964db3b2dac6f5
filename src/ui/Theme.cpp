/*
 * Colours are found by name in the palette, and style sheets get theirs by having `@name` tokens
 * replaced before Qt parses them. apply() sets the Fusion style, palette and font for the whole
 * application, then lays the "base" sheet over them.
 */
#include "ui/Theme.h"

#include "ui/Images.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QRegularExpression>
#include <QStyleFactory>

namespace qm::Theme {

QColor color(QStringView name) {
  // The match is exact and case-sensitive.
  for (const NamedColor& c : kPalette)
    if (name == QLatin1String(c.name)) return c.color;
  return QColor(Qt::magenta);
}

QString resolveColors(QString sheet) {
  // The match takes the longest run of letters and digits, so `@accentHover` is not read as
  // `@accent` followed by text.
  static const QRegularExpression token(QStringLiteral("@([A-Za-z][A-Za-z0-9]*)"));
  QString out;
  qsizetype last = 0;
  for (auto it = token.globalMatch(sheet); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(sheet).sliced(last, m.capturedStart() - last);
    const QColor c = color(m.capturedView(1));
    // The #rrggbb form would lose transparency: accent becomes #25d366, but shade becomes rgba(0,
    // 0, 0, 160).
    out += c.alpha() == 255
               ? c.name(QColor::HexRgb)
               : QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    last = m.capturedEnd();
  }
  // Adds what follows the last token, or the whole sheet when there was none.
  out += QStringView(sheet).sliced(last);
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
