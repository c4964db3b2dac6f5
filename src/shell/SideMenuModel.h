#pragma once
// One row of the side menu, and the menu's rows in order. The titles are
// the English texts (looked up when shown); the icons are image names.
#include <QString>
#include <vector>

namespace qm {

struct SideMenuModel {
  QString icon;   // image name (resources/images)
  QString title;  // English text, the lookup key
};

// The rows, in the order the container's choices are numbered.
enum class SideMenuRow {
  home = 0,
  detox = 1,
  passcode = 2,
  liveSupport = 3,
  support = 4,
  rateUs = 5,
  moreApps = 6,
  privacyPolicy = 7,
  termsOfUsage = 8,
  share = 9,
  likeUs = 10,
};

const std::vector<SideMenuModel>& sideMenuRows();

}  // namespace qm
