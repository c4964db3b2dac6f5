#include "ReportCommand.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <iterator>
#include <ostream>

#include "PasscodeLock.h"
#include "base/DeviceEnv.h"
#include "base/Localization.h"
#include "reports/LogAggregation.h"
#include "reports/UserLogVIewModel.h"
#include "service/Records.h"

namespace qm::cli {
namespace {

struct OptionInfo {
  const char* name;
  const char* value;  // placeholder of the value; null for a flag
  const char* help;
};

const OptionInfo kOptions[] = {
    {"--logs", "FILE", "the body of a `logs` reply (JSON); '-' reads the standard input."},
    {"--contact", "ID",
     "the contact whose sessions the service has, asked as this device (see\n"
     "                    'contacts'). One of --logs and --contact is required."},
    {"--type", "KIND", "daily, weekly or monthly. Required."},
    {"--at", "INSTANT",
     "an instant inside the period to show (ISO-8601 with Z or an offset, e.g.\n"
     "                    2026-03-05T12:00:00Z). Default: now."},
    {"--step", "N",
     "move the period N times forward (N > 0) or back (N < 0) from --at, one day,\n"
     "                    week or month at a time. Default: 0."},
    {"--now", "INSTANT",
     "the current instant: running sessions last until then, and a period that\n"
     "                    the calendar cannot reach falls back to it. Default: the clock."},
    {"--tz", "ZONE", "IANA time zone of the device, e.g. Europe/Berlin. Default: the system's."},
    {"--locale", "LOCALE",
     "ICU locale of the device (calendar, week rules, texts), e.g. en_US, de_DE.\n"
     "                    Default: the system's."},
    {"--format", "FORMAT", "json (default) or text (the chart as horizontal bars)."},
    {"--json", nullptr, "the same as --format json."},
    {kPasscodeStdinOption, nullptr, kPasscodeStdinHelp},
    {"--offline", nullptr, "with --contact: the sessions kept on this device, without the service."},
    {"--help", nullptr, "show this help."},
};

QString fail(const char* what) { return QString::fromUtf8(what); }

std::optional<ReportType> parseType(const QString& s) {
  if (s == QLatin1String("daily")) return ReportType::daily;
  if (s == QLatin1String("weekly")) return ReportType::weekly;
  if (s == QLatin1String("monthly")) return ReportType::monthly;
  return std::nullopt;
}

QString xText(const BarChartSettings& chart, std::size_t i) {
  if (chart.xLabels && i < static_cast<std::size_t>(chart.xLabels->size()))
    return chart.xLabels->at(static_cast<qsizetype>(i));
  return QString::number(chart.entries[i].x);
}

// A text as a JSON string, as QJsonDocument writes it: UTF-8, with the quote,
// the backslash and the control characters escaped.
void appendJsonString(QByteArray& out, const QString& text) {
  out += '"';
  for (const char c : text.toUtf8()) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (u < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", u);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

// The session rows as the indented document writes an array at the second
// level, written directly: a monthly report may hold 100,000 of them, and
// one JSON object each costs several times the formatting of the row.
QByteArray jsonRows(const std::vector<const Logs*>& logs, Date now, const std::string& locale) {
  QByteArray out = "[\n";
  out.reserve(static_cast<qsizetype>(logs.size()) * 160 + 16);
  bool first = true;
  for (const Logs* entry : logs) {
    const SessionRowTexts r = sessionRowTexts(*entry, now, locale);
    if (!first) out += ",\n";
    first = false;
    out += "        {\n            \"date\": ";
    appendJsonString(out, r.date);
    out += ",\n            \"in\": ";
    appendJsonString(out, r.in);
    out += ",\n            \"out\": ";
    appendJsonString(out, r.out);
    out += ",\n            \"total\": ";
    appendJsonString(out, r.total);
    out += "\n        }";
  }
  if (!first) out += '\n';
  out += "    ]";
  return out;
}

namespace {

QByteArray jsonReport(const Report& report, const ReportContent& content, const BarChartSettings& chart,
                      const std::string& locale, Date now) {
  QJsonObject o;
  o.insert("title", report.periodTitle());
  o.insert("loginCount", static_cast<qint64>(report.loginCount));
  o.insert("onlineTime", report.onlineTime);
  o.insert("onlineTimeText", onlineTimeText(report.onlineTime, locale));
  QJsonArray series;
  for (const ChartEntry& e : content.series) series.append(QJsonObject{{"x", e.x}, {"y", e.y}});
  o.insert("series", series);
  if (chart.xLabels) o.insert("xLabels", QJsonArray::fromStringList(*chart.xLabels));
  // A placeholder no text can hold, replaced by the rows.
  const QString marker = QStringLiteral("\x01rows\x01");
  o.insert("rows", marker);
  QByteArray doc = QJsonDocument(o).toJson(QJsonDocument::Indented);
  const QByteArray quoted = "\"\\u0001rows\\u0001\"";
  const qsizetype at = doc.indexOf(quoted);
  if (at < 0) return doc;
  return doc.left(at) + jsonRows(content.logs, now, locale) + doc.mid(at + quoted.size());
}

QString padded(const QString& s, qsizetype width) {
  return s + QString(std::max<qsizetype>(0, width - s.size()), u' ');
}

QByteArray textReport(const Report& report, const ReportContent& content, const BarChartSettings& chart,
                      const std::string& locale, Date now) {
  constexpr int kBarColumns = 48;
  const double cap = report.type == ReportType::daily ? kHourBinCap : kDayBinCap;
  QString out;
  out += report.periodTitle() + u'\n';
  out += QStringLiteral("%1: %2    %3: %4\n\n")
             .arg(Tr::L("Login"), QString::number(report.loginCount), Tr::L("Online Time"),
                  onlineTimeText(report.onlineTime, locale));
  qsizetype labelWidth = 0;
  for (std::size_t i = 0; i < chart.entries.size(); ++i) labelWidth = std::max(labelWidth, xText(chart, i).size());
  for (std::size_t i = 0; i < chart.entries.size(); ++i) {
    const double y = chart.entries[i].y;
    const int columns = static_cast<int>(std::lround(std::clamp(y / cap, 0.0, 1.0) * kBarColumns));
    out += padded(xText(chart, i), labelWidth) + QStringLiteral(" |") + QString(columns, u'#');
    if (y != 0) out += u' ' + chart.valueTexts.value(static_cast<qsizetype>(i));
    out += u'\n';
  }
  out += QStringLiteral("(%1, full bar = %2)\n").arg(Tr::L("Minutes"), QString::number(cap));
  if (!content.logs.empty()) {
    auto row = [](const QString& date, const QString& in, const QString& off, const QString& total) {
      QString line = padded(date, 10) + u' ' + padded(in, 7) + u' ' + padded(off, 7) + u' ' + total;
      while (line.endsWith(u' ')) line.chop(1);
      return line + u'\n';
    };
    out += u'\n' + row(Tr::L("Date"), Tr::L("Online"), Tr::L("Offline"), Tr::L("Total Time"));
    for (const Logs* entry : content.logs) {
      const SessionRowTexts r = sessionRowTexts(*entry, now, locale);
      out += row(r.date, r.in, r.out, r.total);
    }
  }
  return out.toUtf8();
}

}  // namespace

std::optional<Date> parseInstant(const QString& text) {
  if (auto d = parseServiceTimestamp(text.toStdString())) return d;
  const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!dt.isValid() || dt.timeSpec() == Qt::LocalTime) return std::nullopt;
  return dateFromMillis(dt.toMSecsSinceEpoch());
}

QString reportHelp() {
  QString h = QStringLiteral(
      "Usage: quillmark-cli report (--logs FILE|- | --contact ID) --type daily|weekly|monthly [--at INSTANT]\n"
      "                            [--step N] [--now INSTANT] [--tz ZONE] [--locale LOCALE] [--format json|text]\n\n"
      "Builds the activity report of one contact from a `logs` reply or the service: drops the open sessions except\n"
      "the first, takes the period of the kind at --at, steps it --step times, and prints the title,\n"
      "the number of log-ins, the online time, the chart series (minutes per hour of the day, per day\n"
      "of the week or of the month) and the session table. An empty `logs` list prints the\n"
      "\"No Log Found\" alert instead.\n\nOptions:\n");
  for (const OptionInfo& o : kOptions) {
    QString left = QString::fromUtf8(o.name);
    if (o.value) left += u' ' + QString::fromUtf8(o.value);
    h += QStringLiteral("  ") + padded(left, 18) + QString::fromUtf8(o.help) + u'\n';
  }
  h += QStringLiteral(
      "\nWith --contact and Quillmark's passcode lock on, it asks for the passcode first; a logs\n"
      "file needs none.\n"
      "\nExit status: 0 on success (also for the alert), 2 on bad input (unreadable file, invalid JSON,\n"
      "a record that does not decode, an unknown option, kind, instant, zone or locale); with\n"
      "--contact, 3 when this device has no identity or token yet, 4 when the service cannot be\n"
      "reached, 5 when it refuses, ");
  h += lockedExitHelp();
  return h;
}

std::variant<ReportOptions, QString> parseReportOptions(const QStringList& args) {
  ReportOptions o;
  bool haveType = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    QString name = args[i];
    std::optional<QString> value;
    if (const qsizetype eq = name.indexOf(u'='); name.startsWith(QLatin1String("--")) && eq > 0) {
      value = name.mid(eq + 1);
      name = name.left(eq);
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
      o.help = true;
      continue;
    }
    if (name == QLatin1String("--json") && !value) {
      o.format = OutputFormat::json;
      continue;
    }
    if (name == QLatin1String(kPasscodeStdinOption) && !value) {
      o.passcodeFromStdin = true;
      continue;
    }
    if (name == QLatin1String("--offline") && !value) {
      o.source.offline = true;
      continue;
    }
    const auto known = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionInfo& info) {
      return name == QLatin1String(info.name) && info.value;
    });
    if (known == std::end(kOptions)) return QStringLiteral("unknown option '%1' (try --help)").arg(name);
    if (!value) {
      if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(name);
      value = args[++i];
    }
    const QString& v = *value;
    if (name == QLatin1String("--logs")) {
      if (v.isEmpty()) return fail("--logs needs a file name or '-'");
      o.source.path = v;
    } else if (name == QLatin1String("--contact")) {
      o.source.contactId = parseContactId(v);
      if (!o.source.contactId) return QStringLiteral("--contact needs a contact's id, not '%1'").arg(v);
    } else if (name == QLatin1String("--type")) {
      const auto t = parseType(v);
      if (!t) return QStringLiteral("--type must be daily, weekly or monthly, not '%1'").arg(v);
      o.type = *t;
      haveType = true;
    } else if (name == QLatin1String("--at") || name == QLatin1String("--now")) {
      const auto d = parseInstant(v);
      if (!d) return QStringLiteral("%1: '%2' is not an ISO-8601 instant with Z or an offset").arg(name, v);
      (name == QLatin1String("--at") ? o.at : o.now) = d;
    } else if (name == QLatin1String("--step")) {
      bool ok = false;
      const long n = v.toLong(&ok);
      if (!ok || n < -kMaxSteps || n > kMaxSteps)
        return QStringLiteral("--step must be a whole number from %1 to %2, not '%3'")
            .arg(-kMaxSteps)
            .arg(kMaxSteps)
            .arg(v);
      o.step = n;
    } else if (name == QLatin1String("--tz")) {
      if (!isKnownTimeZone(v.toStdString())) return QStringLiteral("unknown time zone '%1'").arg(v);
      o.timeZone = v.toStdString();
    } else if (name == QLatin1String("--locale")) {
      if (!isKnownLocale(v.toStdString())) return QStringLiteral("unknown locale '%1'").arg(v);
      o.locale = v.toStdString();
    } else if (name == QLatin1String("--format")) {
      if (v == QLatin1String("json"))
        o.format = OutputFormat::json;
      else if (v == QLatin1String("text"))
        o.format = OutputFormat::text;
      else
        return QStringLiteral("--format must be json or text, not '%1'").arg(v);
    }
  }
  if (o.help) return o;
  if (!o.source.path.isEmpty() && o.source.contactId) return fail("give one of --logs and --contact, not both");
  if (!o.source.given()) return fail("--logs or --contact is required (try --help)");
  if (o.passcodeFromStdin && !o.source.contactId) return fail("--passcode-stdin goes with --contact only");
  if (o.source.offline && !o.source.contactId) return fail("--offline goes with --contact only");
  if (!haveType) return fail("--type is required (daily, weekly or monthly)");
  return o;
}

