#include "app/AppDelegate.h"

#include <QUuid>
#include <utility>

#include "app/Notifications.h"
#include "app/PasscodeSettings.h"
#include "app/ScreenIds.h"

namespace qm {

using K = UserDefaultsKeys;

// Writes two lower-case digits per byte, high half first: 0xAF becomes "af".
QString tokenToHex(const QByteArray& token) {
  static const char digits[] = "0123456789abcdef";
  QString out;
  out.reserve(token.size() * 2);
  for (char c : token) {
    // A plain char may be signed, and a byte from 0x80 up would then give a negative index.
    const auto b = static_cast<unsigned char>(c);
    out.append(QLatin1Char(digits[b >> 4])).append(QLatin1Char(digits[b & 0x0f]));
  }
  return out;
}

AppDelegate::AppDelegate(AppContext& ctx) : ctx_(ctx) {}

AppDelegate::~AppDelegate() {
  notifications_.reset();
  // The handlers capture this delegate, while the push channel belongs to the context, so they are
  // removed before the delegate is gone.
  ctx_.platform.push.onToken = nullptr;
  ctx_.platform.push.onRegistrationFailed = nullptr;
}

void AppDelegate::beginLaunch(std::function<void()> start) {
  start_ = std::move(start);
  // Set before either step starts, so that a step finishing at once is counted correctly.
  launchStepsLeft_ = 2;
  launchPause_.start(ctx_.scheduler, kLaunchPauseSeconds, false, [this] { launchStepDone(); });
  QStringList keys = UserDefaultsKeys::secretKeys();
  keys += ctx_.platform.push.secretKeys();
  // A failed key does not hold up the launch: it is logged and the step still counts as done.
  ctx_.platform.secrets.load(keys, [this](const QStringList& failed) {
    if (!failed.isEmpty())
      qWarning("quillmark: the secret store did not answer for %s; trying again at the next return to the front",
               qPrintable(failed.join(QStringLiteral(", "))));
    // The credentials are refreshed before the step is reported, so the start callback sees the
    // loaded secrets.
    ctx_.credentials.reload();
    launchStepDone();
  });
}

void AppDelegate::launchStepDone() {
  if (--launchStepsLeft_ != 0) return;
  // Moving the callback into a local leaves start_ free to be set again while it runs.
  if (auto start = std::move(start_)) start();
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

  ctx_.platform.idleTimer.setDisabled(true);

  KeyboardManager& kb = ctx_.platform.keyboard;
  kb.toolbarEnabled = true;
  kb.enabled = true;
  kb.resignOnTouchOutside = true;

  PushChannel& push = ctx_.platform.push;
  // Both handlers are in place before registration is requested, so that an immediate answer is
  // not lost.
  push.onToken = [this](const QByteArray& token) { didRegisterForRemoteNotifications(token); };
  push.onRegistrationFailed = [this](const QString& e) { didFailToRegisterForRemoteNotifications(e); };
  push.registerForRemoteNotifications();

  notifications_ = std::make_unique<AppNotifications>(ctx_, ctx_.platform.userNotifications);
  notifications_->install(inFront);
  return true;
}

void AppDelegate::didRegisterForRemoteNotifications(const QByteArray& token) {
  // The credentials keep the token as hex text, while the support chat receives the raw bytes.
  ctx_.credentials.storeDeviceToken(tokenToHex(token));
  ctx_.settings.flush();
  ctx_.platform.supportChat.setPushToken(token);
}

void AppDelegate::didFailToRegisterForRemoteNotifications(const QString&) {
  // Nothing to show: a token from an earlier run, if any, stays in use.
}

void SceneDelegate::sceneWillConnect() {
  // A new scene also goes through the whole foreground sequence, after the initial screen is up.
  if (ctx_.navigator) ctx_.navigator->showInitial();
  sceneWillEnterForeground();
}

void SceneDelegate::sceneDidEnterBackground() {
  foreground_ = false;
  ctx_.platform.idleTimer.setInFront(false);
}

void SceneDelegate::sceneWillEnterForeground() {
  foreground_ = true;
  ctx_.platform.idleTimer.setInFront(true);
  ctx_.notifications.post(NotificationNames::ChatMessagesReceived, this);

  // Cleared first, because the lookup's callback only ever sets the flag. It captures the globals
  // and not this scene, so it does not depend on the scene still existing when the answer arrives.
  ctx_.globals.updateAvailable = false;
  if (ctx_.isUpdateAvailable) {
    AppGlobals* globals = &ctx_.globals;
    ctx_.isUpdateAvailable([globals](bool newer) {
      if (newer) globals->updateAvailable = true;
    });
  }

  // Unreadable secrets are requested again before the identity is checked, so that a store
  // answering at once can still supply it.
  reloadUnreadableSecrets();
  ctx_.credentials.reload();
  // i_ counts the attempts and is above 1 while retries are pending, so another return to the
  // front does not start a second chain of them.
  if (ctx_.credentials.deviceIdentity().isEmpty() && i_ == 1) establishIdentity();
  ctx_.settings.flush();
  lockRouting();
}

void SceneDelegate::reloadUnreadableSecrets() {
  SecretStore& secrets = ctx_.platform.secrets;
  const QStringList unreadable = secrets.unreadable();
  if (unreadable.isEmpty()) return;
  AppContext* ctx = &ctx_;
  secrets.load(unreadable, [ctx](const QStringList& failed) {
    // While some keys still fail, nothing is refreshed here; the next return to the front asks
    // again for those that remain unreadable.
    if (!failed.isEmpty()) return;
    ctx->credentials.reload();
    // Only a complete read shows that the token is really absent, and then a new one is requested.
    if (ctx->credentials.deviceToken().isEmpty()) ctx->platform.push.registerForRemoteNotifications();
  });
}

void SceneDelegate::establishIdentity() {
  CloudStore& cloud = ctx_.platform.cloud;
  cloud.synchronize();
  if (auto id = Credentials::storedIdentity(cloud, K::CloudIdentity)) {
    ctx_.credentials.storeDeviceIdentity(*id);
    // Starting from 1 with a late-syncing store, attempts 1 to 11 each set the timer and the
    // twelfth creates an identity, about 11 seconds after the first.
    ctx_.settings.flush();
  } else if (i_ == 12 || !cloud.syncsLate()) {
    // A store that syncs late gets twelve attempts a second apart; one
    // that is complete at once has nothing more to bring.
    createIdentity();
    // The increment at the end brings this back to 1, the value at which a foreground entry may
    // begin a new search.
    i_ = 0;
  } else {
    identityTimer_.start(ctx_.scheduler, 1.0, false, [this] { establishIdentity(); });
  }
  ++i_;
}

// Does nothing when the local settings already hold a valid identity. Otherwise the same new value
// goes to the cloud and to the local credentials, so that a later search finds it in either place.
void SceneDelegate::createIdentity() {
  // A stored value of another form is replaced, here and in the cloud.
  if (Credentials::storedIdentity(ctx_.settings, K::GET_UUID)) return;
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  CloudStore& cloud = ctx_.platform.cloud;
  cloud.setText(K::CloudIdentity, id);
  cloud.synchronize();
  ctx_.credentials.storeDeviceIdentity(id);
  ctx_.settings.flush();
}

void SceneDelegate::lockRouting() {
  // The mark counts for this return only, and only while the linking screen
  // that set it is still in the stack: one that left meanwhile (the link
  // completed in the background, Back) keeps nothing.
  QObject* linking = ctx_.globals.linkScreenInBackground.take();
  if (!PasscodeSettings::isOn(ctx_.settings)) return;
  ctx_.settings.flush();
  if (!ctx_.navigator) return;
  if (linking && ctx_.navigator->holds(linking)) {
    // The lock covers the stack as it is, so that the code on show and the
    // link poll survive it.
    if (!ctx_.navigator->isCovered()) ctx_.navigator->push(ScreenId::login, true);
  } else {
    ctx_.navigator->showInitial();
    ctx_.navigator->push(ScreenId::login, true);
  }
  ctx_.navigator->makeKeyAndVisible();
}

}  // namespace qm
