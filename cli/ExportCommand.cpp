#include "ExportCommand.h"

#include <ostream>

#include "PasscodeLock.h"
#include "ReportCommand.h"
#include "base/DeviceEnv.h"
#include "reports/LogAggregation.h"
#include "reports/SessionExport.h"
#include "service/Records.h"

namespace qm::cli {

QString exportHelp() {
  return QStringLiteral(
             "Usage: quillmark-cli export (--logs FILE|- | --contact ID) [--from INSTANT] [--to INSTANT] [--tz ZONE]\n"
             "                            [--name NAME] [--json] [--passcode-stdin]\n"
             "\n"
             "Writes the sessions of a `logs` reply, or of a contact as the service has them, as CSV on the\n"
             "standard output (RFC 4180, UTF-8): contact, check_in, check_out, duration_seconds.\n"
             "\n"
             "  --logs FILE       the body of a `logs` reply (JSON); '-' reads the standard input.\n"
             "  --contact ID      the contact whose sessions the service has, asked as this device.\n"
             "  --offline         with --contact: the sessions kept on this device, without the service.\n"
             "                    One of --logs and --contact is required.\n"
             "  --from INSTANT    only sessions that began at or after INSTANT (ISO-8601 with Z or an offset).\n"
             "  --to INSTANT      only sessions that began before INSTANT.\n"
             "  --tz ZONE         IANA time zone of the times written, e.g. Europe/Berlin. Default: the system's.\n"
             "  --name NAME       the contact's name, written in each row. Default: empty.\n"
             "  --now INSTANT     a running session lasts until then. Default: the clock.\n"
             "  --json            a JSON array of the same members instead of CSV.\n") +
         passcodeAndHelpOptionsHelp() +
         QStringLiteral(
             "\n"
             "With --contact and Quillmark's passcode lock on, it asks for the passcode first; a logs\n"
             "file needs none.\n"
             "\n"
             "Exit status: 0 on success, 2 on bad input; with --contact, 3 when this device has no identity\n"
             "or token yet, 4 when the service cannot be reached, 5 when it refuses, ") +
         lockedExitHelp();
}

std::variant<ExportOptions, QString> parseExportOptions(const QStringList& args) {
  ExportOptions o;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--help")) {
      o.help = true;
      continue;
    }
    if (a == QLatin1String("--json")) {
      o.json = true;
      continue;
    }
    if (a == QLatin1String(kPasscodeStdinOption)) {
      o.passcodeFromStdin = true;
      continue;
    }
    if (a == QLatin1String("--offline")) {
      o.source.offline = true;
      continue;
    }
    const bool takesValue = a == QLatin1String("--logs") || a == QLatin1String("--contact") ||
                            a == QLatin1String("--from") || a == QLatin1String("--to") || a == QLatin1String("--tz") ||
                            a == QLatin1String("--name") || a == QLatin1String("--now");
    if (!takesValue) return QStringLiteral("unknown option '%1' (try --help)").arg(a);
    if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(a);
    const QString& v = args[++i];
    if (a == QLatin1String("--logs")) {
      o.source.path = v;
    } else if (a == QLatin1String("--contact")) {
      o.source.contactId = parseContactId(v);
      if (!o.source.contactId) return QStringLiteral("--contact needs a contact's id, not '%1'").arg(v);
    } else if (a == QLatin1String("--tz")) {
      if (!isKnownTimeZone(v.toStdString())) return QStringLiteral("unknown time zone '%1'").arg(v);
      o.timeZone = v.toStdString();
    } else if (a == QLatin1String("--name")) {
      o.name = v;
    } else {
      const std::optional<Date> t = parseInstant(v);
      if (!t) return QStringLiteral("%1: '%2' is not an ISO-8601 instant with Z or an offset").arg(a, v);
      (a == QLatin1String("--from") ? o.from : a == QLatin1String("--to") ? o.to : o.now) = t;
    }
  }
  if (o.help) return o;
  if (!o.source.path.isEmpty() && o.source.contactId)
    return QStringLiteral("give one of --logs and --contact, not both");
  if (!o.source.given()) return QStringLiteral("--logs or --contact is required (try --help)");
  if (o.passcodeFromStdin && !o.source.contactId) return QStringLiteral("--passcode-stdin goes with --contact only");
  if (o.source.offline && !o.source.contactId) return QStringLiteral("--offline goes with --contact only");
  if (o.from && o.to && *o.to < *o.from) return QStringLiteral("--to is before --from");
  return o;
}

Job runExportCommand(const QStringList& args, CliContext& ctx, Finish finish) {
  const auto parsed = parseExportOptions(args);
  if (const auto status = settleParse(parsed, ctx, "export", exportHelp())) {
    finish(*status);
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

}  // namespace qm::cli
