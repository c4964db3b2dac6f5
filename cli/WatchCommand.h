#pragma once
// `quillmark-cli watch`: follows the service's push stream as this device
// and prints one line per presence change until it is interrupted.
#include <QString>
#include <QStringList>

#include "Cli.h"

namespace qm::cli {

// One printed presence change: the time, the status, the contact's name and
// id, with the service's texts shown escaped.
QString watchLine(const QString& time, std::int64_t id, const QString& name, const QString& status);

Command watchCommand();

}  // namespace qm::cli
