// The commands that talk to the service, against the development service
// in this process, as a device whose identity and token the application
// stored in its own files.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>
#include <functional>
#include <map>
#include <sstream>

#include "CliRun.h"
#include "PasscodeLock.h"
#include "app/UserDefaultsKeys.h"
#include "devservice/DevServiceFixture.h"
#include "platform/linux/AtomicFile.h"
#include "platform/linux/FileStores.h"

namespace qm::cli::test {
namespace {

using qmdev::test::DevService;
using qmdev::test::TempDir;

// Calls back with each whole line written to it.
class LineHook final : public std::streambuf {
 public:
  explicit LineHook(std::function<void(const std::string&)> line) : line_(std::move(line)) {}
  std::string all;

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    all += static_cast<char>(c);
    if (c == '\n') {
      const std::string done = std::exchange(current_, {});
      line_(done);
    } else {
      current_ += static_cast<char>(c);
    }
    return c;
  }

 private:
  std::function<void(const std::string&)> line_;
  std::string current_;
};

const QString kIdentity = QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA");
const QString kToken = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

class ServiceCommands : public ::testing::Test {
 public:  // the cases' set-up steps take the fixture
  ServiceCommands() : svc(demo()) {
    env.set("XDG_CONFIG_HOME", QDir(home.path()).filePath("config"));
    env.set("XDG_DATA_HOME", QDir(home.path()).filePath("data"));
    env.set("QUILLMARK_SECRETS_FILE", "1");
    env.set("QUILLMARK_CONFIG", QDir(home.path()).filePath("none.conf"));
    env.set("QUILLMARK_SERVICE_URL", QStringLiteral("http://127.0.0.1:%1/api/").arg(svc.port()));
  }

  static qmdev::ServiceConfig demo() {
    qmdev::ServiceConfig config;
    config.demo = true;  // linked, three verified contacts with history, notifications on
    return config;
  }

  // What the application stores once it has an identity and a token.
  void storeDevice(const QString& identity, const QString& token) {
    QDir().mkpath(configDir());
    QDir().mkpath(dataDir());
    IniSettingsStore settings(QDir(configDir()).filePath(QStringLiteral("settings.ini")));
    if (!identity.isEmpty()) settings.setText(UserDefaultsKeys::GET_UUID, identity);
    settings.flush();
    FileSecretStore secrets(QDir(dataDir()).filePath(QStringLiteral("secrets.json")));
    if (!token.isEmpty()) secrets.set(UserDefaultsKeys::GET_DeviceToken, token);
  }

  void loggedIn() {
    storeDevice(kIdentity, kToken);
    ASSERT_EQ(svc.login(kIdentity.toStdString(), kToken.toStdString()).status, 200);
  }

  // The passcode lock as the application leaves it: on or off, with the
  // passcode it stored (none: never stored).
  void passcodeLock(bool on, const std::optional<QString>& passcode) {
    QDir().mkpath(configDir());
    QDir().mkpath(dataDir());
    IniSettingsStore settings(QDir(configDir()).filePath(QStringLiteral("settings.ini")));
    settings.setBool(UserDefaultsKeys::Passcode_On, on);
    settings.setBool(UserDefaultsKeys::Passcode_Set, passcode.has_value());
    settings.flush();
    if (passcode) FileSecretStore(QDir(dataDir()).filePath(QStringLiteral("secrets.json"))).set("Passcode", *passcode);
  }

  std::string serviceBody(const std::string& method, const std::string& path, const std::string& body = {}) {
    return svc.call(method, path, kToken.toStdString(), body).body;
  }

