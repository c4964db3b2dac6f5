/*
 * Holds at most one screen saver inhibition, keeping the cookie that Inhibit answers with and
 * handing it back through UnInhibit; both calls are asynchronous, so an answer that is no longer
 * wanted is released on arrival.
 */
#include "platform/linux/ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "base/Localization.h"

namespace qm {

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
}  // namespace

ScreenSaverInhibitor::~ScreenSaverInhibitor() { release(); }

void ScreenSaverInhibitor::keepAwake(bool awake) {
  if (!awake) {
    release();
    return;
  }
  // An unanswered call blocks a new one just as a held cookie does; a second Inhibit would
  // overwrite the first cookie, which could then not be given back.
  if (cookie_ || asking_) return;
  if (!bus_.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
  call << QStringLiteral("Quillmark") << Tr::L("Showing who is online");
  asking_ = true;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    asking_ = false;
    const QDBusPendingReply<uint> reply = *w;
    if (reply.isError()) return;
    cookie_ = reply.value();
    // The application left the front while the answer was on its way.
    if (!keepingAwake()) release();
  });
}

void ScreenSaverInhibitor::release() {
  if (!cookie_) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
  call << *cookie_;
  // Forgotten before the call goes out, so a further release, such as the destructor's, sends
  // nothing.
  cookie_.reset();
  bus_.asyncCall(call);
}

}  // namespace qm
