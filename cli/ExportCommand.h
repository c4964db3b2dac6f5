#pragma once
// `quillmark-cli export`: the sessions of a `logs` reply as CSV (the
// columns of the detail screen's export), optionally those that began in a
// span of time.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <variant>

#include "Cli.h"
#include "ServiceSession.h"

namespace qm::cli {

struct ExportOptions {
  LogsSource source;
  std::optional<Date> from;  // sessions that began at or after
  std::optional<Date> to;    // sessions that began before
  std::optional<std::string> timeZone;
  QString name;             // the contact's name column
  std::optional<Date> now;  // a running session lasts until then
  bool json = false;
  bool passcodeFromStdin = false;
};

// The options given, checked, or the one-line reason they are unusable.
std::variant<ExportOptions, QString> parseExportOptions(const ParsedOptions& given);
Command exportCommand();

}  // namespace qm::cli
