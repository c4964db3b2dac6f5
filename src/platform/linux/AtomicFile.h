#pragma once
#include <QByteArray>
#include <QString>

namespace qm {

// Replaces `path` with `contents` so that a crash at any moment leaves either
// the old file or the new one whole: the bytes go to a temporary file created
// exclusively beside it (O_EXCL|O_NOFOLLOW, a fresh random name, so nothing
// that existed before, a file or a link planted by someone else, is ever
// written into), are synced, then renamed over the target. The file gets
// `mode` exactly, whatever the umask; missing folders are made 0700 (a folder
// that exists, such as one the user chose for an export, is left as it is).
bool writeFileAtomically(const QString& path, const QByteArray& contents, unsigned mode = 0600);

// Makes the missing folders of `path`, each 0700 whatever the umask.
bool makeMissingDirs(const QString& path);

// One of the program's own folders: makes `path` and any missing folders above it, each created 0700 whatever
// the umask. `path` itself is set to 0700 even when it existed (it is one of
// ours); folders above it that existed are left as they are. False when it
// cannot be made or is not a folder.
bool makePrivateDir(const QString& path);

// Sets a file the program made (a lock file, say) to 0600 explicitly.
void makeOwnerOnly(const QString& path);

// Reads a whole file; no value when it does not exist or cannot be read.
bool readWholeFile(const QString& path, QByteArray& out);

// The application's folders: $XDG_CONFIG_HOME/quillmark, $XDG_DATA_HOME/quillmark.
QString configDir();
QString dataDir();

}  // namespace qm
