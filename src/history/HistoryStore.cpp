#include "history/HistoryStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

#include "platform/linux/AtomicFile.h"

namespace qm {

namespace {

// Each entry takes the schema from the version of its index to the next;
// a file at version 0 (new, or made before there was a history) runs them all.
const char* const kMigrations[] = {
    // 0 -> 1
    "CREATE TABLE sessions ("
    "  row INTEGER PRIMARY KEY,"
    "  contact_id INTEGER NOT NULL,"
    "  log_id INTEGER,"
    "  check_in INTEGER NOT NULL,"
    "  check_out INTEGER,"
    "  durations TEXT,"
    "  UNIQUE (contact_id, log_id));"
    "CREATE INDEX sessions_by_time ON sessions (contact_id, check_in);"
    "CREATE TABLE contacts ("
    "  contact_id INTEGER PRIMARY KEY,"
    "  name TEXT,"
    "  refreshed_at INTEGER);",
};
static_assert(std::size(kMigrations) == HistoryStore::kSchemaVersion);

// A prepared statement, reset after each use.
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr); }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  bool ok() const { return s_ != nullptr; }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// Binds and runs a statement; resets it whatever happens.
class Use {
 public:
  explicit Use(const Stmt& s) : s_(s.get()) {}
  ~Use() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Use& bind(int i, std::int64_t v) {
    sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  Use& bind(int i, std::optional<std::int64_t> v) {
    if (v)
      sqlite3_bind_int64(s_, i, *v);
    else
      sqlite3_bind_null(s_, i);
    return *this;
  }
  Use& bind(int i, const std::optional<QString>& v) {
    if (v) {
      const QByteArray utf8 = v->toUtf8();
      sqlite3_bind_text(s_, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(s_, i);
    }
    return *this;
  }
  int step() { return sqlite3_step(s_); }
  bool run() { return step() == SQLITE_DONE; }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

std::optional<std::int64_t> millisOrNone(const std::optional<Date>& d) {
  return d ? std::optional<std::int64_t>(millisOf(*d)) : std::nullopt;
}

Logs rowToLogs(sqlite3_stmt* s) {
  Logs l;
  if (sqlite3_column_type(s, 0) != SQLITE_NULL) l.id = sqlite3_column_int64(s, 0);
  l.check_in = dateFromMillis(sqlite3_column_int64(s, 1));
  if (sqlite3_column_type(s, 2) != SQLITE_NULL) l.check_out = dateFromMillis(sqlite3_column_int64(s, 2));
  if (sqlite3_column_type(s, 3) != SQLITE_NULL)
    l.durations =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)), sqlite3_column_bytes(s, 3));
  return l;
}

