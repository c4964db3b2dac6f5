// The command line every command shares: -h and --help, --opt=VALUE and
// --opt VALUE, the one-line refusals that name the option, plain dates, and
// input that is no report to make (a reply without its list, a session
// without its start, a data folder that is not there).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "Cli.h"
#include "CliRun.h"
#include "Options.h"
#include "base/DeviceEnv.h"
#include "base/Timestamp.h"
#include "platform/linux/ReminderStore.h"

namespace qm::cli {
namespace {

using test::CliRun;
using test::run;

// Three sessions, newest first, of 75, 150 and 15 minutes on Wednesday, Tuesday and Monday in UTC.
// The Monday one starts at 23:30 UTC, which is already 3 March in zones east of UTC such as
// Berlin; the plain-date test relies on that.
const char* kWeek = R"({"error":false,"message":"","logs":[
  {"id":3,"check_in":"2026-03-04T10:00:00.000Z","check_out":"2026-03-04T11:15:00.000Z","durations":"1h 15m"},
  {"id":2,"check_in":"2026-03-03T09:00:00.000Z","check_out":"2026-03-03T11:30:00.000Z","durations":"2h 30m"},
  {"id":1,"check_in":"2026-03-02T23:30:00.000Z","check_out":"2026-03-02T23:45:00.000Z","durations":"15m"}]})";

// Cuts the help at its first blank line. Without one, find gives npos and the whole text is
// returned.
std::string usageOf(const std::string& help) { return help.substr(0, help.find("\n\n")); }

// True when the first line break is also the last character. "a\nb\n" fails because its first
// break comes too early, and text without a final break fails as well.
bool oneLine(const std::string& err) { return !err.empty() && err.find('\n') == err.size() - 1; }

// Gives each test a fresh temporary folder with a logs file and an empty reminder store, so
// commands can run without the service or the user's own data. The folder is removed with the
// fixture.
class CommandLine : public ::testing::Test {
 protected:
  CommandLine() {
    // Closed when the constructor returns, which also flushes it, so the commands read a complete
    // file.
    QFile logs(dir.filePath("logs.json"));
    EXPECT_TRUE(logs.open(QIODevice::WriteOnly));
    logs.write(kWeek);
    logsPath = logs.fileName();
    EXPECT_TRUE(ReminderFile(dir.path()).save({}, nullptr));
  }
  // Arguments that make each command do its work here (those that need the
  // service stop before they reach it: these tests are about the options).
  QStringList working(const char* command) const {
    // A command not listed here runs with no further arguments. One that needs options to get
    // through its argument checks needs a line of its own, because the help and refusal tests run
    // each command with this list.
    const QString name = QString::fromLatin1(command);
    if (name == "report") return {"--logs", logsPath, "--type", "weekly", "--tz", "UTC", "--locale", "en_US"};
    if (name == "export") return {"--logs", logsPath, "--tz", "UTC"};
    if (name == "notify") return {"--list", "--data", dir.path()};
    return {};
  }
  // Opening with WriteOnly empties an existing file, so a test can reuse one name for several
  // bodies. The file is closed by the time the caller has the path.
  QString write(const char* name, const char* body) const {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
    return f.fileName();
  }

  QTemporaryDir dir;
  QString logsPath;
};

TEST_F(CommandLine, EveryCommandShowsTheSameHelpForDashHAndDashDashHelp) {
  for (const Command& c : commands()) {
    SCOPED_TRACE(c.name);
    const CliRun longForm = run({c.name, "--help"});
    const CliRun shortForm = run({c.name, "-h"});
    // The other arguments are complete enough to do real work, so this shows that a later -h still
    // wins and the output is the help alone.
    const CliRun amid = run(QStringList{c.name} + working(c.name) + QStringList{"-h"});
    for (const CliRun* r : {&longForm, &shortForm, &amid}) {
      EXPECT_EQ(r->code, kExitOk);
      EXPECT_EQ(r->err, "");
      EXPECT_EQ(r->out, longForm.out);
    }
    const std::string usage = usageOf(longForm.out);
    // rfind with position 0 looks only at the start, so this is a "starts with" test. The space
    // after the name keeps a longer command name from matching.
    EXPECT_EQ(usage.rfind(std::string("Usage: quillmark-cli ") + c.name + " ", 0), 0u) << usage;
    for (const OptionSpec& o : c.options) {
      const std::string option = std::string("--") + o.name;
      const std::string spelled = o.value ? option + " " + o.value : option;
      EXPECT_NE(usage.find(option), std::string::npos) << "the usage lines name " << option << ":\n" << usage;
      // A row begins on a new line with two spaces. The trailing space stops an option from being
      // satisfied by a longer one with the same beginning.
      EXPECT_NE(longForm.out.find("\n  " + spelled + " "), std::string::npos) << "a row for " << spelled;
    }
    EXPECT_NE(usage.find("--help"), std::string::npos) << usage;
    EXPECT_EQ(run({"help", c.name}).out, longForm.out) << "'help COMMAND' is the same help";
  }
}

