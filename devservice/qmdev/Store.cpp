#include "qmdev/Store.h"

namespace qmdev {

namespace {

// Runs at every open, so each statement must tolerate a file that already has the tables. Changing
// a column here does not alter an existing table. The cascades work only while foreign_keys is on,
// which the constructor sets for the connection.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  identity TEXT NOT NULL UNIQUE,
  token_hash TEXT UNIQUE,
  created_at INTEGER NOT NULL,
  linked INTEGER NOT NULL DEFAULT 0,
  linked_number TEXT,
  linked_at INTEGER,
  link_token TEXT UNIQUE,
  pairing_code TEXT UNIQUE,
  pending_number TEXT,
  link_due_at INTEGER);
CREATE TABLE IF NOT EXISTS contacts(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  phone TEXT NOT NULL,
  code TEXT NOT NULL,
  is_notification INTEGER NOT NULL DEFAULT 1,
  is_verified INTEGER NOT NULL DEFAULT 0,
  is_first_log INTEGER NOT NULL DEFAULT 1,
  status TEXT NOT NULL DEFAULT 'Offline',
  last_seen INTEGER,
  otp TEXT,
  otp_failures INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  sim_online INTEGER NOT NULL DEFAULT 0,
  sim_next_at INTEGER,
  sim_rng INTEGER,
  sim_activity REAL);
CREATE INDEX IF NOT EXISTS contacts_by_user ON contacts(user_id);
CREATE INDEX IF NOT EXISTS contacts_by_next ON contacts(sim_next_at) WHERE sim_next_at IS NOT NULL;
CREATE TABLE IF NOT EXISTS logs(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,
  check_in INTEGER NOT NULL,
  check_out INTEGER);
CREATE INDEX IF NOT EXISTS logs_by_contact ON logs(contact_id, check_in);
CREATE TABLE IF NOT EXISTS support_messages(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  sender TEXT NOT NULL CHECK(sender IN ('user', 'support')),
  text TEXT NOT NULL,
  sent_at INTEGER NOT NULL,
  read INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS support_messages_by_user ON support_messages(user_id, id);
CREATE TABLE IF NOT EXISTS support_conversations(
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  reply_due_at INTEGER);
CREATE INDEX IF NOT EXISTS support_replies_due ON support_conversations(reply_due_at)
  WHERE reply_due_at IS NOT NULL;
CREATE TABLE IF NOT EXISTS demo_worlds(
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  seeded INTEGER NOT NULL DEFAULT 0,
  last_used INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS demo_worlds_by_use ON demo_worlds(seeded, last_used);
PRAGMA user_version = 1;
)sql";

}  // namespace

// The statement stays in the Db's cache, so it is made ready for the next use here instead of
// being finalized.
Query::~Query() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

// Do not step again after false: SQLite would start the statement over.
bool Query::next() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw StoreError(std::string("database step failed: ") + sqlite3_errmsg(db_));
}

std::string Query::text(int col) const {
  // The text is fetched before its byte count, so that the count belongs to the UTF-8 form. NULL
  // becomes an empty string; optText keeps the two apart.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
}

sqlite3_stmt* Db::prepare(std::string_view sql) {
  if (auto it = cache_.find(sql); it != cache_.end()) return it->second;
  sqlite3_stmt* s = nullptr;
  check(sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr),
        "prepare");
  cache_.emplace(std::string(sql), s);
  return s;
}

void Db::check(int rc, const char* what) {
  if (rc != SQLITE_OK) throw StoreError(std::string("database ") + what + " failed: " + sqlite3_errmsg(db_));
}

void Db::bind(sqlite3_stmt* s, int i, std::int64_t v) { check(sqlite3_bind_int64(s, i, v), "bind"); }
void Db::bind(sqlite3_stmt* s, int i, double v) { check(sqlite3_bind_double(s, i, v), "bind"); }
void Db::bind(sqlite3_stmt* s, int i, std::string_view v) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer need not outlive the bind.
  check(sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT), "bind");
}
void Db::bind(sqlite3_stmt* s, int i, std::nullopt_t) { check(sqlite3_bind_null(s, i), "bind"); }

// Each connection is used by one thread at a time (the writer under the
// store's mutex, a reader while taken), so none needs a mutex of its own.
void Db::open(const std::filesystem::path& file, const char* pragmas) {
  const int rc =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + file.string() + ": " + why);
  }
  sqlite3_busy_timeout(db_, 5000);
  // Fixed pragmas: no outside text involved.
  check(sqlite3_exec(db_, pragmas, nullptr, nullptr, nullptr), "configure");
}

Db::~Db() {
  for (auto& [sql, s] : cache_) sqlite3_finalize(s);
  if (db_) sqlite3_close(db_);
}

Store::Store(const std::filesystem::path& file) : file_(file) {
  db_.open(file, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
  migrate();
}

Store::~Store() = default;

std::unique_ptr<Db> Store::takeReader() {
  {
    std::lock_guard lock(readersMutex_);
    if (!idleReaders_.empty()) {
      auto db = std::move(idleReaders_.back());
      idleReaders_.pop_back();
      return db;
    }
  }
  auto db = std::make_unique<Db>();
  db->open(file_, "PRAGMA query_only=ON;");
  return db;
}

void Store::giveBack(std::unique_ptr<Db> db) {
  if (!db) return;
  std::lock_guard lock(readersMutex_);
  idleReaders_.push_back(std::move(db));
}

void Store::endReadAfterFailure(Db& db) {
  if (!sqlite3_get_autocommit(db.db_)) sqlite3_exec(db.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Takes the non-recursive mutex itself, so it must not be called from inside transact.
void Store::migrate() {
  std::lock_guard lock(mutex_);
  begin();
  try {
    db_.check(sqlite3_exec(db_.db_, kSchema, nullptr, nullptr, nullptr), "schema");
    commit();
  } catch (...) {
    rollback();
    throw;
  }
}

// IMMEDIATE takes the write lock at the start, so a transaction does not read first and then fail
// to become a writer.
void Store::begin() { db_.exec("BEGIN IMMEDIATE"); }
void Store::commit() { db_.exec("COMMIT"); }
void Store::rollback() {
  // After some errors SQLite has already rolled back, and another ROLLBACK would itself fail. The
  // result is ignored so that the caller's original exception is the one passed on.
  if (!sqlite3_get_autocommit(db_.db_)) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<std::string> metaGet(Db& db, std::string_view key) {
  auto q = db.query("SELECT value FROM meta WHERE key = ?1", key);
  // A missing key gives nullopt, which differs from a key stored with an empty value.
  if (!q.next()) return std::nullopt;
  return q.text(0);
}

void metaSet(Db& db, std::string_view key, std::string_view value) {
  db.exec("INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", key,
          value);
}

}  // namespace qmdev
