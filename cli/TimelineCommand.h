#pragma once
// `quillmark-cli timeline [--day DATE]`: one local day of every contact in the
// local history, one line per contact, a character per quarter hour of the
// day's real length, and the day's figures (those of the detail screen).
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <variant>

#include "Cli.h"

namespace qm::cli {

struct TimelineOptions {
  std::optional<QString> day;  // yyyy-MM-dd, a local date; default: today
  std::optional<Date> now;
  std::optional<std::string> timeZone;
  std::optional<std::string> locale;
  std::optional<QString> history;  // default: the application's
  bool passcodeFromStdin = false;
};

std::variant<TimelineOptions, QString> parseTimelineOptions(const ParsedOptions& given);
Command timelineCommand();

// The sessions of a contact from the local history, as a logs reply (for
// report and export with --offline); none with the reason.
std::optional<UserLog> storedLogs(std::int64_t contactId, const QString& historyPath, QString& error);

}  // namespace qm::cli
