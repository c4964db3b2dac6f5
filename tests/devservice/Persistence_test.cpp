// State across restarts: in-process, and the real program stopped with
// SIGTERM while it simulates.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <cstdio>

#include "DevServiceFixture.h"
#include "qmdev/Store.h"
#include "service/Json.h"

extern char** environ;

namespace qmdev::test {
namespace {

std::string field(const Reply& r, std::initializer_list<std::string_view> path) {
  return qm::JsonReply(QByteArray::fromStdString(r.body)).text(path).toStdString();
}

// The same requests against any service: a linked account, two verified
// contacts (one renamed), one pending.
void prepare(DevService& svc) {
  ASSERT_EQ(svc.login("ident", "tok").status, 200);
  const Reply init = svc.call("GET", "/api//user/init?phone=4915100000001", "tok");
  ASSERT_EQ(svc.call("GET", "/dev/pair/" + field(init, {"code"})).status, 200);
  for (const char* phone : {"4915200000001", "4915200000002", "4915200000003"}) {
    const Reply add = svc.call("POST", "/api//contact", "tok",
                               std::string(R"({"name":"Kim","phone":")") + phone + R"(","code":"49"})");
    const std::string id = field(add, {"contact_id"});
    if (std::string(phone) == "4915200000003") continue;
    const std::string code = field(svc.call("GET", "/dev/otp/" + id, "tok"), {"code"});
    ASSERT_EQ(svc.call("POST", "/api/contact/verify", "tok",
                       R"({"contact_id":")" + id + R"(","verification_code":")" + code + R"("})")
                  .status,
              200);
  }
  ASSERT_EQ(svc.call("PUT", "/api/contact", "tok", R"({"name":"Renamed","notification":"0","contact_id":1})").status,
            200);
}

std::string stateOf(DevService& svc) {
  std::string s = svc.call("GET", "/api/contact", "tok").body;
  for (const char* id : {"1", "2", "3"})
    s += svc.call("POST", "/api/logs", "tok", std::string(R"({"contact_id":)") + id + "}").body;
  return s + field(svc.call("GET", "/api//user/info", "tok"), {"instance_data", "user", "id"});
}

TEST(Persistence, StateSurvivesARestartAndTheSimulationResumesExactly) {
  DevService restarted, twin;
  prepare(restarted);
  prepare(twin);
  restarted.advance(24 * 3600);
  twin.advance(24 * 3600);
  const std::string before = stateOf(restarted);
  ASSERT_NE(before.find("check_out"), std::string::npos);

  restarted.restart();
  EXPECT_EQ(stateOf(restarted), before) << "the bearer token, contacts, sessions and link state are kept";

  restarted.advance(36 * 3600);
  twin.advance(36 * 3600);
  EXPECT_EQ(stateOf(restarted), stateOf(twin));
}

TEST(Persistence, ASecondServiceOnTheSameStateRefusesToStart) {
  DevService first;
  ServiceConfig config;
  config.port = 0;
  config.dataDir = first.dataDir();
  config.runSimulatorThread = false;
  Service second(config, std::make_shared<ManualClock>(kStart));
  EXPECT_THROW(second.start(), std::runtime_error);
  EXPECT_EQ(first.login("ident", "tok").status, 200) << "the first one goes on serving";
}

struct LogRow {
  std::int64_t id, contact, in;
  std::optional<std::int64_t> out;
};

std::vector<LogRow> allLogs(const std::filesystem::path& file) {
  Store store(file);
  return store.transact([](Db& db) {
    std::vector<LogRow> rows;
    auto q = db.query("SELECT id, contact_id, check_in, check_out FROM logs ORDER BY id");
    while (q.next()) rows.push_back({q.i64(0), q.i64(1), q.i64(2), q.optI64(3)});
    return rows;
  });
}

// The real program, started with a pipe on its standard output.
class Program {
 public:
  Program(const std::filesystem::path& data) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> args = {QMDEV_PROGRAM, "--listen", "127.0.0.1:0", "--data", data.string(),  "--demo",
                                     "--speed",     "20000",    "--seed",      "7",      "--utc-offset", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, QMDEV_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
    char line[512];
    while (pid_ > 0 && std::fgets(line, sizeof line, out_)) {
      int port = 0;
      if (std::sscanf(line, "quillmark-devservice listening on http://127.0.0.1:%d/api/", &port) == 1) {
        port_ = port;
        break;
      }
    }
  }
  ~Program() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
  }
  int port() const { return port_; }
  // Sends SIGTERM and returns the exit status.
  int terminate() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return status;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  int port_ = 0;
  bool exited_ = false;
};

TEST(Persistence, SigtermMidSimulationLosesNothing) {
  TempDir dir;
  const auto file = dir.path() / "devservice.sqlite3";
  std::vector<LogRow> seen;
  {
    Program program(dir.path());
    ASSERT_GT(program.port(), 0);
    httplib::Client cli("127.0.0.1", program.port());
    cli.set_read_timeout(60, 0);
    auto login = cli.Post("/api/login", R"({"name":"ident","device_token":"tok"})", "application/json");
    ASSERT_TRUE(login && login->status == 200);
    // What the app has seen before the stop.
    for (int id = 1; id <= 3; ++id) {
      auto r = cli.Post("/api/logs", {{"Authorization", "Bearer tok"}}, "{\"contact_id\":" + std::to_string(id) + "}",
                        "application/json");
      ASSERT_TRUE(r && r->status == 200);
    }
    seen = allLogs(file);  // a second connection reads while the program writes
    ASSERT_GT(seen.size(), 1000u);
    const int status = program.terminate();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

  const auto after = allLogs(file);
  ASSERT_GE(after.size(), seen.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(after[i].id, seen[i].id);
    EXPECT_EQ(after[i].in, seen[i].in);
    if (seen[i].out) {
      EXPECT_EQ(after[i].out, seen[i].out);
    }
  }
  for (std::int64_t contact = 1; contact <= 3; ++contact) {
    std::vector<LogRow> mine;
    for (const auto& r : after)
      if (r.contact == contact) mine.push_back(r);
    for (std::size_t i = 0; i + 1 < mine.size(); ++i) EXPECT_TRUE(mine[i].out) << "only the newest may be open";
  }
  {
    Store store(file);
    store.transact([](Db& db) {
      auto q = db.query("PRAGMA integrity_check");
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.text(0), "ok");
    });
  }

  // The next start serves the same device and contacts.
  Program again(dir.path());
  ASSERT_GT(again.port(), 0);
  httplib::Client cli("127.0.0.1", again.port());
  auto list = cli.Get("/api/contact", {{"Authorization", "Bearer tok"}});
  ASSERT_TRUE(list && list->status == 200);
  EXPECT_NE(list->body.find("\"name\":\"Clara\""), std::string::npos) << list->body;
  EXPECT_EQ(again.terminate(), 0);
}

}  // namespace
}  // namespace qmdev::test
