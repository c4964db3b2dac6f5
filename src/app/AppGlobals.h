#pragma once
// Values that live for the whole process and start empty or false at every
// launch. Everything persistent is in the settings store.
#include <QString>
#include <atomic>
#include <optional>

namespace qm {

struct AppGlobals {
  // The identity and the device token live in Credentials (one writer).
  // Set from the store lookup's reply, which may arrive on another thread.
  std::atomic<bool> updateAvailable{false};
  // A linking screen was on show when the application left the foreground.
  bool linkScreenInBackground = false;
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
