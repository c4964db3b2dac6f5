#include "ServiceSession.h"

#include "TimelineCommand.h"
#include "history/HistoryStore.h"

#include <QDir>

#include "PasscodeLock.h"
#include "app/Config.h"
#include "app/Credentials.h"
#include "app/UserDefaultsKeys.h"
#include "base/DeviceEnv.h"
#include "platform/Reachability.h"
#include "platform/linux/AtomicFile.h"
#include "platform/linux/FileStores.h"
#include "platform/linux/QtHttpTransport.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/SecretStores.h"
#include "reports/LogAggregation.h"
#include "service/Credentials.h"
#include "service/ServiceClient.h"

namespace qm::cli {
namespace {

// A command asks the service and reports what happened; whether a network
// path exists is the transport's answer, not a guess made beforehand.
class AlwaysTry final : public Reachability {
 public:
  bool isReachable() override { return true; }
};

}  // namespace

// The credential as the session has read it.
class AccessCredentials final : public CredentialsProvider {
 public:
  explicit AccessCredentials(const ServiceAccess& access) : access_(access) {}
  QString serviceBaseAddress() const override { return access_.baseAddress; }
  QString deviceToken() const override { return access_.token; }

 private:
  const ServiceAccess& access_;
};

struct ServiceSession::Parts {
  explicit Parts(const ServiceAccess& access) : credentials(access), client(transport, reachability, credentials) {}
  QtScheduler scheduler;
  std::unique_ptr<SecretStore> secrets;
  QtHttpTransport transport;
  AlwaysTry reachability;
  AccessCredentials credentials;
  ServiceClient client;
};

QString appSettingsPath() { return QDir(configDir()).filePath(QStringLiteral("settings.ini")); }

std::unique_ptr<SecretStore> appSecretStore(CliContext& ctx, Scheduler& scheduler) {
  return ctx.secrets ? ctx.secrets(scheduler) : makeSecretStore(dataDir(), scheduler);
}

ServiceSession::ServiceSession(CliContext& ctx, const char* command)
    : ctx_(ctx), command_(command), parts_(std::make_unique<Parts>(access_)) {}

ServiceSession::~ServiceSession() { *alive_ = false; }

void ServiceSession::open(std::function<void(int status)> ready) {
  const DeploymentConfig config = DeploymentConfig::load();
  if (const auto refused = refuseServiceAddress(config.serviceBaseAddress))
    return ready(failWith(ctx_, command_, kExitBadInput, *refused));
  access_.baseAddress = config.serviceBaseAddress;
  const IniSettingsStore settings(appSettingsPath());
  access_.identity = Credentials::storedIdentity(settings, UserDefaultsKeys::GET_UUID).value_or(QString());
  if (access_.identity.isEmpty())
    return ready(
        failWith(ctx_, command_, kExitLocalState,
                 QStringLiteral("this device has no identity yet: open Quillmark once so that it can log in")));
  parts_->secrets = appSecretStore(ctx_, parts_->scheduler);
  const QString key = UserDefaultsKeys::GET_DeviceToken;
  std::weak_ptr<bool> alive = alive_;
  parts_->secrets->load({key}, [this, alive, key, ready = std::move(ready)](const QStringList& failed) {
    if (alive.expired()) return;
    if (failed.contains(key))
      return ready(
          failWith(ctx_, command_, kExitLocalState,
                   QStringLiteral("the secret store did not give this device's token; is the keyring unlocked?")));
    access_.token = parts_->secrets->get(key).value_or(QString());
    if (access_.token.isEmpty())
      return ready(failWith(ctx_, command_, kExitLocalState,
                            QStringLiteral("this device has no token yet: open Quillmark once so that it can log in")));
    ready(kExitOk);
  });
}

void ServiceSession::call(const ServiceRequest& request, std::function<void(std::variant<QByteArray, int>)> done) {
  parts_->client.sendServiceRequest(request, [this, done = std::move(done)](HttpReply reply) {
    if (!reply.ok) {
      done(failWith(ctx_, command_, kExitUnavailable,
                    QStringLiteral("cannot reach the service at %1: %2").arg(access_.baseAddress, reply.errorText)));
      return;
    }
    const JsonReply json(reply.body);
    if (json.succeeded()) {
      done(std::move(reply.body));
    } else if (reply.status == 401) {
      done(failWith(
          ctx_, command_, kExitRefused,
          QStringLiteral("the service does not accept this device's token; open Quillmark so that it logs in")));
    } else if (!json.isJson()) {
      done(failWith(ctx_, command_, kExitUnavailable,
                    QStringLiteral("the service at %1 did not answer with JSON (HTTP %2)")
                        .arg(access_.baseAddress)
                        .arg(reply.status)));
    } else {
      const QString message = json.message();
      done(failWith(ctx_, command_, kExitRefused,
                    QStringLiteral("the service refused: %1")
                        .arg(message.isEmpty() ? QStringLiteral("HTTP %1").arg(reply.status) : message)));
    }
  });
}

void ServiceSession::contacts(std::function<void(std::variant<std::vector<userList_Model>, int>)> done) {
  call(Endpoints::contactList(), [this, done = std::move(done)](std::variant<QByteArray, int> body) {
    if (const int* status = std::get_if<int>(&body)) return done(*status);
    DecodeError why;
    auto list = decodeUserList(std::get<QByteArray>(body), &why);
    if (!list)
      return done(failWith(ctx_, command_, kExitUnavailable, QStringLiteral("not a valid contact list: ") + why.what));
    done(list->contacts ? std::move(*list->contacts) : std::vector<userList_Model>{});
  });
}

void ServiceSession::logs(std::int64_t contactId, std::function<void(std::variant<UserLog, int>)> done) {
  call(Endpoints::logs(contactId), [this, done = std::move(done)](std::variant<QByteArray, int> body) {
    if (const int* status = std::get_if<int>(&body)) return done(*status);
    QString error;
    auto reply = logsFromBody(std::get<QByteArray>(body), QStringLiteral("the service's reply"), error);
    if (!reply) return done(failWith(ctx_, command_, kExitUnavailable, error));
    done(std::move(*reply));
  });
}

std::variant<ServiceOptions, QString> parseServiceOptions(const ParsedOptions& given) {
  ServiceOptions o;
  const auto zone = timeZoneOption(given);
  if (const QString* error = std::get_if<QString>(&zone)) return *error;
  o.timeZone = std::get<std::optional<std::string>>(zone);
  o.json = given.isSet("json");
  o.notify = given.isSet("notify");
  o.passcodeFromStdin = given.isSet(kPasscodeStdin.name);
  return o;
}

std::optional<std::int64_t> parseContactId(const QString& text) {
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  if (!ok || id <= 0) return std::nullopt;
  return id;
}

std::optional<QString> readLogsSource(const ParsedOptions& given, LogsSource& source, bool& passcodeFromStdin) {
  if (const auto v = given.value(kLogsOption.name)) {
    if (v->isEmpty()) return QStringLiteral("--logs needs a file name or '-'");
    source.path = *v;
  }
  if (const auto v = given.value(kContactOption.name)) {
    source.contactId = parseContactId(*v);
    if (!source.contactId) return QStringLiteral("--contact needs a contact's id, not '%1'").arg(*v);
  }
  passcodeFromStdin = given.isSet(kPasscodeStdin.name);
  if (!source.path.isEmpty() && source.contactId) return QStringLiteral("give one of --logs and --contact, not both");
  if (!source.given()) return QStringLiteral("--logs or --contact is required (try --help)");
  if (passcodeFromStdin && !source.contactId) return QStringLiteral("--passcode-stdin goes with --contact only");
  source.offline = given.isSet(kOfflineOption.name);
  if (source.offline && !source.contactId) return QStringLiteral("--offline goes with --contact only");
  return std::nullopt;
}

Job withLogs(const LogsSource& source, CliContext& ctx, const char* command, bool passcodeFromStdin,
             std::function<int(UserLog& reply)> use, Finish finish) {
  if (!source.contactId) {
    QString error;
    auto reply = readLogsReply(source.path, ctx.io.in, error);
    finish(reply ? use(*reply) : badInput(ctx, command, error));
    return nullptr;
  }
  if (source.offline) {
    auto read = [&ctx, command, id = *source.contactId, use = std::move(use)](Finish unlocked) mutable -> Job {
      QString error;
      auto stored = storedLogs(id, HistoryStore::defaultPath(), error);
      unlocked(stored ? use(*stored) : failWith(ctx, command, kExitLocalState, error));
      return nullptr;
    };
    return whenUnlocked(ctx, command, passcodeFromStdin, std::move(read), std::move(finish));
  }
  auto fetch = [&ctx, command, id = *source.contactId, use = std::move(use)](Finish unlocked) mutable -> Job {
    auto session = std::make_shared<ServiceSession>(ctx, command);
    ServiceSession* s = session.get();  // the job holds it until `finish`
    s->open([s, id, use = std::move(use), finish = std::move(unlocked)](int status) mutable {
      if (status != kExitOk) return finish(status);
      s->logs(id, [use = std::move(use), finish = std::move(finish)](std::variant<UserLog, int> reply) {
        if (const int* failed = std::get_if<int>(&reply)) return finish(*failed);
        finish(use(std::get<UserLog>(reply)));
      });
    });
    return session;
  };
  return whenUnlocked(ctx, command, passcodeFromStdin, std::move(fetch), std::move(finish));
}

}  // namespace qm::cli
