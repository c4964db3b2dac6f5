#pragma once
#include <QMap>
#include <memory>

#include "platform/KeyValueStores.h"

namespace qm {

// Secrets in the desktop's secret service (through QtKeychain). Values are
// read once when first asked for and kept in memory; writes go through at
// once.
class KeychainSecretStore final : public SecretStore {
 public:
  explicit KeychainSecretStore(QString service) : service_(std::move(service)) {}
  std::optional<QString> get(const QString& key) const override;
  void set(const QString& key, const QString& value) override;

 private:
  QString service_;
  mutable QMap<QString, std::optional<QString>> cache_;
};

// Whether a secret service answers on the session bus.
bool secretServiceAvailable();

// The secret service where one runs, else an owner-only file in `dataDir`.
std::unique_ptr<SecretStore> makeSecretStore(const QString& dataDir);

}  // namespace qm
