#include "gui/NotificationOpener.h"

#include <QPointer>
#include <QVariant>

#include "app/Notifications.h"
#include "app/ScreenIds.h"
#include "contacts/UserDetails.h"
#include "gui/MainWindow.h"
#include "service/Endpoints.h"
#include "service/Records.h"

namespace qm {

void NotificationOpener::open(const UserNotification& notification) {
  // The return to the front runs the foreground sequence first: with the
  // lock on, the stack is rebuilt under the lock before anything opens.
  window_.bringToFront();
  Navigator* nav = ctx_.navigator;
  if (!nav) return;
  const QVariantMap& info = notification.userInfo;
  if (ctx_.platform.supportChat.isChatNotification(info)) {
    ++asks_;
    nav->popToRoot(false);
    nav->present(ScreenId::supportChat);
    return;
  }
  const auto contactId = integerMember(info, QStringLiteral("contact_id"));
  if (!contactId) return;  // a reminder: the window in front is all
  ++asks_;
  // The list is the way back from the detail, and what stays when the
  // contact has gone.
  if (nav->isCovered())
    nav->popToRoot(false);
  else
    nav->showInitial();
  openContact(*contactId);
}

void NotificationOpener::openContact(std::int64_t contactId) {
  const quint64 ask = asks_;
  QPointer<NotificationOpener> self(this);
  ctx_.client.sendServiceRequest(Endpoints::contactList(), [self, ask, contactId](HttpReply reply) {
    if (!self || ask != self->asks_ || !reply.ok) return;
    const auto list = decodeUserList(reply.body);
    if (!list || !list->contacts || !list->error || *list->error) return;
    for (const userList_Model& contact : *list->contacts) {
      if (!contact.id || *contact.id != contactId) continue;
      if (Navigator* nav = self->ctx_.navigator)
        nav->push(ScreenId::userDetail, true,
                  [contact](QWidget* detail) { detail->setProperty("userDetails", QVariant::fromValue(contact)); });
      return;
    }
  });
}

}  // namespace qm
