#pragma once
// The local settings as screens use them: read and write by key, flush after
// each group of writes. Secret keys go to the secret store transparently.
#include "app/UserDefaultsKeys.h"
#include "platform/KeyValueStores.h"

namespace qm {

class Settings final : public SettingsStore {
 public:
  Settings(SettingsStore& plain, SecretStore& secrets) : plain_(plain), secrets_(secrets) {}

  bool getBool(const QString& key) const override { return plain_.getBool(key); }
  int getInt(const QString& key) const override { return plain_.getInt(key); }
  std::optional<QString> getText(const QString& key) const override {
    return UserDefaultsKeys::isSecret(key) ? secrets_.get(key) : plain_.getText(key);
  }
  std::optional<std::vector<Date>> getDates(const QString& key) const override { return plain_.getDates(key); }
  void setBool(const QString& key, bool v) override { plain_.setBool(key, v); }
  void setInt(const QString& key, int v) override { plain_.setInt(key, v); }
  void setText(const QString& key, const QString& v) override {
    if (UserDefaultsKeys::isSecret(key))
      secrets_.set(key, v);
    else
      plain_.setText(key, v);
  }
  void setDates(const QString& key, const std::vector<Date>& v) override { plain_.setDates(key, v); }
  void flush() override { plain_.flush(); }
  QString location() const override { return plain_.location(); }

  // Whether the secret under `key` could not be read (a locked keyring, a
  // store that did not answer): absent for now, but not known to be absent.
  bool isUnreadable(const QString& key) const { return secrets_.unreadable().contains(key); }

 private:
  SettingsStore& plain_;
  SecretStore& secrets_;
};

}  // namespace qm
