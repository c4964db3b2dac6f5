#include "gui/WebEngineLoader.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPluginLoader>
#include <map>
#include <optional>

namespace qm {

namespace {

// Why the engine cannot start in this process, or nothing when it can.
std::optional<QString> refuseToStartEngine() {
  if (!QCoreApplication::instance()) return QStringLiteral("there is no application object");
  // Loaded after the application object exists, the engine needs shared
  // OpenGL contexts asked for before it; without them it crashes.
  if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
    return QStringLiteral("Qt::AA_ShareOpenGLContexts was not set before the application started");
  // Chromium's sandbox does not run as root; the engine would end the
  // process.
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX") &&
      !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox")))
    return QStringLiteral("running as root without QTWEBENGINE_DISABLE_SANDBOX");
  return std::nullopt;
}

// The plugin's factory, loaded on the first call for a path; null, with one
// warning, when it cannot be had. Plugins stay loaded for the process.
WebViewFactory* engineFactory(const QString& path) {
  static std::map<QString, WebViewFactory*> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  WebViewFactory* factory = nullptr;
  QString why;
  if (std::optional<QString> refusal = refuseToStartEngine()) {
    why = *refusal;
  } else {
    QPluginLoader loader(path);
    QObject* instance = loader.instance();
    factory = qobject_cast<WebViewFactory*>(instance);
    if (!instance)
      why = loader.errorString();
    else if (!factory)
      why = QStringLiteral("%1 is not the web engine plugin").arg(loader.fileName());
  }
  if (!factory)
    qWarning("quillmark: web pages open in the desktop browser, the web engine is not available: %s", qPrintable(why));
  loaded.emplace(path, factory);
  return factory;
}

// The plugin of the program in `programDir`: beside it in the build folder;
// installed, in the private plugin folder of its prefix
// (<prefix>/bin/quillmark, <prefix>/lib/quillmark/plugins/quillmark-webengine.so).
QString pluginPath(const QString& programDir) {
  const QDir program(programDir);
  const QString beside = program.filePath(QStringLiteral("quillmark-webengine"));
  const QString installed = program.filePath(QStringLiteral("../lib/quillmark/plugins/quillmark-webengine"));
  if (!QFileInfo::exists(beside + QStringLiteral(".so")) && QFileInfo::exists(installed + QStringLiteral(".so")))
    return QDir::cleanPath(installed);
  return beside;
}

}  // namespace

WebViewProvider webEngineProvider() {
  // Resolved when the first view is asked for: the application object
  // knows the program's folder only once it exists.
  return [](QWidget* parent, Scheduler& scheduler) {
    return webEngineProvider(pluginPath(QCoreApplication::applicationDirPath()))(parent, scheduler);
  };
}

WebViewProvider webEngineProvider(const QString& pluginPath) {
  return [pluginPath](QWidget* parent, Scheduler& scheduler) -> std::unique_ptr<WebView> {
    WebViewFactory* factory = engineFactory(pluginPath);
    if (!factory) return nullptr;
    return std::unique_ptr<WebView>(factory->createWebView(parent, scheduler));
  };
}

void prepareForWebViews(QWidget* window) {
  prepareForWebViews(window, pluginPath(QCoreApplication::applicationDirPath()));
}

void prepareForWebViews(QWidget* window, const QString& pluginPath) {
  const QFileInfo plugin(pluginPath);
  if (!plugin.exists() && !QFileInfo::exists(pluginPath + QStringLiteral(".so"))) return;
  if (refuseToStartEngine()) return;
  // Only where the window system draws with OpenGL at all (not offscreen
  // without a display): elsewhere the window keeps its plain surface.
  QOpenGLContext probe;
  if (!probe.create()) return;
  // A child that draws through the GPU, never shown: the window's native
  // surface is made for such children from the start.
  auto* surface = new QOpenGLWidget(window);
  surface->setObjectName(QStringLiteral("webViewSurface"));
  surface->setAttribute(Qt::WA_DontShowOnScreen);
  surface->hide();
}

}  // namespace qm
