#pragma once
// The local history: every session the app has received for a contact (from
// `logs` replies and from live presence changes), kept in `history.sqlite` in
// the data folder, so that a contact's history opens at once, without the
// service too, and outlives the sessions the service keeps.
//
// The file and its WAL and shared-memory files are owner-only (0600) whatever
// the umask, the folder 0700. Every change is one transaction, so a crash at
// any moment leaves the sessions of the last committed change.
//
// Sessions are kept per contact and deduplicated by the service's log id. A
// session seen live (a presence push) has no id until a reply logs it.
//
// Merging a reply (the service's answer wins): a reply received at `now`
// whose sessions check in from A (the earliest) covers [A, now]. Within that
// range the contact's stored sessions are made equal to the reply: logged
// ones it lists are updated, every other stored session that checked in
// within the range (logged or live) goes, the reply's sessions are added. One
// exception: a live session still running that began after everything the
// reply holds, in a reply with no running session, stays (the service had
// not logged it yet). Sessions that checked in before A stay: they are older
// than what the service keeps. An empty reply covers nothing.
//
// Statements are prepared with bound parameters; nothing is spliced into SQL.
// A store is used by the thread that opened it only (the connection takes no
// locks of its own).
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Timestamp.h"
#include "service/Records.h"

struct sqlite3;

namespace qm {

class HistoryStore : public QObject {
  Q_OBJECT
 public:
  // The schema this build writes; older files are migrated on open.
  static constexpr int kSchemaVersion = 1;

  // Opens the store at `path`, creating it (and its folder) when missing.
  // Null with the reason when it cannot be opened, is not a history, or was
  // written by a newer version of the app.
  static std::unique_ptr<HistoryStore> open(const QString& path, QString* error = nullptr);
  // history.sqlite in the application's data folder.
  static QString defaultPath();
  ~HistoryStore() override;

  int schemaVersion() const;

  // A `logs` reply for the contact, as the reports hold it (open entries
  // dropped but the first), received at `now`. See the merge rule above.
  bool mergeReply(std::int64_t contactId, const std::vector<Logs>& sessions, Date now);
  // A presence push: online opens a live session (unless one runs), offline
  // ends every running one at `now`.
  bool recordPresence(std::int64_t contactId, bool online, Date now);
  // Forgets everything about the contact: its sessions, name and refresh.
  bool forgetContact(std::int64_t contactId);

  // The contact's sessions, newest check-in first (as the service sends
  // them); live ones have no id.
  std::vector<Logs> sessions(std::int64_t contactId) const;
  // The same, only those checked in at or after `from`: the newest part of
  // sessions().
  std::vector<Logs> sessionsSince(std::int64_t contactId, Date from) const;
  // The latest check-in stored for the contact (none: no sessions).
  std::optional<Date> newestCheckIn(std::int64_t contactId) const;
  // The sessions of every stored contact that overlap [from, to) (a running
  // one overlaps until now), newest first, by contact.
  std::vector<Logs> sessionsOverlapping(std::int64_t contactId, Date from, Date to, Date now) const;
  std::int64_t sessionCount() const;
  // When a reply for the contact was last merged.
  std::optional<Date> refreshedAt(std::int64_t contactId) const;

  struct Contact {
    std::int64_t id = 0;
    QString name;
  };
  // Keeps the names of the contacts the service lists (the command line and
  // the timeline name them without the service).
  bool rememberContacts(const std::vector<userList_Model>& contacts);
  // The known contacts, by id.
  std::vector<Contact> contacts() const;

 signals:
  // The contact's stored sessions changed.
  void changed(std::int64_t contactId);

 public:
  struct Statements;  // the prepared statements (HistoryStore.cpp)

 private:
  explicit HistoryStore(sqlite3* db);
  bool exec(const char* sql);
  bool migrate(QString* error);

  sqlite3* db_;
  std::unique_ptr<Statements> st_;
};

}  // namespace qm
