#pragma once
// What a desktop notification leads to when the user opens it: the window
// comes to the front (restored when minimised), then the screen the
// notification is about opens: the contact's detail for a change of a
// contact's presence, the support chat for a support message. With the lock
// on, the screen opens under the lock and shows once the user unlocks.
#include <QObject>
#include <cstdint>

#include "app/AppContext.h"
#include "platform/UserNotifications.h"

namespace qm {

class MainWindow;

class NotificationOpener final : public QObject {
 public:
  NotificationOpener(AppContext& ctx, MainWindow& window) : ctx_(ctx), window_(window) {}

  void open(const UserNotification& notification);

 private:
  // The contact list from the service tells whether the contact is still
  // tracked and gives the record the detail screen shows; a contact
  // deleted since leaves the list on show.
  void openContact(std::int64_t contactId);

  AppContext& ctx_;
  MainWindow& window_;
  quint64 asks_ = 0;  // a later notification overtakes an earlier one
};

}  // namespace qm
