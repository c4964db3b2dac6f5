#pragma once
// End-to-end fixtures: the development service in-process on port 0 with a
// manual clock (the test moves its time), and the application's side on its
// real network, timers and push stream, with doubles for the rest of the
// platform. Only tests that link qm_devservice include this.
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/AppContext.h"
#include "app/AppDelegate.h"
#include "contacts/HomeViewController.h"
#include "platform/linux/DevServiceClient.h"
#include "platform/linux/LinuxPushChannel.h"
#include "platform/linux/QtHttpTransport.h"
#include "platform/linux/QtScheduler.h"
#include "qmdev/Clock.h"
#include "qmdev/Service.h"
#include "support/FakeUserNotifications.h"
#include "support/Fakes.h"
#include "support/InProcessService.h"

namespace qm::test {

struct LiveService {
  // The demo service on a manual clock at the machine's time; `adjust` may
  // change its configuration before it starts.
  explicit LiveService(const std::function<void(qmdev::ServiceConfig&)>& adjust = {})
      : running(demoConfig(adjust), std::make_shared<qmdev::ManualClock>(qmdev::systemNowMillis())),
        clock(running.clock()),
        service(&running.service()),
        base(QString::fromStdString(running.apiBase())) {}

  static qmdev::ServiceConfig demoConfig(const std::function<void(qmdev::ServiceConfig&)>& adjust) {
    qmdev::ServiceConfig config;
    config.demo = true;
    if (adjust) adjust(config);
    return config;
  }

  qmdev::test::InProcessService running;
  std::shared_ptr<qmdev::ManualClock> clock;
  qmdev::Service* service;
  QString base;  // the service's base address, ending in "/api/"
};

struct LiveApp {
  explicit LiveApp(const QString& serviceBase)
      : base(serviceBase),
        dev(http, serviceBase),
        push(secrets, scheduler),
        ctx({scheduler, http, reachability, settings, secrets, cloud, notifications, push, keyboard, chat, idle, centre,
             desktop, localAuth, reminders},
            deployment(serviceBase)) {
    ctx.navigator = &navigator;
  }

  // Starts as the application does (the push token, the notification
  // handlers), as a returning user with `identity`, and opens the push
  // stream. False when no device token came.
  bool launch(const QString& identity) {
    delegate = std::make_unique<AppDelegate>(ctx);
    delegate->didFinishLaunching();
    if (!QTest::qWaitFor([&] { return ctx.settings.getText(UserDefaultsKeys::GET_DeviceToken).has_value(); }, 5000))
      return false;
    ctx.settings.setText(UserDefaultsKeys::GET_UUID, identity);
    ctx.settings.setBool(UserDefaultsKeys::Introshowed, true);
    push.startStream(base + QStringLiteral("push/stream"));
    return true;
  }

  // The contact list in a phone-sized `window`, loaded and appearing.
  HomeViewController* showHome(QWidget& window) {
    window.resize(390, 844);
    auto* home = new HomeViewController(ctx, centre, &window);
    home->resize(390, 844);
    home->loadIfNeeded();
    home->viewWillAppear();
    return home;
  }

  // One request to the development service's own pages (`dev`), waited
  // for; none when no reply came in time.
  std::optional<HttpReply> devPage(const QByteArray& method, const QString& address, const QString& token = {}) {
    auto got = std::make_shared<std::optional<HttpReply>>();
    dev.send(method, address, token, [got](HttpReply r) { *got = std::move(r); });
    if (!QTest::qWaitFor([&] { return got->has_value(); }, 20000)) return std::nullopt;
    return *got;
  }

  static DeploymentConfig deployment(const QString& serviceBase) {
    DeploymentConfig d;
    d.serviceBaseAddress = serviceBase;
    return d;
  }

  QString base;
  QtScheduler scheduler;
  QtHttpTransport http;
  DevServiceClient dev;
  FakeReachability reachability;
  MemorySettingsStore settings;
  MemorySecretStore secrets;
  MemoryCloudStore cloud;
  NotificationCenter notifications;
  LinuxPushChannel push;
  KeyboardManager keyboard;
  SupportChat chat;
  IdleTimer idle;
  FakeUserNotifications centre;
  FakeDesktop desktop;
  FakeLocalAuthentication localAuth;
  ReminderScheduler reminders{scheduler, centre, {}, nullptr};
  AppContext ctx;
  FakeNavigator navigator;
  std::unique_ptr<AppDelegate> delegate;
};

}  // namespace qm::test
