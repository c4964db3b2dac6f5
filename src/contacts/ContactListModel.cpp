#include "contacts/ContactListModel.h"

#include "history/HistoryStore.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/Notifications.h"
#include "base/Localization.h"
#include "contacts/DeletionBookkeeping.h"
#include "history/DetailHistory.h"
#include "service/Endpoints.h"
#include "ui/AnimationTiming.h"

namespace qm {

namespace {

// How often a row shows live statuses at most: once a frame.
constexpr std::chrono::milliseconds kLiveStatusFrame{static_cast<std::int64_t>(kFrameSeconds * 1000 + 0.5)};

}  // namespace

using K = UserDefaultsKeys;

// The call pattern for requests that bring no overlay of their own (a
// notification change): the overlay is left as it is, its
// dismissal and the alerts still go to the screen.
class ContactListModel::QuietProgress final : public CallPresenter {
 public:
  explicit QuietProgress(ContactListModel& model) : model_(model) {}
  void showProgress() override {}
  void dismissProgress(double afterSeconds) override { model_.dismissProgress(afterSeconds); }
  void showAlert(const QString& title, const QString& message) override { model_.showAlert(title, message); }

 private:
  ContactListModel& model_;
};

ContactListModel::ContactListModel(AppContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), quiet_(std::make_unique<QuietProgress>(*this)) {
  // A flow that waits for the identity and the token goes on as soon as
  // both exist, not at its next two-second look.
  ctx_.notifications.addObserver(this, NotificationNames::DeviceCredentialsComplete, [this](const Notification&) {
    if (loginRetryTimer_.isActive()) loginRetryTimer_.start(ctx_.scheduler, 0, false, [this] { loginFlow(); });
  });
}

ContactListModel::~ContactListModel() { ctx_.notifications.removeObserver(this); }

const userList_Model* ContactListModel::contactAt(int row) const {
  return row >= 0 && std::size_t(row) < userlist_Array.size() ? &userlist_Array[std::size_t(row)] : nullptr;
}

void ContactListModel::call(const ServiceRequest& request, CallHandlers handlers) {
  runServiceCall(ctx_.client, *this, this, request, std::move(handlers));
}

void ContactListModel::callQuietly(const ServiceRequest& request, CallHandlers handlers) {
  runServiceCall(ctx_.client, *quiet_, this, request, std::move(handlers));
}

// ---------------------------------------------------------------------------
// The log-in flow, the log-in, the contact list, the link state

void ContactListModel::loginFlow() {
  emit loginFlowStarted();
  if (!ctx_.settings.getBool(K::loginSuccess)) ctx_.globals.loginRequestSent = false;
  // The screen may load before the foreground sequence has read the stored
  // values into the process: the log-in and every request after it must
  // carry them.
  if (!ctx_.credentials.complete()) ctx_.credentials.reload();
  if (ctx_.credentials.complete()) {
    if (ctx_.globals.loginRequestSent)
      fetchContactList();
    else
      login();
  } else {
    loginRetryTimer_.start(ctx_.scheduler, 2.0, false, [this] { loginFlow(); });
  }
}

void ContactListModel::retry() {
  ctx_.globals.loginRequestSent = false;
  loginFlow();
}

void ContactListModel::login() {
  if (!ctx_.client.isNetworkReachable()) {
    dismissProgress(0.1);
    showAlert(Tr::L("Please check network connection."), QString());
  } else if (!ctx_.globals.loginRequestSent) {
    ctx_.globals.loginRequestSent = true;
    CallHandlers handlers;
    // The log-in state is the process's: it is kept even when the screen
    // is gone before the reply (the lock rebuilds the stack at start).
    AppContext* ctx = &ctx_;
    handlers.effects = [ctx](ReplyOutcome outcome, const JsonReply*) {
      const bool ok = outcome == ReplyOutcome::success;
      ctx->globals.loginSucceeded = ok;
      if (!ok) ctx->globals.loginRequestSent = false;
      ctx->settings.setBool(K::loginSuccess, ok);
      ctx->settings.flush();
      if (ok) ctx->platform.push.deviceKnown();
    };
    handlers.success = [this](const JsonReply& reply, const QByteArray&) {
      emit maintenanceResolved();
      emit loggedIn();
      fetchContactList();
      dismissProgress(0.1);
      if (!reply.message().isEmpty()) showAlert(reply.message(), QString());
    };
    handlers.refusal = [this](const JsonReply&) { emit maintenanceNeeded(); };
    handlers.failure = [this] { emit maintenanceNeeded(); };
    // The overlay shows while the log-in waits: a service that is slow or
    // silent leaves a screen that says it waits, until the reply or the
    // request's deadline (then the maintenance popup).
    call(Endpoints::login(ctx_.credentials.deviceIdentity(), ctx_.credentials.deviceToken()), std::move(handlers));
  }
  ctx_.settings.flush();
}

void ContactListModel::fetchContactList() {
  CallHandlers handlers;
  handlers.success = [this](const JsonReply&, const QByteArray& body) {
    fetchLinkState();
    emit maintenanceResolved();
    userlist_Array.clear();
    const std::optional<UserList> list = decodeUserList(body);
    if (!list) {
      emit maintenanceNeeded();
      dismissProgress(0);
      emit contactsChanged();
      return;
    }
    listRefreshTimer_.start(ctx_.scheduler, 1.0, false, [this] {
      dismissProgress(0.1);
      emit contactsChanged();
    });
    std::vector<userList_Model> contacts = list->contacts.value_or(std::vector<userList_Model>{});
    emit addHintChanged(contacts.empty());
    if (!contacts.empty()) {
      userlist_Array = std::move(contacts);
      verifiedUser_count = 0;
      // A contact that was added but never verified goes at once.
      const auto unverified = std::find_if(userlist_Array.begin(), userlist_Array.end(), [](const userList_Model& c) {
        return c.is_verified && *c.is_verified == 0 && c.id;
      });
      if (unverified != userlist_Array.end()) {
        deleteContact(*unverified->id);
        return;
      }
    }
    dismissProgress(0);
    emit contactsChanged();
  };
  handlers.refusal = [this](const JsonReply&) {
    fetchLinkState();
    emit maintenanceNeeded();
    dismissProgress(0);
    emit contactsChanged();
  };
  handlers.failure = [this] {
    fetchLinkState();
    emit maintenanceNeeded();
  };
  call(Endpoints::contactList(), std::move(handlers));
}

void ContactListModel::fetchLinkState() {
  // The link state is the process's, whether or not the screen is still there.
  call(Endpoints::userInfo(),
       ctx_.linkStatus.check([this](const LinkState& state) { emit linkStateChanged(state.isLinked()); }, {},
                             LinkStatus::AccountId::record));
  // The overlay goes 0.1 s after the request, whether or not it was sent.
  dismissProgress(0.1);
}

// ---------------------------------------------------------------------------
// Adding, deleting, notifications, live status

const std::vector<Date>& ContactListModel::deletionTimes() {
  DeletionBookkeeping(ctx_.settings).loadDeletions(DeletedContactTime);
  return DeletedContactTime;
}

AddContactVerdict ContactListModel::addContactVerdict() {
  return addContactRule(userlist_Array.size(), DeletionBookkeeping(ctx_.settings).threeContactsAdded(), deletionTimes(),
                        ctx_.scheduler.now());
}

void ContactListModel::deleteContact(std::int64_t contactId) {
  CallHandlers handlers;
  handlers.effects = forgetHistoryOnDeletion(ctx_, contactId);
  handlers.success = [this](const JsonReply& reply, const QByteArray&) {
    dismissProgress(0);
    if (reply.message().isEmpty()) return;
    DeletionBookkeeping(ctx_.settings).recordDeletion(DeletedContactTime, ctx_.scheduler.now());
    loginFlow();
  };
  // A refused or failed deletion only closes the overlay.
  handlers.refusal = [this](const JsonReply&) { dismissProgress(0.1); };
  handlers.failure = [this] { dismissProgress(0.1); };
  call(Endpoints::deleteContact(contactId), std::move(handlers));
}

bool ContactListModel::prepareNotificationChange(const userList_Model& contact) {
  const bool on = contact.is_notification && *contact.is_notification == 1;
  setNotification = on ? 0 : 1;
  return !on;
}

void ContactListModel::changeNotification(const userList_Model& contact) {
  if (!contact.id) return;
  CallHandlers handlers;
  handlers.success = [this](const JsonReply&, const QByteArray&) {
    emit maintenanceResolved();
    dismissProgress(0.1);
    showAlert(Tr::L("Notification Successfully Changed"), QString());
    fetchContactList();
  };
  handlers.refusal = [this](const JsonReply& reply) {
    emit maintenanceResolved();
    showAlert(Tr::L(reply.message()), QString());
    dismissProgress(0.1);
  };
  handlers.failure = [this] { emit maintenanceNeeded(); };
  callQuietly(Endpoints::updateContact(contact.name.value_or(QString()), setNotification == 1, *contact.id),
              std::move(handlers));
}

bool ContactListModel::applyLiveStatus(const QVariantMap& userInfo) {
  const std::optional<qint64> id = integerMember(userInfo, QStringLiteral("contact_id"));
  if (!id) return false;
  auto it = std::find_if(userlist_Array.begin(), userlist_Array.end(),
                         [&](const userList_Model& c) { return c.id && *c.id == *id; });
  if (it == userlist_Array.end()) return false;
  const QVariant status = userInfo.value(QStringLiteral("status"));
  if (status.typeId() != QMetaType::QString) return false;
  it->status = status.toString();
  // A burst of pushes (tens of thousands a second from a hostile or broken
  // service) shows each changed row once a frame with its latest status.
  auto row = std::find_if(liveRows_.begin(), liveRows_.end(), [&](const LiveRow& r) { return r.id == *id; });
  if (row == liveRows_.end()) row = liveRows_.insert(liveRows_.end(), LiveRow{*id});
  if (row->pending) return true;
  if (ctx_.scheduler.now() - row->shownAt >= kLiveStatusFrame) {
    showLiveStatus(*row);
  } else {
    row->pending = true;
    scheduleLiveStatuses();
  }
  return true;
}

void ContactListModel::showLiveStatus(LiveRow& live) {
  live.pending = false;
  live.shownAt = ctx_.scheduler.now();
  // The row is found again: the list may have been fetched since.
  for (std::size_t row = 0; row < userlist_Array.size(); ++row)
    if (userlist_Array[row].id && *userlist_Array[row].id == live.id) emit contactChanged(static_cast<int>(row));
}

void ContactListModel::scheduleLiveStatuses() {
  std::optional<Date> next;
  for (const LiveRow& r : liveRows_)
    if (r.pending && (!next || r.shownAt + kLiveStatusFrame < *next)) next = r.shownAt + kLiveStatusFrame;
  if (!next) return;
  const double wait = std::max<double>(0, double((*next - ctx_.scheduler.now()).count()) / 1000.0);
  liveStatusFrame_.start(ctx_.scheduler, wait, false, [this] { showPendingLiveStatuses(); });
}

void ContactListModel::showPendingLiveStatuses() {
  const Date now = ctx_.scheduler.now();
  // By id: showing a row may not change the list, but the ids are all
  // that is kept.
  std::vector<qint64> due;
  for (const LiveRow& r : liveRows_)
    if (r.pending && now - r.shownAt >= kLiveStatusFrame) due.push_back(r.id);
  for (const qint64 id : due) {
    auto row = std::find_if(liveRows_.begin(), liveRows_.end(), [&](const LiveRow& r) { return r.id == id; });
    if (row != liveRows_.end()) showLiveStatus(*row);
  }
  scheduleLiveStatuses();
}

}  // namespace qm
