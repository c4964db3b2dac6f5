#include "platform/linux/SecretStores.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include "platform/linux/FileStores.h"

namespace qm {

std::optional<QString> KeychainSecretStore::get(const QString& key) const {
  auto it = cache_.constFind(key);
  if (it != cache_.cend()) return *it;
  QKeychain::ReadPasswordJob job(service_);
  job.setAutoDelete(false);
  job.setKey(key);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);  // a hung service must not hang the app
  job.start();
  loop.exec();
  std::optional<QString> value;
  if (job.error() == QKeychain::NoError) value = job.textData();
  cache_.insert(key, value);
  return value;
}

void KeychainSecretStore::set(const QString& key, const QString& value) {
  cache_.insert(key, value);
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

std::unique_ptr<SecretStore> makeSecretStore(const QString& dataDir) {
  if (qEnvironmentVariableIsEmpty("QUILLMARK_SECRETS_FILE") && secretServiceAvailable())
    return std::make_unique<KeychainSecretStore>(QStringLiteral("Quillmark"));
  return std::make_unique<FileSecretStore>(QDir(dataDir).filePath(QStringLiteral("secrets.json")));
}

}  // namespace qm
