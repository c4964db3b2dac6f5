#pragma once
// Asking for a secret on the terminal: the prompt on the standard error,
// the typed line not echoed, and the terminal's settings put back whatever
// ends the asking.
#include <QString>
#include <iosfwd>

namespace qm::cli {

struct TerminalAnswer {
  enum class Status { answered, noTerminal, interrupted, failed };
  Status status = Status::noTerminal;
  QString text;   // answered: the line as typed, without its line break
  QString error;  // failed: why
};

// Text from outside (the service, a file) as a terminal may safely show it:
// control characters (C0, DEL, C1) and the bidirectional overrides come out
// as visible escapes (\n, \t, \r, \e, \xHH, \u{HHHH}), and a backslash as
// \\, so that a name can neither drive the terminal nor pass for another.
QString visibleText(QStringView text);
// The same for a whole block the program lays out itself: its own line
// breaks (LF or CR LF) and tabs (and backslashes) stay, every other control character is
// escaped.
QString visibleLines(QStringView text);

// Asks on the terminal `fd`: turns echo off, writes `prompt` on `promptTo`,
// reads one line and puts the terminal's settings back. The end of input
// before a line break answers what was typed until then. SIGINT or SIGTERM
// while it waits puts the settings back too and then comes again with the
// handling it had before (by default that ends the program); when that
// handling returns, the answer is `interrupted`.
TerminalAnswer askWithoutEcho(int fd, const QString& prompt, std::ostream& promptTo);

// Asks on the controlling terminal (/dev/tty), or on the standard input
// when that is a terminal; `noTerminal` when there is neither.
TerminalAnswer askOnTerminal(const QString& prompt, std::ostream& promptTo);

}  // namespace qm::cli
