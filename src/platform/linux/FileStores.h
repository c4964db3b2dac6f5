#pragma once
// File-backed key-value stores.
#include <QMap>
#include <QString>
#include <QVariant>

#include "platform/KeyValueStores.h"
#include "platform/TypedValues.h"

namespace qm {

// The local settings in one INI file a person can read:
//
//   [settings]
//   GET_UUID="8C0E...-..."
//   loginSuccess=true
//   processCompletedCount=3
//   DeleteTime=[2026-12-14T10:00:00.000Z, 2026-12-13T09:30:00.000Z]
//
// Texts are quoted, booleans and integers bare, date lists in brackets, so a
// value keeps its type and one of another type reads as absent.
class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(QString path);
  bool getBool(const QString& key) const override;
  int getInt(const QString& key) const override;
  std::optional<QString> getText(const QString& key) const override;
  std::optional<std::vector<Date>> getDates(const QString& key) const override;
  void setBool(const QString& key, bool value) override;
  void setInt(const QString& key, int value) override;
  void setText(const QString& key, const QString& value) override;
  void setDates(const QString& key, const std::vector<Date>& value) override;
  void flush() override;
  QString location() const override { return path_; }

  QString path() const { return path_; }
  // The file's text for the current values.
  QByteArray serialize() const;
  static QMap<QString, QVariant> parse(const QByteArray& text);

 private:
  QString path_;
  TypedValues values_;
  bool dirty_ = false;
};

// A JSON object of texts in one file, written atomically.
class JsonFileMap {
 public:
  JsonFileMap(QString path, unsigned mode) : path_(std::move(path)), mode_(mode) {}
  QMap<QString, QString> load() const;
  bool save(const QMap<QString, QString>& values) const;
  QString path() const { return path_; }

 private:
  QString path_;
  unsigned mode_;
};

// The cloud copy of the identity: a file under $XDG_DATA_HOME/quillmark that
// a reinstall of the application does not remove.
class FileCloudStore final : public CloudStore {
 public:
  explicit FileCloudStore(QString path);
  std::optional<QString> getText(const QString& key) const override;
  void setText(const QString& key, const QString& value) override;
  void synchronize() override;
  bool syncsLate() const override { return false; }

 private:
  JsonFileMap file_;
  QMap<QString, QString> values_;
  QMap<QString, QString> pending_;
};

// Secrets in an owner-only (0600) file, where no secret service runs.
class FileSecretStore final : public SecretStore {
 public:
  explicit FileSecretStore(QString path);
  // The file is read whole when the store is made.
  void load(const QStringList&, std::function<void(const QStringList&)> done) override { done({}); }
  std::optional<QString> get(const QString& key) const override;
  void set(const QString& key, const QString& value) override;

 private:
  JsonFileMap file_;
  QMap<QString, QString> values_;
};

}  // namespace qm