TEST_F(CommandLine, AValueAfterAnEqualsSignIsTheSameAsTheNextArgument) {
  const struct {
    const char* name;
    QStringList args;  // the command and what does not vary
    std::vector<std::pair<const char*, QString>> options;
    std::string input;
  } cases[] = {
      {"report",
       {"report"},
       {{"--logs", logsPath},
        {"--type", "weekly"},
        {"--at", "2026-03-04T12:00:00Z"},
        {"--step", "-1"},
        {"--now", "2026-03-05T18:00:00Z"},
        {"--tz", "Europe/Berlin"},
        {"--locale", "de_DE"},
        {"--format", "text"}},
       ""},
      {"report from stdin", {"report", "--type", "daily", "--json"}, {{"--logs", "-"}, {"--at", "2026-03-03"}}, kWeek},
      {"export",
       {"export"},
       {{"--logs", logsPath},
        {"--from", "2026-03-03"},
        {"--to", "2026-03-04T10:00:00.000Z"},
        {"--tz", "Asia/Kolkata"},
        {"--name", "=Anna=B"},
        {"--now", "2026-03-05T18:00:00Z"}},
       ""},
      {"notify", {"notify", "--list", "--json"}, {{"--data", dir.path()}}, ""},
      {"contacts", {"contacts"}, {{"--tz", "Mars/Olympus"}}, ""},
      {"watch", {"watch", "--json"}, {{"--tz", "Nowhere/Else"}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList joined = c.args, apart = c.args;
    for (const auto& [option, value] : c.options) {
      // Only the first "=" separates: "--name" with "=Anna=B" becomes "--name==Anna=B" and must
      // still give "=Anna=B". In the other spelling, "-1" after "--step" must be taken as its
      // value although it begins with a dash.
      joined << QString::fromLatin1(option) + u'=' + value;
      apart << QString::fromLatin1(option) << value;
    }
    // Each run gets its own input stream, so the case that reads the logs from standard input sees
    // the full text both times.
    const CliRun a = run(joined, c.input), b = run(apart, c.input);
    EXPECT_EQ(a.code, b.code) << a.err << b.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.err, b.err);
    // These two get an unknown time zone on purpose: they are refused before they need the
    // service, and both spellings must lead to the same refusal.
    const bool refused = c.name == std::string("contacts") || c.name == std::string("watch");
    EXPECT_EQ(a.code, refused ? kExitBadInput : kExitOk) << a.err;
    if (!refused) {
      EXPECT_FALSE(a.out.empty());
    }
  }
}

TEST_F(CommandLine, UnknownOptionsAndMissingValuesAreRefusedByName) {
  for (const Command& c : commands()) {
    // Starting from arguments that work leaves the added one as the only thing to refuse, so the
    // message has to be about it.
    const QStringList base = QStringList{c.name} + working(c.name);
    std::vector<std::pair<QStringList, std::string>> cases = {
        {base + QStringList{"--bogus"}, "unknown option '--bogus'"},
        {base + QStringList{"--bogus=1"}, "unknown option '--bogus'"},
        {base + QStringList{"-x"}, "unknown option '-x'"},
        {base + QStringList{"stray"}, "unexpected argument 'stray'"},
        {base + QStringList{"--help=yes"}, "--help takes no value"},
    };
    // An option with a value is put last, with nothing after it that could be taken as the value.
    // A plain switch gets "=1", which it must refuse rather than ignore.
    for (const OptionSpec& o : c.options) {
      const QString option = QStringLiteral("--") + QLatin1String(o.name);
      if (o.value)
        cases.push_back({QStringList{c.name} + QStringList{option}, option.toStdString() + " needs a value"});
      else
        cases.push_back({base + QStringList{option + "=1"}, option.toStdString() + " takes no value"});
    }
    for (const auto& [args, says] : cases) {
      SCOPED_TRACE(args.join(u' ').toStdString());
      const CliRun r = run(args);
      EXPECT_EQ(r.code, kExitBadInput);
      EXPECT_EQ(r.out, "");
      EXPECT_TRUE(oneLine(r.err)) << r.err;
      // Only the beginning is fixed: program, command, then the reason. More text may follow on
      // the same line.
      EXPECT_EQ(r.err.rfind(std::string("quillmark-cli ") + c.name + ": " + says, 0), 0u) << r.err;
    }
  }
}

// A reply without its list, or a session without its start, is no history
// to report: status 2, naming the file and the record.
TEST_F(CommandLine, LogsThatAreNoHistoryAreBadInputNamingFileAndRecord) {
  // Records are counted from 1 in list order, and the id is added when there is one: the second
  // session, with id 7, is "record 2 (id 7)", while one without an id is just "record 1". A null
  // check_in counts as missing.
  const struct {
    const char* name;
    const char* body;
    const char* says;
  } cases[] = {
      {"an empty object", "{}", "not a valid logs reply: it has no logs list"},
      {"no list beside the envelope", R"({"error":false,"message":""})", "it has no logs list"},
      {"a session without check_in",
       R"({"logs":[{"id":1,"check_in":"2026-03-02T23:30:00.000Z"},{"id":7,"check_out":"2026-03-03T09:00:00.000Z"}]})",
       "record 2 (id 7) has no check_in"},
      {"a null check_in without an id", R"({"logs":[{"check_in":null}]})", "record 1 has no check_in"},
  };
  for (const auto& c : cases) {
    const QString file = write("bad.json", c.body);
    // The same file goes through both report types and the export, since each has to refuse it
    // before writing any output.
    for (const QStringList& args : {QStringList{"report", "--logs", file, "--type", "daily"},
                                    QStringList{"report", "--logs", file, "--type", "weekly", "--format", "text"},
                                    QStringList{"export", "--logs", file}}) {
      SCOPED_TRACE(std::string(c.name) + ": " + args.join(u' ').toStdString());
      const CliRun r = run(args);
      EXPECT_EQ(r.code, kExitBadInput);
      EXPECT_EQ(r.out, "");
      EXPECT_TRUE(oneLine(r.err)) << r.err;
      EXPECT_NE(r.err.find(file.toStdString() + ": "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
  }
}

TEST_F(CommandLine, AMissingDataFolderIsNamedAsMissing) {
  const QString missing = dir.filePath("missing");
  const QString file = write("plain-file", "x");
  const std::pair<QString, const char*> cases[] = {{missing, "does not exist"}, {file, "is not a folder"}};
  for (const auto& [folder, says] : cases) {
    for (const char* mode : {"--list", "--due"}) {
      SCOPED_TRACE(std::string(mode) + " " + folder.toStdString());
      const CliRun r = run({"notify", mode, "--data", folder});
      EXPECT_EQ(r.code, kExitBadInput);
      EXPECT_TRUE(oneLine(r.err)) << r.err;
      // Compared in full, so the option, the folder as it was typed and the reason must each
      // appear exactly so.
      EXPECT_EQ(r.err, "quillmark-cli notify: --data: " + folder.toStdString() + " " + says + "\n");
    }
  }
  EXPECT_FALSE(QDir(missing).exists()) << "nothing made on the way";

  // Without --data, a folder that is not there yet is this device's state.
  test::ScopedEnv env;
  env.set("XDG_DATA_HOME", dir.filePath("fresh"));
  const CliRun fresh = run({"notify", "--list"});
  // The status differs from the cases above because no argument was wrong: the default folder
  // simply is not there yet.
  EXPECT_EQ(fresh.code, kExitLocalState);
  EXPECT_TRUE(oneLine(fresh.err)) << fresh.err;
  EXPECT_NE(fresh.err.find(QDir(dir.filePath("fresh")).filePath("quillmark").toStdString() + " does not exist"),
            std::string::npos)
      << fresh.err;
}

// A date without a time is the midnight that begins it, in --tz or else
// in the system's zone, for every option that takes an instant.
TEST_F(CommandLine, APlainDateIsTheMidnightThatBeginsItInTheZone) {
  // The cases without --tz depend on this zone. New York is at -05:00 on these dates, so midnight
  // there is 05:00 UTC.
  const ScopedDeviceEnv pinned({"en_US", "America/New_York"});
  // Each pair must print the same output. In Berlin, at +01:00, "--to 2026-03-04" is 23:00 UTC on
  // 3 March, which the explicit form spells out.
  const struct {
    QStringList plain, explicitForm;
  } cases[] = {
      {{"report", "--logs", logsPath, "--type", "daily", "--tz", "Asia/Tokyo", "--at", "2026-03-03"},
       {"report", "--logs", logsPath, "--type", "daily", "--tz", "Asia/Tokyo", "--at", "2026-03-03T00:00:00+09:00"}},
      {{"report", "--logs", logsPath, "--type", "daily", "--at", "2026-03-02", "--now", "2026-03-06"},
       {"report", "--logs", logsPath, "--type", "daily", "--at", "2026-03-02T00:00:00-05:00", "--now",
        "2026-03-06T05:00:00Z"}},
      {{"export", "--logs", logsPath, "--tz", "Europe/Berlin", "--from", "2026-03-03", "--to", "2026-03-04"},
       {"export", "--logs", logsPath, "--tz", "Europe/Berlin", "--from", "2026-03-03T00:00:00+01:00", "--to",
        "2026-03-03T23:00:00Z"}},
      {{"export", "--logs", logsPath, "--from", "2026-03-02"},
       {"export", "--logs", logsPath, "--from", "2026-03-02T05:00:00Z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain.join(u' ').toStdString());
    const CliRun plain = run(c.plain), explicitForm = run(c.explicitForm);
    ASSERT_EQ(plain.code, kExitOk) << plain.err;
    EXPECT_EQ(plain.out, explicitForm.out);
  }
  const CliRun berlin = run(cases[2].plain);
  // The session from 23:30 UTC on 2 March began at 00:30 on 3 March in Berlin and counts, as does
  // the one from 09:00 UTC on 3 March. The one on 4 March lies past --to, so two rows and the
  // header make three lines.
  EXPECT_EQ(std::count(berlin.out.begin(), berlin.out.end(), '\n'), 3)
      << "the header and the two sessions that began on 3 March in Berlin\n"
      << berlin.out;

  // A midnight the clocks skip: Chile moved from 00:00 to 01:00 on 8 September 2024.
  EXPECT_EQ(parseInstant("2024-09-08", "America/Santiago"), parseServiceTimestamp("2024-09-08T04:00:00.000Z"));
  // Two dates that do not exist, then a month without its leading zero and a date without dashes.
  // The refusal must quote the text as typed.
  for (const char* bad : {"2026-02-30", "2026-13-01", "2026-3-05", "20260305"}) {
    const CliRun r = run({"export", "--logs", logsPath, "--from", bad});
    EXPECT_EQ(r.code, kExitBadInput) << bad;
    EXPECT_NE(r.err.find(std::string("--from: '") + bad + "'"), std::string::npos) << r.err;
  }
}

TEST_F(CommandLine, TheTextChartsLongestBarIsTheLargestValueShown) {
  const CliRun week = run({"report", "--logs", logsPath, "--type", "weekly", "--at", "2026-03-04T12:00:00Z", "--tz",
                           "UTC", "--locale", "en_US", "--format", "text"});
  ASSERT_EQ(week.code, kExitOk) << week.err;
  // The largest value, 150, fills 48 characters and the others scale to it: 75 gives 24, and 15
  // gives 4.8, which is rounded to 5 rather than cut to 4.
  EXPECT_NE(week.out.find("\nMON |" + std::string(5, '#') + " 15\n"), std::string::npos) << week.out;
  EXPECT_NE(week.out.find("\nTUE |" + std::string(48, '#') + " 150\n"), std::string::npos) << week.out;
  EXPECT_NE(week.out.find("\nWED |" + std::string(24, '#') + " 75\n"), std::string::npos) << week.out;
  // A day without minutes shows neither a bar nor a number.
  EXPECT_NE(week.out.find("\nSUN |\n"), std::string::npos) << week.out;
  EXPECT_NE(week.out.find("(Minutes, full bar = 150)\n"), std::string::npos) << week.out;

  // The logs hold no session in this week, so the largest value is 0 and gives no scale. The
  // command must still succeed and draw no bars.
  const CliRun quiet = run({"report", "--logs", logsPath, "--type", "weekly", "--at", "2026-02-04T12:00:00Z", "--tz",
                            "UTC", "--locale", "en_US", "--format", "text"});
  ASSERT_EQ(quiet.code, kExitOk) << quiet.err;
  EXPECT_EQ(quiet.out.find('#'), std::string::npos) << "a week without sessions has no bars\n" << quiet.out;
}

}  // namespace
}  // namespace qm::cli
