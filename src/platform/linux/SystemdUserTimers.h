#pragma once
// Pending reminders mirrored as systemd user timers: one timer and one
// service unit per request in the user's unit folder, each timer wanted by
// timers.target, its service running `quillmark-cli notify --due`. The
// files are written here; the user manager is told through SystemdManager.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "base/CalendarTrigger.h"
#include "base/DeviceEnv.h"
#include "platform/linux/ReminderScheduler.h"

namespace qm {

// The user manager: reload the unit files, stop and (re)start units.
class SystemdManager {
 public:
  virtual ~SystemdManager() = default;
  virtual bool available() const = 0;
  // Reloads, then stops `stop` and restarts `restart`; `done` hears the
  // first error, or an empty text.
  virtual void apply(const QStringList& stop, const QStringList& restart,
                     std::function<void(const QString& error)> done) = 0;
};

// The user manager of this login, over the session bus.
class DBusSystemdManager final : public QObject, public SystemdManager {
  Q_OBJECT
 public:
  DBusSystemdManager() = default;
  // There when the manager's private socket is ($XDG_RUNTIME_DIR/systemd/private).
  bool available() const override;
  void apply(const QStringList& stop, const QStringList& restart,
             std::function<void(const QString& error)> done) override;
};

// The program a timer runs, with the environment it needs to find the same
// folders as the application.
struct TimerCommand {
  QString program;  // absolute path
  QStringList arguments;
  QList<QPair<QString, QString>> environment;
};

class SystemdUserTimers final : public UserTimers {
 public:
  SystemdUserTimers(QString unitFolder, TimerCommand command, SystemdManager& manager);

  bool available() const override;
  void mirror(const QList<NotificationRequest>& requests) override;

  // $XDG_CONFIG_HOME/systemd/user.
  static QString defaultUnitFolder();
  // The `OnCalendar=` value: "*-*-* 09:05:00", "Tue *-*-* 09:05:00",
  // "*-*-31 09:05:00" (in the machine's zone, as the application's).
  static QString onCalendar(const DateComponents& components);
  // Extra `OnCalendar=` values, one per day within `horizon` after `from`
  // on which the time of the components falls into a daylight-saving gap:
  // systemd skips such a day, while the application fires at the end of the
  // gap ("2026-03-29 03:00:00" for 02:30 in Berlin). The application writes
  // the units again whenever it starts, so the dates move on with it.
  static QStringList gapCalendars(const DateComponents& components, Date from, const DeviceEnv& env,
                                  std::chrono::days horizon = std::chrono::days(3 * 366));
  // "quillmark-reminder-<identifier>", the identifier kept when it is made
  // of letters, digits, '-' and '_' (up to 64), else a hash of it.
  static QString unitBaseName(const QString& identifier);
  // One word for a unit file line, quoted so that systemd reads it back
  // unchanged (`execLine`: `$` is doubled as well); none for a word with
  // control characters, which a unit file cannot hold.
  static std::optional<QString> quoteWord(const QString& word, bool execLine);

  // The two files for a request: the timer and the service.
  QString timerUnit(const NotificationRequest& request) const;
  // Its `OnCalendar=` lines: the repeating one, then the gap days.
  QString calendarLines(const DateComponents& components) const;
  std::optional<QString> serviceUnit() const;

  QString lastError() const { return lastError_; }

  // The wall clock the gap days are counted from (tests set a virtual one).
  std::function<Date()> clock = [] {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  };

 private:
  QString folder_;
  TimerCommand command_;
  SystemdManager& manager_;
  QString lastError_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
