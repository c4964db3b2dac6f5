#pragma once
#include <QColor>

class QApplication;

namespace qm {

// The application's dark look: one palette and one style sheet.
namespace Theme {
inline const QColor background{0x0E, 0x11, 0x16};
inline const QColor surface{0x1A, 0x1F, 0x27};
inline const QColor surfaceRaised{0x24, 0x2B, 0x35};
inline const QColor text{0xE8, 0xEC, 0xF1};
inline const QColor textSecondary{0x8A, 0x94, 0xA6};
inline const QColor accent{0x25, 0xD3, 0x66};   // online, primary actions
inline const QColor offline{0xF0, 0x5A, 0x5A};  // offline
inline const QColor warning{0xF5, 0xB9, 0x42};

void apply(QApplication& app);
}  // namespace Theme

}  // namespace qm
