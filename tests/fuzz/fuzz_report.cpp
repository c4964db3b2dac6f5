// `quillmark-cli report` run as a function, with the input as the logs body
// on standard input. The first byte chooses the kind of report, the format
// and whether --at is given, the second the step.
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "Cli.h"
#include "FuzzSupport.h"
#include "base/Timestamp.h"

namespace {

qm::Date pinnedNow;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qm::fuzz::ensureApplication();
  const auto now = qm::parseServiceTimestamp("2026-03-05T18:00:00.000Z");
  QM_FUZZ_CHECK(now, "the pinned clock parses");
  pinnedNow = *now;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return -1;  // not kept in the corpus
  const std::uint8_t choice = data[0];
  const int step = static_cast<std::int8_t>(data[1]);
  static const char* const kinds[] = {"daily", "weekly", "monthly"};

  QStringList args{"report", "--logs", "-", "--tz", "UTC", "--locale", "en_US"};
  args << "--type" << kinds[choice % 3];
  args << QStringLiteral("--step=%1").arg(step);
  const bool text = choice & 0x10;
  if (text)
    args << "--format"
         << "text";
  if (choice & 0x20)
    args << "--at"
         << "2026-01-31T12:00:00Z";

  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
  std::ostringstream out, err;
  qm::cli::CliContext ctx{{in, out, err}, [] { return pinnedNow; }};
  // A report of given logs needs no service: it ends before startCli returns.
  std::optional<int> status;
  const qm::cli::Job job = qm::cli::startCli(args, ctx, [&status](int s) { status = s; });
  QM_FUZZ_CHECK(status.has_value(), "a report of given logs ends at once");
  const int code = *status;

  // Every run ends in a report or in one line on stderr with status 2.
  const std::string printed = out.str();
  const std::string complaint = err.str();
  QM_FUZZ_CHECK(code == qm::cli::kExitOk || code == qm::cli::kExitBadInput, "the exit status is 0 or 2");
  if (code == qm::cli::kExitBadInput) {
    QM_FUZZ_CHECK(printed.empty(), "bad input prints nothing on stdout");
    QM_FUZZ_CHECK(!complaint.empty() && complaint.find('\n') == complaint.size() - 1,
                  "bad input says so in one line on stderr");
  } else {
    QM_FUZZ_CHECK(complaint.empty(), "a report says nothing on stderr");
    QM_FUZZ_CHECK(!printed.empty(), "a report prints something");
    if (!text) {
      QJsonParseError error;
      const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(printed), &error);
      QM_FUZZ_CHECK(error.error == QJsonParseError::NoError && doc.isObject(), "the JSON report is a JSON object");
      const QJsonObject o = doc.object();
      QM_FUZZ_CHECK(o.contains(QLatin1String("alert")) || o.contains(QLatin1String("title")),
                    "the JSON report is an alert or a report");
    }
  }
  return 0;
}
