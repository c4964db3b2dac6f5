#pragma once
#include <QByteArray>
#include <QString>

namespace qm {

// Replaces `path` with `contents` so that a crash at any moment leaves either
// the old file or the new one whole: the bytes go to a temporary file beside
// it (created with `mode`), are synced, then renamed over the target.
bool writeFileAtomically(const QString& path, const QByteArray& contents, unsigned mode = 0644);

// Reads a whole file; no value when it does not exist or cannot be read.
bool readWholeFile(const QString& path, QByteArray& out);

// The application's folders: $XDG_CONFIG_HOME/quillmark, $XDG_DATA_HOME/quillmark.
QString configDir();
QString dataDir();

}  // namespace qm