  QString writeFile(const std::string& body) {
    const QString path = QDir(home.path()).filePath(QStringLiteral("logs.json"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(body));
    return path;
  }

  TempDir home;
  ScopedEnv env;
  DevService svc;
};

TEST_F(ServiceCommands, ContactsListsWhatTheServiceHasAsTableAndJson) {
  loggedIn();
  const QJsonArray expected = QJsonDocument::fromJson(QByteArray::fromStdString(serviceBody("GET", "/api/contact")))
                                  .object()["contacts"]
                                  .toArray();
  ASSERT_EQ(expected.size(), 3);

  const CliRun json = run({"contacts", "--json", "--tz", "Asia/Kolkata"});
  ASSERT_EQ(json.code, kExitOk) << json.err;
  const QJsonArray got = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
  ASSERT_EQ(got.size(), 3) << json.out;
  for (qsizetype i = 0; i < got.size(); ++i) {
    const QJsonObject e = expected[i].toObject(), g = got[i].toObject();
    EXPECT_EQ(g["id"].toInteger(), e["id"].toInteger());
    EXPECT_EQ(g["name"].toString(), e["name"].toString());
    EXPECT_EQ(g["phone"].toString(), e["phone"].toString());
    EXPECT_EQ(g["status"].toString(), e["status"].toString());
    EXPECT_TRUE(g["notifications"].toBool());
    EXPECT_TRUE(g["last_seen"].toString().endsWith(QLatin1String("+05:30"))) << g["last_seen"].toString().toStdString();
  }

  const CliRun table = run({"contacts"});
  ASSERT_EQ(table.code, kExitOk) << table.err;
  std::istringstream lines(table.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("ID  ", 0), 0u) << line;
  for (const QJsonValue& c : expected) {
    ASSERT_TRUE(std::getline(lines, line));
    const QJsonObject o = c.toObject();
    for (const QString& cell :
         {QString::number(o["id"].toInteger()), o["name"].toString(), o["phone"].toString(), o["status"].toString()})
      EXPECT_NE(line.find(cell.toStdString()), std::string::npos) << line;
  }
}

TEST_F(ServiceCommands, ReportAndExportOfAContactMatchThoseOfItsLogsReply) {
  loggedIn();
  const QString file = writeFile(serviceBody("POST", "/api/logs", R"({"contact_id":2})"));
  const QStringList reportArgs{"--type", "weekly", "--tz", "Europe/Berlin", "--locale", "de_DE", "--format", "text"};
  const QStringList exportArgs{"--tz", "America/St_Johns", "--name", "Bea", "--json"};
  for (const auto& [command, args] : {std::pair{"report", reportArgs}, std::pair{"export", exportArgs}}) {
    const CliRun fromFile = run(QStringList{command, "--logs", file} + args, {}, "2026-03-05T18:00:00.000Z");
    const CliRun fromService = run(QStringList{command, "--contact", "2"} + args, {}, "2026-03-05T18:00:00.000Z");
    ASSERT_EQ(fromFile.code, kExitOk) << fromFile.err;
    ASSERT_EQ(fromService.code, kExitOk) << fromService.err;
    EXPECT_GT(fromService.out.size(), 200u) << command << ": the demo history has sessions";
    EXPECT_EQ(fromService.out, fromFile.out) << command;
  }
}

TEST_F(ServiceCommands, EachFailureHasItsLineAndStatus) {
  struct Case {
    const char* what;
    std::function<void(ServiceCommands&)> arrange;
    QStringList args;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"nothing stored yet", [](ServiceCommands&) {}, {"contacts"}, kExitLocalState, "no identity yet"},
      {"an identity without a token",
       [](ServiceCommands& t) { t.storeDevice(kIdentity, {}); },
       {"watch"},
       kExitLocalState,
       "no token yet"},
      {"a token the service does not know",
       [](ServiceCommands& t) { t.storeDevice(kIdentity, kToken); },
       {"contacts"},
       kExitRefused,
       "does not accept this device's token"},
      {"a contact of nobody",
       [](ServiceCommands& t) { t.loggedIn(); },
       {"report", "--contact", "999", "--type", "daily"},
       kExitRefused,
       "the service refused"},
      {"a service that is not there",
       [](ServiceCommands& t) {
         t.loggedIn();
         t.env.set("QUILLMARK_SERVICE_URL", "http://127.0.0.1:1/api/");
       },
       {"export", "--contact", "2"},
       kExitUnavailable,
       "cannot reach the service at http://127.0.0.1:1/api/"},
      {"plain http to another host",
       [](ServiceCommands& t) {
         t.loggedIn();
         t.env.set("QUILLMARK_SERVICE_URL", "http://service.example/api/");
       },
       {"contacts"},
       kExitBadInput,
       "http"},
      {"a contact id that is not one",
       [](ServiceCommands&) {},
       {"report", "--contact", "two", "--type", "daily"},
       kExitBadInput,
       "--contact needs a contact's id"},
      {"both sources",
       [](ServiceCommands&) {},
       {"export", "--contact", "2", "--logs", "-"},
       kExitBadInput,
       "give one of --logs and --contact"},
      {"an unknown option", [](ServiceCommands&) {}, {"watch", "--follow"}, kExitBadInput, "unknown option '--follow'"},
      {"a passcode for a logs file",
       [](ServiceCommands&) {},
       {"report", "--logs", "-", "--type", "daily", "--passcode-stdin"},
       kExitBadInput,
       "--passcode-stdin goes with --contact"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case from a fresh device.
    QDir(configDir()).removeRecursively();
    QDir(dataDir()).removeRecursively();
    env.set("QUILLMARK_SERVICE_URL", QStringLiteral("http://127.0.0.1:%1/api/").arg(svc.port()));
    c.arrange(*this);
    const CliRun r = run(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST_F(ServiceCommands, WatchPrintsEachChangeUntilInterrupted) {
  loggedIn();
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    std::vector<std::string> printed;
    std::vector<NotificationRequest> shown;
    // Once the stream is greeted the simulated hours pass; the first
    // printed change interrupts the watch as Ctrl+C would.
    LineHook err([&](const std::string& line) {
      if (line.find("watching") != std::string::npos) svc.advance(6 * 3600);
    });
    LineHook out([&](const std::string& line) {
      printed.push_back(line);
      if (printed.size() == 1) std::raise(SIGINT);
    });
    std::ostream errStream(&err), outStream(&out);
    std::istringstream in;
    CliContext ctx{{in, outStream, errStream},
                   [] { return parseServiceTimestamp("2026-03-02T10:00:00.000Z").value(); }};
    ctx.present = [&](const NotificationRequest& r, QString*) {
      shown.push_back(r);
      return true;
    };
    QStringList args{"watch", "--notify", "--tz", "Europe/Berlin"};
    if (json) args << "--json";
    EXPECT_EQ(runToEnd(args, ctx), kExitOk) << err.all;

    ASSERT_GE(printed.size(), 1u) << err.all;
    const std::string& first = printed.front();
    const QString alert = shown.empty() ? QString() : shown.front().body;
    const QString name = alert.left(alert.lastIndexOf(QLatin1String(" is ")));
    if (json) {
      const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(first)).object();
      EXPECT_EQ(o["time"].toString(), QStringLiteral("2026-03-02T11:00:00+01:00"));
      EXPECT_GE(o["contact_id"].toInteger(), 1);
      EXPECT_TRUE(o["status"] == QStringLiteral("Online") || o["status"] == QStringLiteral("Offline")) << first;
      EXPECT_EQ(o["name"].toString(), name);
    } else {
      EXPECT_EQ(first.rfind("2026-03-02T11:00:00+01:00  ", 0), 0u) << first;
      EXPECT_TRUE(first.find("Online") != std::string::npos || first.find("Offline") != std::string::npos) << first;
      EXPECT_NE(first.find(name.toStdString() + " ("), std::string::npos) << first;
    }
    ASSERT_EQ(shown.size(), printed.size()) << "one notification per printed change";
    EXPECT_TRUE(shown.front().body.endsWith(QLatin1String(" is Online")) ||
                shown.front().body.endsWith(QLatin1String(" is Offline")))
        << shown.front().body.toStdString();
    EXPECT_FALSE(name.isEmpty());
  }
}

// The keyring while it is locked: nothing in it can be read.
class LockedKeyring final : public SecretStore {
 public:
  void load(const QStringList& keys, std::function<void(const QStringList&)> done) override { done(keys); }
  std::optional<QString> get(const QString&) const override { return std::nullopt; }
  void set(const QString&, const QString&) override {}
};

using Answer = TerminalAnswer::Status;

TEST_F(ServiceCommands, WithThePasscodeLockOnOnlyTheRightPasscodeShowsContacts) {
  struct Case {
    const char* what;
    bool lockOn;
    std::optional<QString> stored;
    bool keyringLocked;
    const char* standardInput;  // with --passcode-stdin; null: the terminal is asked
    TerminalAnswer terminal;
    int code;
    const char* says;  // null: the command shows what it shows
  };
  const TerminalAnswer noTerminal{Answer::noTerminal, {}, {}};
  const Case cases[] = {
      {"the lock off", false, "1234", false, nullptr, noTerminal, kExitOk, nullptr},
      {"the right passcode on stdin", true, "1234", false, "1234\n", noTerminal, kExitOk, nullptr},
      {"the right passcode on a CR LF line", true, "1234", false, "1234\r\n", noTerminal, kExitOk, nullptr},
      {"the right passcode typed", true, "1234", false, nullptr, {Answer::answered, "1234", {}}, kExitOk, nullptr},
      {"a wrong passcode on stdin", true, "1234", false, "4321\n", noTerminal, kExitLocked, "wrong passcode"},
      {"a wrong passcode typed",
       true,
       "1234",
       false,
       nullptr,
       {Answer::answered, "12345", {}},
       kExitLocked,
       "wrong passcode"},
      // Compared as typed: the stored passcode has no white space.
      {"the passcode with a trailing space", true, "1234", false, "1234 \n", noTerminal, kExitLocked, "wrong passcode"},
      {"only white space", true, "1234", false, " \t\n", noTerminal, kExitLocked, "no passcode was given"},
      {"an empty standard input", true, "1234", false, "", noTerminal, kExitLocked, "no passcode was given"},
      {"nothing typed", true, "1234", false, nullptr, {Answer::answered, "", {}}, kExitLocked, "no passcode was given"},
      {"no terminal and no --passcode-stdin", true, "1234", false, nullptr, noTerminal, kExitLocked,
       "give it with --passcode-stdin"},
      {"Ctrl+C at the prompt", true, "1234", false, nullptr, {Answer::interrupted, {}, {}}, kExitLocked, "interrupted"},
      {"a terminal that cannot be read",
       true,
       "1234",
       false,
       nullptr,
       {Answer::failed, {}, "gone"},
       kExitLocked,
       "cannot be read: gone"},
      {"a locked keyring", true, "1234", true, "1234\n", noTerminal, kExitLocalState, "unlock the keyring"},
      {"the lock on with no passcode stored", true, std::nullopt, false, "1234\n", noTerminal, kExitLocked,
       "turn the lock off in Quillmark's lock settings"},
  };
  const std::pair<const char*, QStringList> commands[] = {
      {"contacts", {"contacts"}},
      {"report", {"report", "--contact", "2", "--type", "daily"}},
      {"export", {"export", "--contact", "2"}},
      {"watch", {"watch"}},
  };
  loggedIn();
  for (const Case& c : cases) {
    passcodeLock(c.lockOn, c.stored);
    if (!c.stored) QFile::remove(QDir(dataDir()).filePath(QStringLiteral("secrets.json")));
    storeDevice(kIdentity, kToken);
    for (const auto& [command, args] : commands) {
      SCOPED_TRACE(std::string(c.what) + ", " + command);
      std::istringstream in(c.standardInput ? c.standardInput : "");
      std::ostringstream out;
      // A watch that got going is ended as Ctrl+C would.
      LineHook err([](const std::string& line) {
        if (line.find("watching") != std::string::npos) std::raise(SIGINT);
      });
      std::ostream errStream(&err);
      CliContext ctx{{in, out, errStream}, [] { return parseServiceTimestamp("2026-03-05T18:00:00.000Z").value(); }};
      if (c.keyringLocked) ctx.secrets = [](Scheduler&) { return std::make_unique<LockedKeyring>(); };
      int asked = 0;
      ctx.askTerminal = [&](const QString& prompt) {
        ++asked;
        EXPECT_TRUE(out.str().empty()) << "asked before anything is shown";
        EXPECT_FALSE(prompt.isEmpty());
        return c.terminal;
      };
      QStringList given = args;
      if (c.standardInput) given << kPasscodeStdinOption;

      EXPECT_EQ(runToEnd(given, ctx), c.code) << err.all;
      EXPECT_EQ(asked, c.lockOn && !c.standardInput ? 1 : 0) << "the terminal is asked only without --passcode-stdin";
      if (c.says) {
        EXPECT_TRUE(out.str().empty()) << out.str();
        EXPECT_NE(err.all.find(c.says), std::string::npos) << err.all;
        EXPECT_EQ(std::count(err.all.begin(), err.all.end(), '\n'), 1) << "one line: " << err.all;
      } else if (command == std::string("watch")) {
        EXPECT_NE(err.all.find("watching"), std::string::npos) << err.all;
      } else {
        EXPECT_GT(out.str().size(), 100u) << err.all;
      }
    }
  }
}

TEST_F(ServiceCommands, WhatShowsNothingOfTheServiceNeedsNoPasscode) {
  loggedIn();
  passcodeLock(true, "1234");
  const QString file = writeFile(serviceBody("POST", "/api/logs", R"({"contact_id":2})"));
  for (const QStringList& args :
       {QStringList{"report", "--logs", file, "--type", "weekly"},
        QStringList{"report", "--logs=" + file, "--type", "weekly"}, QStringList{"export", "--logs", file},
        QStringList{"notify", "--list"}, QStringList{"contacts", "--help"}, QStringList{"--help"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    std::istringstream in;
    std::ostringstream out, err;
    CliContext ctx{{in, out, err}, [] { return parseServiceTimestamp("2026-03-05T18:00:00.000Z").value(); }};
    ctx.askTerminal = [](const QString&) -> TerminalAnswer {
      ADD_FAILURE() << "asked for the passcode";
      return {};
    };
    EXPECT_EQ(runToEnd(args, ctx), kExitOk) << err.str();
  }
}

TEST_F(ServiceCommands, EveryCommandThatAsksForThePasscodeSaysSo) {
  for (const char* command : {"contacts", "watch", "report", "export"}) {
    const CliRun help = run({command, "--help"});
    EXPECT_NE(help.out.find("--passcode-stdin"), std::string::npos) << command;
    EXPECT_NE(help.out.find("6 when Quillmark's passcode lock is on"), std::string::npos) << command;
  }
  const CliRun top = run({"--help"});
  EXPECT_NE(top.out.find("ask for the passcode first"), std::string::npos) << top.out;
  EXPECT_EQ(run({"notify", "--help"}).out.find("passcode"), std::string::npos);
}

// The program itself, with no controlling terminal and nothing on its
// standard input: it cannot ask, so it refuses and shows nothing.
TEST_F(ServiceCommands, TheProgramWithoutATerminalRefusesWhileLocked) {
  loggedIn();
  passcodeLock(true, "1234");
  QProcess cli;
  cli.setChildProcessModifier([] { ::setsid(); });
  cli.setStandardInputFile(QProcess::nullDevice());
  cli.start(QM_CLI_PATH, {"contacts"});
  ASSERT_TRUE(cli.waitForStarted());
  ASSERT_TRUE(cli.waitForFinished());
  EXPECT_EQ(cli.exitCode(), kExitLocked);
  EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
  const QByteArray err = cli.readAllStandardError();
  EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
  EXPECT_TRUE(err.contains("--passcode-stdin")) << err.toStdString();
}

}  // namespace
}  // namespace qm::cli::test
