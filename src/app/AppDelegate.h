#pragma once
// Process-level start-up: the long-lived services, push registration and the
// push token, and the scene's foreground sequence with identity and lock
// routing.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include "app/AppContext.h"

namespace qm {

class AppNotifications;

// Lower-case hexadecimal text of a push token, two digits per byte.
QString tokenToHex(const QByteArray& token);

class AppDelegate {
 public:
  // The launch screen stays at least this long.
  static constexpr double kLaunchPauseSeconds = 1.0;

  explicit AppDelegate(AppContext& ctx);
  ~AppDelegate();

  // Loads the secrets while the launch screen shows; `start` runs once the
  // launch pause is over and the secrets are in memory (or could not be
  // read: that is reported, and they are read again at the next return to
  // the front).
  void beginLaunch(std::function<void()> start);

  // Launch sequence after the launch pause: support chat, screen awake,
  // keyboard manager, push registration, notification delegate.
  bool didFinishLaunching();
  void didRegisterForRemoteNotifications(const QByteArray& token);
  void didFailToRegisterForRemoteNotifications(const QString& error);

  // Whether the window is in front, for presenting notifications; set by
  // the window's owner before launch.
  std::function<bool()> inFront;

 private:
  void launchStepDone();

  AppContext& ctx_;
  std::unique_ptr<AppNotifications> notifications_;
  std::function<void()> start_;
  int launchStepsLeft_ = 0;
  ScopedTimer launchPause_;
};

class SceneDelegate {
 public:
  explicit SceneDelegate(AppContext& ctx) : ctx_(ctx) {}

  // The window is up: show the initial screen, then the foreground sequence.
  void sceneWillConnect();
  void sceneWillEnterForeground();
  void sceneDidEnterBackground();

  // One attempt of the identity establishment (attempts chain by timer).
  void establishIdentity();
  void createIdentity();
  void lockRouting();

  // Reads the secrets that could not be read at launch.
  void reloadUnreadableSecrets();

  // The attempt counter; 1 when no chain of attempts runs.
  int attemptCounter() const { return i_; }
  bool inForeground() const { return foreground_; }

 private:
  AppContext& ctx_;
  int i_ = 1;
  ScopedTimer identityTimer_;
  bool foreground_ = false;
};

}  // namespace qm
