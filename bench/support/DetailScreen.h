#pragma once
// The detail screen of one contact ("Anna", notifications on, last seen
// now), made in `window` as the home screen opens it: loaded and about to
// appear. The benchmarks time what happens after.
#include <QString>
#include <QWidget>

#include "app/AppContext.h"
#include "contacts/UserDetail_ViewController.h"

namespace qm::bench {

inline UserDetail_ViewController* openDetailScreen(AppContext& ctx, QWidget& window, std::int64_t contactId) {
  auto* screen = new UserDetail_ViewController(ctx, &window);
  screen->setGeometry(window.rect());
  userList_Model contact;
  contact.id = contactId;
  contact.name = QStringLiteral("Anna");
  contact.is_notification = 1;
  contact.status = QStringLiteral("Offline");
  contact.last_seen = ctx.scheduler.now();
  screen->setUserDetails(contact);
  screen->loadIfNeeded();
  screen->viewWillAppear();
  return screen;
}

}  // namespace qm::bench
