/*
 * Turns a picture name into a pixmap at the requested size. An image the application has under
 * that name wins; otherwise a built-in SVG is looked up by the name without its extension. The
 * built-in drawings hold palette names in place of colours, so their text passes through the theme
 * before it is rendered.
 */
#include "ui/Drawings.h"

#include <QHash>

#include "ui/Images.h"
#include "ui/Theme.h"

namespace qm {

namespace {

// Drawings that come with the app, used where the application has no
// image of the name; their colours are the palette's (`@name`).
const QHash<QString, QByteArray>& drawings() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Keys carry no extension because detailImage() strips it before looking here; an entry
  // keyed with ".png" would not be found. The `@` names are not SVG colours and must be resolved
  // before rendering.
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

}  // namespace

QString imageBaseName(const QString& name) {
  QString base = name;
  // Each extension is tried once, in this order, and case matters: "a.svg.png" loses both and
  // gives "a", while "a.png.svg" loses only ".svg" and gives "a.png". The fixed chop of 4 holds
  // because both extensions are four characters long.
  for (const char* ext : {".png", ".svg"})
    if (base.endsWith(QLatin1String(ext))) base.chop(4);
  return base;
}

QPixmap detailImage(const QString& name, const QSize& size) {
  // The application is asked with the name as given, extension included; only the built-in table
  // uses the stripped form.
  if (!imagePath(name).isEmpty()) return imageNamed(name, size);
  const QByteArray svg = drawings().value(imageBaseName(name));
  // A name with no drawing yields an empty array from the table, and the caller gets a null
  // pixmap.
  if (svg.isEmpty()) return {};
  return renderedSvg(Theme::resolveColors(QString::fromUtf8(svg)).toUtf8(), size, 2.0);
}

}  // namespace qm
