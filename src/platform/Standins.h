#pragma once
// Process-wide components that have no desktop counterpart yet. They keep
// the configuration and switches the application gives them, so the rest of
// the application (and its tests) can rely on them being set.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace qm {

// Keyboard manager: toolbar above the keyboard, closing on a touch outside.
struct KeyboardManager {
  bool enabled = false;
  bool toolbarEnabled = false;
  bool resignOnTouchOutside = false;
};

// In-app support chat: the configuration and push token it is given, the
// user it talks as, which pushes are its own, and the unread count it last
// heard of. The conversation itself lives at the service; the application
// reaches it through app/SupportChatClient.
class SupportChat {
 public:
  struct Config {
    QString appId;
    QString appKey;
    QString domain;
    bool gallerySelection = true;
    bool cameraCapture = true;
    bool hideTeamMemberInfo = false;
    bool inAppNotificationBanner = false;
  };

  void initialise(const Config& config) {
    config_ = config;
    initialised_ = true;
  }
  Config& config() { return config_; }
  const Config& config() const { return config_; }
  bool isInitialised() const { return initialised_; }

  void setPushToken(const QByteArray& token) { pushToken_ = token; }
  QByteArray pushToken() const { return pushToken_; }

  // The chat user, identified by the application's identity.
  void identify(const QString& externalId) { userIdentifier_ = externalId; }
  const QString& userIdentifier() const { return userIdentifier_; }

  // Whether a pushed notification belongs to the chat: a push of the chat
  // carries its message as the object `support_message`.
  bool isChatNotification(const QVariantMap& userInfo) const {
    return userInfo.value(QStringLiteral("support_message")).typeId() == QMetaType::QVariantMap;
  }

  // The unread count as last answered. Asks are numbered so that an answer
  // overtaken by a later ask is dropped: the count never steps back to an
  // older state.
  int unreadCount() const { return unread_; }
  quint64 askUnreadCount() { return ++unreadAsks_; }
  // Takes the answer to `ask`; false (and nothing changes) when a later ask
  // was made meanwhile.
  bool answerUnreadCount(quint64 ask, int count) {
    if (ask != unreadAsks_) return false;
    unread_ = count;
    return true;
  }

 private:
  Config config_;
  bool initialised_ = false;
  QByteArray pushToken_;
  QString userIdentifier_;
  int unread_ = 0;
  quint64 unreadAsks_ = 0;
};

// Keeping the screen awake: while the idle timer is disabled and the
// application is in front, the screen does not blank. The desktop's
// implementation asks the screen saver; this base only keeps the state.
class IdleTimer {
 public:
  virtual ~IdleTimer() = default;
  bool disabled() const { return disabled_; }
  void setDisabled(bool disabled) {
    disabled_ = disabled;
    update();
  }
  bool inFront() const { return inFront_; }
  void setInFront(bool inFront) {
    inFront_ = inFront;
    update();
  }
  bool keepingAwake() const { return awake_; }

 protected:
  // The screen should (or need no longer) stay awake.
  virtual void keepAwake(bool) {}

 private:
  void update() {
    const bool awake = disabled_ && inFront_;
    if (awake == awake_) return;
    awake_ = awake;
    keepAwake(awake);
  }
  bool disabled_ = false;
  bool inFront_ = false;
  bool awake_ = false;
};

}  // namespace qm
