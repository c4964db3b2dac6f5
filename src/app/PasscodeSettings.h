#pragma once
// The passcode lock's settings, read and written together: whether the lock
// is on, whether a passcode was ever set, the passcode with its recovery
// question and answer (the passcode and the answer are secrets), and
// whether the face check is on.
#include <QString>
#include <QStringList>
#include <optional>

#include "app/Settings.h"

namespace qm {

class PasscodeSettings {
 public:
  // What the lock knows of the stored passcode.
  enum class Stored {
    present,
    absent,      // known to be absent: none was stored
    unreadable,  // the secret store did not give it (a locked keyring)
  };

  explicit PasscodeSettings(Settings& settings) : settings_(settings) {}

  // Whether the lock is on, from any settings store (the command line reads
  // the settings file alone).
  static bool isOn(const SettingsStore& settings) { return settings.getBool(UserDefaultsKeys::Passcode_On); }
  bool isOn() const { return isOn(settings_); }
  // A passcode was set once (it stays so when the lock is turned off).
  bool wasSet() const { return settings_.getBool(UserDefaultsKeys::Passcode_Set); }
  bool faceIdOn() const { return settings_.getBool(UserDefaultsKeys::FaceID_On); }

  std::optional<QString> passcode() const { return settings_.getText(UserDefaultsKeys::Passcode); }
  Stored stored() const;
  std::optional<QString> question() const { return settings_.getText(UserDefaultsKeys::Question); }
  std::optional<QString> answer() const { return settings_.getText(UserDefaultsKeys::Answer); }
  // Whether the passcode or the answer could not be read.
  bool recoveryUnreadable() const {
    return settings_.isUnreadable(UserDefaultsKeys::Answer) || settings_.isUnreadable(UserDefaultsKeys::Passcode);
  }
  // The secret keys the lock reads, to be loaded before it asks.
  static QStringList secretKeys() { return {UserDefaultsKeys::Passcode, UserDefaultsKeys::Answer}; }

  // A passcode exists to lock with: one was set and the store does not say
  // it is absent.
  bool isSet() const { return wasSet() && stored() != Stored::absent; }

  // Stores a new passcode with its question and answer, turns the lock on,
  // marks a passcode as set and flushes.
  void store(const QString& passcode, const QString& question, const QString& answer);
  void setOn(bool on) { settings_.setBool(UserDefaultsKeys::Passcode_On, on); }
  void setFaceIdOn(bool on) { settings_.setBool(UserDefaultsKeys::FaceID_On, on); }
  // The lock and the face check off (the passcode stays stored). Not
  // flushed: the caller flushes with its other writes.
  void turnOff() {
    setOn(false);
    setFaceIdOn(false);
  }

 private:
  Settings& settings_;
};

}  // namespace qm
