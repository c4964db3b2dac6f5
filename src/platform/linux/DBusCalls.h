#pragma once
// An asynchronous D-Bus call whose reply is handled on the main thread, while
// `context` lives.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <functional>
#include <utility>

namespace qm {

// `done` gets the reply (an error message on failure), always, later: a call
// that has failed already (no bus at all) never signals its end, so its
// error is handed on from the event loop.
inline void callAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
                      std::function<void(const QDBusMessage&)> done) {
  const QDBusPendingCall pending = bus.asyncCall(call);
  if (pending.isFinished()) {
    QMetaObject::invokeMethod(
        context, [done = std::move(done), reply = pending.reply()] { done(reply); }, Qt::QueuedConnection);
    return;
  }
  auto* watcher = new QDBusPendingCallWatcher(pending, context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [done = std::move(done)](QDBusPendingCallWatcher* w) {
                     w->deleteLater();
                     done(w->reply());
                   });
}

}  // namespace qm
