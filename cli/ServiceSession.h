#pragma once
// The commands that talk to the service do so as this device: with the
// service address the application is configured with, and the identity and
// token the application stored. They only read them: a command never makes
// an identity or a token, and never logs in.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "Cli.h"
#include "service/Endpoints.h"
#include "service/Records.h"

namespace qm::cli {

// The application's settings file.
QString appSettingsPath();
// The application's secret store (or the context's stand-in for it).
std::unique_ptr<SecretStore> appSecretStore(CliContext& ctx, Scheduler& scheduler);

// What a command needs to act as this device.
struct ServiceAccess {
  QString baseAddress;  // ends in "/api/"
  QString identity;
  QString token;  // the bearer credential, lower-case hex
};

// Requests as this device, with the one-line errors and exit statuses of
// every command: no connection or no valid reply (kExitUnavailable), a
// refusal (kExitRefused, with the service's message).
class ServiceSession {
 public:
  ServiceSession(CliContext& ctx, const char* command);
  ~ServiceSession();

  // Reads the configured service address and the stored identity and token
  // (the secret store may answer later). `ready` gets kExitOk, or the exit
  // status after the one-line reason.
  void open(std::function<void(int status)> ready);
  const ServiceAccess& access() const { return access_; }

  // `done` gets the body of an accepted reply, or the exit status after
  // the one-line error.
  void call(const ServiceRequest& request, std::function<void(std::variant<QByteArray, int>)> done);
  // The contact list, decoded.
  void contacts(std::function<void(std::variant<std::vector<userList_Model>, int>)> done);
  // The sessions of one contact, as the reports count them.
  void logs(std::int64_t contactId, std::function<void(std::variant<UserLog, int>)> done);

 private:
  struct Parts;
  CliContext& ctx_;
  const char* command_;
  ServiceAccess access_;
  std::unique_ptr<Parts> parts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The options of the commands that only read the service: --json, --tz
// ZONE, --passcode-stdin, and --notify where the command takes it.
struct ServiceOptions {
  bool json = false;
  std::optional<std::string> timeZone;  // default: the system's
  bool notify = false;
  bool passcodeFromStdin = false;
};
std::variant<ServiceOptions, QString> parseServiceOptions(const ParsedOptions& given);

// Where a command's sessions come from: a `logs` reply in a file (or the
// standard input), or the service.
struct LogsSource {
  QString path;
  std::optional<std::int64_t> contactId;
  // With a contact: its sessions from this device's history, not the service.
  bool offline = false;
  bool given() const { return !path.isEmpty() || contactId; }
};

// Parses the value of --contact: a contact's id.
std::optional<std::int64_t> parseContactId(const QString& text);

// The options that name where the sessions come from, one of them required.
inline constexpr OptionSpec kLogsOption{"logs", "FILE",
                                        "the body of a `logs` reply (JSON); '-' reads the standard input."};
inline constexpr OptionSpec kContactOption{"contact", "ID",
                                           "the contact whose sessions the service has, asked as this device (see\n"
                                           "'contacts'). One of --logs and --contact is required."};
inline constexpr OptionSpec kOfflineOption{"offline", nullptr,
                                           "with --contact: the sessions kept on this device, without the service."};
// --logs or --contact, and --passcode-stdin and --offline, which go with
// --contact only; the reason when they are unusable.
std::optional<QString> readLogsSource(const ParsedOptions& given, LogsSource& source, bool& passcodeFromStdin);

// Reads the sessions from `source` and hands them to `use`, whose status
// `finish` gets; a failure to get them is reported for `command`. From a
// file this happens at once; from the service the returned job carries the
// session until the reply, and the passcode lock is asked first (see
// PasscodeLock.h; `passcodeFromStdin` reads the passcode from the standard
// input).
Job withLogs(const LogsSource& source, CliContext& ctx, const char* command, bool passcodeFromStdin,
             std::function<int(UserLog& reply)> use, Finish finish);

}  // namespace qm::cli
