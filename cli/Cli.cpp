#include "Cli.h"

#include <chrono>
#include <ostream>

#include "NotifyCommand.h"
#include "ReportCommand.h"

namespace qm::cli {

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"report", "activity report of one contact's sessions (daily, weekly or monthly)", runReportCommand},
      {"notify", "deliver the reminders that are due, or list the pending ones", runNotifyCommand},
  };
  return table;
}

namespace {

void printUsage(std::ostream& os) {
  os << "Usage: quillmark-cli <command> [options]\n\nCommands:\n";
  for (const Command& c : commands()) os << "  " << c.name << "    " << c.summary << "\n";
  os << "\nRun 'quillmark-cli <command> --help' for the options of a command.\n";
}

}  // namespace

int runCli(const QStringList& args, CliContext& ctx) {
  if (args.isEmpty()) {
    printUsage(ctx.io.err);
    return kExitBadInput;
  }
  const QString& name = args.front();
  if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
    printUsage(ctx.io.out);
    return kExitOk;
  }
  for (const Command& c : commands())
    if (name == QLatin1String(c.name)) return c.run(args.mid(1), ctx);
  ctx.io.err << "quillmark-cli: unknown command '" << name.toStdString() << "' (try --help)\n";
  return kExitBadInput;
}

Date systemNow() { return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

}  // namespace qm::cli
