#include "PasscodeLock.h"

#include <istream>
#include <string>

#include "ServiceSession.h"
#include "app/PasscodeSettings.h"
#include "app/UserDefaultsKeys.h"
#include "platform/linux/FileStores.h"
#include "platform/linux/QtScheduler.h"
#include "service/Endpoints.h"

namespace qm::cli {
namespace {

using K = UserDefaultsKeys;

// What a command holds while the stored passcode is read, and then the
// command it started.
struct Unlocking {
  QtScheduler scheduler;
  std::unique_ptr<SecretStore> secrets;
  Job started;
};

// The passcode as given, or the status after the reason it was not.
std::variant<QString, int> givenPasscode(CliContext& ctx, const char* command, bool passcodeFromStdin) {
  if (passcodeFromStdin) {
    std::string line;
    std::getline(ctx.io.in, line);
    if (ctx.io.in.bad()) return failWith(ctx, command, kExitLocked, QStringLiteral("cannot read the standard input"));
    // A line written on another system ends in CR LF: the CR is no part of it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromLocal8Bit(line);
  }
  const QString prompt = QStringLiteral("Quillmark passcode: ");
  const TerminalAnswer answer = ctx.askTerminal ? ctx.askTerminal(prompt) : askOnTerminal(prompt, ctx.io.err);
  switch (answer.status) {
    case TerminalAnswer::Status::answered:
      return answer.text;
    case TerminalAnswer::Status::noTerminal:
      return failWith(ctx, command, kExitLocked,
                      QStringLiteral("the passcode lock is on: type the passcode on a terminal, or give it with %1")
                          .arg(QLatin1String(kPasscodeStdinOption)));
    case TerminalAnswer::Status::interrupted:
      return failWith(ctx, command, kExitLocked,
                      QStringLiteral("the passcode lock is on and asking for the passcode was interrupted"));
    case TerminalAnswer::Status::failed:
      break;
  }
  return failWith(ctx, command, kExitLocked,
                  QStringLiteral("the passcode lock is on and the passcode cannot be read: ") + answer.error);
}

}  // namespace

QString lockedExitHelp() {
  return QStringLiteral(
      "6 when Quillmark's passcode lock is on and the right passcode was not given (a wrong or empty\n"
      "one, no terminal to ask on and no --passcode-stdin, or no passcode stored); 3 also when the\n"
      "keyring does not give the stored passcode.\n");
}

Job whenUnlocked(CliContext& ctx, const char* command, bool passcodeFromStdin, std::function<Job(Finish)> start,
                 Finish finish) {
  const IniSettingsStore settings(appSettingsPath());
  if (!PasscodeSettings::isOn(settings)) return start(std::move(finish));

  // Asked for before the event loop has anything to do: nothing waits
  // behind the terminal.
  const std::variant<QString, int> given = givenPasscode(ctx, command, passcodeFromStdin);
  if (const int* status = std::get_if<int>(&given)) {
    finish(*status);
    return nullptr;
  }
  const QString typed = std::get<QString>(given);
  // As on the lock screen: empty once every white-space character is gone.
  if (Endpoints::removeWhiteSpace(typed).isEmpty()) {
    finish(failWith(ctx, command, kExitLocked, QStringLiteral("the passcode lock is on and no passcode was given")));
    return nullptr;
  }

  auto unlocking = std::make_shared<Unlocking>();
  Unlocking* u = unlocking.get();  // the job holds it until `finish`
  u->secrets = appSecretStore(ctx, u->scheduler);
  const QString key = K::Passcode;
  u->secrets->load({key}, [&ctx, command, u, key, typed, start = std::move(start),
                           finish = std::move(finish)](const QStringList& failed) mutable {
    // A passcode that cannot be read is not a missing one.
    if (failed.contains(key))
      return finish(failWith(ctx, command, kExitLocalState,
                             QStringLiteral("the secret store did not give the passcode: unlock the keyring and "
                                            "try again")));
    const std::optional<QString> stored = u->secrets->get(key);
    if (!stored)
      return finish(failWith(ctx, command, kExitLocked,
                             QStringLiteral("the passcode lock is on but no passcode is stored: turn the lock off "
                                            "in Quillmark's lock settings (with the owner check), or see \"Command "
                                            "line\" in the README")));
    // Compared as typed, as the lock screen does: a stray space is wrong.
    if (*stored != typed) return finish(failWith(ctx, command, kExitLocked, QStringLiteral("wrong passcode")));
    u->started = start(std::move(finish));
  });
  return unlocking;
}

}  // namespace qm::cli
