#pragma once
// quillmark-cli: a command-line front end over the application's core.
// Each subcommand is one entry of the command table; main() only forwards
// the arguments and the standard streams.
#include <QStringList>
#include <functional>
#include <iosfwd>
#include <vector>

#include "base/Timestamp.h"
#include "platform/LocalNotifications.h"

namespace qm::cli {

// Exit codes shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;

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
};

struct Command {
  const char* name;
  const char* summary;
  // Arguments after the command name.
  std::function<int(const QStringList& args, CliContext& ctx)> run;
};

const std::vector<Command>& commands();

// `args` without the program name.
int runCli(const QStringList& args, CliContext& ctx);

// The wall clock of the real program.
Date systemNow();

}  // namespace qm::cli
