#include "ExportCommand.h"

#include <ostream>

#include "ReportCommand.h"
#include "base/DeviceEnv.h"
#include "reports/LogAggregation.h"
#include "reports/SessionCsv.h"
#include "service/Records.h"

namespace qm::cli {
namespace {

int badInput(CliContext& ctx, const QString& message) { return cli::badInput(ctx, "export", message); }

}  // namespace

QString exportHelp() {
  return QStringLiteral(
      "Usage: quillmark-cli export --logs FILE [--from INSTANT] [--to INSTANT] [--tz ZONE] [--name NAME]\n"
      "\n"
      "Writes the sessions of a `logs` reply as CSV on the standard output (RFC 4180, UTF-8):\n"
      "contact, check_in, check_out, duration_seconds.\n"
      "\n"
      "  --logs FILE       the body of a `logs` reply (JSON); '-' reads the standard input. Required.\n"
      "  --from INSTANT    only sessions that began at or after INSTANT (ISO-8601 with Z or an offset).\n"
      "  --to INSTANT      only sessions that began before INSTANT.\n"
      "  --tz ZONE         IANA time zone of the times written, e.g. Europe/Berlin. Default: the system's.\n"
      "  --name NAME       the contact's name, written in each row. Default: empty.\n"
      "  --now INSTANT     a running session lasts until then. Default: the clock.\n"
      "  --help            show this help.\n");
}

std::variant<ExportOptions, QString> parseExportOptions(const QStringList& args) {
  ExportOptions o;
  bool haveLogs = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--help")) {
      o.help = true;
      continue;
    }
    const bool takesValue = a == QLatin1String("--logs") || a == QLatin1String("--from") ||
                            a == QLatin1String("--to") || a == QLatin1String("--tz") || a == QLatin1String("--name") ||
                            a == QLatin1String("--now");
    if (!takesValue) return QStringLiteral("unknown option '%1' (try --help)").arg(a);
    if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(a);
    const QString& v = args[++i];
    if (a == QLatin1String("--logs")) {
      o.logsPath = v;
      haveLogs = true;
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
  if (!haveLogs) return QStringLiteral("--logs is required (try --help)");
  if (o.from && o.to && *o.to < *o.from) return QStringLiteral("--to is before --from");
  return o;
}

int runExportCommand(const QStringList& args, CliContext& ctx) {
  const auto parsed = parseExportOptions(args);
  if (const auto status = settleParse(parsed, ctx, "export", exportHelp())) return *status;
  const ExportOptions& opt = std::get<ExportOptions>(parsed);
  QString error;
  const auto reply = readLogsReply(opt.logsPath, ctx.io.in, error);
  if (!reply) return badInput(ctx, error);
  static const std::vector<Logs> kNone;
  std::vector<const Logs*> chosen;
  for (const Logs& s : reply->logs ? *reply->logs : kNone) {
    if (!s.check_in) continue;
    if (opt.from && *s.check_in < *opt.from) continue;
    if (opt.to && !(*s.check_in < *opt.to)) continue;
    chosen.push_back(&s);
  }
  const std::string zone = opt.timeZone.value_or(DeviceEnv::current().timeZone);
  const QByteArray csv = sessionsCsv(chosen, opt.name, zone, opt.now.value_or(ctx.now()));
  ctx.io.out.write(csv.constData(), csv.size());
  return kExitOk;
}

}  // namespace qm::cli
