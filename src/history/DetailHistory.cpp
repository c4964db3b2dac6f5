#include "history/DetailHistory.h"

#include "app/AppContext.h"
#include "app/Notifications.h"
#include "base/DateFormats.h"
#include "base/Localization.h"
#include "platform/Scheduler.h"
#include "reports/DayTimeline.h"
#include "reports/LogAggregation.h"
#include "reports/Report.h"

namespace qm {

namespace {

UserLog storedLog(const HistoryStore& store, std::int64_t contactId, std::optional<Date> since = std::nullopt) {
  UserLog log;
  log.logs = since ? store.sessionsSince(contactId, *since) : store.sessions(contactId);
  // A live session whose end never came is no longer running once a newer
  // one exists: counted as the reports count open sessions.
  dropOpenEntries(*log.logs);
  return log;
}

}  // namespace

std::optional<Date> periodStart(const Report& report) {
  const DeviceEnv env = DeviceEnv::current();
  switch (report.type) {
    case ReportType::daily:
      if (const auto day = localDayBounds(report.currentDate, env)) return day->first;
      return std::nullopt;
    case ReportType::weekly:
      if (const auto week = weekBounds(report.currentDate, env)) return week->first;
      return std::nullopt;
    case ReportType::monthly:
      return startOfMonth(report.currentDate, env);
  }
  return std::nullopt;
}

void keepHistory(UserLogVIewModel& model, HistoryStore& store, std::int64_t contactId, std::function<Date()> now,
                 std::function<void(std::optional<Date> asOf)> showAsOf,
                 std::function<void(std::function<void()>)> later) {
  QPointer<HistoryStore> guard(&store);
  // Set once the whole history is on show (read, or merged with a reply).
  auto whole = std::make_shared<bool>(false);
  model.throughHistory = [guard, contactId, now, showAsOf, whole](UserLog reply) {
    if (!guard) return reply;
    *whole = true;
    if (reply.logs) guard->mergeReply(contactId, *reply.logs, now());
    if (showAsOf) showAsOf(std::nullopt);
    UserLog merged = storedLog(*guard, contactId);
    merged.error = reply.error;
    merged.message = reply.message;
    return merged;
  };
  model.onFetchFailed = [guard, contactId, showAsOf] {
    if (guard && showAsOf) showAsOf(guard->refreshedAt(contactId));
  };
  const std::optional<Date> first = later ? periodStart(model.report) : std::nullopt;
  if (!first) {
    UserLog stored = storedLog(store, contactId);
    if (!stored.logs->empty()) model.showStored(std::move(stored));
    return;
  }
  if (!store.newestCheckIn(contactId)) return;  // nothing stored
  // The newest sessions, those of the period on show: the first of them is
  // the newest of all, so open entries are dropped as in the whole history.
  model.showStored(storedLog(store, contactId, first));
  later([guard, contactId, whole, weak = model.weak_from_this()] {
    const auto shown = weak.lock();
    if (!guard || !shown || *whole) return;
    *whole = true;
    shown->showStored(storedLog(*guard, contactId));
  });
}

QString asOfText(Date at) { return Tr::L("as of %1").arg(formatSkeleton(at, DateSkeleton::dateTime)); }

std::function<void(ReplyOutcome, const JsonReply*)> forgetHistoryOnDeletion(AppContext& ctx, std::int64_t contactId) {
  return [&ctx, contactId](ReplyOutcome outcome, const JsonReply*) {
    if (outcome == ReplyOutcome::success && ctx.history) ctx.history->forgetContact(contactId);
  };
}

PresenceRecorder::PresenceRecorder(NotificationCenter& notifications, HistoryStore& store, Scheduler& scheduler,
                                   QObject* parent)
    : QObject(parent), notifications_(notifications), store_(&store), scheduler_(scheduler) {
  notifications_.addObserver(this, NotificationNames::HomePage, [this](const Notification& n) {
    const std::optional<qint64> id = integerMember(n.userInfo, QStringLiteral("contact_id"));
    const QVariant status = n.userInfo.value(QStringLiteral("status"));
    if (!id || !store_ || status.typeId() != QMetaType::QString) return;
    store_->recordPresence(*id, status.toString() == QLatin1String("Online"), scheduler_.now());
  });
}

PresenceRecorder::~PresenceRecorder() { notifications_.removeObserver(this); }

}  // namespace qm
