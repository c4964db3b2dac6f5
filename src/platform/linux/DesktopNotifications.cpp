/*
 * Shows notifications through the desktop's D-Bus service and brings the user's clicks back to the
 * delegate. present() sends a call without waiting; its reply carries the id under which
 * remember() keeps a copy, and a later signal with that id leads to respond() or just to forget().
 * Three containers hold this memory and must change together: the notifications by id, their age
 * order, and the latest id for each replacement key. Permission is a text in the settings, read
 * afresh at each query, while ask() puts the question and stores the answer.
 */
#include "platform/linux/DesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "base/Localization.h"

namespace qm {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// The folder's path with links resolved, or empty when it does not exist.
QString canonicalDir(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

}  // namespace

QString DesktopNotifications::appIcon(const QString& programDir, const QStringList& dataDirs) {
  const QString name = QString::fromLatin1(kDesktopEntry);
  if (programDir.isEmpty()) return name;
  const QDir program(programDir);
  // Installed: <prefix>/bin/quillmark, the icon in <prefix>/share/icons.
  const QString share = canonicalDir(program.filePath(QStringLiteral("../share")));
  // Both sides are compared with links resolved, so a data folder reached through a link still
  // matches. A data folder that does not exist resolves to an empty path and cannot equal a share
  // folder that does. For /opt/x/bin the share folder is /opt/x/share; unless that is among the
  // data folders, the icon goes out as a file URI.
  if (!share.isEmpty()) {
    const QFileInfo installed(share + QStringLiteral("/icons/hicolor/scalable/apps/") + name + QStringLiteral(".svg"));
    if (installed.isFile()) {
      for (const QString& dir : dataDirs)
        if (canonicalDir(dir) == share) return name;
      return QUrl::fromLocalFile(installed.absoluteFilePath()).toString();
    }
  }
  // The build folder keeps a copy beside the program.
  const QFileInfo beside(program.filePath(name + QStringLiteral(".svg")));
  if (beside.isFile()) return QUrl::fromLocalFile(beside.absoluteFilePath()).toString();
  return name;
}

DesktopNotifications::DesktopNotifications(SettingsStore& settings, Scheduler& scheduler, QDBusConnection bus)
    : settings_(settings),
      scheduler_(scheduler),
      bus_(bus),
      appIcon_(appIcon(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(),
                       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))) {
  // Without a bus nothing is subscribed, and present() later returns false.
  if (bus.isConnected()) {
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
    QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    // The watcher is a child of this object, so no reply reaches the lambda after destruction.
    // Until the reply comes, or if it is an error, bodyMarkup_ keeps its initial value.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
      QDBusPendingReply<QStringList> reply = *w;
      if (!reply.isError()) bodyMarkup_ = reply.value().contains(QStringLiteral("body-markup"));
      w->deleteLater();
    });
  }
}

QString DesktopNotifications::bodyText(const QString& text, bool serverReadsMarkup) {
  if (!serverReadsMarkup) return text;
  QString out;
  out.reserve(text.size());
  // One pass over the source text, so the `&` of an added entity is not escaped again: "a<b & c"
  // becomes "a&lt;b &amp; c".
  for (QChar c : text) {
    if (c == u'&')
      out += QStringLiteral("&amp;");
    else if (c == u'<')
      out += QStringLiteral("&lt;");
    else if (c == u'>')
      out += QStringLiteral("&gt;");
    else
      out += c;
  }
  return out;
}

DesktopNotifications::~DesktopNotifications() { *alive_ = false; }

AuthorizationStatus DesktopNotifications::status() const { return statusIn(settings_); }

AuthorizationStatus DesktopNotifications::statusIn(const SettingsStore& settings) {
  const auto stored = settings.getText(QString::fromLatin1(kPermissionKey));
  if (!stored) return AuthorizationStatus::notDetermined;
  if (*stored == QLatin1String("granted")) return AuthorizationStatus::authorized;
  if (*stored == QLatin1String("denied")) return AuthorizationStatus::denied;
  // Text that is neither of the two known words counts as no decision, so the next request puts
  // the question to the user.
  return AuthorizationStatus::notDetermined;
}

void DesktopNotifications::getNotificationSettings(std::function<void(NotificationSettings)> answer) {
  // The status is taken now; a change made before the posted answer runs is not seen in it.
  const NotificationSettings s{status()};
  // The answer comes later, as the platform's does.
  scheduler_.post([answer = std::move(answer), s] { answer(s); });
}

// With no way to ask, or while a question is still open, the caller is answered at once from the
// stored decision. A second request during the very first question therefore gets false and opens
// no second prompt.
void DesktopNotifications::ask(std::function<void(bool)> answer) {
  if (!askPermission || asking_) {
    if (answer) answer(isAuthorized());
    return;
  }
  asking_ = true;
  // alive_ is held by this object alone, so the weak pointer expires with it. An answer given
  // after that touches no member and is dropped.
  std::weak_ptr<bool> alive = alive_;
  askPermission([this, alive, answer = std::move(answer)](bool allow) {
    if (alive.expired()) return;
    // Cleared and stored before the caller hears of it, so the answer callback already sees the
    // new status and may ask again.
    asking_ = false;
    setAuthorization(allow);
    if (answer) answer(allow);
  });
}

void DesktopNotifications::setAuthorization(bool allowed) {
  settings_.setText(QString::fromLatin1(kPermissionKey),
                    allowed ? QStringLiteral("granted") : QStringLiteral("denied"));
  // Flushed at once, so the decision does not wait for some later write of the settings.
  settings_.flush();
}

