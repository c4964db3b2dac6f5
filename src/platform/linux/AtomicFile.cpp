#include "platform/linux/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qm {

bool writeFileAtomically(const QString& path, const QByteArray& contents, unsigned mode) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  const QByteArray target = QFile::encodeName(info.absoluteFilePath());
  const QByteArray tmp = target + ".tmp-" + QByteArray::number(::getpid());
  const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  ::fchmod(fd, mode);  // the umask may have narrowed or widened the mode
  qsizetype written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.constData() + written, static_cast<size_t>(contents.size() - written));
    if (n < 0) {
      ::close(fd);
      ::unlink(tmp.constData());
      return false;
    }
    written += n;
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || ::rename(tmp.constData(), target.constData()) != 0) {
    ::unlink(tmp.constData());
    return false;
  }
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
