#pragma once
// The contact list without its window: the application's standing with the
// service. It logs in once the identity and the push token exist, fetches
// the tracked contacts and the link state, removes contacts that were added
// but never verified, deletes contacts and switches their notifications.
// The home screen owns one, calls it for what the user asks, and shows
// what it reports through its signals.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "contacts/ContactRules.h"
#include "service/Records.h"

namespace qm {

class ContactListModel final : public QObject, private CallPresenter {
  Q_OBJECT
 public:
  explicit ContactListModel(AppContext& ctx, QObject* parent = nullptr);
  ~ContactListModel() override;

  // The contacts of the last decoded list, in the service's order.
  const std::vector<userList_Model>& contacts() const { return userlist_Array; }
  // The row's contact, or nullptr for a row that is not there.
  const userList_Model* contactAt(int row) const;

  // The log-in flow (at load, at appearance, back in the foreground, after
  // the onboarding, after a deletion, on retry): logs in once, afterwards
  // only refreshes; waits in 2-second steps for the identity and the token.
  void loginFlow();
  // Retry from the maintenance popup: the log-in is sent again.
  void retry();

  // The add button's verdict from the listed contacts and the deletion
  // times.
  AddContactVerdict addContactVerdict();
  // The stored deletion times, newest first (kept from the last read when
  // the stored value is not a list of dates).
  const std::vector<Date>& deletionTimes();

  // Deletes the contact at the service; a deletion the service confirms
  // with a message counts towards the cooling period and refreshes.
  void deleteContact(std::int64_t contactId);

  // The notification value (1 on, 0 off) the next change sends: the
  // opposite of `contact`'s. Returns whether that switches them on.
  bool prepareNotificationChange(const userList_Model& contact);
  int notificationValue() const { return setNotification; }
  // Sends the prepared value for `contact`.
  void changeNotification(const userList_Model& contact);

  // A live status push: the listed contact with the push's `contact_id`
  // takes its `status`. False when the push names no listed contact.
  bool applyLiveStatus(const QVariantMap& userInfo);

 signals:
  // Every log-in flow starts: the screen checks the notification
  // permission and closes the popups the flow replaces.
  void loginFlowStarted();
  void loggedIn();
  void contactsChanged();
  // One listed contact changed (a live status): only its row is shown again.
  void contactChanged(int row);
  // Whether the hint to add a number applies (the last list was empty).
  void addHintChanged(bool visible);
  // The last link state; `linked` false shows the not-connected banner.
  void linkStateChanged(bool linked);
  void maintenanceNeeded();
  void maintenanceResolved();
  // The call pattern's progress overlay and alerts.
  void progressRequested();
  void progressDismissRequested(double afterSeconds);
  void alertRequested(const QString& title, const QString& message);

 private:
  class QuietProgress;

  void login();
  void fetchContactList();
  void fetchLinkState();
  void call(const ServiceRequest& request, CallHandlers handlers);
  void callQuietly(const ServiceRequest& request, CallHandlers handlers);

  // CallPresenter: the screen shows them.
  void showProgress() override { emit progressRequested(); }
  void dismissProgress(double afterSeconds) override { emit progressDismissRequested(afterSeconds); }
  void showAlert(const QString& title, const QString& message) override { emit alertRequested(title, message); }

  AppContext& ctx_;
  std::unique_ptr<QuietProgress> quiet_;
  std::vector<userList_Model> userlist_Array;
  std::vector<Date> DeletedContactTime;
  int setNotification = 1;
  int verifiedUser_count = 0;
  ScopedTimer loginRetryTimer_;
  ScopedTimer listRefreshTimer_;
  // Live statuses are applied at once and each row shows them at most once
  // a frame: the first after a quiet frame of its row at once, those that
  // follow within that frame at its end, with the latest status.
  struct LiveRow {
    qint64 id = 0;
    Date shownAt{};
    bool pending = false;
  };
  void showLiveStatus(LiveRow& row);
  void scheduleLiveStatuses();
  void showPendingLiveStatuses();
  ScopedTimer liveStatusFrame_;
  std::vector<LiveRow> liveRows_;
};

}  // namespace qm
