#include "detox/DetoxReminder.h"

#include <QUuid>

#include "base/DateFormats.h"
#include "base/Localization.h"

namespace qm::detox {

QStringList repeatTypeArray() { return {Tr::L("Day"), Tr::L("Week"), Tr::L("Month")}; }

QStringList detoxArray() {
  return {Tr::L("1 hour"), Tr::L("2 hour"), Tr::L("3 hour"), Tr::L("4 hour"),  Tr::L("5 hour"),  Tr::L("6 hour"),
          Tr::L("7 hour"), Tr::L("8 hour"), Tr::L("9 hour"), Tr::L("10 hour"), Tr::L("11 hour"), Tr::L("12 hour")};
}

QString emptyDetailText() {
  return Tr::L("Your detox time start at -- and it'll on for -- . if you want to change kindly set again and save it.");
}

QString detailText(const QString& startTime, const std::optional<QString>& duration,
                   const std::optional<QString>& interval) {
  const QString none = QStringLiteral("--");
  return Tr::L("Your detox time start at") + u' ' + startTime + u' ' + Tr::L("and it'll on for") + u' ' +
         duration.value_or(none) + u' ' + Tr::L("every") + u' ' + interval.value_or(none) + QStringLiteral(". ") +
         Tr::L("if you want to change kindly set again and save it.");
}

QString startTimeText(int hour, int minute, const std::string& locale) {
  // A wall-clock time, not an instant: shown in UTC so that no zone (and no
  // daylight-saving gap of today) moves it.
  const Date at = dateFromMillis((static_cast<std::int64_t>(hour) * 60 + minute) * 60'000);
  return formatSkeleton(at, DateSkeleton::time, DeviceEnv{locale, "UTC"});
}

QString startTimeText(int hour, int minute) { return startTimeText(hour, minute, DeviceEnv::current().locale); }

DateComponents reminderComponents(int hour, int minute, Interval interval, Date today, const DeviceEnv& env) {
  DateComponents c;
  c.hour = hour;
  c.minute = minute;
  const DateComponents now = wallClockOf(today, env);
  if (interval == Interval::week) c.weekday = now.weekday;
  if (interval == Interval::month) c.dayOfMonth = now.dayOfMonth;
  return c;
}

NotificationRequest reminderRequest(const QString& duration, const DateComponents& components) {
  NotificationRequest r;
  r.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  r.title = Tr::L("Time For Social Media Detox");
  r.body = Tr::L("Your detox time start please do not open any social media account for") + u' ' + duration;
  r.sound = true;
  r.components = components;
  r.repeats = true;
  return r;
}

}  // namespace qm::detox
