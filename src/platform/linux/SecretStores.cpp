#include "platform/linux/SecretStores.h"

#include <qt6keychain/keychain.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>

#include "platform/linux/FileStores.h"

namespace qm {

struct CachedSecretStore::Load {
  QSet<QString> pending;
  QStringList failed;
  std::function<void(const QStringList&)> done;
  ScopedTimer timeout;
  bool finished = false;
};

CachedSecretStore::CachedSecretStore(std::unique_ptr<SecretBackend> backend, Scheduler& scheduler)
    : backend_(std::move(backend)), scheduler_(scheduler) {}

CachedSecretStore::~CachedSecretStore() { *alive_ = false; }

void CachedSecretStore::load(const QStringList& keys, std::function<void(const QStringList&)> done) {
  auto load = std::make_shared<Load>();
  load->done = std::move(done);
  for (const QString& key : keys)
    if (!known_.contains(key)) load->pending.insert(key);
  if (load->pending.isEmpty()) {
    finish(load);
    return;
  }
  std::weak_ptr<Load> weak = load;
  std::weak_ptr<bool> alive = alive_;
  load->timeout.start(scheduler_, kLoadTimeoutSeconds, false, [this, weak, alive] {
    auto l = weak.lock();
    if (!l || alive.expired()) return;
    for (const QString& key : std::as_const(l->pending)) {
      l->failed.append(key);
      unreadable_.insert(key);
    }
    l->pending.clear();
    finish(l);
  });
  const QSet<QString> keysToRead = load->pending;
  for (const QString& key : keysToRead) {
    backend_->read(key, [this, alive, load, key](SecretBackend::ReadStatus status, const QString& value) {
      if (alive.expired()) return;
      // A value written in this run is newer than anything stored.
      if (!known_.contains(key)) {
        if (status == SecretBackend::ReadStatus::found) values_.insert(key, value);
        if (status != SecretBackend::ReadStatus::failed) {
          known_.insert(key);
          unreadable_.remove(key);
        } else {
          unreadable_.insert(key);
        }
      }
      if (!load->pending.remove(key)) return;  // answered after the time-out
      if (status == SecretBackend::ReadStatus::failed) load->failed.append(key);
      if (load->pending.isEmpty()) finish(load);
    });
  }
}

void CachedSecretStore::finish(const std::shared_ptr<Load>& load) {
  if (load->finished) return;
  load->finished = true;
  load->timeout.stop();
  load->failed.sort();
  if (load->done) load->done(load->failed);
}

std::optional<QString> CachedSecretStore::get(const QString& key) const { return valueOf(values_, key); }

void CachedSecretStore::set(const QString& key, const QString& value) {
  values_.insert(key, value);
  known_.insert(key);
  unreadable_.remove(key);
  backend_->write(key, value);
}

void KeychainBackend::read(const QString& key, std::function<void(ReadStatus, const QString&)> done) {
  auto* job = new QKeychain::ReadPasswordJob(service_);
  job->setAutoDelete(true);
  job->setKey(key);
  QObject::connect(job, &QKeychain::Job::finished, job, [job, done = std::move(done)] {
    switch (job->error()) {
      case QKeychain::NoError:
        done(ReadStatus::found, job->textData());
        break;
      case QKeychain::EntryNotFound:
        done(ReadStatus::absent, QString());
        break;
      default:
        done(ReadStatus::failed, QString());
        break;
    }
  });
  job->start();
}

void KeychainBackend::write(const QString& key, const QString& value) {
  auto* job = new QKeychain::WritePasswordJob(service_);
  job->setAutoDelete(true);
  job->setKey(key);
  job->setTextData(value);
  job->start();
}

bool secretServiceAvailable() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

std::unique_ptr<SecretStore> makeSecretStore(const QString& dataDir, Scheduler& scheduler) {
  if (qEnvironmentVariableIsEmpty("QUILLMARK_SECRETS_FILE") && secretServiceAvailable())
    return std::make_unique<CachedSecretStore>(std::make_unique<KeychainBackend>(QStringLiteral("Quillmark")),
                                               scheduler);
  return std::make_unique<FileSecretStore>(QDir(dataDir).filePath(QStringLiteral("secrets.json")));
}

}  // namespace qm
