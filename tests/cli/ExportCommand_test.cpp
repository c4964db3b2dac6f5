// `quillmark-cli export`: the CSV of a logs reply, its span and zone, and one
// line on stderr with exit status 2 for every kind of bad input.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <sstream>

#include "Cli.h"
#include "CliRun.h"
#include "ExportCommand.h"
#include "base/Timestamp.h"

namespace qm::cli {
namespace {

// Newest first, as the service sends it; the head still runs, and a second
// open entry is one the reports drop.
const char* kHistory = R"({"error":false,"message":"","logs":[
  {"id":4,"phone_id":7,"check_in":"2026-03-05T17:50:00.000Z","check_out":null,"durations":null},
  {"id":3,"phone_id":7,"check_in":"2026-03-05T10:05:00.000Z","check_out":"2026-03-05T10:15:00.000Z","durations":"10m"},
  {"id":2,"phone_id":7,"check_in":"2026-03-05T09:50:00.000Z","check_out":null,"durations":null},
  {"id":1,"phone_id":7,"check_in":"2026-03-04T23:30:00.000Z","check_out":"2026-03-05T00:00:30.000Z","durations":"30m"}]})";

using test::CliRun;

CliRun run(const QStringList& args, const std::string& input = kHistory) { return test::run(args, input); }

TEST(ExportCommand, WritesTheSessionsAsCsvInTheZoneAndSpanAsked) {
  const CliRun all = run({"export", "--logs", "-", "--tz", "Europe/Berlin", "--name", "=Anna, \"A\""});
  ASSERT_EQ(all.code, kExitOk) << all.err;
  EXPECT_EQ(all.err, "");
  EXPECT_EQ(all.out,
            "\"contact\",\"check_in\",\"check_out\",\"duration_seconds\"\r\n"
            "\"'=Anna, \"\"A\"\"\",\"2026-03-05T18:50:00+01:00\",\"\",\"600\"\r\n"
            "\"'=Anna, \"\"A\"\"\",\"2026-03-05T11:05:00+01:00\",\"2026-03-05T11:15:00+01:00\",\"600\"\r\n"
            "\"'=Anna, \"\"A\"\"\",\"2026-03-05T00:30:00+01:00\",\"2026-03-05T01:00:30+01:00\",\"1830\"\r\n");

  const CliRun span =
      run({"export", "--logs", "-", "--tz", "UTC", "--from", "2026-03-05T00:00:00Z", "--to", "2026-03-05T17:50:00Z"});
  ASSERT_EQ(span.code, kExitOk) << span.err;
  EXPECT_EQ(span.out,
            "\"contact\",\"check_in\",\"check_out\",\"duration_seconds\"\r\n"
            "\"\",\"2026-03-05T10:05:00+00:00\",\"2026-03-05T10:15:00+00:00\",\"600\"\r\n")
      << "from inclusive, to exclusive, by check-in";

  const CliRun empty = run({"export", "--logs", "-", "--tz", "UTC"}, R"({"error":false,"logs":[]})");
  EXPECT_EQ(empty.code, kExitOk);
  EXPECT_EQ(empty.out, "\"contact\",\"check_in\",\"check_out\",\"duration_seconds\"\r\n");

  const CliRun help = run({"export", "--help"});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_NE(help.out.find("--logs FILE"), std::string::npos);
  EXPECT_NE(run({"--help"}).out.find("export"), std::string::npos) << "listed among the commands";
}

TEST(ExportCommand, BadInputIsOneLineAndStatusTwo) {
  QTemporaryDir dir;
  const struct {
    QStringList args;
    std::string input;
    const char* says;
  } cases[] = {
      {{"export"}, kHistory, "--logs or --contact is required"},
      {{"export", "--logs"}, kHistory, "--logs needs a value"},
      {{"export", "--logs", "-", "--colour", "red"}, kHistory, "unknown option '--colour'"},
      {{"export", "--logs", "-", "--tz", "Mars/Olympus"}, kHistory, "unknown time zone 'Mars/Olympus'"},
      {{"export", "--logs", "-", "--from", "yesterday"}, kHistory, "--from: 'yesterday' is not an ISO-8601"},
      {{"export", "--logs", "-", "--from", "2026-03-05T00:00:00Z", "--to", "2026-03-04T00:00:00Z"},
       kHistory,
       "--to is before --from"},
      {{"export", "--logs", dir.filePath("missing.json")}, kHistory, "cannot read"},
      {{"export", "--logs", "-"}, "not json", "standard input: not a valid logs reply"},
      {{"export", "--logs", "-"}, "", "standard input: not a valid logs reply: reply is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const CliRun r = run(c.args, c.input);
    EXPECT_EQ(r.code, kExitBadInput);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("quillmark-cli export: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace qm::cli
