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
    {"background", QColor(0x0E, 0x11, 0x16)},     // window, header bars
    {"surface", QColor(0x1A, 0x1F, 0x27)},        // fields, cards on the background
    {"surfaceRaised", QColor(0x24, 0x2B, 0x35)},  // buttons, raised rows
    {"card", QColor(0x1F, 0x25, 0x2E)},           // alert and popup cards
    {"border", QColor(0x2D, 0x35, 0x42)},         // outlines, disabled fills
    {"inset", QColor(0x16, 0x1A, 0x21)},          // text areas inside cards
    {"text", QColor(0xE8, 0xEC, 0xF1)},
    {"textSecondary", QColor(0x8A, 0x94, 0xA6)},
    {"textMuted", QColor(0xB8, 0xC0, 0xCC)},
    {"textSoft", QColor(0xD0, 0xD6, 0xDF)},
    {"accent", QColor(0x25, 0xD3, 0x66)},  // online, primary actions
    {"accentHover", QColor(0x2E, 0xE2, 0x73)},
    {"onAccent", QColor(0x0E, 0x11, 0x16)},   // text on accent fills
    {"focusRing", QColor(0x25, 0xD3, 0x66)},  // around the control with the keyboard focus
    {"offline", QColor(0xF0, 0x5A, 0x5A)},    // offline, destructive
    {"white", QColor(0xFF, 0xFF, 0xFF)},
    {"warning", QColor(0xF5, 0xB9, 0x42)},  // the not-connected banner
    {"warningSurface", QColor(0x2A, 0x24, 0x17)},
    {"warningText", QColor(0xD8, 0xC9, 0xA8)},
    {"shade", QColor(0, 0, 0, 160)},            // behind popups and alerts
    {"shadeLight", QColor(0, 0, 0, 90)},        // behind the progress overlay
    {"presenceOnline", QColor(34, 175, 120)},   // a contact row's online texts
    {"presenceOffline", QColor(255, 97, 97)},   // a contact row's offline texts
    {"onboardingPage", QColor(235, 235, 235)},  // the light onboarding pages
    {"onboardingTitle", QColor(0x15, 0x1A, 0x21)},
    {"onboardingText", QColor(0x3A, 0x43, 0x50)},
    // The contact detail screen.
    {"statusOnline", QColor(34, 248, 55)},  // a contact's status text and picture
    {"statusOffline", QColor(255, 97, 97)},
    {"statusOnlineTint", QColor(0x16, 0x28, 0x1E)},  // behind the profile picture
    {"statusOfflineTint", QColor(0x24, 0x1A, 0x1D)},
    {"switchOn", QColor(0, 181, 120)},  // the notification switch
    {"switchOutline", QColor(133, 133, 133)},
    {"action", QColor(0x00, 0xB4, 0x78)},  // save, the chosen period button
    {"actionHover", QColor(0x12, 0xC9, 0x8A)},
    {"actionLight", QColor(0x12, 0xD1, 0x96)},   // top of the chosen period button
    {"periodButton", QColor(0xD9, 0xDE, 0xE5)},  // a period button not chosen
    {"periodButtonText", QColor(85, 85, 85)},
    {"chartCard", QColor(0xF2, 0xF4, 0xF7)},     // the light card under the chart
    {"chartCaption", QColor(0x5B, 0x64, 0x72)},  // the axis captions on it
    {"chartLabel", QColor(145, 145, 145)},       // axis labels
    {"chartAxis", QColor(133, 133, 133)},        // axis lines
    {"chartGrid", QColor(142, 142, 147)},        // dashed grid lines
    {"scrollHandle", QColor(0x3A, 0x43, 0x50)},
    {"link", QColor(0, 150, 255)},  // underlined links in the lock screens
    // The side menu.
    {"menuGreen", QColor(17, 194, 137)},  // titles, icons, maker's line
    {"menuBackground", QColor(0x13, 0x17, 0x1D)},
    {"menuShade", QColor(0, 0, 0)},  // under the open menu, at 60 %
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
