/*
 * Serves secrets from memory over a slow backend, and unlocks the desktop's Secret Service through
 * a chain of D-Bus calls. A load asks the backend for keys not yet known and reports once, after
 * the last answer or at the time-out, while a set changes memory first and then passes the write
 * on. The unlock goes from alias to collection to prompt, and each way out passes through one
 * finish that answers and deletes the object. Which store the application gets is decided at the
 * end, by whether the service is running.
 */
#include "platform/linux/SecretStores.h"

#include <qt6keychain/keychain.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDir>

#include "platform/linux/DBusCalls.h"
#include "platform/linux/FileStores.h"

namespace qm {

// The state of one load call, shared by its time-out and its read callbacks, since these can run
// long after load has returned.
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
  // Keys found absent count as known and are not asked for again, while failed ones stay out of
  // known_ and are retried. With a known, loading a and b leaves only b pending.
  for (const QString& key : keys)
    if (!known_.contains(key)) load->pending.insert(key);
  if (load->pending.isEmpty()) {
    // Here `done` runs before load returns.
    finish(load);
    return;
  }
  // The timer belongs to the load, so its callback refers to it weakly and does not keep it alive.
  std::weak_ptr<Load> weak = load;
  std::weak_ptr<bool> alive = alive_;
  load->timeout.start(scheduler_, kLoadTimeoutSeconds, false, [this, weak, alive] {
    auto l = weak.lock();
    if (!l || alive.expired()) return;
    for (const QString& key : std::as_const(l->pending)) {
      l->failed.append(key);
      unreadable_.insert(key);
    }
    // With pending empty, a late answer can still fill the cache but stops at pending.remove, so
    // it adds nothing to a result already reported.
    l->pending.clear();
    finish(l);
  });
  // A copy, because the callbacks remove from pending: a backend that answers inside read would
  // change the set during the iteration.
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
  // Answers and set iteration come in no fixed order; sorting gives the caller a stable list.
  load->failed.sort();
  if (load->done) load->done(load->failed);
}

std::optional<QString> CachedSecretStore::get(const QString& key) const { return valueOf(values_, key); }

// Marking the key as known also makes a read still on its way drop its older value. The outcome of
// the write is not reported back.
void CachedSecretStore::set(const QString& key, const QString& value) {
  values_.insert(key, value);
  known_.insert(key);
  unreadable_.remove(key);
  backend_->write(key, value);
}

// Unlocking reads nothing by itself: keys that failed stay unreadable until another load, a late
// answer or a set clears them. If the store is gone by then, `done` is not called.
void CachedSecretStore::unlock(std::function<void(bool)> done) {
  std::weak_ptr<bool> alive = alive_;
  backend_->unlock([alive, done = std::move(done)](bool unlocked) {
    if (!alive.expired() && done) done(unlocked);
  });
}

// ---------------------------------------------------------------------------
// Unlocking the Secret Service

namespace {

// D-Bus has no null object path; the Secret Service answers with the root path for no collection
// or no prompt.
const QString kRootPath = QStringLiteral("/");

QDBusMessage secretCall(const QString& path, const char* interface, const char* method, const QVariantList& args) {
  QDBusMessage m = QDBusMessage::createMethodCall(QString::fromLatin1(SecretServiceUnlock::kService), path,
                                                  QString::fromLatin1(interface), QString::fromLatin1(method));
  m.setArguments(args);
  return m;
}

// The type is tested as well as the count because an error message can carry arguments too, namely
// its text. The count lets callers index the arguments.
bool isReply(const QDBusMessage& reply, int arguments) {
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() >= arguments;
}

// A value of another type gives an empty path, which the callers treat like the root path.
QString objectPath(const QVariant& value) { return qvariant_cast<QDBusObjectPath>(value).path(); }

}  // namespace

SecretServiceUnlock::SecretServiceUnlock(QDBusConnection bus, std::function<void(bool)> done)
    : bus_(std::move(bus)), done_(std::move(done)) {
  // The service leaving the bus ends the wait for its prompt.
  auto* gone =
      new QDBusServiceWatcher(QString::fromLatin1(kService), bus_, QDBusServiceWatcher::WatchForUnregistration, this);
  connect(gone, &QDBusServiceWatcher::serviceUnregistered, this, [this] { finish(false); });
}

