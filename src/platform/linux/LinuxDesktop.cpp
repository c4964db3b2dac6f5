/*
 * Hands URLs to the desktop, asks which program handles a URL scheme, and puts text on or reads it
 * from the clipboard. The handler question runs a child process whose end, failed start or timeout
 * meet in one closure, so the first of them answers and the others find nothing left to call.
 * askHandler reduces that answer to whether a handler was named.
 */
#include "platform/linux/LinuxDesktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace qm {

bool LinuxDesktop::openUrl(const QUrl& url) {
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

void defaultSchemeHandler(const QString& scheme, std::function<void(const QString&)> done) {
  // The scheme becomes part of an argument, so "mailto" passes while "", "1a" and "Mailto" get the
  // empty answer.
  static const QRegularExpression kScheme(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
  const QString xdgMime =
      kScheme.match(scheme).hasMatch() ? QStandardPaths::findExecutable(QStringLiteral("xdg-mime")) : QString();
  if (xdgMime.isEmpty()) {
    QTimer::singleShot(0, [done = std::move(done)] { done({}); });
    return;
  }
  // The answer comes with the child's end; a child that hangs is killed.
  auto* p = new QProcess;
  auto answer = std::make_shared<std::function<void(const QString&)>>(std::move(done));
  // Emptying the shared function before calling it makes later signals return at the first line,
  // such as the finished signal that follows a kill.
  auto finish = [p, answer](const QString& handler) {
    if (!*answer) return;
    auto once = std::move(*answer);
    *answer = nullptr;
    p->deleteLater();
    once(handler);
  };
  QObject::connect(p, &QProcess::finished, p, [p, finish](int code, QProcess::ExitStatus status) {
    finish(status == QProcess::NormalExit && code == 0 ? QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed()
                                                       : QString());
  });
  // A child that fails to start emits no finished signal; a crash does, so it is left to the
  // handler above.
  QObject::connect(p, &QProcess::errorOccurred, p, [finish](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) finish({});
  });
  QTimer::singleShot(2000, p, [p, finish] {
    p->kill();
    finish({});
  });
  p->start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
}

void LinuxDesktop::askHandler(const QString& scheme, std::function<void(bool)> answer) {
  defaultSchemeHandler(scheme, [answer = std::move(answer)](const QString& handler) { answer(!handler.isEmpty()); });
}

void LinuxDesktop::copyText(const QString& text) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) app->clipboard()->setText(text);
}

QString LinuxDesktop::clipboardText() const {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return app->clipboard()->text();
  return {};
}

}  // namespace qm
