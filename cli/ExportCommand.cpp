#include "ExportCommand.h"

#include <ostream>

#include "PasscodeLock.h"
#include "base/DeviceEnv.h"
#include "reports/LogAggregation.h"
#include "reports/SessionExport.h"
#include "service/Records.h"

namespace qm::cli {

std::variant<ExportOptions, QString> parseExportOptions(const ParsedOptions& given) {
  ExportOptions o;
  const auto zone = timeZoneOption(given);
  if (const QString* error = std::get_if<QString>(&zone)) return *error;
  o.timeZone = std::get<std::optional<std::string>>(zone);
  o.name = given.value("name").value_or(QString());
  // A plain date is a day of the zone the times are written in.
  const std::string dayZone = o.timeZone.value_or(DeviceEnv::current().timeZone);
  if (const auto error = readInstants(given, {{"from", &o.from}, {"to", &o.to}, {"now", &o.now}}, dayZone))
    return *error;
  o.json = given.isSet("json");
  if (const auto error = readLogsSource(given, o.source, o.passcodeFromStdin)) return *error;
  if (o.from && o.to && *o.to < *o.from) return QStringLiteral("--to is before --from");
  return o;
}

namespace {

Job runExport(const ParsedOptions& given, CliContext& ctx, Finish finish) {
  const auto parsed = parseExportOptions(given);
  if (const QString* error = std::get_if<QString>(&parsed)) {
    finish(badInput(ctx, "export", *error));
    return nullptr;
  }
  const ExportOptions& opt = std::get<ExportOptions>(parsed);
  return withLogs(
      opt.source, ctx, "export", opt.passcodeFromStdin,
      [opt, &ctx](UserLog& reply) {
        static const std::vector<Logs> kNone;
        std::vector<const Logs*> chosen;
        for (const Logs& s : reply.logs ? *reply.logs : kNone) {
          if (!s.check_in) continue;
          if (opt.from && *s.check_in < *opt.from) continue;
          if (opt.to && !(*s.check_in < *opt.to)) continue;
          chosen.push_back(&s);
        }
        const std::string zone = opt.timeZone.value_or(DeviceEnv::current().timeZone);
        const Date now = opt.now.value_or(ctx.now());
        QByteArray out =
            opt.json ? sessionsJson(chosen, opt.name, zone, now) : sessionsCsv(chosen, opt.name, zone, now);
        if (!opt.json && ctx.outIsTerminal && ctx.outIsTerminal()) out = visibleLines(QString::fromUtf8(out)).toUtf8();
        ctx.io.out.write(out.constData(), out.size());
        return kExitOk;
      },
      std::move(finish));
}

}  // namespace

Command exportCommand() {
  static const std::vector<OptionSpec> options = {
      kLogsOption,
      kContactOption,
      {"from", "INSTANT",
       "only sessions that began at or after INSTANT (ISO-8601 with Z or an offset),\n"
       "or from the midnight that begins a date (2026-03-05) in --tz."},
      {"to", "INSTANT", "only sessions that began before INSTANT (or a date's midnight)."},
      {"tz", "ZONE", "IANA time zone of the times written, e.g. Europe/Berlin. Default: the system's."},
      {"name", "NAME", "the contact's name, written in each row. Default: empty."},
      {"now", "INSTANT", "a running session lasts until then. Default: the clock."},
      {"json", nullptr, "a JSON array of the same members instead of CSV."},
      kOfflineOption,
      kPasscodeStdin,
  };
  return {
      "export",
      "one contact's sessions as CSV, for a spreadsheet or a script",
      {QStringLiteral("(--logs FILE|- | --contact ID)")},
      QStringLiteral("Writes the sessions of a `logs` reply, or of a contact as the service has them, as CSV on the\n"
                     "standard output (RFC 4180, UTF-8): contact, check_in, check_out, duration_seconds.\n"),
      options,
      QStringLiteral("With --contact and Quillmark's passcode lock on, it asks for the passcode first; a logs\n"
                     "file needs none.\n"
                     "\n"
                     "Exit status: 0 on success, 2 on bad input; with --contact, 3 when this device has no identity\n"
                     "or token yet, 4 when the service cannot be reached, 5 when it refuses, ") +
          lockedExitHelp(),
      runExport};
}

}  // namespace qm::cli
