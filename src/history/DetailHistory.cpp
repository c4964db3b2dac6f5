#include "history/DetailHistory.h"

#include "app/AppContext.h"
#include "app/Notifications.h"
#include "base/DateFormats.h"
#include "base/Localization.h"
#include "platform/Scheduler.h"
#include "reports/LogAggregation.h"

namespace qm {

namespace {

UserLog storedLog(const HistoryStore& store, std::int64_t contactId) {
  UserLog log;
  log.logs = store.sessions(contactId);
  // A live session whose end never came is no longer running once a newer
  // one exists: counted as the reports count open sessions.
  dropOpenEntries(*log.logs);
  return log;
}

}  // namespace

void keepHistory(UserLogVIewModel& model, HistoryStore& store, std::int64_t contactId, std::function<Date()> now,
                 std::function<void(std::optional<Date> asOf)> showAsOf) {
  QPointer<HistoryStore> guard(&store);
  model.throughHistory = [guard, contactId, now, showAsOf](UserLog reply) {
    if (!guard) return reply;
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
  UserLog stored = storedLog(store, contactId);
  if (!stored.logs->empty()) model.showStored(std::move(stored));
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
