/*
 * Turns a list of reminder requests into systemd user units on disk, a timer and a service for
 * each, and has the user manager pick up the differences. The mirror method builds the unit texts,
 * writes the files whose bytes differ, links the timers into the wants folder and deletes units
 * whose reminder is gone. It then hands the names to stop and to restart to the manager object,
 * whose D-Bus calls run in sequence without blocking. An error from a write or from the manager
 * ends up in lastError_.
 */
#include "platform/linux/SystemdUserTimers.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>
#include <algorithm>
#include <memory>

#include "base/Ascii.h"
#include "platform/linux/AtomicFile.h"

namespace qm {
namespace {

const QString kPrefix = QStringLiteral("quillmark-reminder-");
const QString kWants = QStringLiteral("timers.target.wants");

const QString kService = QStringLiteral("org.freedesktop.systemd1");
const QString kPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kManager = QStringLiteral("org.freedesktop.systemd1.Manager");

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Calls the manager's methods one after another, each after the previous
// answered; the first error ends the run.
struct CallChain : std::enable_shared_from_this<CallChain> {
  QList<QDBusMessage> calls;
  // Runs once: with an empty string after the last call succeeded, or with the text of the first
  // error.
  std::function<void(const QString&)> done;

  void next() {
    if (calls.isEmpty()) {
      if (done) done({});
      return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
      if (done) done(QStringLiteral("no session bus"));
      return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(calls.takeFirst()));
    // The lambda's shared pointer keeps the chain alive after apply has returned, so a CallChain
    // must be owned by a shared_ptr before next is called.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [self = shared_from_this()](QDBusPendingCallWatcher* w) {
                       w->deleteLater();
                       if (w->isError()) {
                         if (self->done) self->done(w->error().message());
                         return;
                       }
                       self->next();
                     });
  }
};

QDBusMessage managerCall(const QString& method, const QVariantList& args = {}) {
  QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kManager, method);
  m.setArguments(args);
  return m;
}

// Sets `changed` but never clears it, so one flag can collect the result of several files. A
// missing or unreadable file counts as changed.
bool writeIfChanged(const QString& path, const QString& text, bool* changed) {
  const QByteArray bytes = text.toUtf8();
  QByteArray current;
  if (readWholeFile(path, current) && current == bytes) return true;
  *changed = true;
  // Owner-only like every file of the program: the user's own systemd
  // manager, which runs as the user, is the only reader.
  return writeFileAtomically(path, bytes, 0600);
}

}  // namespace

// Decided from the file system alone, without a bus call: a running user manager keeps its private
// socket in the runtime folder.
bool DBusSystemdManager::available() const {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("systemd/private")));
}

void DBusSystemdManager::apply(const QStringList& stop, const QStringList& restart,
                               std::function<void(const QString&)> done) {
  auto chain = std::make_shared<CallChain>();
  chain->done = std::move(done);
  // Reload comes first so that the manager has read the new unit files before a timer is restarted
  // from them.
  chain->calls.append(managerCall(QStringLiteral("Reload")));
  for (const QString& unit : stop)
    chain->calls.append(managerCall(QStringLiteral("StopUnit"), {unit, QStringLiteral("replace")}));
  for (const QString& unit : restart)
    chain->calls.append(managerCall(QStringLiteral("RestartUnit"), {unit, QStringLiteral("replace")}));
  chain->next();
}

SystemdUserTimers::SystemdUserTimers(QString unitFolder, TimerCommand command, SystemdManager& manager)
    : folder_(std::move(unitFolder)), command_(std::move(command)), manager_(manager) {}

QString SystemdUserTimers::defaultUnitFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("systemd/user"));
}

bool SystemdUserTimers::available() const {
  return manager_.available() && QFileInfo(command_.program).isExecutable() && serviceUnit().has_value();
}

// The day of the month wins over the weekday, and with neither the timer is daily. Weekdays count
// from 1 for Sunday: weekday 2 at 9:05 takes index 1 and gives "Mon *-*-* 09:05:00".
QString SystemdUserTimers::onCalendar(const DateComponents& c) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const QString time = twoDigits(c.hour) + u':' + twoDigits(c.minute) + QStringLiteral(":00");
  if (c.dayOfMonth) return QStringLiteral("*-*-") + twoDigits(*c.dayOfMonth) + u' ' + time;
  if (c.weekday) return QString::fromLatin1(kDays[(*c.weekday - 1) % 7]) + QStringLiteral(" *-*-* ") + time;
  return QStringLiteral("*-*-* ") + time;
}

