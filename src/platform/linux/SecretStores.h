#pragma once
#include <QMap>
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

// The desktop's secret service, through QtKeychain.
class KeychainBackend final : public SecretBackend {
 public:
  explicit KeychainBackend(QString service) : service_(std::move(service)) {}
  void read(const QString& key, std::function<void(ReadStatus, const QString&)> done) override;
  void write(const QString& key, const QString& value) override;

 private:
  QString service_;
};

// Whether a secret service answers on the session bus.
bool secretServiceAvailable();

// The secret service where one runs, else an owner-only file in `dataDir`.
std::unique_ptr<SecretStore> makeSecretStore(const QString& dataDir, Scheduler& scheduler);

}  // namespace qm