// Makes the file owner-only before SQLite opens it: SQLite gives its WAL and
// shared-memory files the database file's mode.
bool prepareFile(const QString& path, QString* error) {
  const QFileInfo info(path);
  if (!makePrivateDir(info.absolutePath())) {
    if (error) *error = QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
    return false;
  }
  const QByteArray name = QFile::encodeName(info.absoluteFilePath());
  const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {
    if (fd >= 0) ::close(fd);
    if (error) *error = QStringLiteral("cannot open %1").arg(path);
    return false;
  }
  ::close(fd);
  for (const char* suffix : {"-wal", "-shm"}) {
    const QByteArray side = name + suffix;
    struct stat st {};
    if (::lstat(side.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(side.constData(), 0600);
  }
  return true;
}

}  // namespace

struct HistoryStore::Statements {
  explicit Statements(sqlite3* db)
      : begin(db, "BEGIN IMMEDIATE"),
        commit(db, "COMMIT"),
        rollback(db, "ROLLBACK"),
        deleteRange(db,
                    "DELETE FROM sessions WHERE contact_id = ?1 AND check_in >= ?2 AND check_in <= ?3"
                    " AND NOT (?4 AND log_id IS NULL AND check_out IS NULL AND check_in > ?5)"),
        upsert(db,
               "INSERT INTO sessions (contact_id, log_id, check_in, check_out, durations) VALUES (?1, ?2, ?3, ?4, ?5)"
               " ON CONFLICT (contact_id, log_id) DO UPDATE SET check_in = excluded.check_in,"
               " check_out = excluded.check_out, durations = excluded.durations"),
        refreshed(db,
                  "INSERT INTO contacts (contact_id, refreshed_at) VALUES (?1, ?2)"
                  " ON CONFLICT (contact_id) DO UPDATE SET refreshed_at = excluded.refreshed_at"),
        running(db, "SELECT COUNT(*) FROM sessions WHERE contact_id = ?1 AND check_out IS NULL"),
        openLive(db, "INSERT INTO sessions (contact_id, log_id, check_in) VALUES (?1, NULL, ?2)"),
        closeRunning(db,
                     "UPDATE sessions SET check_out = MAX(check_in, ?2) WHERE contact_id = ?1 AND check_out IS NULL"),
        forgetSessions(db, "DELETE FROM sessions WHERE contact_id = ?1"),
        forgetContact(db, "DELETE FROM contacts WHERE contact_id = ?1"),
        all(db,
            "SELECT log_id, check_in, check_out, durations FROM sessions WHERE contact_id = ?1"
            " ORDER BY check_in DESC, log_id DESC"),
        since(db,
              "SELECT log_id, check_in, check_out, durations FROM sessions WHERE contact_id = ?1"
              " AND check_in >= ?2 ORDER BY check_in DESC, log_id DESC"),
        overlapping(db,
                    "SELECT log_id, check_in, check_out, durations FROM sessions WHERE contact_id = ?1"
                    " AND check_in < ?3 AND (check_in >= ?2 OR check_out IS NULL OR check_out > ?2)"
                    " ORDER BY check_in DESC, log_id DESC"),
        newest(db, "SELECT MAX(check_in) FROM sessions WHERE contact_id = ?1"),
        count(db, "SELECT COUNT(*) FROM sessions"),
        refreshedAt(db, "SELECT refreshed_at FROM contacts WHERE contact_id = ?1"),
        name(db,
             "INSERT INTO contacts (contact_id, name) VALUES (?1, ?2)"
             " ON CONFLICT (contact_id) DO UPDATE SET name = excluded.name"),
        contacts(db, "SELECT contact_id, name FROM contacts ORDER BY contact_id") {}

  bool ok() const {
    for (const Stmt* s :
         {&begin, &commit, &rollback, &deleteRange, &upsert, &refreshed, &running, &openLive, &closeRunning,
          &forgetSessions, &forgetContact, &all, &since, &overlapping, &newest, &count, &refreshedAt, &name, &contacts})
      if (!s->ok()) return false;
    return true;
  }

  Stmt begin, commit, rollback;
  Stmt deleteRange, upsert, refreshed;
  Stmt running, openLive, closeRunning;
  Stmt forgetSessions, forgetContact;
  Stmt all, since, overlapping, newest, count, refreshedAt;
  Stmt name, contacts;
};

// Runs `body` in one transaction: committed when it returns true, rolled
// back otherwise.
template <class Body>
static bool transaction(HistoryStore::Statements& st, Body body) {
  if (!Use(st.begin).run()) return false;
  if (body() && Use(st.commit).run()) return true;
  Use(st.rollback).run();
  return false;
}

QString HistoryStore::defaultPath() { return QDir(dataDir()).filePath(QStringLiteral("history.sqlite")); }

std::unique_ptr<HistoryStore> HistoryStore::open(const QString& path, QString* error) {
  if (!prepareFile(path, error)) return nullptr;
  sqlite3* db = nullptr;
  const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    if (error) *error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  std::unique_ptr<HistoryStore> store(new HistoryStore(db));
  // WAL: readers (the command line) never wait for the app's writes, and a
  // commit is one append. NORMAL keeps every commit through a crash of the
  // program; only a power cut may lose the last ones.
  if (!store->exec("PRAGMA journal_mode=WAL") || !store->exec("PRAGMA synchronous=NORMAL") ||
      !store->exec("PRAGMA foreign_keys=ON")) {
    if (error) *error = QStringLiteral("%1 is not a history database").arg(path);
    return nullptr;
  }
  if (!store->migrate(error)) return nullptr;
  store->st_ = std::make_unique<Statements>(db);
  if (!store->st_->ok()) {
    if (error) *error = QStringLiteral("%1 is not a history database").arg(path);
    return nullptr;
  }
  // SQLite made the side files with the database's mode; made before by
  // another program, they are set here.
  prepareFile(path, nullptr);
  return store;
}

HistoryStore::HistoryStore(sqlite3* db) : db_(db) {}

HistoryStore::~HistoryStore() {
  st_.reset();
  sqlite3_close(db_);
}

bool HistoryStore::exec(const char* sql) {
  // Fixed texts of this file only; values always go through bound parameters.
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int HistoryStore::schemaVersion() const {
  sqlite3_stmt* s = nullptr;
  int v = -1;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    v = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  return v;
}

bool HistoryStore::migrate(QString* error) {
  const int version = schemaVersion();
  if (version < 0 || version > kSchemaVersion) {
    if (error)
      *error = version < 0 ? QStringLiteral("the history cannot be read")
                           : QStringLiteral("the history was written by a newer version of Quillmark");
    return false;
  }
  for (int v = version; v < kSchemaVersion; ++v) {
    // Each step and its version number in one transaction.
    const QByteArray bump = "PRAGMA user_version = " + QByteArray::number(v + 1);
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (!exec(kMigrations[v]) || !exec(bump.constData()) || !exec("COMMIT")) {
      exec("ROLLBACK");
      if (error)
        *error = QStringLiteral("the history could not be updated: %1").arg(QString::fromUtf8(sqlite3_errmsg(db_)));
      return false;
    }
  }
  return true;
}

bool HistoryStore::mergeReply(std::int64_t contactId, const std::vector<Logs>& sessions, Date now) {
  std::optional<std::int64_t> earliest;
  std::int64_t latest = 0;
  bool replyRuns = false;
  for (const Logs& s : sessions) {
    if (!s.check_in) continue;
    const std::int64_t in = millisOf(*s.check_in);
    earliest = earliest ? std::min(*earliest, in) : in;
    latest = std::max({latest, in, s.check_out ? millisOf(*s.check_out) : in});
    if (!s.check_out) replyRuns = true;
  }
  const bool ok = transaction(*st_, [&] {
    if (earliest) {
      if (!Use(st_->deleteRange)
               .bind(1, contactId)
               .bind(2, *earliest)
               .bind(3, std::max(millisOf(now), latest))
               .bind(4, std::int64_t{replyRuns ? 0 : 1})
               .bind(5, latest)
               .run())
        return false;
    }
    for (const Logs& s : sessions) {
      if (!s.check_in) continue;  // counted nowhere
      if (!Use(st_->upsert)
               .bind(1, contactId)
               .bind(2, s.id)
               .bind(3, millisOf(*s.check_in))
               .bind(4, millisOrNone(s.check_out))
               .bind(5, s.durations)
               .run())
        return false;
    }
    return Use(st_->refreshed).bind(1, contactId).bind(2, millisOf(now)).run();
  });
  if (ok) emit changed(contactId);
  return ok;
}

bool HistoryStore::recordPresence(std::int64_t contactId, bool online, Date now) {
  bool touched = false;
  const bool ok = transaction(*st_, [&] {
    if (!online) {
      if (!Use(st_->closeRunning).bind(1, contactId).bind(2, millisOf(now)).run()) return false;
      touched = sqlite3_changes(db_) > 0;
      return true;
    }
    Use running(st_->running);
    running.bind(1, contactId);
    if (running.step() != SQLITE_ROW) return false;
    if (sqlite3_column_int64(running.get(), 0) > 0) return true;
    touched = true;
    return Use(st_->openLive).bind(1, contactId).bind(2, millisOf(now)).run();
  });
  if (ok && touched) emit changed(contactId);
  return ok;
}

bool HistoryStore::forgetContact(std::int64_t contactId) {
  const bool ok = transaction(*st_, [&] {
    return Use(st_->forgetSessions).bind(1, contactId).run() && Use(st_->forgetContact).bind(1, contactId).run();
  });
  if (ok) emit changed(contactId);
  return ok;
}

std::vector<Logs> HistoryStore::sessions(std::int64_t contactId) const {
  std::vector<Logs> out;
  Use q(st_->all);
  q.bind(1, contactId);
  while (q.step() == SQLITE_ROW) out.push_back(rowToLogs(q.get()));
  return out;
}

std::vector<Logs> HistoryStore::sessionsSince(std::int64_t contactId, Date from) const {
  std::vector<Logs> out;
  Use q(st_->since);
  q.bind(1, contactId).bind(2, millisOf(from));
  while (q.step() == SQLITE_ROW) out.push_back(rowToLogs(q.get()));
  return out;
}

std::optional<Date> HistoryStore::newestCheckIn(std::int64_t contactId) const {
  Use q(st_->newest);
  q.bind(1, contactId);
  if (q.step() != SQLITE_ROW || sqlite3_column_type(q.get(), 0) == SQLITE_NULL) return std::nullopt;
  return dateFromMillis(sqlite3_column_int64(q.get(), 0));
}

std::vector<Logs> HistoryStore::sessionsOverlapping(std::int64_t contactId, Date from, Date to, Date now) const {
  const std::optional<Date> newest = newestCheckIn(contactId);
  std::vector<Logs> out;
  Use q(st_->overlapping);
  q.bind(1, contactId).bind(2, millisOf(from)).bind(3, millisOf(to));
  while (q.step() == SQLITE_ROW) {
    Logs l = rowToLogs(q.get());
    // Only the newest session may still run (as the reports count them).
    if (!l.check_out && (out.size() > 0 || newest != l.check_in)) continue;
    if (!l.check_out && *l.check_in > now) continue;
    out.push_back(std::move(l));
  }
  return out;
}

std::int64_t HistoryStore::sessionCount() const {
  Use q(st_->count);
  return q.step() == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : 0;
}

std::optional<Date> HistoryStore::refreshedAt(std::int64_t contactId) const {
  Use q(st_->refreshedAt);
  q.bind(1, contactId);
  if (q.step() != SQLITE_ROW || sqlite3_column_type(q.get(), 0) == SQLITE_NULL) return std::nullopt;
  return dateFromMillis(sqlite3_column_int64(q.get(), 0));
}

bool HistoryStore::rememberContacts(const std::vector<userList_Model>& contacts) {
  return transaction(*st_, [&] {
    for (const userList_Model& c : contacts)
      if (c.id && !Use(st_->name).bind(1, *c.id).bind(2, c.name).run()) return false;
    return true;
  });
}

std::vector<HistoryStore::Contact> HistoryStore::contacts() const {
  std::vector<Contact> out;
  Use q(st_->contacts);
  while (q.step() == SQLITE_ROW) {
    Contact c;
    c.id = sqlite3_column_int64(q.get(), 0);
    if (sqlite3_column_type(q.get(), 1) != SQLITE_NULL)
      c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1)),
                                 sqlite3_column_bytes(q.get(), 1));
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace qm
