// The web page screen on the real engine: the plugin loaded from the build
// folder as the application loads it, the development service in process on
// loopback answering the existence check and serving the pages. A German
// device opening the FAQ ends on the German FAQ page, rendered offscreen.
//
// The program has its own entry point: the engine needs its switches set
// before the application object exists, as main.cpp sets them.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "gui/WebEngineLoader.h"
#include "platform/linux/QtHttpTransport.h"
#include "shell/Web_ViewController.h"
#include "support/Fakes.h"
#include "support/InProcessService.h"

namespace qm {
namespace {

// The engine's view, watched by the test: it passes everything on and
// records the loads that finished.
class WatchedWebView final : public WebView {
 public:
  explicit WatchedWebView(std::unique_ptr<WebView> engine) : engine_(std::move(engine)) {}

  QWidget* widget() override { return engine_->widget(); }
  void load(const QUrl& url, std::chrono::milliseconds timeout) override { engine_->load(url, timeout); }
  QUrl url() const override { return engine_->url(); }
  QString title() const override { return engine_->title(); }
  void setBackgroundColor(const QColor& color) override { engine_->setBackgroundColor(color); }
  void setHandlers(Handlers handlers) override {
    auto screenFinished = handlers.loadFinished;
    handlers.loadFinished = [this, screenFinished](bool ok) {
      finished.emplace_back(engine_->url(), ok);
      if (screenFinished) screenFinished(ok);
    };
    engine_->setHandlers(std::move(handlers));
  }

  std::vector<std::pair<QUrl, bool>> finished;

 private:
  std::unique_ptr<WebView> engine_;
};

TEST(WebEngine, AGermanDeviceSeesTheGermanFaqPage) {
  qmdev::test::InProcessService devservice({}, nullptr);

  // The doubles, but the real HTTP client for the existence check.
  test::TestPlatform doubles;
  QtHttpTransport http;
  PlatformServices services = doubles.services();
  PlatformServices withNetwork{services.scheduler,         http,
                               services.reachability,      services.plainSettings,
                               services.secrets,           services.cloud,
                               services.notifications,     services.push,
                               services.keyboard,          services.supportChat,
                               services.idleTimer,         services.userNotifications,
                               services.desktop,           services.localAuth,
                               services.localNotifications};
  DeploymentConfig deployment;
  deployment.helpSite = QStringLiteral("http://127.0.0.1:%1").arg(devservice.port());
  AppContext ctx(withNetwork, deployment);

  WatchedWebView* watched = nullptr;
  const WebViewProvider engine = webEngineProvider(QStringLiteral(QM_WEBENGINE_PLUGIN));
  auto screen =
      std::make_unique<Web_ViewController>(ctx, [&](QWidget* parent, Scheduler& scheduler) -> std::unique_ptr<WebView> {
        std::unique_ptr<WebView> view = engine(parent, scheduler);
        if (!view) return nullptr;
        auto w = std::make_unique<WatchedWebView>(std::move(view));
        watched = w.get();
        return w;
      });
  ASSERT_TRUE(watched) << "the plugin did not load from " QM_WEBENGINE_PLUGIN;
  screen->setPreferredLanguages([] { return QStringList{QStringLiteral("de-DE")}; });
  screen->setProperty("pagetitle", QStringLiteral("FAQ"));
  // The window is on show before the first page opens in it, as the
  // application's is: the page must not make it a new native window.
  QWidget window;
  prepareForWebViews(&window, QStringLiteral(QM_WEBENGINE_PLUGIN));
  window.resize(390, 844);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const WId nativeWindow = window.winId();
  const QWindow* handle = window.windowHandle();
  screen->setParent(&window);
  screen->resize(390, 844);
  screen->show();
  screen->loadIfNeeded();

  const QString german = deployment.helpSite + QStringLiteral("/faq/Faq_de.html");
  const auto germanLoaded = [&] {
    for (const auto& [url, ok] : watched->finished)
      if (ok && url == QUrl(german)) return true;
    return false;
  };
  // The engine's first start is slow under the sanitizers.
  ASSERT_TRUE(QTest::qWaitFor(germanLoaded, 120'000)) << "loads finished: " << watched->finished.size();
  EXPECT_EQ(watched->url(), QUrl(german));
  EXPECT_EQ(watched->title(), QStringLiteral("Quillmark – Häufige Fragen"));
  EXPECT_TRUE(doubles.desktop.opened.isEmpty());
  EXPECT_EQ(window.windowHandle(), handle) << "the window was made anew";
  EXPECT_EQ(window.winId(), nativeWindow);

  screen.reset();
  devservice.service().stop();
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  // What main.cpp does for the engine, before the application object.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Private folders, as for every test program.
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
  qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", QDir(home.path()).filePath(QStringLiteral("run")).toUtf8());
  QDir().mkpath(QDir(home.path()).filePath(QStringLiteral("run")));
  QFile::setPermissions(QDir(home.path()).filePath(QStringLiteral("run")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
