#pragma once
// The service's state in one SQLite file in WAL mode. Every statement is a
// constant SQL text prepared once per connection and run with bound
// parameters; values from requests never become part of SQL. Changes run in
// transactions of the one writing connection, under a mutex, so that the
// file stays consistent whenever the process stops; reads run in read
// transactions of connections of their own, which neither wait for the
// writer nor for one another (each sees the state as of its first read).
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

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

// One connection, as seen inside a transaction.
class Db {
 public:
  Db() = default;
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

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
  void open(const std::filesystem::path& file, const char* pragmas);

  // Looked up by the SQL text without copying it.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> cache_;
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

  // Runs `f(Db&)` in one read transaction on a connection no other thread
  // uses meanwhile; it must not change anything (the connection refuses
  // to). Never waits for a writer.
  template <class F>
  auto read(F&& f) -> decltype(f(std::declval<Db&>())) {
    Reader reader(*this);
    Db& db = *reader.db;
    db.exec("BEGIN");
    try {
      if constexpr (std::is_void_v<decltype(f(db))>) {
        f(db);
        db.exec("COMMIT");
      } else {
        auto result = f(db);
        db.exec("COMMIT");
        return result;
      }
    } catch (...) {
      endReadAfterFailure(db);
      throw;
    }
  }

  const std::filesystem::path& file() const { return file_; }

 private:
  // A reading connection taken from the idle ones (or opened) for one
  // transaction and given back after it.
  struct Reader {
    explicit Reader(Store& owner) : store(owner), db(owner.takeReader()) {}
    ~Reader() { store.giveBack(std::move(db)); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    Store& store;
    std::unique_ptr<Db> db;
  };

  void begin();
  void commit();
  void rollback();
  void migrate();
  std::unique_ptr<Db> takeReader();
  void giveBack(std::unique_ptr<Db> db);
  static void endReadAfterFailure(Db& db);

  std::filesystem::path file_;
  std::mutex mutex_;
  Db db_;
  std::mutex readersMutex_;  // guards idleReaders_ only, never held while reading
  std::vector<std::unique_ptr<Db>> idleReaders_;
};

// Small key/value settings of the service (the simulated clock, ...).
std::optional<std::string> metaGet(Db& db, std::string_view key);
void metaSet(Db& db, std::string_view key, std::string_view value);

}  // namespace qmdev
