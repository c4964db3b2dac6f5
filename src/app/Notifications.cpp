/*
 * Passes remote notifications from the push channel to in-process observers and then to the
 * notification centre. install() hooks this object into both, and the destructor unhooks it. The
 * chat component decides which notifications are its own, and those take a separate route.
 */
#include "app/Notifications.h"

#include <cmath>
#include <limits>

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
    center_.deliver(UserNotification{userInfo, alert}, applicationState() == ApplicationState::active);
  };
}

ApplicationState AppNotifications::applicationState() const {
  // Without a callback the application counts as active.
  return !inFront_ || inFront_() ? ApplicationState::active : ApplicationState::background;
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
