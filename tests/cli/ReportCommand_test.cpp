// `quillmark-cli report`: the JSON it prints, the alert, the text chart, the
// help, and one line on stderr with exit status 2 for every kind of bad input.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <sstream>

#include "Cli.h"
#include "CliRun.h"
#include "ReportCommand.h"
#include "base/DeviceEnv.h"
#include "base/Timestamp.h"
#include "reports/LogAggregation.h"

namespace qm::cli {
namespace {

const char* kWorkedDay = R"({"error":false,"message":"","logs":[
  {"id":1,"phone_id":7,"check_in":"2026-03-05T09:10:00.000Z","check_out":"2026-03-05T09:40:00.000Z","durations":"30m"},
  {"id":2,"phone_id":7,"check_in":"2026-03-05T09:50:00.000Z","check_out":"2026-03-05T10:30:00.000Z","durations":"40m"},
  {"id":3,"phone_id":7,"check_in":"2026-03-05T10:05:00.000Z","check_out":"2026-03-05T10:15:00.000Z","durations":"10m"},
  {"id":4,"phone_id":7,"check_in":"2026-03-05T11:00:00.000Z","check_out":null,"durations":null}]})";

using test::CliRun;
using test::run;

QStringList report(QStringList extra) {
  return QStringList{"report", "--logs", "-", "--tz", "UTC", "--locale", "en_US"} + extra;
}

QJsonObject json(const CliRun& r) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out;
  return doc.object();
}

TEST(ReportCommand, PrintsTheDailyReportAsJson) {
  const CliRun r = run(report({"--type", "daily", "--at", "2026-03-05T12:00:00Z"}), kWorkedDay);
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  const QJsonObject o = json(r);
  EXPECT_EQ(o.keys(), (QStringList{"loginCount", "onlineTime", "onlineTimeText", "rows", "series", "title"}));
  EXPECT_EQ(o["title"].toString(), "Mar 5, 2026");
  EXPECT_EQ(o["loginCount"].toInteger(), 3) << "the open entry after the first is dropped";
  EXPECT_EQ(o["onlineTime"].toDouble(), 4800);
  EXPECT_EQ(o["onlineTimeText"].toString(), "1h 20m");
  const QJsonArray series = o["series"].toArray();
  ASSERT_EQ(series.size(), 24);
  EXPECT_EQ(series[9].toObject(), (QJsonObject{{"x", 9}, {"y", 60}}));
  EXPECT_EQ(series[10].toObject(), (QJsonObject{{"x", 10}, {"y", 20}}));
  const QJsonArray rows = o["rows"].toArray();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[1].toObject(),
            (QJsonObject{{"date", "Mar 5, 2026"}, {"in", "9:50\u202fAM"}, {"out", "10:30\u202fAM"}, {"total", "40m"}}));
}

