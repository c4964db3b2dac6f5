#include "platform/linux/LinuxDesktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace qm {

bool LinuxDesktop::openUrl(const QUrl& url) {
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

QString defaultSchemeHandler(const QString& scheme) {
  static const QRegularExpression kScheme(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
  if (!kScheme.match(scheme).hasMatch()) return {};
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty()) return {};
  // A short-lived child with a bounded wait: the question is asked when the
  // user chooses "Support", never at start.
  QProcess p;
  p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
  if (!p.waitForFinished(2000)) {
    p.kill();
    p.waitForFinished(500);
    return {};
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

bool LinuxDesktop::hasHandler(const QString& scheme) { return !defaultSchemeHandler(scheme).isEmpty(); }

void LinuxDesktop::copyText(const QString& text) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) app->clipboard()->setText(text);
}

QString LinuxDesktop::clipboardText() const {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return app->clipboard()->text();
  return {};
}

}  // namespace qm
