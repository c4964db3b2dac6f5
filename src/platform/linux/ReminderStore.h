#pragma once
// The pending local notification requests as kept in the data folder
// (reminders.json), shared by the running application and
// `quillmark-cli notify --due`. Every read-modify-write happens under one
// lock file, and a firing is written down before it is shown, so two
// processes never both present the same firing.
#include <QByteArray>
#include <QList>
#include <QLockFile>
#include <QString>
#include <chrono>
#include <optional>

#include "base/DeviceEnv.h"
#include "platform/LocalNotifications.h"

namespace qm {

struct StoredReminder {
  NotificationRequest request;
  Date added{};                   // no firing at or before this
  std::optional<Date> lastFired;  // the scheduled time last delivered
  bool operator==(const StoredReminder&) const = default;
};

// How late a firing may still be delivered (a timer that ran late after a
// suspend, a process that started just after the time).
inline constexpr std::chrono::minutes kReminderGrace{15};

QByteArray encodeReminders(const QList<StoredReminder>& reminders);
// Strict: anything but a file this code wrote gives no value and `error`.
std::optional<QList<StoredReminder>> decodeReminders(const QByteArray& bytes, QString* error);

// The scheduled time `reminder` is due for at `now` (the latest one not yet
// delivered and no older than the grace), or none.
std::optional<Date> dueFiring(const StoredReminder& reminder, Date now, const DeviceEnv& env);
// The earliest time after `now` at which one of them becomes due.
std::optional<Date> nextFiring(const QList<StoredReminder>& reminders, Date now, const DeviceEnv& env);
// Marks every due reminder as delivered (a one-off one is dropped) and
// returns the requests to present, in list order.
QList<NotificationRequest> takeDue(QList<StoredReminder>& reminders, Date now, const DeviceEnv& env);

class ReminderFile {
 public:
  // The file and its lock in `folder`.
  explicit ReminderFile(const QString& folder);

  QString path() const { return path_; }
  // Serialises the readers and writers of the file across processes.
  QLockFile& lock() { return lock_; }
  // Takes the lock within `timeoutMs`; the lock file is made owner-only
  // (QLockFile creates it with the umask's mode).
  bool tryLock(int timeoutMs);

  struct Loaded {
    QList<StoredReminder> reminders;
    QString error;      // why the file could not be used
    QString keptAside;  // where an unreadable file was moved
  };
  // A missing file is an empty list. A file that does not decode is moved
  // aside (reminders.json.corrupt-<time>), never emptied or overwritten,
  // and reported in `error` and `keptAside`.
  Loaded load();
  bool save(const QList<StoredReminder>& reminders, QString* error);

  // The marker a running application holds, so that the command line
  // leaves the firing to it (and to its in-front presentation rules).
  static QString runningMarkerPath(const QString& folder);
  // Whether a live application holds the marker in `folder` (a marker left
  // by a process that is gone does not count).
  static bool applicationRunning(const QString& folder);

 private:
  QString path_;
  QLockFile lock_;
};

}  // namespace qm
