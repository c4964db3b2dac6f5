#include "NotifyCommand.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <ostream>

#include "base/DeviceEnv.h"
#include "platform/linux/AtomicFile.h"
#include "platform/linux/DesktopNotifications.h"
#include "platform/linux/FileStores.h"
#include "platform/linux/ReminderStore.h"

namespace qm::cli {
namespace {

// How long to wait for the application to finish writing the file.
constexpr int kLockWaitMs = 5000;

struct NotifyOptions {
  bool due = false;
  bool list = false;
  bool json = false;
  QString folder;
};

int fail(CliContext& ctx, int code, const QString& why) { return failWith(ctx, "notify", code, why); }

QString describe(const NotificationRequest& r) {
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  const DateComponents& c = r.components;
  const QString time =
      QStringLiteral("%1:%2").arg(c.hour, 2, 10, QLatin1Char('0')).arg(c.minute, 2, 10, QLatin1Char('0'));
  QString when;
  if (c.dayOfMonth)
    when = QStringLiteral("monthly on day %1 at %2").arg(*c.dayOfMonth).arg(time);
  else if (c.weekday)
    when = QStringLiteral("every %1 at %2").arg(QString::fromLatin1(kDays[(*c.weekday - 1) % 7]), time);
  else
    when = QStringLiteral("daily at %1").arg(time);
  if (!r.repeats) when += QStringLiteral(" (once)");
  return when;
}

QString describeLine(const NotificationRequest& r) {
  return visibleText(r.identifier) + u'\t' + describe(r) + u'\t' + visibleText(r.title);
}

QJsonObject describeJson(const NotificationRequest& r) {
  return {{"identifier", r.identifier}, {"when", describe(r)}, {"repeats", r.repeats},
          {"title", r.title},           {"body", r.body},      {"sound", r.sound}};
}

void printJson(CliContext& ctx, const QJsonValue& value) {
  const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
  ctx.io.out << doc.toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace

bool presentOnDesktop(const NotificationRequest& request, QString* error) {
  const IniSettingsStore settings(QDir(configDir()).filePath(QStringLiteral("settings.ini")));
  if (DesktopNotifications::statusIn(settings) != AuthorizationStatus::authorized) {
    *error = QStringLiteral("notifications are not allowed; allow them in Quillmark");
    return false;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    *error = QStringLiteral("no session bus to reach the notification service");
    return false;
  }
  UserNotification n;
  n.title = request.title;
  n.body = request.body;
  int options = NotificationOption::alert;
  if (request.sound) options |= NotificationOption::sound;
  // The icon as the application names it: this program lies beside it.
  const QString icon = DesktopNotifications::appIcon(
      QCoreApplication::applicationDirPath(), QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
  const QDBusMessage reply = bus.call(DesktopNotifications::notifyCall(n, options, true, 0, icon), QDBus::Block, 10000);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    *error = QStringLiteral("the notification service said: ") + reply.errorMessage();
    return false;
  }
  return true;
}

namespace {

int runNotify(const ParsedOptions& given, CliContext& ctx) {
  NotifyOptions opt;
  opt.due = given.isSet("due");
  opt.list = given.isSet("list");
  opt.json = given.isSet("json");
  if (opt.due == opt.list) return fail(ctx, kExitBadInput, "give one of --due and --list (try --help)");
  const auto folder = given.value("data");
  if (folder && folder->isEmpty()) return fail(ctx, kExitBadInput, "--data needs a folder");
  opt.folder = folder.value_or(dataDir());
  // The reminders' lock lives beside them: without the folder there is
  // nothing to lock, and the folder is what to name.
  if (const QFileInfo info(opt.folder); !info.isDir()) {
    const QString what = info.exists() ? QStringLiteral("is not a folder") : QStringLiteral("does not exist");
    if (folder) return fail(ctx, kExitBadInput, QStringLiteral("--data: %1 %2").arg(opt.folder, what));
    return fail(
        ctx, kExitLocalState,
        QStringLiteral("the data folder %1 %2: Quillmark has stored nothing on this device yet").arg(opt.folder, what));
  }
  if (opt.due && ReminderFile::applicationRunning(opt.folder)) {
    if (opt.json)
      printJson(ctx, QJsonObject{{"delivered", QJsonArray()}, {"deliveredByApp", true}});
    else
      ctx.io.out << "Quillmark is running and delivers its own reminders.\n";
    return kExitOk;
  }
  ReminderFile file(opt.folder);
  if (!file.tryLock(kLockWaitMs))
    return fail(ctx, kExitFailure, QStringLiteral("%1 stays locked by another process").arg(file.lock().fileName()));
  ReminderFile::Loaded loaded = file.load();
  if (!loaded.error.isEmpty()) {
    QString why = loaded.error;
    if (!loaded.keptAside.isEmpty()) why += QStringLiteral("; kept aside as %1").arg(loaded.keptAside);
    return fail(ctx, kExitLocalState, why);
  }

  if (opt.list) {
    QJsonArray pending;
    for (const StoredReminder& r : loaded.reminders) {
      if (opt.json)
        pending.append(describeJson(r.request));
      else
        ctx.io.out << describeLine(r.request).toStdString() << "\n";
    }
    if (opt.json) printJson(ctx, pending);
    return kExitOk;
  }

  const QList<NotificationRequest> due = takeDue(loaded.reminders, ctx.now(), DeviceEnv::current());
  QJsonArray delivered;
  const auto summary = [&] { printJson(ctx, QJsonObject{{"delivered", delivered}, {"deliveredByApp", false}}); };
  if (due.isEmpty()) {
    if (opt.json)
      summary();
    else
      ctx.io.out << "Nothing is due.\n";
    return kExitOk;
  }
  // Written down before anything shows: a second run, or the application
  // starting now, finds it delivered.
  QString error;
  if (!file.save(loaded.reminders, &error)) return fail(ctx, kExitFailure, error);
  file.lock().unlock();

  int status = kExitOk;
  for (const NotificationRequest& r : due) {
    const bool shown = ctx.present ? ctx.present(r, &error) : presentOnDesktop(r, &error);
    if (shown) {
      delivered.append(r.identifier);
      if (!opt.json) ctx.io.out << "Delivered " << visibleText(r.identifier).toStdString() << ".\n";
    } else {
      status = fail(ctx, kExitFailure, QStringLiteral("%1 was due but not shown: %2").arg(r.identifier, error));
    }
  }
  if (opt.json) summary();
  return status;
}

}  // namespace

Command notifyCommand() {
  return {"notify",
          "deliver the reminders that are due, or list the pending ones",
          {QStringLiteral("--due"), QStringLiteral("--list")},
          {},
          {{"due", nullptr,
            "deliver every reminder that has come due and has not been\n"
            "delivered yet (what the reminders' user timers run); when\n"
            "Quillmark is running it delivers them itself and this does\n"
            "nothing."},
           {"list", nullptr, "print the pending reminders."},
           {"data", "DIR", "the data folder (default: $XDG_DATA_HOME/quillmark)."},
           {"json", nullptr,
            "JSON instead of lines: the pending reminders as an array, or\n"
            "{\"delivered\": [identifiers], \"deliveredByApp\": bool}."}},
          QStringLiteral("A reminders file that cannot be read is moved aside (reminders.json.corrupt-*),\n"
                         "never emptied, and the command exits with status 3.\n"),
          [](const ParsedOptions& given, CliContext& ctx, Finish finish) -> Job {
            finish(runNotify(given, ctx));
            return nullptr;
          }};
}

}  // namespace qm::cli
