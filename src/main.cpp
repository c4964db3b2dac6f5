// quillmark: the desktop application.
#include <unicode/locid.h>
#include <unistd.h>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/AppDelegate.h"
#include "app/Config.h"
#include "app/VersionCheck.h"
#include "base/BuildConfig.h"
#include "base/Localization.h"
#include "gui/MainWindow.h"
#include "gui/NotificationOpener.h"
#include "gui/ReadyMarker.h"
#include "gui/ScreenCatalog.h"
#include "gui/Tour.h"
#include "history/DetailHistory.h"
#include "platform/linux/LinuxPlatform.h"
#include "ui/AlertCenter.h"
#include "ui/Theme.h"

namespace {

// The tables of the first of the user's languages (QLocale::uiLanguages:
// LANGUAGE, else LC_ALL, LC_MESSAGES, LANG) that the app speaks, and that
// language (C when none of them). English needs no table, its texts are the
// keys: LANGUAGE=en:de stays English although a German table exists, while
// LANGUAGE=pt:de falls through to German. An installed table
// (<prefix>/share/quillmark/translations) goes before the built-in one, so
// that a package can bring an updated table. Qt's own texts (the file
// dialog's) come from Qt's table of the same language when the system has
// one.
QLocale loadTables(QTranslator& app, QTranslator& qt) {
  const QDir installed(QApplication::applicationDirPath() + QStringLiteral("/../share/quillmark/translations"));
  const QString name = QStringLiteral("quillmark");
  const QString prefix = QStringLiteral("_");
  for (const QString& tag : QLocale().uiLanguages()) {
    const QLocale language(tag);
    if (language.language() == QLocale::English) return language;
    if ((installed.exists() && app.load(language, name, prefix, installed.canonicalPath())) ||
        app.load(language, name, prefix, QStringLiteral(":/i18n"))) {
      (void)qt.load(language, QStringLiteral("qtbase"), prefix, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
      return language;
    }
  }
  return QLocale::c();
}

// Dates and durations (ICU) follow the language of the texts when the system
// names no locale for them: with LANG unset, empty or C, ICU's default is
// the root locale or en_US_POSIX, which write months as "M12" or in
// English amid German texts under LANGUAGE=de. A locale the system names
// (LANG=en_US.UTF-8) stays.
void followLanguageInDates(const QLocale& language) {
  if (language.language() == QLocale::C) return;
  const icu::Locale& current = icu::Locale::getDefault();
  if (current.getLanguage()[0] != '\0' && std::strcmp(current.getVariant(), "POSIX") != 0) return;
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale(language.name().toLatin1().constData()), status);
  // The web engine sets ICU's default to its own locale, Qt's default one.
  QLocale::setDefault(language);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("Quillmark"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QM_APP_VERSION));
  // The desktop entry's name: the window's application id on Wayland, and
  // the entry whose icon the desktop shows for the window.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.quillmark.Quillmark"));

