// `quillmark --tour` in process: the application wired as it ships, on a
// fresh install, against the development service on loopback. The walk must
// come through every step and leave one phone-sized picture per step.
#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include "app/AppDelegate.h"
#include "gui/MainWindow.h"
#include "gui/ScreenCatalog.h"
#include "gui/Tour.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/InProcessService.h"

// The application as it ships runs the desktop's own threads (D-Bus, the
// keyring, glib's network monitor) until the process ends; the leak check
// at exit stops every thread, and its tracer crashed once on one of them
// while it went (a clean CI run, the test itself passed). Leaks are looked
// for by the tests on the platform's doubles; this one walks the screens.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace qm {
namespace {

TEST(TourEndToEnd, WalksEveryStepAndSavesAPicturePerStep) {
  QTemporaryDir pictures;
  ASSERT_TRUE(pictures.isValid());
  qmdev::ServiceConfig service;
  service.demo = true;
  qmdev::test::InProcessService devservice(service, nullptr);

  // The application as main() wires it; the test's settings folders are
  // fresh, so the onboarding shows.
  LinuxPlatform platform;
  DeploymentConfig config;
  config.serviceBaseAddress = QString::fromStdString(devservice.apiBase());
  AppContext ctx(platform.services(), config);
  const ScreenRegistry registry = makeScreenRegistry();
  MainWindow window(ctx, registry);
  ctx.navigator = &window.navigator();
  AppDelegate appDelegate(ctx);
  SceneDelegate scene(ctx);
  window.show();
  appDelegate.didFinishLaunching();
  scene.sceneWillConnect();

  Tour tour(ctx, window, pictures.path());
  tour.stepTimeout = 30;
  int status = -1;
  QString why;
  QEventLoop loop;
  tour.start([&](int s, const QString& w) {
    status = s;
    why = w;
    loop.quit();
  });
  QTimer::singleShot(180'000, &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_EQ(status, 0) << why.toStdString();

  const QStringList saved = QDir(pictures.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
  EXPECT_EQ(saved.size(), tour.pictures().size());
  QStringList steps;
  for (const QString& file : saved) {
    const QImage image(QDir(pictures.path()).filePath(file));
    EXPECT_EQ(image.size() / image.devicePixelRatio(), window.size()) << file.toStdString();
    steps << file.mid(3).chopped(4);  // without "NN-" and ".png"
  }
  // Alerts that come up on the way add pictures of their own; these are
  // the steps every walk has, in this order.
  const QStringList expected = {
      "onboarding-1",     "onboarding-2", "onboarding-3",  "onboarding-4",  "home",
      "side-menu",        "web-page",     "detail-daily",  "detail-weekly", "detail-monthly",
      "detail-empty-day", "edit-popup",   "lock-settings", "lock-screen",   "lock-screen-keyring-locked"};
  QStringList found;
  for (const QString& s : steps)
    if (expected.contains(s)) found << s;
  EXPECT_EQ(found, expected) << steps.join(' ').toStdString();
  devservice.service().stop();
}

}  // namespace
}  // namespace qm
