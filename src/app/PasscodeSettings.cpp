#include "app/PasscodeSettings.h"

namespace qm {

PasscodeSettings::Stored PasscodeSettings::stored() const {
  if (settings_.isUnreadable(UserDefaultsKeys::Passcode)) return Stored::unreadable;
  return passcode() ? Stored::present : Stored::absent;
}

void PasscodeSettings::store(const QString& passcode, const QString& question, const QString& answer) {
  settings_.setText(UserDefaultsKeys::Passcode, passcode);
  setOn(true);
  settings_.setBool(UserDefaultsKeys::Passcode_Set, true);
  settings_.setText(UserDefaultsKeys::Question, question);
  settings_.setText(UserDefaultsKeys::Answer, answer);
  settings_.flush();
}

}  // namespace qm
