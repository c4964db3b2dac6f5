#include "app/AppDelegate.h"

#include <QUuid>

#include "app/Notifications.h"

namespace qm {

using K = UserDefaultsKeys;

QString tokenToHex(const QByteArray& token) {
  static const char digits[] = "0123456789abcdef";
  QString out;
  out.reserve(token.size() * 2);
  for (char c : token) {
    const auto b = static_cast<unsigned char>(c);
    out.append(QLatin1Char(digits[b >> 4])).append(QLatin1Char(digits[b & 0x0f]));
  }
  return out;
}

AppDelegate::AppDelegate(AppContext& ctx) : ctx_(ctx) {}

AppDelegate::~AppDelegate() {
  notifications_.reset();
  ctx_.platform.push.onToken = nullptr;
  ctx_.platform.push.onRegistrationFailed = nullptr;
}

bool AppDelegate::didFinishLaunching() {
  SupportChat& chat = ctx_.platform.supportChat;
  SupportChat::Config cfg;
  cfg.appId = ctx_.config.supportChatAppId;
  cfg.appKey = ctx_.config.supportChatAppKey;
  cfg.domain = ctx_.config.supportChatDomain;
  chat.initialise(cfg);
  chat.config().gallerySelection = false;
  chat.config().cameraCapture = false;
  chat.config().hideTeamMemberInfo = true;
  chat.config().inAppNotificationBanner = true;

  ctx_.platform.idleTimer.disabled = true;

  KeyboardManager& kb = ctx_.platform.keyboard;
  kb.toolbarEnabled = true;
  kb.enabled = true;
  kb.resignOnTouchOutside = true;

  PushChannel& push = ctx_.platform.push;
  push.onToken = [this](const QByteArray& token) { didRegisterForRemoteNotifications(token); };
  push.onRegistrationFailed = [this](const QString& e) { didFailToRegisterForRemoteNotifications(e); };
  push.registerForRemoteNotifications();

  notifications_ = std::make_unique<AppNotifications>(ctx_, ctx_.platform.userNotifications);
  notifications_->install(inFront);
  return true;
}

void AppDelegate::didRegisterForRemoteNotifications(const QByteArray& token) {
  Settings& s = ctx_.settings;
  s.setText(K::GET_DeviceToken, tokenToHex(token));
  if (auto stored = s.getText(K::GET_DeviceToken)) ctx_.globals.deviceToken = *stored;
  s.flush();
  ctx_.platform.supportChat.setPushToken(token);
}

void AppDelegate::didFailToRegisterForRemoteNotifications(const QString&) {
  // Nothing to show: a token from an earlier run, if any, stays in use.
}

void SceneDelegate::sceneWillConnect() {
  if (ctx_.navigator) ctx_.navigator->showInitial();
  sceneWillEnterForeground();
}

void SceneDelegate::sceneDidEnterBackground() { foreground_ = false; }

void SceneDelegate::sceneWillEnterForeground() {
  foreground_ = true;
  ctx_.notifications.post(NotificationNames::ChatMessagesReceived, this);

  ctx_.globals.updateAvailable = false;
  if (ctx_.isUpdateAvailable) {
    AppGlobals* globals = &ctx_.globals;
    ctx_.isUpdateAvailable([globals](bool newer) {
      if (newer) globals->updateAvailable = true;
    });
  }

  Settings& s = ctx_.settings;
  if (auto id = s.getText(K::GET_UUID)) {
    ctx_.globals.deviceIdentity = *id;
  } else if (i_ == 1) {
    establishIdentity();
  }
  if (auto token = s.getText(K::GET_DeviceToken)) ctx_.globals.deviceToken = *token;
  s.flush();
  lockRouting();
}

void SceneDelegate::establishIdentity() {
  CloudStore& cloud = ctx_.platform.cloud;
  cloud.synchronize();
  if (auto id = cloud.getText(K::CloudIdentity)) {
    ctx_.globals.deviceIdentity = *id;
    ctx_.settings.setText(K::GET_UUID, *id);
    ctx_.settings.flush();
  } else if (i_ == 12) {
    createIdentity();
    i_ = 0;
  } else {
    identityTimer_.start(ctx_.scheduler, 1.0, false, [this] { establishIdentity(); });
  }
  ++i_;
}

void SceneDelegate::createIdentity() {
  if (ctx_.settings.getText(K::GET_UUID)) return;
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  CloudStore& cloud = ctx_.platform.cloud;
  cloud.setText(K::CloudIdentity, id);
  cloud.synchronize();
  ctx_.globals.deviceIdentity = id;
  ctx_.settings.setText(K::GET_UUID, id);
  ctx_.settings.flush();
}

void SceneDelegate::lockRouting() {
  if (!ctx_.settings.getBool(K::Passcode_On) || ctx_.globals.linkScreenInBackground) return;
  ctx_.settings.flush();
  if (!ctx_.navigator) return;
  ctx_.navigator->showInitial();
  ctx_.navigator->push(QStringLiteral("Login_ViewController"), true);
  ctx_.navigator->makeKeyAndVisible();
}

}  // namespace qm
