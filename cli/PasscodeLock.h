#pragma once
// The application's passcode lock on the command line. While it is on
// (`Passcode_On` in the application's settings), a command that shows
// contact data from the service starts only once the passcode is given: it
// is asked for before anything is printed or fetched, and checked as the
// lock screen checks it.
//
// Which commands ask: contacts, watch, and report and export with
// --contact. Those that show nothing of the service's (notify, report and
// export of a logs file, every --help) do not.
#include <QString>
#include <functional>

#include "Cli.h"

namespace qm::cli {

// The option that reads the passcode from the standard input.
inline constexpr const char* kPasscodeStdinOption = "--passcode-stdin";
inline constexpr OptionSpec kPasscodeStdin{
    "passcode-stdin", nullptr,
    "the passcode of Quillmark's passcode lock, when it is on, as the first line\n"
    "of the standard input (for scripts). Without it the passcode is asked\n"
    "for on the terminal, not echoed."};
// The line of a command's exit statuses about the lock.
QString lockedExitHelp();

// Starts the command (`start`, which gets `finish`) once the lock lets it:
// at once while the lock is off; with the lock on, once the passcode typed
// on the terminal (or the first line of the standard input, with
// `passcodeFromStdin`) is the stored one. Otherwise `start` never runs and
// `finish` gets the status after the one-line reason for `command`:
// kExitLocked when no passcode, an empty or a wrong one was given or none
// is stored, kExitLocalState when the secret store did not give the stored
// one (a locked keyring, no answer).
Job whenUnlocked(CliContext& ctx, const char* command, bool passcodeFromStdin, std::function<Job(Finish)> start,
                 Finish finish);

}  // namespace qm::cli
