#include "app/Notifications.h"

#include <cmath>
#include <limits>

#include "app/SupportChatClient.h"
#include "base/Localization.h"

namespace qm {

std::optional<qint64> integerMember(const QVariantMap& userInfo, const QString& key) {
  const QVariant v = userInfo.value(key);
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
      return v.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong u = v.toULongLong();
      // Values above the signed 64-bit maximum would turn negative in the cast.
      if (u > qulonglong(std::numeric_limits<qint64>::max())) return std::nullopt;
      return qint64(u);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      // The bound lies just below 2^53, up to which a double holds every integer exactly. So 12.0
      // gives 12, while 12.5 gives no value.
      if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.0e15) return std::nullopt;
      return qint64(d);
    }
    default:
      return std::nullopt;
  }
}

AppNotifications::AppNotifications(AppContext& ctx, UserNotifications& center) : ctx_(ctx), center_(center) {}

AppNotifications::~AppNotifications() {
  // The handler captures this object and must not outlive it. An object that was never installed
  // leaves the handler alone.
  if (installed_) ctx_.platform.push.onRemoteNotification = nullptr;
  // Another delegate may have taken the place since install(), and it must stay.
  if (center_.delegate() == this) center_.setDelegate(nullptr);
}

void AppNotifications::install(std::function<bool()> inFront) {
  inFront_ = std::move(inFront);
  installed_ = true;
  center_.setDelegate(this);
  ctx_.platform.push.onRemoteNotification = [this](const QVariantMap& userInfo, const QString& alert) {
    didReceiveRemoteNotification(userInfo);
    const bool chat = ctx_.platform.supportChat.isChatNotification(userInfo);
    center_.deliver(UserNotification{userInfo, alertText(userInfo, alert, chat)},
                    applicationState() == ApplicationState::active);
  };
}

ApplicationState AppNotifications::applicationState() const {
  // Without a callback the application counts as active.
  return !inFront_ || inFront_() ? ApplicationState::active : ApplicationState::background;
}

QString AppNotifications::alertText(const QVariantMap& userInfo, const QString& alert, bool fromSupportChat) {
  if (fromSupportChat) {
    const auto message = SupportChatClient::pushedMessage(userInfo);
    if (!message || !message->text) return alert;
    return Tr::L("Support: %1").arg(SupportChatClient::shownText(*message));
  }
  // The service says "<name> is Online" or "<name> is Offline"; the name is
  // kept, the rest is said in the user's language.
  const QVariant status = userInfo.value(QStringLiteral("status"));
  if (status.typeId() != QMetaType::QString) return alert;
  const QString suffix = QStringLiteral(" is ") + status.toString();
  if (!alert.endsWith(suffix) || alert.size() == suffix.size()) return alert;
  const QString name = alert.left(alert.size() - suffix.size());
  if (status.toString() == QLatin1String("Online")) return Tr::L("%1 is Online").arg(name);
  if (status.toString() == QLatin1String("Offline")) return Tr::L("%1 is Offline").arg(name);
  return alert;
}

void AppNotifications::didReceiveRemoteNotification(const QVariantMap& userInfo) {
  SupportChat& chat = ctx_.platform.supportChat;
  if (chat.isChatNotification(userInfo)) {
    // The chat shows its own message; the contact list refreshes its badge.
    ctx_.notifications.post(NotificationNames::ChatMessagesReceived, this, userInfo);
    return;
  }
  ctx_.notifications.post(NotificationNames::HomePage, this, userInfo);
  ctx_.notifications.post(NotificationNames::UserPage, this, userInfo);
}

void AppNotifications::didReceive(const UserNotification& notification, std::function<void()> completion) {
  if (ctx_.platform.supportChat.isChatNotification(notification.userInfo))
    ctx_.notifications.post(NotificationNames::ChatMessagesReceived, this, notification.userInfo);
  // Completion runs for chat and other notifications alike, after the post.
  if (completion) completion();
}

}  // namespace qm
