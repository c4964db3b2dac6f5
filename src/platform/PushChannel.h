#pragma once
// Remote notifications: the device token that identifies this installation to
// the service, and the notifications the service pushes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace qm {

class PushChannel {
 public:
  virtual ~PushChannel() = default;

  // Asks for the device token; one of the callbacks below follows, later,
  // on the main thread.
  virtual void registerForRemoteNotifications() = 0;
  // The service now knows this device (a log-in succeeded): a stream that
  // was refused before connects at once instead of at its next retry.
  virtual void deviceKnown() {}
  // Keys of the secrets the channel keeps; loaded before registration.
  virtual QStringList secretKeys() const { return {}; }

  std::function<void(const QByteArray& token)> onToken;
  std::function<void(const QString& error)> onRegistrationFailed;
  // A notification pushed by the service: its user info (`contact_id`,
  // `status`, ...) and its alert text.
  std::function<void(const QVariantMap& userInfo, const QString& alert)> onRemoteNotification;
};

}  // namespace qm
