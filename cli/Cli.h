#pragma once
// quillmark-cli: a command-line front end over the application's core.
// Each subcommand is one entry of the command table; main() only forwards
// the arguments and the standard streams.
#include <QByteArray>
#include <QStringList>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "Options.h"
#include "Terminal.h"
#include "base/Timestamp.h"
#include "platform/KeyValueStores.h"
#include "platform/LocalNotifications.h"
#include "platform/Scheduler.h"
#include "service/Records.h"

namespace qm::cli {

// Exit codes shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;
// This device's own state is missing or cannot be read (no identity or token
// yet, a reminders file that does not read).
inline constexpr int kExitLocalState = 3;
// The service cannot be reached, or did not answer as the service does.
inline constexpr int kExitUnavailable = 4;
// The service refused the request.
inline constexpr int kExitRefused = 5;
// The passcode lock is on and the right passcode was not given (a wrong or
// empty one, none at all, or none stored to compare with).
inline constexpr int kExitLocked = 6;

struct CliStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

struct CliContext {
  CliStreams io;
  // The wall clock; tests pin it.
  std::function<Date()> now;
  // Shows a reminder that came due; false with `error` when it could not.
  // Unset: the desktop's notification service.
  std::function<bool(const NotificationRequest&, QString* error)> present{};
  // The application's secret store (the device's token, the passcode).
  // Unset: the one the application uses.
  std::function<std::unique_ptr<SecretStore>(Scheduler& scheduler)> secrets{};
  // Asks for the passcode on the terminal. Unset: askOnTerminal, with the
  // prompt on `io.err`.
  std::function<TerminalAnswer(const QString& prompt)> askTerminal{};
  // Whether `io.out` is a terminal: there a CSV export shows control
  // characters escaped; into a file or a pipe it keeps the exact text.
  // Unset: no terminal.
  std::function<bool()> outIsTerminal{};
};

// A command's end: called once with the exit status, perhaps before the
// command has returned.
using Finish = std::function<void(int status)>;
// What a command that waits for the service keeps alive (its session, its
// stream) until it has finished; the caller holds it until then and drops
// it afterwards. Empty for a command that finished at once.
using Job = std::shared_ptr<void>;

// One subcommand: its name, its options and its help, declared together;
// startCli reads the options (and answers -h and --help) before `run`.
struct Command {
  const char* name;
  const char* summary;
  // The usage lines' own parts, one line each: the options that are
  // required or go together ("--type daily|weekly|monthly"); every other
  // option follows each in brackets. Empty: one line of options.
  QStringList forms;
  // What the command does, printed under the usage lines.
  QString description;
  std::vector<OptionSpec> options;
  // Printed after the options: exit statuses and the like.
  QString epilogue;
  // Runs with the options given (their values still to check). The answers
  // of the service arrive in the program's one event loop (main's), which
  // runs until `finish`.
  std::function<Job(const ParsedOptions& given, CliContext& ctx, Finish finish)> run;
};

// The help of `command`: usage lines, description, options, epilogue.
QString helpText(const Command& command);

const std::vector<Command>& commands();

// Starts the command `args` names (without the program name); `finish`
// gets its status exactly once.
Job startCli(const QStringList& args, CliContext& ctx, Finish finish);

// The wall clock of the real program.
Date systemNow();

// The bytes of a file, or of `in` for "-"; none with `error` when they
// cannot be read.
std::optional<QByteArray> readInput(const QString& path, std::istream& in, QString& error);

// A `logs` reply read from a file or "-" and decoded, holding the sessions
// the reports count (a running session only at the head); none with the
// one-line reason.
std::optional<UserLog> readLogsReply(const QString& path, std::istream& in, QString& error);
// The same for a reply's body; `source` names it in the reason.
std::optional<UserLog> logsFromBody(const QByteArray& body, const QString& source, QString& error);

// Writes the one line "quillmark-cli COMMAND: MESSAGE" on stderr and
// returns `status`.
int failWith(CliContext& ctx, const char* command, int status, QString message);
// The same with the status of bad input.
int badInput(CliContext& ctx, const char* command, QString message);

}  // namespace qm::cli
