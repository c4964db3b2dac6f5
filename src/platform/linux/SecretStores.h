#pragma once
#include <QDBusConnection>
#include <QDBusVariant>
#include <QMap>
#include <QObject>
#include <QSet>
#include <memory>

#include "platform/KeyValueStores.h"
#include "platform/Scheduler.h"

namespace qm {

// Where secrets are kept: asynchronous reads and fire-and-forget writes.
class SecretBackend {
 public:
  enum class ReadStatus { found, absent, failed };
  virtual ~SecretBackend() = default;
  // `done` runs once, on the main thread, or never when the backend hangs.
  virtual void read(const QString& key, std::function<void(ReadStatus status, const QString& value)> done) = 0;
  virtual void write(const QString& key, const QString& value) = 0;
  // Has the backend unlock itself with its own prompt; `done` runs once, on
  // the main thread, with whether it is unlocked. Without a prompt: false.
  virtual void unlock(std::function<void(bool unlocked)> done) { done(false); }
};

// Secrets served from memory over an asynchronous backend. A load that does
// not answer within the time-out reports its keys as failed; an answer that
// comes later still fills a key nobody has written meanwhile.
class CachedSecretStore final : public SecretStore {
 public:
  static constexpr double kLoadTimeoutSeconds = 10.0;

  CachedSecretStore(std::unique_ptr<SecretBackend> backend, Scheduler& scheduler);
  ~CachedSecretStore() override;
  void load(const QStringList& keys, std::function<void(const QStringList& failed)> done) override;
  std::optional<QString> get(const QString& key) const override;
  void set(const QString& key, const QString& value) override;
  QStringList unreadable() const override { return QStringList(unreadable_.cbegin(), unreadable_.cend()); }
  void unlock(std::function<void(bool)> done) override;

 private:
  struct Load;
  void finish(const std::shared_ptr<Load>& load);

  std::unique_ptr<SecretBackend> backend_;
  Scheduler& scheduler_;
  QMap<QString, QString> values_;
  QSet<QString> known_;       // read (found or absent) or written in this run
  QSet<QString> unreadable_;  // the last load failed for these
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Unlocks the Secret Service's default collection (where QtKeychain keeps
// the secrets): org.freedesktop.Secret.Service.Unlock on the collection
// that the "default" alias names; when that returns a prompt, the prompt's
// Prompt call shows the keyring's own password dialog and its Completed
// signal tells whether the user unlocked or dismissed it. Every call is
// asynchronous; `done` runs once, on the main thread. No collection, an
// error, a dismissed prompt or the service leaving the bus answer false.
class SecretServiceUnlock final : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kService = "org.freedesktop.secrets";
  static constexpr const char* kPath = "/org/freedesktop/secrets";
  static constexpr const char* kServiceInterface = "org.freedesktop.Secret.Service";
  static constexpr const char* kPromptInterface = "org.freedesktop.Secret.Prompt";

  // Starts at once; the object deletes itself after answering.
  static void start(QDBusConnection bus, std::function<void(bool unlocked)> done);

 private slots:
  void completed(bool dismissed, const QDBusVariant& result);

 private:
  SecretServiceUnlock(QDBusConnection bus, std::function<void(bool)> done);
  void readAlias();
  void unlockCollection(const QString& collection);
  void prompt(const QString& path);
  void finish(bool unlocked);

  QDBusConnection bus_;
  std::function<void(bool)> done_;
  QString promptPath_;
  bool finished_ = false;
};

// The desktop's secret service, through QtKeychain; unlocking goes to the
// Secret Service on `bus` itself.
class KeychainBackend final : public SecretBackend {
 public:
  explicit KeychainBackend(QString service, QDBusConnection bus = QDBusConnection::sessionBus())
      : service_(std::move(service)), bus_(std::move(bus)) {}
  void read(const QString& key, std::function<void(ReadStatus, const QString&)> done) override;
  void write(const QString& key, const QString& value) override;
  void unlock(std::function<void(bool)> done) override { SecretServiceUnlock::start(bus_, std::move(done)); }

 private:
  QString service_;
  QDBusConnection bus_;
};

// Whether a secret service answers on the session bus.
bool secretServiceAvailable();

// The secret service where one runs, else an owner-only file in `dataDir`.
std::unique_ptr<SecretStore> makeSecretStore(const QString& dataDir, Scheduler& scheduler);

}  // namespace qm
