#pragma once
// The local history behind a contact's detail report, and the recorder that
// keeps live presence changes in it.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "base/Timestamp.h"
#include "history/HistoryStore.h"
#include "platform/NotificationCenter.h"
#include "reports/UserLogVIewModel.h"
#include "service/ServiceClient.h"

namespace qm {

class AppContext;
class Scheduler;

// Puts the report of `contactId` on the store: the stored sessions are shown
// at once; a reply is merged into the store and the store's sessions shown;
// when the logs cannot be fetched, `showAsOf` gets the time of the last
// merged reply (none: nothing was ever fetched); after a reply it gets none.
//
// With `later` (which runs a task after the screen has been painted), only
// the sessions of the period on show are read at first, and the rest of the
// history is read and shown in that task: a long history opens as fast as a
// short one. Without it everything is read at once.
void keepHistory(UserLogVIewModel& model, HistoryStore& store, std::int64_t contactId, std::function<Date()> now,
                 std::function<void(std::optional<Date> asOf)> showAsOf,
                 std::function<void(std::function<void()>)> later = {});

// The first instant of the period `report` shows (its day, week or month);
// every session it counts checked in from there on.
std::optional<Date> periodStart(const Report& report);

// The line under the period: "as of <date and time>", in the locale's form.
QString asOfText(Date at);

// The effects of deleting the contact at the service: once the service has
// deleted it, its history on this device goes too (also when the screen
// that asked has gone).
std::function<void(ReplyOutcome, const JsonReply*)> forgetHistoryOnDeletion(AppContext& ctx, std::int64_t contactId);

// Keeps every presence push ("HomePage_notification": `contact_id`,
// `status`) in the store as a live session, for the life of the process.
class PresenceRecorder : public QObject {
  Q_OBJECT
 public:
  PresenceRecorder(NotificationCenter& notifications, HistoryStore& store, Scheduler& scheduler,
                   QObject* parent = nullptr);
  ~PresenceRecorder() override;

 private:
  NotificationCenter& notifications_;
  QPointer<HistoryStore> store_;
  Scheduler& scheduler_;
};

}  // namespace qm
