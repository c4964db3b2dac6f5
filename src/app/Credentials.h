#pragma once
// The one writer of the user's identity and the device token. Both are kept
// in the settings (the token as a secret) and in memory for the process; the
// service client reads them from here and nowhere else.
#include "app/UserDefaultsKeys.h"
#include "platform/KeyValueStores.h"
#include "platform/NotificationCenter.h"
#include "service/Credentials.h"

namespace qm {

namespace NotificationNames {
// The identity the process uses changed (made, read back or found in the
// cloud copy); the object is the Credentials. Whoever shows it observes this.
inline const QString DeviceIdentityChanged = QStringLiteral("DeviceIdentityChanged");
// The identity and the token both exist now (one of them just came); the
// object is the Credentials. A log-in that waits for them goes ahead.
inline const QString DeviceCredentialsComplete = QStringLiteral("DeviceCredentialsComplete");
}  // namespace NotificationNames

class Credentials final : public CredentialsProvider {
 public:
  // `settings` routes secret keys to the secret store; a change of the
  // identity is posted to `notifications` when there is one.
  Credentials(SettingsStore& settings, QString serviceBaseAddress, NotificationCenter* notifications = nullptr)
      : settings_(settings), base_(std::move(serviceBaseAddress)), notifications_(notifications) {}

  QString serviceBaseAddress() const override { return base_; }
  QString deviceToken() const override { return token_; }
  // The user's identity: an upper-case UUID, empty until established.
  QString deviceIdentity() const { return identity_; }
  // The form the app makes an identity in: 36 characters, upper-case
  // hexadecimal groups of 8-4-4-4-12 with hyphens. A stored value of any
  // other form (empty, cut, lower-case, with braces) counts as none.
  static bool isIdentity(QStringView text);
  // The identity stored under `key` in `store` when it has that form.
  template <class Store>
  static std::optional<QString> storedIdentity(const Store& store, QLatin1StringView key) {
    std::optional<QString> id = store.getText(key);
    if (id && !isIdentity(*id)) id.reset();
    return id;
  }
  // Both exist: the log-in can be sent.
  bool complete() const { return !identity_.isEmpty() && !token_.isEmpty(); }

  // Stores a new value and makes it the process's. Callers flush.
  void storeDeviceToken(const QString& hex);
  void storeDeviceIdentity(const QString& identity);
  // Reads what is stored into the process (start, return to the front).
  void reload();

 private:
  void setIdentity(const QString& identity);
  void setToken(const QString& hex);
  // Posts the completion when the change made both exist.
  void changed(bool wasComplete);

  SettingsStore& settings_;
  QString base_;
  NotificationCenter* notifications_;
  QString identity_;
  QString token_;
};

}  // namespace qm
