#pragma once
// `quillmark-cli notify`: delivers the application's reminders that are due
// (what its user timers run while the application is closed), or lists the
// pending ones.
#include <QStringList>

#include "Cli.h"

namespace qm::cli {

Command notifyCommand();

// Shows one notification on the desktop, if the user allowed the
// application's notifications; false when it could not be shown.
bool presentOnDesktop(const NotificationRequest& request, QString* error);

}  // namespace qm::cli