// Finds the firings that the repeating calendar line would miss because the clock jumps over their
// wall time, and returns each as a dated line. With a jump from 02:00 to 03:00, a 02:30 reminder
// has no 02:30 that day, so the time nextFireDate gives instead is added. An invalid trigger or an
// unusable time zone gives an empty list.
QStringList SystemdUserTimers::gapCalendars(const DateComponents& c, Date from, const DeviceEnv& env,
                                            std::chrono::days horizon) {
  QStringList out;
  if (!isValidTrigger(c)) return out;
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(env.timeZone)));
  const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
  if (!basic) return out;
  const Date until = from + horizon;
  // The machine's own form for systemd: Gregorian, ASCII digits.
  const DeviceEnv machine{"en_US_POSIX", env.timeZone};
  // Only a change that moves the clock forward skips wall times: look at
  // the firing that follows each one, when it comes within a day.
  icu::TimeZoneTransition transition;
  UDate base = static_cast<UDate>(millisOf(from));
  // The base moves to each transition found, so the search advances; the guard bounds it at 64
  // transitions even if the horizon is not reached.
  for (int guard = 0; guard < 64 && basic->getNextTransition(base, false, transition); ++guard) {
    base = transition.getTime();
    const Date change = dateFromMillis(static_cast<std::int64_t>(base));
    if (change >= until) break;
    const icu::TimeZoneRule* before = transition.getFrom();
    const icu::TimeZoneRule* after = transition.getTo();
    if (!before || !after ||
        after->getRawOffset() + after->getDSTSavings() <= before->getRawOffset() + before->getDSTSavings())
      continue;
    // Starting a millisecond before the change keeps a firing at the very moment of the change
    // within reach.
    const auto at = nextFireDate(c, change - std::chrono::milliseconds(1), env);
    if (!at || *at - change >= std::chrono::days(1)) continue;
    const DateComponents wall = wallClockOf(*at, env);
    // A firing that still shows the requested hour and minute was not skipped, and the repeating
    // line already covers it.
    if (wall.hour == c.hour && wall.minute == c.minute) continue;
    out.append(formatPattern(*at, QStringLiteral("yyyy-MM-dd HH:mm:ss"), machine));
  }
  return out;
}

// The identifier becomes part of file and unit names, so only short plain ASCII ones are used as
// they are. Others, such as one with a slash or a space, are replaced by the first 32 hex digits
// of their SHA-256, which stay the same from run to run, so mirror finds the same files again.
QString SystemdUserTimers::unitBaseName(const QString& identifier) {
  const bool plain = !identifier.isEmpty() && identifier.size() <= 64 &&
                     std::all_of(identifier.begin(), identifier.end(),
                                 [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'_' || c == u'-'; });
  if (plain) return kPrefix + identifier;
  const QByteArray hash = QCryptographicHash::hash(identifier.toUtf8(), QCryptographicHash::Sha256).toHex();
  return kPrefix + QString::fromLatin1(hash.left(32));
}

// Control characters, line breaks among them, cannot be put in a unit line here, so such a word
// gives no value and serviceUnit fails as a whole. For example, 5%"x comes out as "5%%\"x" with
// the outer quotes included.
std::optional<QString> SystemdUserTimers::quoteWord(const QString& word, bool execLine) {
  QString out = QStringLiteral("\"");
  for (QChar c : word) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return std::nullopt;
    if (c == u'\\' || c == u'"')
      out += u'\\';
    else if (c == u'%')
      out += u'%';  // a specifier otherwise
    else if (c == u'$' && execLine)
      out += u'$';  // a variable otherwise
    out += c;
  }
  out += u'"';
  return out;
}

QString SystemdUserTimers::calendarLines(const DateComponents& components) const {
  QString lines = QStringLiteral("OnCalendar=") + onCalendar(components) + u'\n';
  // The dated lines depend on the current time, so a later mirror run can produce a different text
  // for an unchanged reminder; the timer is then rewritten and restarted.
  for (const QString& day : gapCalendars(components, clock(), DeviceEnv::current()))
    lines += QStringLiteral("OnCalendar=") + day + u'\n';
  return lines;
}

