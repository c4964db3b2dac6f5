#pragma once
// `quillmark-cli watch`: follows the service's push stream as this device
// and prints one line per presence change until it is interrupted.
#include <QString>
#include <QStringList>

#include "Cli.h"

namespace qm::cli {

QString watchHelp();
Job runWatchCommand(const QStringList& args, CliContext& ctx, Finish finish);

}  // namespace qm::cli
