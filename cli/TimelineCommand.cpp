#include "TimelineCommand.h"

#include <QDate>
#include <ostream>

#include "PasscodeLock.h"
#include "ReportCommand.h"
#include "base/DateFormats.h"
#include "history/HistoryStore.h"
#include "reports/DayTimeline.h"
#include "reports/LogAggregation.h"
#include "reports/ReportCalendar.h"

namespace qm::cli {

namespace {

// Noon of a local date in the environment's calendar and zone.
std::optional<Date> localNoon(const QDate& date, const DeviceEnv& env) {
  ReportCalendars cals(env);
  if (!cals.valid()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  cals.gregorian->clear();
  cals.gregorian->set(date.year(), date.month() - 1, date.day(), 12, 0, 0);
  const UDate t = cals.gregorian->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return fromUDate(t);
}

QString padded(const QString& name, qsizetype width) {
  QString out = name.left(width);
  return out + QString(width - out.size(), u' ');
}

}  // namespace

std::optional<UserLog> storedLogs(std::int64_t contactId, const QString& historyPath, QString& error) {
  const auto store = HistoryStore::open(historyPath, &error);
  if (!store) return std::nullopt;
  UserLog log;
  log.logs = store->sessions(contactId);
  dropOpenEntries(*log.logs);
  return log;
}

std::variant<TimelineOptions, QString> parseTimelineOptions(const ParsedOptions& given) {
  TimelineOptions o;
  const auto zone = timeZoneOption(given);
  if (const QString* error = std::get_if<QString>(&zone)) return *error;
  o.timeZone = std::get<std::optional<std::string>>(zone);
  if (const auto v = given.value("day")) {
    if (!QDate::fromString(*v, Qt::ISODate).isValid())
      return QStringLiteral("--day must be yyyy-MM-dd, not '%1'").arg(*v);
    o.day = *v;
  }
  const std::string deviceZone = o.timeZone.value_or(DeviceEnv::current().timeZone);
  if (const auto error = readInstants(given, {{"now", &o.now}}, deviceZone)) return *error;
  if (const auto v = given.value("locale")) {
    if (!isKnownLocale(v->toStdString())) return QStringLiteral("unknown locale '%1'").arg(*v);
    o.locale = v->toStdString();
  }
  if (const auto v = given.value("history")) {
    if (v->isEmpty()) return QStringLiteral("--history needs a file name");
    o.history = *v;
  }
  o.passcodeFromStdin = given.isSet(kPasscodeStdin.name);
  return o;
}

namespace {

Job runTimeline(const ParsedOptions& given, CliContext& ctx, Finish finish) {
  const auto parsed = parseTimelineOptions(given);
  if (const QString* error = std::get_if<QString>(&parsed)) {
    finish(badInput(ctx, "timeline", *error));
    return nullptr;
  }
  const TimelineOptions opt = std::get<TimelineOptions>(parsed);
  auto print = [opt, &ctx](Finish done) -> Job {
    DeviceEnv env = DeviceEnv::current();
    if (opt.timeZone) env.timeZone = *opt.timeZone;
    if (opt.locale) env.locale = *opt.locale;
    const ScopedDeviceEnv pinned(env);
    const Date now = opt.now.value_or(ctx.now());
    std::optional<Date> day = now;
    if (opt.day) day = localNoon(QDate::fromString(*opt.day, Qt::ISODate), env);
    if (!day) {
      done(badInput(ctx, "timeline", QStringLiteral("no such day in the zone's calendar")));
      return nullptr;
    }
    QString error;
    const auto store = HistoryStore::open(opt.history.value_or(HistoryStore::defaultPath()), &error);
    if (!store) {
      done(failWith(ctx, "timeline", kExitLocalState, error));
      return nullptr;
    }
    const auto bounds = localDayBounds(*day, env);
    if (!bounds) {
      done(badInput(ctx, "timeline", QStringLiteral("no such day in the zone's calendar")));
      return nullptr;
    }
    const double hours = static_cast<double>(millisOf(bounds->second) - millisOf(bounds->first)) / 3'600'000.0;
    QString out = formatSkeleton(bounds->first, DateSkeleton::date) + QStringLiteral(" (%1 h)\n").arg(hours);
    const auto contacts = store->contacts();
    qsizetype width = 4;
    for (const auto& c : contacts) width = std::max(width, std::min<qsizetype>(c.name.size(), 16));
    for (const auto& c : contacts) {
      const std::vector<Logs> sessions = store->sessionsOverlapping(c.id, bounds->first, bounds->second, now);
      const DayTimeline t = dayTimeline(sessions, *day, now, env);
      const QString name = c.name.isEmpty() ? QString::number(c.id) : c.name;
      out += QStringLiteral("%1 %2 %3 logins, %4\n")
                 .arg(padded(name, width), quarterHourLine(t))
                 .arg(t.loginCount)
                 .arg(onlineTimeText(t.onlineSeconds, env.locale));
    }
    ctx.io.out << visibleLines(out).toStdString();
    done(kExitOk);
    return nullptr;
  };
  return whenUnlocked(ctx, "timeline", opt.passcodeFromStdin, std::move(print), std::move(finish));
}

}  // namespace

Command timelineCommand() {
  static const std::vector<OptionSpec> options = {
      {"day", "DATE", "the local date, yyyy-MM-dd. Default: today."},
      {"now", "INSTANT", "the current instant (ISO-8601 with Z or an offset, or a date). Default: the clock."},
      {"tz", "ZONE", "IANA time zone. Default: the system's."},
      {"locale", "LOCALE", "ICU locale of the texts. Default: the system's."},
      {"history", "FILE", "the history database. Default: the application's."},
      kPasscodeStdin,
  };
  return {"timeline",
          "one day of every contact in this device's history, a line each",
          {},
          QStringLiteral(
              "Prints one day of every contact in this device's history: a line per contact with one character\n"
              "per quarter hour of the day ('#' online at least half of it, '+' less, '.' not at all; a day the\n"
              "clocks change on has 92 or 100), then the day's logins and online time as the detail screen counts\n"
              "them (a session across midnight counts on the day it began).\n"),
          options,
          QStringLiteral("With Quillmark's passcode lock on, it asks for the passcode first.\n"
                         "Exit status: 0 on success, 2 on bad input, 3 when the history cannot be opened, ") +
              lockedExitHelp(),
          runTimeline};
}

}  // namespace qm::cli
