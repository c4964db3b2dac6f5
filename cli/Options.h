#pragma once
// The options of quillmark-cli's commands. Each command declares its options
// once, in its entry of the command table (Cli.h); one parser reads them for
// every command, and the usage lines and the help are made from the same
// declarations, so that what a command takes and what its help says cannot
// drift apart.
//
// Every option is long: `--name VALUE` and `--name=VALUE` alike; `-h` and
// `--help` are taken by every command.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/Timestamp.h"

namespace qm::cli {

struct OptionSpec {
  const char* name;   // without the dashes: "logs" for --logs
  const char* value;  // the value's placeholder ("FILE"); null for a flag
  const char* help;   // what it does; its lines are indented under the first
};

// What a command was given, once the names and the presence of the values
// are known to be right. The values themselves are the command's to check.
class ParsedOptions {
 public:
  bool isSet(const char* name) const { return given_.contains(QLatin1String(name)); }
  // The value given last; none when the option was not given.
  std::optional<QString> value(const char* name) const;
  bool help() const { return help_; }

 private:
  friend std::variant<ParsedOptions, QString> parseOptions(const std::vector<OptionSpec>&, const QStringList&);
  QSet<QString> given_;
  QHash<QString, QString> values_;
  bool help_ = false;
};

// Reads `args` (after the command's name) against `options`. An unknown
// option, a missing value, a value given to a flag or an argument that is
// no option gives the one-line reason, naming it.
std::variant<ParsedOptions, QString> parseOptions(const std::vector<OptionSpec>& options, const QStringList& args);

// The usage lines of `command`: one per form (the options a form names
// itself, e.g. "--due" or "(--logs FILE|- | --contact ID)"), each followed
// by every option that no form names, in brackets, wrapped to the width of
// a terminal.
QString usageLines(const char* command, const QStringList& forms, const std::vector<OptionSpec>& options);
// The options' table of the help: one option a row, then -h, --help.
QString optionsTable(const std::vector<OptionSpec>& options);

// The value of an instant option: an ISO-8601 instant with Z or an offset
// ("2026-03-05T12:00:00Z", fractions allowed), or a plain date
// ("2026-12-18"), which is the first instant of that day in `timeZone`.
std::optional<Date> parseInstant(const QString& text, const std::string& timeZone);
// Reads the instant options given among `fields` (name and where it
// goes), a plain date in `timeZone`; the reason when one is no instant.
std::optional<QString> readInstants(const ParsedOptions& given,
                                    std::initializer_list<std::pair<const char*, std::optional<Date>*>> fields,
                                    const std::string& timeZone);

// --tz: the IANA zone given (checked), none when not given, or the reason.
std::variant<std::optional<std::string>, QString> timeZoneOption(const ParsedOptions& given);

}  // namespace qm::cli