TEST(ReportCommand, WeeklyReportCarriesDayLabels) {
  const CliRun r = run(report({"--type", "weekly", "--at", "2026-03-05T12:00:00+01:00"}), kWorkedDay);
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const QJsonObject o = json(r);
  EXPECT_EQ(o["title"].toString(), "Mar 1\u2009\u2013\u20097");
  EXPECT_EQ(o["xLabels"].toArray(), QJsonArray::fromStringList({"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}));
  EXPECT_EQ(o["series"].toArray()[4].toObject(), (QJsonObject{{"x", 4}, {"y", 80}}));
}

TEST(ReportCommand, StepsMoveThePeriodOneAtATime) {
  const std::pair<const char*, const char*> cases[] = {{"2", "Mar 2026"}, {"-1", "Dec 2025"}, {"0", "Jan 2026"}};
  for (const auto& [step, title] : cases) {
    const CliRun r = run(report({"--type", "monthly", "--at", "2026-01-31T12:00:00Z", "--step", step}), kWorkedDay);
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(json(r)["title"].toString(), title) << step;
  }
  const CliRun back = run(report({"--type", "daily", "--at", "2026-03-06T12:00:00Z", "--step=-1"}), kWorkedDay);
  EXPECT_EQ(json(back)["loginCount"].toInteger(), 3) << "the worked day, one day back";
}

TEST(ReportCommand, NowDefaultsToTheClockAndRunsTheOpenFirstSession) {
  const char* open = R"({"logs":[{"id":1,"check_in":"2026-03-05T16:50:00.000Z"}]})";
  const CliRun clock = run(report({"--type", "daily"}), open);
  EXPECT_EQ(json(clock)["onlineTimeText"].toString(), "1h 10m") << "until the clock's 18:00";
  const CliRun pinned = run(report({"--type", "daily", "--now", "2026-03-05T17:20:00.000Z"}), open);
  EXPECT_EQ(json(pinned)["onlineTime"].toDouble(), 1800);
}

TEST(ReportCommand, EmptyListPrintsTheAlert) {
  const CliRun empty = run(report({"--type", "daily"}), R"({"error":false,"logs":[]})");
  EXPECT_EQ(empty.code, kExitOk);
  EXPECT_EQ(json(empty), (QJsonObject{{"alert", QJsonObject{{"title", "No Log Found"},
                                                            {"message",
                                                             "Log Will Be Available After process complete and after "
                                                             "Contact Come Online"}}}}));
}

TEST(ReportCommand, TextFormatDrawsHorizontalBars) {
  const CliRun r = run(report({"--type", "daily", "--at", "2026-03-05T12:00:00Z", "--format", "text"}), kWorkedDay);
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_NE(r.out.find("Mar 5, 2026\nLogin: 3    Online Time: 1h 20m\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n9  |" + std::string(48, '#') + " 60\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n10 |" + std::string(16, '#') + " 20\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n11 |\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Mar 5, 2026 9:10\u202fAM 9:40\u202fAM 30m"), std::string::npos) << r.out;
}

// The rows are written without a JSON object each: the same bytes as the
// document writer, for texts with quotes, backslashes, control characters
// and other scripts, and for no rows at all.
TEST(ReportCommand, RowsAreWrittenByteForByteAsTheDocumentWriterWould) {
  const ScopedDeviceEnv pinned({"fa_IR", "Asia/Tehran"});
  const Date now = parseServiceTimestamp("2026-03-10T12:00:00.000Z").value();
  std::vector<Logs> all;
  const char* totals[] = {"1h \"quoted\" \\ back", "tab\tnew\nline\x01\x1f",
                          "\u06F1\u06F0 \u062F\u0642\u06CC\u0642\u0647", ""};
  for (int i = 0; i < 4; ++i) {
    Logs l;
    l.id = i + 1;
    l.check_in = now - std::chrono::hours(i + 1);
    if (i != 3) l.check_out = now - std::chrono::minutes(30 * i + 10);
    if (i != 3) l.durations = QString::fromUtf8(totals[i]);
    all.push_back(l);
  }
  for (std::size_t n : {std::size_t(0), std::size_t(1), all.size()}) {
    std::vector<const Logs*> logs;
    QJsonArray rows;
    for (std::size_t i = 0; i < n; ++i) {
      logs.push_back(&all[i]);
      const SessionRowTexts r = sessionRowTexts(all[i], now, "fa_IR");
      rows.append(QJsonObject{{"date", r.date}, {"in", r.in}, {"out", r.out}, {"total", r.total}});
    }
    const QByteArray doc = QJsonDocument(QJsonObject{{"rows", rows}}).toJson(QJsonDocument::Indented);
    const QByteArray expected = doc.mid(doc.indexOf('['), doc.lastIndexOf(']') - doc.indexOf('[') + 1);
    EXPECT_EQ(jsonRows(logs, now, "fa_IR").toStdString(), expected.toStdString()) << n << " rows";
  }
}

TEST(ReportCommand, BadInputGivesOneLineOnStderrAndStatus2) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing.json");
  struct Case {
    const char* name;
    QStringList args;
    std::string input;
    const char* mention;
  };
  const Case cases[] = {
      {"unreadable file", {"report", "--logs", missing, "--type", "daily"}, "", "cannot read"},
      {"invalid JSON", report({"--type", "daily"}), R"({"logs":[)", "not JSON"},
      {"an empty file", report({"--type", "daily"}), "", "empty"},
      {"not an object", report({"--type", "daily"}), "[]", "not a valid logs reply"},
      {"record off the timestamp pattern", report({"--type", "daily"}),
       R"({"logs":[{"check_in":"2026-03-05 09:10:00"}]})", "check_in"},
      {"record with a wrong type", report({"--type", "daily"}), R"({"logs":[{"id":"7"}]})", "id"},
      {"unknown zone", report({"--type", "daily", "--tz", "Mars/Olympus_Mons"}), kWorkedDay, "time zone"},
      {"unknown locale", report({"--type", "daily", "--locale", "qq_ZZ"}), kWorkedDay, "locale"},
      {"unknown kind", report({"--type", "yearly"}), kWorkedDay, "--type"},
      {"no kind", report({}), kWorkedDay, "--type"},
      {"no logs", {"report", "--type", "daily"}, kWorkedDay, "--logs"},
      {"instant without zone", report({"--type", "daily", "--at", "2026-03-05T12:00:00"}), kWorkedDay, "--at"},
      {"instant that is no date", report({"--type", "daily", "--now", "yesterday"}), kWorkedDay, "--now"},
      {"step not a number", report({"--type", "daily", "--step", "two"}), kWorkedDay, "--step"},
      {"step too far", report({"--type", "daily", "--step", "100001"}), kWorkedDay, "--step"},
      {"unknown format", report({"--type", "daily", "--format", "xml"}), kWorkedDay, "--format"},
      {"unknown option", report({"--type", "daily", "--verbose"}), kWorkedDay, "--verbose"},
      {"option without value", report({"--type"}), kWorkedDay, "--type"},
      {"unknown command", {"export"}, "", "export"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args, c.input);
    EXPECT_EQ(r.code, kExitBadInput) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    ASSERT_FALSE(r.err.empty()) << c.name;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << c.name << ": " << r.err;
  }
}

TEST(ReportCommand, HelpDocumentsEveryOption) {
  const CliRun r = run({"report", "--help"});
  EXPECT_EQ(r.code, kExitOk);
  for (const char* option :
       {"--logs", "--type", "--at", "--step", "--now", "--tz", "--locale", "--format", "-h, --help"})
    EXPECT_NE(r.out.find(std::string("  ") + option + " "), std::string::npos) << option;
  const CliRun top = run({"--help"});
  EXPECT_EQ(top.code, kExitOk);
  EXPECT_NE(top.out.find("report"), std::string::npos);
}

// The program itself: standard input, standard streams and exit status.
TEST(ReportCommandProcess, ReadsStdinAndExitsWithTheStatus) {
  QProcess ok;
  ok.start(QM_CLI_PATH, {"report", "--logs", "-", "--type", "daily", "--at", "2026-03-05T12:00:00Z", "--now",
                         "2026-03-05T18:00:00Z", "--tz", "UTC", "--locale", "en_US"});
  ASSERT_TRUE(ok.waitForStarted());
  ok.write(kWorkedDay);
  ok.closeWriteChannel();
  ASSERT_TRUE(ok.waitForFinished());
  EXPECT_EQ(ok.exitCode(), 0) << ok.readAllStandardError().toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(ok.readAllStandardOutput()).object()["loginCount"].toInteger(), 3);

  QProcess bad;
  bad.start(QM_CLI_PATH, {"report", "--logs", "-", "--type", "daily"});
  ASSERT_TRUE(bad.waitForStarted());
  bad.write("{");
  bad.closeWriteChannel();
  ASSERT_TRUE(bad.waitForFinished());
  EXPECT_EQ(bad.exitCode(), 2);
  EXPECT_TRUE(bad.readAllStandardOutput().isEmpty());
  EXPECT_EQ(bad.readAllStandardError().count('\n'), 1);
}

}  // namespace
}  // namespace qm::cli
