/*
 * Holds the menu's fixed rows. An entry's position is the number that `chosen` and `selectedCell`
 * carry, so the order must match SideMenuRow: the fifth entry, "Support", is number 4.
 */
#include "shell/SideMenuModel.h"

#include "base/Localization.h"

namespace qm {

const std::vector<SideMenuModel>& sideMenuRows() {
  // Built on the first call and shared by later ones, so the reference stays valid.
  // QT_TRANSLATE_NOOP only marks a title for translation; the English text is stored, and the cell
  // looks it up.
  static const std::vector<SideMenuModel> rows = {
      {QStringLiteral("homeIcon"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Home"))},
      {QStringLiteral("stopwatchFill"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Social Media Detox"))},
      {QStringLiteral("gearshapeFill"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Passcode"))},
      {QStringLiteral("personWave2Fill"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Live Support"))},
      {QStringLiteral("supportIcon"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Support"))},
      {QStringLiteral("rateUsIcon"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Rate Us"))},
      {QStringLiteral("moreIcon"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "More Apps"))},
      {QStringLiteral("privacyIcon"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Privacy Policy"))},
      {QStringLiteral("termsOfUsageIcon"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Terms of Usage"))},
      {QStringLiteral("shareIcon"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Share with Friend"))},
      {QStringLiteral("handThumbsupFill"), QStringLiteral(QT_TRANSLATE_NOOP("Tr", "Like us on Apple"))},
  };
  return rows;
}

}  // namespace qm
