#pragma once
// The detox reminder without its screen: the two lists, the detail text,
// and the repeating notification a save schedules.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "base/CalendarTrigger.h"
#include "platform/LocalNotifications.h"

namespace qm::detox {

// The interval list ("Day", "Week", "Month") and the duration list ("1 hour"
// to "12 hour"), localized.
QStringList repeatTypeArray();
QStringList detoxArray();

enum class Interval { day = 0, week = 1, month = 2 };

// "Your detox time start at -- and it'll on for -- . if you want to change
// kindly set again and save it.", localized.
QString emptyDetailText();
// The sentence under the form: the start time as written in the input, the
// chosen duration and interval ("--" for one not chosen).
QString detailText(const QString& startTime, const std::optional<QString>& duration,
                   const std::optional<QString>& interval);

// The picked time of day as the start-time input shows it: the locale's own
// form of an hour and minute ("9:05 PM", "21:05", "۲۱:۰۵").
QString startTimeText(int hour, int minute, const std::string& locale);
QString startTimeText(int hour, int minute);  // the device locale

// When the reminder fires: the picked hour and minute, every day, on the
// weekday of `today` or on its day of the month.
DateComponents reminderComponents(int hour, int minute, Interval interval, Date today, const DeviceEnv& env);

// The request a save adds, under a new upper-case UUID.
NotificationRequest reminderRequest(const QString& duration, const DateComponents& components);

}  // namespace qm::detox
