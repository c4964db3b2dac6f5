#include "Cli.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "ContactsCommand.h"
#include "ExportCommand.h"
#include "NotifyCommand.h"
#include "ReportCommand.h"
#include "TimelineCommand.h"
#include "WatchCommand.h"
#include "reports/LogAggregation.h"

namespace qm::cli {

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"report", "activity report of one contact's sessions (daily, weekly or monthly)", runReportCommand},
      {"notify", "deliver the reminders that are due, or list the pending ones",
       [](const QStringList& args, CliContext& ctx, Finish finish) -> Job {
         finish(runNotifyCommand(args, ctx));
         return nullptr;
       }},
      {"export", "one contact's sessions as CSV, for a spreadsheet or a script", runExportCommand},
      {"contacts", "the watched contacts with their status and last seen, from the service", runContactsCommand},
      {"watch", "one line per presence change, as it happens, until interrupted", runWatchCommand},
      {"timeline", "one day of every contact in this device's history, a line each", runTimelineCommand},
  };
  return table;
}

namespace {

void printUsage(std::ostream& os) {
  os << "Usage: quillmark-cli <command> [options]\n\nCommands:\n";
  std::size_t width = 0;
  for (const Command& c : commands()) width = std::max(width, std::strlen(c.name));
  for (const Command& c : commands())
    os << "  " << c.name << std::string(width - std::strlen(c.name) + 4, ' ') << c.summary << "\n";
  os << "\nWith Quillmark's passcode lock on, the commands that show contact data from the service\n"
        "(contacts, watch, and report and export with --contact) ask for the passcode first, on the\n"
        "terminal or with --passcode-stdin; notify, report and export of a logs file, and --help do not.\n"
        "\nRun 'quillmark-cli <command> --help' for the options of a command.\n";
}

}  // namespace

Job startCli(const QStringList& args, CliContext& ctx, Finish finish) {
  // A watch interrupted while it fails, say, still ends once.
  Finish once = [finished = std::make_shared<bool>(false), finish = std::move(finish)](int status) {
    if (std::exchange(*finished, true)) return;
    finish(status);
  };
  if (args.isEmpty()) {
    printUsage(ctx.io.err);
    once(kExitBadInput);
    return nullptr;
  }
  const QString& name = args.front();
  if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
    printUsage(ctx.io.out);
    once(kExitOk);
    return nullptr;
  }
  for (const Command& c : commands())
    if (name == QLatin1String(c.name)) return c.run(args.mid(1), ctx, std::move(once));
  ctx.io.err << "quillmark-cli: unknown command '" << name.toStdString() << "' (try --help)\n";
  once(kExitBadInput);
  return nullptr;
}

std::optional<QByteArray> readInput(const QString& path, std::istream& in, QString& error) {
  if (path == QLatin1String("-")) {
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
      error = QStringLiteral("cannot read the standard input");
      return std::nullopt;
    }
    return QByteArray::fromStdString(data);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return std::nullopt;
  }
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return std::nullopt;
  }
  return data;
}

std::optional<UserLog> readLogsReply(const QString& path, std::istream& in, QString& error) {
  const auto body = readInput(path, in, error);
  if (!body) return std::nullopt;
  return logsFromBody(*body, path == QLatin1String("-") ? QStringLiteral("standard input") : path, error);
}

std::optional<UserLog> logsFromBody(const QByteArray& body, const QString& source, QString& error) {
  DecodeError why;
  auto reply = decodeUserLog(body, &why);
  if (!reply) {
    error = QStringLiteral("%1: not a valid logs reply: %2").arg(source, why.what);
    return std::nullopt;
  }
  if (reply->logs) dropOpenEntries(*reply->logs);
  return reply;
}

int failWith(CliContext& ctx, const char* command, int status, QString message) {
  // The message may quote the service or a file: one line, nothing raw.
  message.replace(u'\n', u' ');
  ctx.io.err << "quillmark-cli " << command << ": " << visibleText(message).toStdString() << "\n";
  return status;
}

int badInput(CliContext& ctx, const char* command, QString message) {
  return failWith(ctx, command, kExitBadInput, std::move(message));
}

Date systemNow() { return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

}  // namespace qm::cli
