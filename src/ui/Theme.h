#pragma once
// The application's dark look: the one palette every colour comes from, and
// the style sheets (resources/styles/*.qss) that name its colours as
// `@name`.
#include <QColor>
#include <QString>
#include <QStringView>

class QApplication;

namespace qm {

namespace Theme {

struct NamedColor {
  const char* name;
  QColor color;
};

// Every colour of the interface, by name.
inline const NamedColor kPalette[] = {
    {"background", QColor(0x0E, 0x11, 0x16)},      // window, header bars
    {"surface", QColor(0x1A, 0x1F, 0x27)},         // fields, cards on the background
    {"surfaceRaised", QColor(0x24, 0x2B, 0x35)},   // buttons, raised rows
    {"card", QColor(0x1F, 0x25, 0x2E)},            // alert and popup cards
    {"border", QColor(0x2D, 0x35, 0x42)},          // outlines, disabled fills
    {"inset", QColor(0x16, 0x1A, 0x21)},           // text areas inside cards
    {"text", QColor(0xE8, 0xEC, 0xF1)},
    {"textSecondary", QColor(0x8A, 0x94, 0xA6)},
    {"textMuted", QColor(0xB8, 0xC0, 0xCC)},
    {"textSoft", QColor(0xD0, 0xD6, 0xDF)},
    {"accent", QColor(0x25, 0xD3, 0x66)},          // online, primary actions
    {"accentHover", QColor(0x2E, 0xE2, 0x73)},
    {"onAccent", QColor(0x0E, 0x11, 0x16)},        // text on accent fills
    {"offline", QColor(0xF0, 0x5A, 0x5A)},         // offline, destructive
    {"white", QColor(0xFF, 0xFF, 0xFF)},
    {"warning", QColor(0xF5, 0xB9, 0x42)},         // the not-connected banner
    {"warningSurface", QColor(0x2A, 0x24, 0x17)},
    {"warningText", QColor(0xD8, 0xC9, 0xA8)},
    {"shade", QColor(0, 0, 0, 160)},               // behind popups and alerts
    {"shadeLight", QColor(0, 0, 0, 90)},           // behind the progress overlay
    {"presenceOnline", QColor(34, 175, 120)},      // a contact row's online texts
    {"presenceOffline", QColor(255, 97, 97)},      // a contact row's offline texts
    {"onboardingPage", QColor(235, 235, 235)},     // the light onboarding pages
    {"onboardingTitle", QColor(0x15, 0x1A, 0x21)},
    {"onboardingText", QColor(0x3A, 0x43, 0x50)},
};

// The colour called `name`; an unknown name is a programming error and
// gives magenta, which shows on screen.
QColor color(QStringView name);

inline const QColor background = color(u"background");
inline const QColor surface = color(u"surface");
inline const QColor surfaceRaised = color(u"surfaceRaised");
inline const QColor text = color(u"text");
inline const QColor textSecondary = color(u"textSecondary");
inline const QColor accent = color(u"accent");
inline const QColor offline = color(u"offline");
inline const QColor warning = color(u"warning");

// A style sheet from the resources (":/styles/<name>.qss") with every
// `@colour` replaced by the palette's value.
QString styleSheet(const QString& name);
// The same replacement on a sheet's text.
QString resolveColors(QString sheet);

void apply(QApplication& app);
}  // namespace Theme

}  // namespace qm
