#pragma once
// The persistent key-value stores: local settings, the cloud copy of the
// identity, and secrets.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "base/Timestamp.h"

namespace qm {

// The value kept under `key` in an in-memory map of texts, if any.
template <class Map>
std::optional<QString> valueOf(const Map& values, const QString& key) {
  auto it = values.constFind(key);
  if (it == values.cend()) return std::nullopt;
  return *it;
}

// Device-local settings. Absent booleans read false, absent integers 0,
// absent texts and date lists no value. A stored value that is not of the
// type asked for reads as absent.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool getBool(const QString& key) const = 0;
  virtual int getInt(const QString& key) const = 0;
  virtual std::optional<QString> getText(const QString& key) const = 0;
  virtual std::optional<std::vector<Date>> getDates(const QString& key) const = 0;
  virtual void setBool(const QString& key, bool value) = 0;
  virtual void setInt(const QString& key, int value) = 0;
  virtual void setText(const QString& key, const QString& value) = 0;
  virtual void setDates(const QString& key, const std::vector<Date>& value) = 0;
  // Writes pending changes through to storage.
  virtual void flush() = 0;
  // Where the values are kept, as the user finds it (a file's path); empty
  // for a store that lives in memory.
  virtual QString location() const { return {}; }
};

// The user's cloud key-value store: texts that outlive a reinstall.
class CloudStore {
 public:
  virtual ~CloudStore() = default;
  virtual std::optional<QString> getText(const QString& key) const = 0;
  virtual void setText(const QString& key, const QString& value) = 0;
  // Pushes local writes and pulls values written by earlier installations.
  virtual void synchronize() = 0;
  // Whether values written elsewhere may still be on their way, so that an
  // absent value may yet appear. A local file is complete at the first read.
  virtual bool syncsLate() const = 0;
};

// Secrets (bearer credential, passcode, security answer). Reads are served
// from memory and never block: the stored values are loaded once,
// asynchronously, before the application starts. A write updates memory at
// once and then the store; a value written while the load runs wins over
// what the load reads.
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // Loads `keys` into memory. `done` runs once, later or at once, on the
  // main thread, with the keys that could not be read (the store failed or
  // did not answer in time); those read as absent and are loaded again by
  // the next load.
  virtual void load(const QStringList& keys, std::function<void(const QStringList& failed)> done) = 0;
  virtual std::optional<QString> get(const QString& key) const = 0;
  virtual void set(const QString& key, const QString& value) = 0;
  // Keys whose last load failed.
  virtual QStringList unreadable() const { return {}; }
  // Asks the store to unlock itself with its own prompt (the desktop
  // keyring asks for the user's password), so that the next load can read
  // it. `done` runs once, on the main thread, with whether the store says it
  // is unlocked; a store without such a prompt answers false at once. It
  // reads nothing: load the keys again afterwards.
  virtual void unlock(std::function<void(bool unlocked)> done) { done(false); }
};

}  // namespace qm
