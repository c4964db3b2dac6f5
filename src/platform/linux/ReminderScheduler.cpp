#include "platform/linux/ReminderScheduler.h"

#include "platform/linux/AtomicFile.h"

#include <QDir>
#include <QtDebug>
#include <algorithm>

namespace qm {
namespace {

// A long wait is cut into steps, so that a wall clock moved (or a machine
// that slept) is noticed within one of them.
constexpr double kLongestWait = 600.0;
constexpr double kLockRetry = 0.05;
constexpr double kUnshownRetry = 15.0;

}  // namespace

ReminderScheduler::ReminderScheduler(Scheduler& scheduler, UserNotifications& center, QString folder,
                                     UserTimers* timers)
    : scheduler_(scheduler), center_(center), timers_(timers) {
  if (folder.isEmpty()) return;
  makePrivateDir(folder);
  file_ = std::make_unique<ReminderFile>(folder);
  running_ = std::make_unique<QLockFile>(ReminderFile::runningMarkerPath(folder));
  running_->setStaleLockTime(0);
  // A second window of the application finds the marker held; both then
  // deliver, and the file decides which one presents a firing.
  if (running_->tryLock(0)) makeOwnerOnly(running_->fileName());
}

ReminderScheduler::~ReminderScheduler() = default;

void ReminderScheduler::start() {
  withList([this](QList<StoredReminder>&) {
    if (timers_) timers_->mirror(pending());
    return false;
  });
}

QList<NotificationRequest> ReminderScheduler::pending() const {
  QList<NotificationRequest> out;
  out.reserve(list_.size());
  for (const StoredReminder& r : list_) out.append(r.request);
  return out;
}

void ReminderScheduler::add(const NotificationRequest& request, std::function<void(const QString&)> done) {
  if (request.identifier.isEmpty() || !isValidTrigger(request.components)) {
    if (done) done(QStringLiteral("the request has no identifier or its time can never match"));
    return;
  }
  withList([this, request, done = std::move(done)](QList<StoredReminder>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const StoredReminder& r) { return r.request.identifier == request.identifier; }),
               list.end());
    list.append(StoredReminder{request, scheduler_.now(), std::nullopt});
    const bool ok = commit(list);
    if (done) done(ok ? QString() : lastError_);
    return ok;
  });
}

void ReminderScheduler::removeAllPending() {
  withList([this](QList<StoredReminder>& list) {
    list.clear();
    return commit(list);
  });
}

void ReminderScheduler::withList(std::function<bool(QList<StoredReminder>&)> op) {
  ops_.push_back(std::move(op));
  // An operation that asks for another (from `done`) runs it in the same pass.
  if (!retry_.isActive() && !draining_) drain();
}

void ReminderScheduler::drain() {
  if (ops_.empty()) return;
  if (file_ && !file_->tryLock(0)) {
    // Another process is writing (for milliseconds): try again shortly
    // rather than wait here.
    retry_.start(scheduler_, kLockRetry, false, [this] { drain(); });
    return;
  }
  if (file_) {
    // The command line may have delivered or the user may have changed the
    // file from another window: start from what is stored.
    ReminderFile::Loaded loaded = file_->load();
    if (!loaded.error.isEmpty()) {
      lastError_ = loaded.error;
      qWarning().noquote() << "reminders:" << loaded.error;
    }
    // An unreadable file that could not be moved aside is left alone: the
    // list in memory serves until it can be written again.
    if (loaded.error.isEmpty() || !loaded.keptAside.isEmpty()) list_ = std::move(loaded.reminders);
  }
  draining_ = true;
  while (!ops_.empty()) {
    auto op = std::move(ops_.front());
    ops_.pop_front();
    QList<StoredReminder> list = list_;
    if (op(list)) list_ = std::move(list);
  }
  draining_ = false;
  if (file_) file_->lock().unlock();
  arm();
}

bool ReminderScheduler::commit(const QList<StoredReminder>& list) {
  if (failWritesForTesting) {
    lastError_ = QStringLiteral("the reminders cannot be written");
    return false;
  }
  if (file_) {
    QString error;
    if (!file_->save(list, &error)) {
      lastError_ = error;
      qWarning().noquote() << "reminders:" << error;
      return false;
    }
  }
  // Only the requests go outside; the firing records stay in the file.
  if (timers_) {
    QList<NotificationRequest> requests;
    for (const StoredReminder& r : list) requests.append(r.request);
    if (requests != pending()) timers_->mirror(requests);
  }
  return true;
}

void ReminderScheduler::arm() {
  next_.stop();
  const Date now = scheduler_.now();
  const auto at = nextFiring(list_, now, DeviceEnv::current());
  if (!at && !unshown_) return;
  double wait = at ? std::clamp(std::chrono::duration<double>(*at - now).count(), 0.0, kLongestWait) : kLongestWait;
  // A firing that could not be shown is offered again soon (the window may
  // have lost the focus, the permission been given).
  if (unshown_) wait = std::min(wait, kUnshownRetry);
  next_.start(scheduler_, wait, false, [this] { fireDue(); });
}

void ReminderScheduler::fireDue() {
  withList([this](QList<StoredReminder>& list) {
    const Date now = scheduler_.now();
    const DeviceEnv env = DeviceEnv::current();
    const bool front = inFront && inFront();
    bool delivered = false;
    unshown_ = false;
    // Shown first, then written down, all under the file's lock: a firing
    // that nothing showed (the application in front with a delegate that
    // presents nothing, no permission, no notification service) is not
    // delivered and is offered again while its grace lasts. Another window
    // or the command line reads the file only after this has been written.
    for (auto it = list.begin(); it != list.end();) {
      const auto at = dueFiring(*it, now, env);
      if (!at) {
        ++it;
        continue;
      }
      const NotificationRequest& r = it->request;
      UserNotification n;
      n.title = r.title;
      n.body = r.body;
      n.silent = !r.sound;
      n.userInfo.insert(QStringLiteral("identifier"), r.identifier);
      if (!center_.deliver(n, front)) {
        unshown_ = true;
        ++it;
        continue;
      }
      delivered = true;
      if (r.repeats) {
        it->lastFired = *at;
        ++it;
      } else {
        it = list.erase(it);
      }
    }
    return delivered && commit(list);
  });
}

}  // namespace qm