void DesktopNotifications::requestAuthorization(int, std::function<void(bool granted)> answer) {
  // The user is asked once; later requests answer with that decision.
  if (status() != AuthorizationStatus::notDetermined) {
    const bool granted = isAuthorized();
    // Posted rather than called, so a caller with a stored decision gets its answer after this
    // method has returned.
    scheduler_.post([answer = std::move(answer), granted] {
      if (answer) answer(granted);
    });
    return;
  }
  ask(std::move(answer));
}

// No callback is needed: the new decision reaches the rest of the program through the settings.
void DesktopNotifications::openSettings() { ask({}); }

void DesktopNotifications::setBadgeCount(int count) {
  // Kept even without a bus, so badgeCount() still tells the last count set.
  badge_ = count;
  QDBusConnection& bus = bus_;
  if (!bus.isConnected()) return;
  QDBusMessage signal =
      QDBusMessage::createSignal(QStringLiteral("/app/quillmark/launcher"),
                                 QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  // A count of 0 is sent with count-visible false, which hides the badge instead of showing a
  // zero.
  signal << QStringLiteral("application://%1.desktop").arg(QLatin1String(kDesktopEntry))
         << QVariantMap{{QStringLiteral("count"), qint64(count)}, {QStringLiteral("count-visible"), count > 0}};
  bus.send(signal);
}

// The contact wins when both ids are present. The prefixes keep contact 12 and request 12 from
// replacing each other.
QString DesktopNotifications::replacementKey(const UserNotification& n) {
  const QVariant contact = n.userInfo.value(QStringLiteral("contact_id"));
  if (contact.isValid() && !contact.toString().isEmpty()) return QStringLiteral("contact:") + contact.toString();
  const QVariant request = n.userInfo.value(QStringLiteral("identifier"));
  if (request.isValid() && !request.toString().isEmpty()) return QStringLiteral("request:") + request.toString();
  return {};
}

QDBusMessage DesktopNotifications::notifyCall(const UserNotification& notification, int options, bool bodyMarkup,
                                              uint replaces, const QString& appIcon) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  // The urgency hint has to be a byte on the wire; a plain int would be sent as another D-Bus
  // type. The value 1 is normal urgency.
  QVariantMap hints{{QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntry)},
                    {QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
  // A silent one asks the service not to play its own default sound either.
  if ((options & NotificationOption::sound) && !notification.silent)
    hints.insert(QStringLiteral("sound-name"), QString::fromLatin1(kSoundName));
  else
    hints.insert(QStringLiteral("suppress-sound"), true);
  const QString title = notification.title.isEmpty() ? QStringLiteral("Quillmark") : notification.title;
  // The argument order and types are the service's Notify signature. "default" is the action
  // invoked by a click on the notification itself, and -1 leaves the time on screen to the server.
  call << QStringLiteral("Quillmark") << replaces << appIcon << title << bodyText(notification.body, bodyMarkup)
       << QStringList{QStringLiteral("default"), Tr::L("Open")} << hints << int(-1);
  return call;
}

bool DesktopNotifications::present(const UserNotification& notification, int options) {
  QDBusConnection& bus = bus_;
  if (!bus.isConnected()) return false;
  // A contact's new status takes the place of its last one on the desktop,
  // rather than pile up beside it.
  const QString key = replacementKey(notification);
  // Id 0 tells the service to replace nothing.
  const uint replaces = key.isEmpty() ? 0 : byKey_.value(key, 0);
  const QDBusMessage call = notifyCall(notification, options, bodyMarkup_, replaces, appIcon_);
  // The id is known only from the reply, so the lambda carries its own copy of the notification.
  // The true returned below means the call was sent; an error reply just leaves nothing
  // remembered.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, notification, key, replaces](QDBusPendingCallWatcher* w) {
            QDBusPendingReply<uint> reply = *w;
            if (!reply.isError()) remember(reply.value(), notification, key, replaces);
            w->deleteLater();
          });
  return true;
}

void DesktopNotifications::remember(uint id, const UserNotification& notification, const QString& key, uint replaced) {
  ++shownCount_;
  // A server that reuses the replaced id gets its entry overwritten in place; one that gives a new
  // id has the old entry dropped.
  if (replaced && replaced != id) forget(replaced);
  // Must come before the insert below, after which the id would always be found and never enter
  // order_. The test also keeps a reused id from being listed twice.
  if (!shown_.contains(id)) order_.push_back(id);
  shown_.insert(id, notification);
  if (!key.isEmpty()) byKey_.insert(key, id);
  // A server that never says a notification closed leaves nothing behind
  // here: the oldest are forgotten past the bound.
  while (static_cast<int>(shown_.size()) > kMaxRemembered && !order_.empty()) forget(order_.front());
}

void DesktopNotifications::forget(uint id) {
  shown_.remove(id);
  std::erase(order_, id);
  // byKey_ is searched by value, since only the id is known here. A key that has moved on to a
  // newer id stays.
  for (auto it = byKey_.begin(); it != byKey_.end();) {
    if (it.value() == id)
      it = byKey_.erase(it);
    else
      ++it;
  }
}

void DesktopNotifications::onActionInvoked(uint id, const QString&) {
  auto it = shown_.find(id);
  // An id not remembered here, such as one already handled or pushed out by the bound, is ignored.
  if (it == shown_.end()) return;
  // Copied because forget() destroys the entry. Forgetting before respond() also means a repeated
  // action signal for this id finds nothing and does not reach the delegate twice.
  const UserNotification n = it.value();
  forget(id);
  respond(n, {});
}

void DesktopNotifications::onClosed(uint id, uint) { forget(id); }

}  // namespace qm
