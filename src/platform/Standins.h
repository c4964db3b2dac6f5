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

// In-app support chat.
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

  // Whether a pushed notification belongs to the chat. The stand-in chat has
  // no service of its own, so it recognises none.
  bool isChatNotification(const QVariantMap&) const { return false; }
  int unreadCount() const { return 0; }

 private:
  Config config_;
  bool initialised_ = false;
  QByteArray pushToken_;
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
