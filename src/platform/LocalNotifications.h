#pragma once
// Local notification requests with repeating calendar triggers: the
// application asks for a notification at an hour and minute (every day, on a
// weekday or on a day of the month) and the platform delivers it when the
// time comes, through the user-notification centre's presentation rules.
#include <QList>
#include <QString>
#include <functional>

#include "base/CalendarTrigger.h"

namespace qm {

struct NotificationRequest {
  QString identifier;
  QString title;
  QString body;
  bool sound = true;  // the default notification sound
  DateComponents components;
  bool repeats = true;
  bool operator==(const NotificationRequest&) const = default;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Adds the request, replacing a pending one with the same identifier.
  // `done` hears an empty text on success, else what went wrong.
  virtual void add(const NotificationRequest& request, std::function<void(const QString& error)> done) = 0;
  // Removes every pending request of the application.
  virtual void removeAllPending() = 0;
  virtual QList<NotificationRequest> pending() const = 0;

  // Whether a pending request still arrives while the application is not
  // running (on this desktop: a systemd user manager is there to run it).
  virtual bool deliversWhileClosed() const = 0;
};

}  // namespace qm
