#include "app/Credentials.h"

namespace qm {

using K = UserDefaultsKeys;

void Credentials::storeDeviceToken(const QString& hex) {
  settings_.setText(K::GET_DeviceToken, hex);
  setToken(hex);
}

void Credentials::storeDeviceIdentity(const QString& identity) {
  settings_.setText(K::GET_UUID, identity);
  setIdentity(identity);
}

void Credentials::setIdentity(const QString& identity) {
  if (identity == identity_) return;
  const bool wasComplete = complete();
  identity_ = identity;
  if (notifications_) notifications_->post(NotificationNames::DeviceIdentityChanged, this);
  changed(wasComplete);
}

void Credentials::setToken(const QString& hex) {
  const bool wasComplete = complete();
  token_ = hex;
  changed(wasComplete);
}

void Credentials::changed(bool wasComplete) {
  if (notifications_ && !wasComplete && complete())
    notifications_->post(NotificationNames::DeviceCredentialsComplete, this);
}

bool Credentials::isIdentity(QStringView text) {
  if (text.size() != 36) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Groups of 8-4-4-4-12 put the hyphens at 8, 13, 18 and 23.
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
  }
  return true;
}

void Credentials::reload() {
  if (auto id = storedIdentity(settings_, K::GET_UUID)) setIdentity(*id);
  if (auto token = settings_.getText(K::GET_DeviceToken)) setToken(*token);
}

}  // namespace qm
