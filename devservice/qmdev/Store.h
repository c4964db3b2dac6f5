#pragma once
// The service's state in one SQLite file. Every statement is a constant SQL
// text prepared once and run with bound parameters; values from requests
// never become part of SQL. One connection, guarded by a mutex; changes run
// inside transactions so that the file stays consistent whenever the
// process stops.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace qmdev {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A running statement; reset when it goes out of scope.
class Query {
 public:
  Query(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  ~Query();

  // Steps to the next row; false when done.
  bool next();
  std::int64_t i64(int col) const { return sqlite3_column_int64(stmt_, col); }
  double real(int col) const { return sqlite3_column_double(stmt_, col); }
  bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::optional<std::int64_t> optI64(int col) const {
    return isNull(col) ? std::nullopt : std::optional<std::int64_t>(i64(col));
  }
  std::string text(int col) const;
  std::optional<std::string> optText(int col) const {
    return isNull(col) ? std::nullopt : std::optional<std::string>(text(col));
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

// The connection as seen inside a transaction.
class Db {
 public:
  template <class... A>
  Query query(std::string_view sql, const A&... args) {
    sqlite3_stmt* s = prepare(sql);
    int i = 0;
    (bind(s, ++i, args), ...);
    return Query(db_, s);
  }

  // Runs a statement that returns no rows; returns the number of changed rows.
  template <class... A>
  int exec(std::string_view sql, const A&... args) {
    Query q = query(sql, args...);
    while (q.next()) {
    }
    return sqlite3_changes(db_);
  }

  std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

 private:
  friend class Store;
  sqlite3_stmt* prepare(std::string_view sql);
  void bind(sqlite3_stmt* s, int i, std::int64_t v);
  void bind(sqlite3_stmt* s, int i, int v) { bind(s, i, static_cast<std::int64_t>(v)); }
  void bind(sqlite3_stmt* s, int i, double v);
  void bind(sqlite3_stmt* s, int i, std::string_view v);
  void bind(sqlite3_stmt* s, int i, const std::string& v) { bind(s, i, std::string_view(v)); }
  void bind(sqlite3_stmt* s, int i, const char* v) { bind(s, i, std::string_view(v)); }
  void bind(sqlite3_stmt* s, int i, std::nullopt_t);
  template <class T>
  void bind(sqlite3_stmt* s, int i, const std::optional<T>& v) {
    if (v)
      bind(s, i, *v);
    else
      bind(s, i, std::nullopt);
  }
  void check(int rc, const char* what);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

class Store {
 public:
  // Opens (creating when needed) the database file and brings its schema
  // up to date.
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Runs `f(Db&)` in one transaction under the store's lock: committed when
  // `f` returns, rolled back when it throws (the exception passes on).
  template <class F>
  auto transact(F&& f) -> decltype(f(std::declval<Db&>())) {
    std::lock_guard lock(mutex_);
    begin();
    try {
      if constexpr (std::is_void_v<decltype(f(db_))>) {
        f(db_);
        commit();
      } else {
        auto result = f(db_);
        commit();
        return result;
      }
    } catch (...) {
      rollback();
      throw;
    }
  }

  const std::filesystem::path& file() const { return file_; }

 private:
  void begin();
  void commit();
  void rollback();
  void migrate();

  std::filesystem::path file_;
  std::mutex mutex_;
  Db db_;
};

// Small key/value settings of the service (the simulated clock, ...).
std::optional<std::string> metaGet(Db& db, std::string_view key);
void metaSet(Db& db, std::string_view key, std::string_view value);

}  // namespace qmdev
