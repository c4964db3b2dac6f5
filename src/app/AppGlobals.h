#pragma once
// Values that live for the whole process and start empty or false at every
// launch. Everything persistent is in the settings store.
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <optional>
#include <utility>

namespace qm {

// A mark that names the screen that set it: it is gone with the screen, so
// no decision rests on a mark whose screen has left.
class LinkScreenMark {
 public:
  void set(QObject* screen) { screen_ = screen; }
  // The marked screen, and the mark cleared: it counts for one return.
  QObject* take() { return std::exchange(screen_, nullptr).data(); }
  explicit operator bool() const { return !screen_.isNull(); }

 private:
  QPointer<QObject> screen_;
};

struct AppGlobals {
  // The identity and the device token live in Credentials (one writer).
  // Set from the store lookup's reply, which may arrive on another thread.
  std::atomic<bool> updateAvailable{false};
  // The linking screen that was on show (or under its own pages) when the
  // application left the foreground: the lock routing of the next return
  // keeps the stack for it, under the lock, only while the stack still
  // holds that screen.
  LinkScreenMark linkScreenInBackground;
  // The last answer of the service whether the user's account is linked.
  bool phoneConnected = false;
  // Log-in bookkeeping of the contact list.
  bool loginRequestSent = false;
  bool loginSucceeded = false;
  QString ownAccountId;
  // The contact list has said that notifications are off (once a run), or
  // the user was asked in this run and answered just now: no reminder.
  bool notificationsOffTold = false;
  // Linking results shared between the linking screens.
  QString pairingCode;
  std::optional<QString> qrCodeLink;
};

}  // namespace qm
