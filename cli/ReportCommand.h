#pragma once
// `quillmark-cli report`: the activity report of a `logs` reply, built by the
// same code as the contact detail screen's report.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "service/Records.h"

#include "Cli.h"
#include "ServiceSession.h"
#include "reports/Report.h"

namespace qm::cli {

enum class OutputFormat { json, text };

struct ReportOptions {
  LogsSource source;
  ReportType type = ReportType::daily;
  std::optional<Date> at;  // default: now
  long step = 0;
  std::optional<Date> now;  // default: the wall clock
  std::optional<std::string> timeZone;
  std::optional<std::string> locale;
  OutputFormat format = OutputFormat::json;
  bool passcodeFromStdin = false;
};

inline constexpr long kMaxSteps = 100000;

// The options given, checked, or the one-line reason they are unusable.
std::variant<ReportOptions, QString> parseReportOptions(const ParsedOptions& given);

// The session table of a report as the JSON array the report prints.
QByteArray jsonRows(const std::vector<const Logs*>& logs, Date now, const std::string& locale);

Command reportCommand();

}  // namespace qm::cli