Job runReportCommand(const QStringList& args, CliContext& ctx, Finish finish) {
  const auto parsed = parseReportOptions(args);
  if (const auto status = settleParse(parsed, ctx, "report", reportHelp())) {
    finish(*status);
    return nullptr;
  }
  const ReportOptions& opt = std::get<ReportOptions>(parsed);

  DeviceEnv env = DeviceEnv::current();
  if (opt.timeZone) env.timeZone = *opt.timeZone;
  if (opt.locale) env.locale = *opt.locale;

  return withLogs(
      opt.source, ctx, "report", opt.passcodeFromStdin,
      [opt, env, &ctx](UserLog& reply) {
        const ScopedDeviceEnv pinned(env);
        if (reply.logs && reply.logs->empty()) {
          if (opt.format == OutputFormat::json) {
            const QJsonObject alert{{"title", noLogFoundTitle()}, {"message", noLogFoundMessage()}};
            ctx.io.out << QJsonDocument(QJsonObject{{"alert", alert}}).toJson(QJsonDocument::Indented).toStdString();
          } else {
            ctx.io.out << (noLogFoundTitle() + u'\n' + noLogFoundMessage() + u'\n').toStdString();
          }
          return kExitOk;
        }
        const Date now = opt.now.value_or(ctx.now());
        Report report(now);
        report.selectType(opt.type, opt.at.value_or(now));
        for (long i = 0; i < std::labs(opt.step); ++i) report.stepPeriod(opt.step > 0, now, env);
        const ReportContent content = computeReport(report, reply.logs ? &*reply.logs : nullptr, now, env);
        const BarChartSettings chart = chartSettings(report.type, content, 0, env.locale);
        const QByteArray out = opt.format == OutputFormat::json ? jsonReport(report, content, chart, env.locale, now)
                                                                : textReport(report, content, chart, env.locale, now);
        if (opt.format == OutputFormat::json)
          ctx.io.out << out.toStdString();
        else
          ctx.io.out << visibleLines(QString::fromUtf8(out)).toStdString();
        return kExitOk;
      },
      std::move(finish));
}

}  // namespace qm::cli
