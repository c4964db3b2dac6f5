#include "app/Credentials.h"

namespace qm {

using K = UserDefaultsKeys;

void Credentials::storeDeviceToken(const QString& hex) {
  settings_.setText(K::GET_DeviceToken, hex);
  token_ = hex;
}

void Credentials::storeDeviceIdentity(const QString& identity) {
  settings_.setText(K::GET_UUID, identity);
  setIdentity(identity);
}

void Credentials::setIdentity(const QString& identity) {
  if (identity == identity_) return;
  identity_ = identity;
  if (notifications_) notifications_->post(NotificationNames::DeviceIdentityChanged, this);
}

void Credentials::reload() {
  if (auto id = settings_.getText(K::GET_UUID)) setIdentity(*id);
  if (auto token = settings_.getText(K::GET_DeviceToken)) token_ = *token;
}

}  // namespace qm
