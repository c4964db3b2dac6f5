// A writer killed with SIGKILL while it writes the history, twenty times, at
// a different point each time: the database passes SQLite's integrity check
// and holds every session the writer had reported as committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <set>
#include <string>

#include "history/HistoryStore.h"

namespace qm {
namespace {

// Starts the writer on `path`; reads its lines until it has said "committed
// N" `lines` times and returns the last N; then kills it.
std::int64_t writeAndKill(const QString& path, int lines) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const QByteArray file = path.toLocal8Bit();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(QM_HISTORY_WRITER, QM_HISTORY_WRITER, file.constData(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  FILE* in = ::fdopen(fds[0], "r");
  std::int64_t last = -1;
  char line[128];
  for (int seen = 0; seen < lines && std::fgets(line, sizeof line, in);) {
    long long n = 0;
    if (std::sscanf(line, "committed %lld", &n) == 1) {
      last = n;
      ++seen;
    }
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::fclose(in);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
  return last;
}

std::string integrity(const QString& path) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.toLocal8Bit().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

TEST(HistoryCrash, KilledWriterLeavesEveryCommittedSession) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("history.sqlite"));
  std::int64_t committed = 0;
  for (int round = 0; round < 20; ++round) {
    // Each run adds to the same file, killed after 5 to 100 changes.
    const std::int64_t n = writeAndKill(path, 5 + round * 5);
    ASSERT_GE(n, 0) << "round " << round;
    ASSERT_EQ(integrity(path), "ok") << "round " << round;
    auto store = HistoryStore::open(path);
    ASSERT_TRUE(store) << "round " << round;
    std::set<std::int64_t> ids;
    for (const Logs& l : store->sessions(7))
      if (l.id) ids.insert(*l.id);
    // Each run writes ids from 1 again; what it reported is there.
    committed = n;
    for (std::int64_t id = 1; id <= committed; ++id) ASSERT_TRUE(ids.count(id)) << "round " << round << " id " << id;
  }
}

}  // namespace
}  // namespace qm
