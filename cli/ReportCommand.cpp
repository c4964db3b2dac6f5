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

const std::vector<OptionSpec>& reportOptions() {
  static const std::vector<OptionSpec> options = {
      kLogsOption,
      kContactOption,
      {"type", "KIND", "daily, weekly or monthly. Required."},
      {"at", "INSTANT",
       "an instant inside the period to show (ISO-8601 with Z or an offset, e.g.\n"
       "2026-03-05T12:00:00Z), or a date (2026-03-05: its midnight in --tz). Default: now."},
      {"step", "N",
       "move the period N times forward (N > 0) or back (N < 0) from --at, one day,\n"
       "week or month at a time. Default: 0."},
      {"now", "INSTANT",
       "the current instant, as --at: running sessions last until then, and a period\n"
       "that the calendar cannot reach falls back to it. Default: the clock."},
      {"tz", "ZONE", "IANA time zone of the device, e.g. Europe/Berlin. Default: the system's."},
      {"locale", "LOCALE",
       "ICU locale of the device (calendar, week rules, texts), e.g. en_US, de_DE.\n"
       "Default: the system's."},
      {"format", "FORMAT", "json (default) or text (the chart as horizontal bars)."},
      {"json", nullptr, "the same as --format json."},
      kOfflineOption,
      kPasscodeStdin,
  };
  return options;
}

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
  // The longest bar is the largest value shown: a day's bins hold up to
  // 1440 minutes, and an ordinary week would be specks on that scale.
  double scale = 0;
  for (const ChartEntry& e : chart.entries) scale = std::max(scale, e.y);
  QString out;
  out += report.periodTitle() + u'\n';
  out += QStringLiteral("%1: %2    %3: %4\n\n")
             .arg(Tr::L("Login"), QString::number(report.loginCount), Tr::L("Online Time"),
                  onlineTimeText(report.onlineTime, locale));
  qsizetype labelWidth = 0;
  for (std::size_t i = 0; i < chart.entries.size(); ++i) labelWidth = std::max(labelWidth, xText(chart, i).size());
  for (std::size_t i = 0; i < chart.entries.size(); ++i) {
    const double y = chart.entries[i].y;
    const int columns = scale > 0 ? static_cast<int>(std::lround(std::clamp(y / scale, 0.0, 1.0) * kBarColumns)) : 0;
    out += padded(xText(chart, i), labelWidth) + QStringLiteral(" |") + QString(columns, u'#');
    if (y != 0) out += u' ' + chart.valueTexts.value(static_cast<qsizetype>(i));
    out += u'\n';
  }
  if (scale > 0) out += QStringLiteral("(%1, full bar = %2)\n").arg(Tr::L("Minutes"), QString::number(scale));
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

std::variant<ReportOptions, QString> parseReportOptions(const ParsedOptions& given) {
  ReportOptions o;
  const auto zone = timeZoneOption(given);
  if (const QString* error = std::get_if<QString>(&zone)) return *error;
  o.timeZone = std::get<std::optional<std::string>>(zone);
  const auto type = given.value("type");
  if (!type) return fail("--type is required (daily, weekly or monthly)");
  const auto t = parseType(*type);
  if (!t) return QStringLiteral("--type must be daily, weekly or monthly, not '%1'").arg(*type);
  o.type = *t;
  // A plain date is a day of the device's zone.
  const std::string deviceZone = o.timeZone.value_or(DeviceEnv::current().timeZone);
  if (const auto error = readInstants(given, {{"at", &o.at}, {"now", &o.now}}, deviceZone)) return *error;
  if (const auto v = given.value("step")) {
    bool ok = false;
    const long n = v->toLong(&ok);
    if (!ok || n < -kMaxSteps || n > kMaxSteps)
      return QStringLiteral("--step must be a whole number from %1 to %2, not '%3'")
          .arg(-kMaxSteps)
          .arg(kMaxSteps)
          .arg(*v);
    o.step = n;
  }
  if (const auto v = given.value("locale")) {
    if (!isKnownLocale(v->toStdString())) return QStringLiteral("unknown locale '%1'").arg(*v);
    o.locale = v->toStdString();
  }
  if (const auto v = given.value("format")) {
    if (*v == QLatin1String("json"))
      o.format = OutputFormat::json;
    else if (*v == QLatin1String("text"))
      o.format = OutputFormat::text;
    else
      return QStringLiteral("--format must be json or text, not '%1'").arg(*v);
  }
  if (given.isSet("json")) {
    if (given.isSet("format") && o.format != OutputFormat::json) return fail("--json and --format text disagree");
    o.format = OutputFormat::json;
  }
  if (const auto error = readLogsSource(given, o.source, o.passcodeFromStdin)) return *error;
  return o;
}

namespace {

Job runReport(const ParsedOptions& given, CliContext& ctx, Finish finish) {
  const auto parsed = parseReportOptions(given);
  if (const QString* error = std::get_if<QString>(&parsed)) {
    finish(badInput(ctx, "report", *error));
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

}  // namespace

Command reportCommand() {
  return {
      "report",
      "activity report of one contact's sessions (daily, weekly or monthly)",
      {QStringLiteral("(--logs FILE|- | --contact ID) --type daily|weekly|monthly")},
      QStringLiteral("Builds the activity report of one contact from a `logs` reply or the service: drops the open\n"
                     "sessions except the first, takes the period of the kind at --at, steps it --step times, and\n"
                     "prints the title, the number of log-ins, the online time, the chart series (minutes per hour\n"
                     "of the day, per day of the week or of the month) and the session table. An empty `logs` list\n"
                     "prints the \"No Log Found\" alert instead. The text chart's longest bar is the largest value\n"
                     "shown.\n"),
      reportOptions(),
      QStringLiteral(
          "With --contact and Quillmark's passcode lock on, it asks for the passcode first; a logs\n"
          "file needs none.\n"
          "\nExit status: 0 on success (also for the alert), 2 on bad input (unreadable file, invalid JSON,\n"
          "no logs list, a record that does not decode or has no check_in, an unknown option, kind,\n"
          "instant, zone or locale); with --contact, 3 when this device has no identity or token yet,\n"
          "4 when the service cannot be reached, 5 when it refuses,\n") +
          lockedExitHelp(),
      runReport};
}

}  // namespace qm::cli