QString SystemdUserTimers::timerUnit(const NotificationRequest& request) const {
  return QStringLiteral(
             "# Written by Quillmark for one of its reminders; removed with the reminder.\n"
             "[Unit]\n"
             "Description=Quillmark reminder\n\n"
             "[Timer]\n"
             "%1"
             "Persistent=false\n"
             "AccuracySec=1s\n"
             "Unit=%2.service\n\n"
             "[Install]\n"
             "WantedBy=timers.target\n")
      .arg(calendarLines(request.components), unitBaseName(request.identifier));
}

std::optional<QString> SystemdUserTimers::serviceUnit() const {
  QString exec;
  for (const QString& word : QStringList{command_.program} + command_.arguments) {
    const auto quoted = quoteWord(word, true);
    if (!quoted) return std::nullopt;
    exec += (exec.isEmpty() ? QString() : QStringLiteral(" ")) + *quoted;
  }
  QString env;
  for (const auto& [name, value] : command_.environment) {
    const auto quoted = quoteWord(name + u'=' + value, false);
    if (!quoted) return std::nullopt;
    env += QStringLiteral("Environment=") + *quoted + u'\n';
  }
  // Both texts go in through a single arg call, so a percent sign followed by a digit inside a
  // command word is not taken for a placeholder.
  return QStringLiteral(
             "# Written by Quillmark: delivers its reminders that are due.\n"
             "[Unit]\n"
             "Description=Quillmark reminder delivery\n\n"
             "[Service]\n"
             "Type=oneshot\n"
             "%1"
             "ExecStart=%2\n")
      .arg(env, exec);
}

void SystemdUserTimers::mirror(const QList<NotificationRequest>& requests) {
  QDir dir(folder_);
  const auto service = serviceUnit();
  // Returning here leaves the units already on disk as they are, rather than removing timers that
  // could not be replaced.
  if (!service || !makeMissingDirs(dir.filePath(kWants))) {
    lastError_ = QStringLiteral("cannot write the units in %1").arg(folder_);
    qWarning().noquote() << "reminders:" << lastError_;
    return;
  }
  QStringList stop;
  QStringList restart;
  QStringList wanted;
  bool ok = true;
  for (const NotificationRequest& r : requests) {
    const QString base = unitBaseName(r.identifier);
    const QString timer = base + QStringLiteral(".timer");
    wanted.append(timer);
    bool changed = false;
    // The write stands before `&& ok` so that it still runs after an earlier one failed; the other
    // order would skip the remaining files.
    ok = writeIfChanged(dir.filePath(base + QStringLiteral(".service")), *service, &changed) && ok;
    ok = writeIfChanged(dir.filePath(timer), timerUnit(r), &changed) && ok;
    const QString link = dir.filePath(kWants + u'/' + timer);
    // The link in the wants folder is what has timers.target start the timer at the next login.
    // Anything else under that name is removed first, since QFile::link does not overwrite.
    if (!QFileInfo(link).isSymLink()) {
      QFile::remove(link);
      ok = QFile::link(dir.filePath(timer), link) && ok;
      changed = true;
    }
    if (changed) restart.append(timer);
  }
  // Matched by hand: a name filter would compile a pattern at every start.
  const QStringList present = dir.entryList(QDir::Files);
  for (const QString& timer : present) {
    // Prefix and suffix must both match, so units of other programs in this shared folder are left
    // alone. An empty request list removes every timer that matches.
    if (!timer.startsWith(kPrefix) || !timer.endsWith(QLatin1String(".timer")) || wanted.contains(timer)) continue;
    // Drops the six characters of ".timer" to get the base name shared with the service.
    const QString base = timer.chopped(6);
    QFile::remove(dir.filePath(kWants + u'/' + timer));
    QFile::remove(dir.filePath(timer));
    QFile::remove(dir.filePath(base + QStringLiteral(".service")));
    stop.append(timer);
  }
  if (!ok) {
    lastError_ = QStringLiteral("cannot write the units in %1").arg(folder_);
    qWarning().noquote() << "reminders:" << lastError_;
  }
  if (stop.isEmpty() && restart.isEmpty()) return;
  // The answer may arrive after this object is destroyed; the expired weak pointer then keeps the
  // lambda from touching `this`.
  manager_.apply(stop, restart, [this, alive = std::weak_ptr<bool>(alive_)](const QString& error) {
    if (error.isEmpty() || alive.expired()) return;
    lastError_ = error;
    qWarning().noquote() << "reminders: the user manager said:" << error;
  });
}

}  // namespace qm
