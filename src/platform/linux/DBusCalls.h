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

// `done` gets the reply (an error message on failure).
inline void callAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
                      std::function<void(const QDBusMessage&)> done) {
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [done = std::move(done)](QDBusPendingCallWatcher* w) {
                     w->deleteLater();
                     done(w->reply());
                   });
}

}  // namespace qm
