#pragma once
// Local notifications on a Linux desktop. The requests are kept in the data
// folder; while the application runs, its scheduler delivers each firing
// through the user-notification centre (so the in-front rules hold); a user
// timer per request (see SystemdUserTimers) runs `quillmark-cli notify
// --due` when it does not. The running application holds a marker the
// command line checks. A firing is written down as delivered once it was
// shown, under the file's lock, so one firing is presented once; one that
// nothing showed stays due within its grace and is offered again.
#include <QLockFile>
#include <deque>
#include <functional>
#include <memory>

#include "platform/LocalNotifications.h"
#include "platform/Scheduler.h"
#include "platform/UserNotifications.h"
#include "platform/linux/ReminderStore.h"

namespace qm {

// The requests mirrored outside the application, so that they fire while it
// is not running.
class UserTimers {
 public:
  virtual ~UserTimers() = default;
  virtual bool available() const = 0;
  virtual void mirror(const QList<NotificationRequest>& requests) = 0;
};

class ReminderScheduler final : public LocalNotifications {
 public:
  // `folder` empty: the requests live in memory only. `timers` may be null.
  ReminderScheduler(Scheduler& scheduler, UserNotifications& center, QString folder, UserTimers* timers);
  ~ReminderScheduler() override;
  ReminderScheduler(const ReminderScheduler&) = delete;
  ReminderScheduler& operator=(const ReminderScheduler&) = delete;

  // Whether the window is in front (active, with the focus) when a firing
  // is delivered.
  std::function<bool()> inFront;

  // Reads the stored requests, mirrors them and waits for the next firing.
  void start();

  void add(const NotificationRequest& request, std::function<void(const QString& error)> done) override;
  void removeAllPending() override;
  QList<NotificationRequest> pending() const override;
  bool deliversWhileClosed() const override { return timers_ && timers_->available(); }

  // The last problem with the stored file (damaged and moved aside,
  // unwritable), for the log; empty when there was none.
  QString lastError() const { return lastError_; }

  // Every write fails as a full or read-only disk would (for tests of the
  // callers' failure paths; the in-memory store cannot fail otherwise).
  bool failWritesForTesting = false;

 private:
  // Runs `op` on the current list under the file lock; when another process
  // holds it, queued and retried shortly, in order.
  void withList(std::function<bool(QList<StoredReminder>&)> op);
  void drain();
  bool commit(const QList<StoredReminder>& list);
  void arm();
  void fireDue();

  Scheduler& scheduler_;
  UserNotifications& center_;
  UserTimers* timers_;
  std::unique_ptr<ReminderFile> file_;
  std::unique_ptr<QLockFile> running_;
  QList<StoredReminder> list_;
  std::deque<std::function<bool(QList<StoredReminder>&)>> ops_;
  ScopedTimer retry_;
  ScopedTimer next_;
  QString lastError_;
  bool draining_ = false;
  bool unshown_ = false;  // a due firing was not shown: offered again shortly
};

}  // namespace qm
