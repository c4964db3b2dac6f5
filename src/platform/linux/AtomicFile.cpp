/*
 * Replaces files in one step and makes folders with tight modes, using POSIX calls. A write goes
 * through missing folders, an exclusive temporary file, its mode, the bytes, a sync and a rename,
 * in that order. A failure before the rename succeeds removes the temporary file and leaves the
 * target as it was.
 */
#include "platform/linux/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>

namespace qm {
namespace {

// Opens a temporary file beside `target` that did not exist before: a name
// another user guessed or planted (a file, a symbolic link) is never opened.
int createExclusive(const QByteArray& target, unsigned mode, QByteArray& tmp) {
  // Only a name that is already taken is worth another try; other errors, such as a full disk,
  // return at once.
  for (int attempt = 0; attempt < 16; ++attempt) {
    tmp = target + ".tmp-" + QByteArray::number(::getpid()) + '-' +
          QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    // Created no wider than 0600: for a mode of 0644 the group and others gain access only at the
    // later fchmod.
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool makeMissingDirs(const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QStringList missing;
  QString at = absolute;
  // Climbs to the nearest existing folder, prepending so that parents are made first: for /a/b/c
  // with only /a present the list is /a/b, /a/b/c.
  while (!QFileInfo::exists(at)) {
    missing.prepend(at);
    const QString up = QFileInfo(at).absolutePath();
    // The root is its own parent, so this ends the climb.
    if (up == at) break;
    at = up;
  }
  for (const QString& dir : missing) {
    const QByteArray name = QFile::encodeName(dir);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return false;
    ::chmod(name.constData(), 0700);  // mkdir's mode passes through the umask
  }
  return QFileInfo(absolute).isDir();
}

bool makePrivateDir(const QString& path) {
  if (!makeMissingDirs(path)) return false;
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QByteArray leaf = QFile::encodeName(absolute);
  struct stat st {};
  // lstat looks at the entry itself, so a symbolic link is refused even when it leads to a folder.
  if (::lstat(leaf.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if ((st.st_mode & 07777) != 0700 && st.st_uid == ::geteuid()) ::chmod(leaf.constData(), 0700);
  return true;
}

void makeOwnerOnly(const QString& path) { ::chmod(QFile::encodeName(path).constData(), 0600); }

bool writeFileAtomically(const QString& path, const QByteArray& contents, unsigned mode) {
  const QFileInfo info(path);
  if (!makeMissingDirs(info.absolutePath())) return false;
  const QByteArray target = QFile::encodeName(info.absoluteFilePath());
  QByteArray tmp;
  const int fd = createExclusive(target, mode, tmp);
  if (fd < 0) return false;
  // Set explicitly: the mode given to open() passes through the umask.
  if (::fchmod(fd, mode) != 0) {
    ::close(fd);
    ::unlink(tmp.constData());
    return false;
  }
  qsizetype written = 0;
  // write() may take fewer bytes than asked, so each round goes on from `written`. Empty contents
  // skip the loop and give an empty file.
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.constData() + written, static_cast<size_t>(contents.size() - written));
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.constData());
      return false;
    }
    written += n;
  }
  // The bytes must be on disk before the rename, or a crash could leave the target's name on
  // incomplete data.
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || ::rename(tmp.constData(), target.constData()) != 0) {
    ::unlink(tmp.constData());
    return false;
  }
  // Syncing the folder makes the rename itself last. The target is already replaced by now, so a
  // failure here does not change the result.
  const QByteArray dir = QFile::encodeName(info.absolutePath());
  const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool readWholeFile(const QString& path, QByteArray& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  out = f.readAll();
  return true;
}

QString configDir() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("quillmark");
}

QString dataDir() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("quillmark");
}

}  // namespace qm
