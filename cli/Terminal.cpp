#include "Terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>

namespace qm::cli {
namespace {

bool isBidiControl(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

QString escaped(QStringView text, bool keepLayout) {
  QString out;
  out.reserve(text.size());
  const auto hex = [](char32_t c, int width) {
    return QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(width, u'0');
  };
  const QList<uint> units = text.toUcs4();
  for (qsizetype i = 0; i < units.size(); ++i) {
    const char32_t c = units[i];
    const bool lineEnd = c == U'\r' && i + 1 < units.size() && units[i + 1] == U'\n';  // CSV's CR LF
    if (keepLayout && (c == U'\n' || c == U'\t' || lineEnd)) {
      out += QChar(c);
    } else if (c == U'\\') {
      out += keepLayout ? QStringLiteral("\\") : QStringLiteral("\\\\");
    } else if (c == U'\n') {
      out += QStringLiteral("\\n");
    } else if (c == U'\t') {
      out += QStringLiteral("\\t");
    } else if (c == U'\r') {
      out += QStringLiteral("\\r");
    } else if (c == 0x1B) {
      out += QStringLiteral("\\e");
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      out += QStringLiteral("\\x") + hex(c, 2);
    } else if (isBidiControl(c)) {
      out += QStringLiteral("\\u{") + hex(c, 4) + u'}';
    } else {
      out += QString::fromUcs4(&c, 1);
    }
  }
  return out;
}

}  // namespace

QString visibleText(QStringView text) { return escaped(text, false); }
QString visibleLines(QStringView text) { return escaped(text, true); }

namespace {

volatile sig_atomic_t wakeFd = -1;
volatile sig_atomic_t caught = 0;

void onSignal(int signal) {
  const int saved = errno;
  caught = signal;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeFd, &byte, 1);
  errno = saved;
}

// While it is armed, SIGINT and SIGTERM are noted and wake the reader (a
// pipe it polls beside the terminal, so a signal that comes just before the
// poll is not lost); disarmed, they have their earlier handling again.
class SignalWake {
 public:
  SignalWake() {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    caught = 0;
    wakeFd = fds_[1];
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    armed_ = true;
  }
  ~SignalWake() {
    disarm();
    for (const int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  bool armed() const { return armed_; }
  int fd() const { return fds_[0]; }
  void disarm() {
    if (!armed_) return;
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    wakeFd = -1;
    armed_ = false;
  }

 private:
  int fds_[2] = {-1, -1};
  bool armed_ = false;
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

TerminalAnswer failed(const char* what, int error) {
  return {
      TerminalAnswer::Status::failed, {}, QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(error)))};
}

}  // namespace

TerminalAnswer askWithoutEcho(int fd, const QString& prompt, std::ostream& promptTo) {
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0) return failed("cannot read the terminal's settings", errno);
  SignalWake wake;
  if (!wake.armed()) return failed("cannot watch for Ctrl+C", errno);
  termios quiet = saved;
  quiet.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK | ECHONL);
  quiet.c_lflag |= ICANON;  // the line is edited as usual, only not shown
  if (::tcsetattr(fd, TCSAFLUSH, &quiet) != 0) return failed("cannot turn the terminal's echo off", errno);
  promptTo << prompt.toStdString() << std::flush;

  QByteArray line;
  int error = 0;
  for (;;) {
    pollfd polled[2] = {{fd, POLLIN, 0}, {wake.fd(), POLLIN, 0}};
    if (::poll(polled, 2, -1) < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (polled[1].revents & POLLIN) break;  // a signal: `caught` says which
    if (!(polled[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char chunk[256];
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      error = errno;
      break;
    }
    if (got == 0) break;  // end of input
    line.append(chunk, got);
    std::memset(chunk, 0, sizeof chunk);
    if (const qsizetype end = line.indexOf('\n'); end >= 0) {
      line.truncate(end);
      break;
    }
  }
  ::tcsetattr(fd, TCSAFLUSH, &saved);
  // The line break typed was not shown.
  promptTo << "\n" << std::flush;
  const int signal = caught;
  wake.disarm();

  TerminalAnswer answer;
  if (signal != 0) {
    std::raise(signal);
    answer.status = TerminalAnswer::Status::interrupted;
  } else if (error != 0) {
    answer = failed("cannot read the terminal", error);
  } else {
    answer.status = TerminalAnswer::Status::answered;
    answer.text = QString::fromLocal8Bit(line);
  }
  line.fill('\0');
  return answer;
}

TerminalAnswer askOnTerminal(const QString& prompt, std::ostream& promptTo) {
  const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty >= 0) {
    TerminalAnswer answer = askWithoutEcho(tty, prompt, promptTo);
    ::close(tty);
    return answer;
  }
  if (::isatty(STDIN_FILENO)) return askWithoutEcho(STDIN_FILENO, prompt, promptTo);
  return {};
}

}  // namespace qm::cli
