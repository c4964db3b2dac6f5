#include "contacts/ContactListModel.h"

#include "history/HistoryStore.h"

#include <algorithm>

#include "app/Notifications.h"
#include "contacts/DeletionBookkeeping.h"
#include "base/Localization.h"
#include "history/DetailHistory.h"
#include "service/Endpoints.h"
#include "ui/AnimationTiming.h"

namespace qm {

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
    : QObject(parent), ctx_(ctx), quiet_(std::make_unique<QuietProgress>(*this)) {}

ContactListModel::~ContactListModel() = default;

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
  // service) reloads the list once a frame with the latest status of each.
  if (!liveStatusFrame_.isActive())
    liveStatusFrame_.start(ctx_.scheduler, kFrameSeconds, false, [this] { emit contactsChanged(); });
  return true;
}

}  // namespace qm