// The object has to be on the heap, since finish ends with deleteLater. Without a bus connection
// `done` runs before start returns.
void SecretServiceUnlock::start(QDBusConnection bus, std::function<void(bool)> done) {
  auto* unlock = new SecretServiceUnlock(std::move(bus), std::move(done));
  if (!unlock->bus_.isConnected()) return unlock->finish(false);
  unlock->readAlias();
}

void SecretServiceUnlock::readAlias() {
  callAsync(bus_, secretCall(QString::fromLatin1(kPath), kServiceInterface, "ReadAlias", {QStringLiteral("default")}),
            this, [this](const QDBusMessage& reply) {
              if (!isReply(reply, 1)) return finish(false);
              const QString collection = objectPath(reply.arguments().at(0));
              if (collection.isEmpty() || collection == kRootPath) return finish(false);
              unlockCollection(collection);
            });
}

void SecretServiceUnlock::unlockCollection(const QString& collection) {
  const QList<QDBusObjectPath> objects{QDBusObjectPath(collection)};
  callAsync(bus_, secretCall(QString::fromLatin1(kPath), kServiceInterface, "Unlock", {QVariant::fromValue(objects)}),
            this, [this, collection](const QDBusMessage& reply) {
              // (ao unlocked, o prompt)
              if (!isReply(reply, 2)) return finish(false);
              const QString promptPath = objectPath(reply.arguments().at(1));
              // Without a prompt the outcome is already in the first argument: a list holding the
              // collection answers true, an empty list answers false.
              if (promptPath.isEmpty() || promptPath == kRootPath) {
                const auto unlocked = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0));
                return finish(unlocked.contains(QDBusObjectPath(collection)));
              }
              prompt(promptPath);
            });
}

// Subscribes to Completed before calling Prompt, so that a quick answer is not missed. The path is
// stored for finish to undo the subscription.
void SecretServiceUnlock::prompt(const QString& path) {
  promptPath_ = path;
  // Only the service's own Completed for this prompt counts.
  if (!bus_.connect(QString::fromLatin1(kService), path, QString::fromLatin1(kPromptInterface),
                    QStringLiteral("Completed"), this, SLOT(completed(bool, QDBusVariant))))
    return finish(false);
  // No window of ours to attach the dialog to: an empty window id.
  callAsync(bus_, secretCall(path, kPromptInterface, "Prompt", {QString()}), this, [this](const QDBusMessage& reply) {
    // A good reply only means that the prompt was started; the result comes with Completed.
    if (reply.type() != QDBusMessage::ReplyMessage) finish(false);
  });
}

void SecretServiceUnlock::completed(bool dismissed, const QDBusVariant&) { finish(!dismissed); }

void SecretServiceUnlock::finish(bool unlocked) {
  // A failed reply, the Completed signal and the service's departure can each get here, even one
  // after another; the first decides.
  if (finished_) return;
  finished_ = true;
  if (!promptPath_.isEmpty())
    bus_.disconnect(QString::fromLatin1(kService), promptPath_, QString::fromLatin1(kPromptInterface),
                    QStringLiteral("Completed"), this, SLOT(completed(bool, QDBusVariant)));
  // Deferred to the event loop because finish runs inside this object's own handlers, and `done`
  // is still to be called.
  deleteLater();
  if (auto done = std::move(done_)) done(unlocked);
}

// ---------------------------------------------------------------------------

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
      // Other errors, such as a refused access, must not look like an absent entry: the cache
      // would take the key as known and not ask again.
      default:
        done(ReadStatus::failed, QString());
        break;
    }
  });
  job->start();
}

// Nobody listens for the end of the job, so a failed write goes unnoticed here; the job deletes
// itself.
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
  // Asks whether the name has an owner now; a service that could be started on demand but is not
  // running gives false. A failed query also gives false, the default value of the reply.
  return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

std::unique_ptr<SecretStore> makeSecretStore(const QString& dataDir, Scheduler& scheduler) {
  // Any non-empty value of the variable selects the file, but the value is not used as a path: the
  // file is secrets.json in the data folder either way.
  if (qEnvironmentVariableIsEmpty("QUILLMARK_SECRETS_FILE") && secretServiceAvailable())
    return std::make_unique<CachedSecretStore>(std::make_unique<KeychainBackend>(QStringLiteral("Quillmark")),
                                               scheduler);
  return std::make_unique<FileSecretStore>(QDir(dataDir).filePath(QStringLiteral("secrets.json")));
}

}  // namespace qm
