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
      reportCommand(), notifyCommand(), exportCommand(), contactsCommand(), watchCommand(), timelineCommand(),
  };
  return table;
}

QString helpText(const Command& command) {
  QString help = usageLines(command.name, command.forms, command.options);
  if (!command.description.isEmpty()) help += u'\n' + command.description;
  help += QStringLiteral("\nOptions:\n") + optionsTable(command.options);
  if (!command.epilogue.isEmpty()) help += u'\n' + command.epilogue;
  return help;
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
        "\nRun 'quillmark-cli <command> --help' (or -h, or 'quillmark-cli help <command>') for the options\n"
        "of a command.\n";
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
  const auto named = [&name](const Command& c) { return name == QLatin1String(c.name); };
  if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
    // "help COMMAND" is that command's help.
    const auto topic = args.size() > 1
                           ? std::find_if(commands().begin(), commands().end(),
                                          [&args](const Command& c) { return args[1] == QLatin1String(c.name); })
                           : commands().end();
    if (topic != commands().end())
      ctx.io.out << helpText(*topic).toStdString();
    else
      printUsage(ctx.io.out);
    once(kExitOk);
    return nullptr;
  }
  const auto command = std::find_if(commands().begin(), commands().end(), named);
  if (command == commands().end()) {
    ctx.io.err << "quillmark-cli: unknown command '" << visibleText(name).toStdString() << "' (try --help)\n";
    once(kExitBadInput);
    return nullptr;
  }
  const auto parsed = parseOptions(command->options, args.mid(1));
  if (const QString* error = std::get_if<QString>(&parsed)) {
    once(badInput(ctx, command->name, *error));
    return nullptr;
  }
  const ParsedOptions& given = std::get<ParsedOptions>(parsed);
  if (given.help()) {
    ctx.io.out << helpText(*command).toStdString();
    once(kExitOk);
    return nullptr;
  }
  return command->run(given, ctx, std::move(once));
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
  // The reports and the export count sessions by their start: a reply
  // without the list, or a session without its start, is not one to count.
  if (!reply->logs) {
    error = QStringLiteral("%1: not a valid logs reply: it has no logs list").arg(source);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < reply->logs->size(); ++i) {
    const Logs& entry = (*reply->logs)[i];
    if (entry.check_in) continue;
    const QString which = entry.id ? QStringLiteral("record %1 (id %2)").arg(i + 1).arg(*entry.id)
                                   : QStringLiteral("record %1").arg(i + 1);
    error = QStringLiteral("%1: %2 has no check_in").arg(source, which);
    return std::nullopt;
  }
  dropOpenEntries(*reply->logs);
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