  QCommandLineParser cli;
  cli.setApplicationDescription(QStringLiteral("Quillmark: see when your chosen contacts are online."));
  cli.addHelpOption();
  cli.addVersionOption();
  QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                QStringLiteral("Save a PNG of the window to <file> after --after seconds, then exit."),
                                QStringLiteral("file"));
  QCommandLineOption after(QStringLiteral("after"), QStringLiteral("Seconds before the screenshot (default 5)."),
                           QStringLiteral("seconds"), QStringLiteral("5"));
  QCommandLineOption tour(QStringLiteral("tour"),
                          QStringLiteral("Walk through the screens, save one PNG per step into <dir>, then exit."),
                          QStringLiteral("dir"));
  QCommandLineOption exitWhenReady(
      QStringLiteral("exit-when-ready"),
      QStringLiteral("Exit as soon as the contact list shows what the user came for (0), or after 30 s (1)."));
  cli.addOption(exitWhenReady);
  cli.addOption(screenshot);
  cli.addOption(after);
  cli.addOption(tour);
  // Read the command line before the window system is touched, so that
  // --help and --version work without a display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (!cli.parse(arguments)) {
    std::fprintf(stderr, "quillmark: %s\n", qPrintable(cli.errorText()));
    return 2;
  }
  if (cli.isSet(QStringLiteral("help"))) {
    std::fputs(qPrintable(cli.helpText()), stdout);
    return 0;
  }
  if (cli.isSet(QStringLiteral("version"))) {
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()), QM_APP_VERSION);
    return 0;
  }

  // The web engine plugin loads after the application object exists: it
  // needs shared OpenGL contexts asked for now, and as root no sandbox.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication app(argc, argv);
  // The icon from the desktop's theme, else its file: installed beside the
  // program's prefix, or the build folder's copy.
  QIcon icon = QIcon::fromTheme(QStringLiteral("org.quillmark.Quillmark"));
  const QDir program(QApplication::applicationDirPath());
  for (const QString& file :
       {program.filePath(QStringLiteral("../share/icons/hicolor/scalable/apps/org.quillmark.Quillmark.svg")),
        program.filePath(QStringLiteral("org.quillmark.Quillmark.svg"))})
    if (icon.isNull() && QFileInfo::exists(file)) icon = QIcon(file);
  QApplication::setWindowIcon(icon);

  qm::DeploymentConfig config = qm::DeploymentConfig::load();
  // Installed from a package (its metainfo beside the program's prefix):
  // the software centre knows the component and brings its updates.
  const QString component = QGuiApplication::desktopFileName();
  if (QFileInfo::exists(program.filePath(QStringLiteral("../share/metainfo/%1.metainfo.xml").arg(component))))
    config.appstreamId = component;
  if (auto refusal = qm::refuseServiceAddress(config.serviceBaseAddress)) {
    std::fprintf(stderr, "quillmark: %s\n", qPrintable(*refusal));
    return 2;
  }

  QTranslator translator;
  QTranslator qtTranslator;
  followLanguageInDates(loadTables(translator, qtTranslator));
  if (!translator.isEmpty()) {
    QApplication::installTranslator(&qtTranslator);
    QApplication::installTranslator(&translator);
  }
  qm::Theme::apply(app);

  qm::LinuxPlatform platform;
  qm::AppContext ctx(platform.services(), config);
  // The store's lookup, asked at every return to the foreground; its
  // failures leave the answer "no newer version".
  ctx.isUpdateAvailable = [&ctx](std::function<void(bool)> answer) {
    qm::isUpdateAvailable(ctx.platform.http, ctx.config.storeLookupHost,
                          {QStringLiteral(QM_APP_VERSION), QStringLiteral(QM_BUNDLE_ID)},
                          [answer](const qm::UpdateCheck& check) {
                            if (check.newer) answer(*check.newer);
                          });
  };
  // The local history of the contacts' sessions; without it the screens
  // work from the service alone.
  QString historyError;
  std::unique_ptr<qm::HistoryStore> history = qm::HistoryStore::open(qm::HistoryStore::defaultPath(), &historyError);
  if (!history) std::fprintf(stderr, "quillmark: no local history: %s\n", qPrintable(historyError));
  ctx.history = history.get();
  std::optional<qm::PresenceRecorder> presence;
  if (history) presence.emplace(ctx.notifications, *history, ctx.scheduler);
  const qm::ScreenRegistry registry = qm::makeScreenRegistry();
  qm::MainWindow window(ctx, registry);
  ctx.navigator = &window.navigator();

  qm::AppDelegate appDelegate(ctx);
  qm::SceneDelegate scene(ctx);
  // In front: the window has the focus. One that is open but behind other
  // windows is not seen, so what arrives then shows on the desktop.
  appDelegate.inFront = [&window] { return window.isActiveWindow() && !window.isMinimized(); };
  // Reminders that come due while the application runs are delivered by it,
  // presented in front as the notification centre's delegate decides.
  platform.reminders().inFront = appDelegate.inFront;
  platform.reminders().start();
  // The desktop has no system prompt for notifications: the app asks itself,
  // over the lock too (the question shows no data).
  platform.desktopNotifications().askPermission = [&window](std::function<void(bool)> answer) {
    qm::AlertCenter::of(&window)->present(
        {Tr::L("“Quillmark” Would Like to Send You Notifications"),
         Tr::L("Notifications may include alerts, sounds and icon badges."),
         {{Tr::L("Don't Allow"), qm::AlertActionStyle::Cancel, [answer] { answer(false); }},
          {Tr::L("Allow"), qm::AlertActionStyle::Default, [answer] { answer(true); }}},
         /*showsOverLock=*/true});
  };
  qm::NotificationOpener opener(ctx, window);
  platform.desktopNotifications().onActivate = [&opener](const qm::UserNotification& n) { opener.open(n); };
  window.onEnterBackground = [&] {
    ctx.notifications.post(qm::NotificationNames::WillResignActive, &scene);
    scene.sceneDidEnterBackground();
  };
  window.onEnterForeground = [&] {
    ctx.notifications.post(qm::NotificationNames::WillEnterForeground, &scene);
    scene.sceneWillEnterForeground();
  };
  window.show();

  // The launch screen stays while the secrets load, a second at least;
  // then the application starts.
  appDelegate.beginLaunch([&] {
    appDelegate.didFinishLaunching();
    platform.pushChannel().startStream(ctx.credentials.serviceBaseAddress() + QStringLiteral("push/stream"));
    scene.sceneWillConnect();
  });

  if (cli.isSet(screenshot)) {
    bool ok = false;
    const double seconds = cli.value(after).toDouble(&ok);
    const QString file = cli.value(screenshot);
    QTimer::singleShot(static_cast<int>((ok ? seconds : 5.0) * 1000), &app, [&window, file] {
      const bool saved = window.grab().save(file, "PNG");
      if (!saved) std::fprintf(stderr, "quillmark: could not save %s\n", qPrintable(file));
      QApplication::exit(saved ? 0 : 1);
    });
  }
  qm::ReadyMarker ready(ctx.scheduler, window);
  if (cli.isSet(exitWhenReady)) {
    ready.start([](int status, const QString& line) {
      std::fprintf(stderr, "quillmark: %s\n", qPrintable(line));
      QApplication::exit(status);
    });
  }
  std::unique_ptr<qm::Tour> walk;
  if (cli.isSet(tour)) {
    walk = std::make_unique<qm::Tour>(ctx, window, cli.value(tour));
    walk->start([](int status, const QString& why) {
      std::fprintf(stderr, "quillmark: %s\n", qPrintable(why));
      QApplication::exit(status);
    });
  }
  return QApplication::exec();
}
