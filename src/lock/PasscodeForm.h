#pragma once
// What the passcode screens share: how typed passcodes and answers are
// normalised, the security questions, the checks of each form in their
// order, the one step that stores a passcode, and the question list under
// the question button.
//
// The passcode and the answer are secrets: the settings route them to the
// secret store, and nothing here logs them.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/PasscodeSettings.h"

class QAbstractButton;

namespace qm {

class DropDown;
class Settings;
class SettingsStore;

namespace passcode {

// The button title that means no question was chosen, as the key of the
// lookup: the checks take it and its translation as "no choice".
inline constexpr const char* kChooseQuestion = "Choose Question";
// Rows of the question list, in pixels.
inline constexpr int kQuestionRowHeight = 60;

// Every whitespace and line-break character removed.
QString normalizePasscode(const QString& typed);
// Spaces and tabs trimmed at both ends; inner ones stay.
QString normalizeAnswer(const QString& typed);
// The five security questions, localized, in their order.
QStringList questions();

// The first failure of each form, as the English text of its alert
// message, or nullptr when everything passes. Inputs are normalised.
const char* setFailure(const QString& passcode, const QString& repeat, const QString& question, const QString& answer);
const char* changeFailure(const QString& oldPasscode, const std::optional<QString>& stored, const QString& passcode,
                          const QString& repeat, const QString& question, const QString& answer);
const char* forgotFailure(const QString& question, const QString& answer);
// Whether the chosen question and the typed answer are the stored ones:
// the questions both present and equal or both absent; the answer stored
// and equal. Exact, case-sensitive.
bool recoveryMatches(const std::optional<QString>& question, const QString& answer,
                     const std::optional<QString>& storedQuestion, const std::optional<QString>& storedAnswer);

// What the lock knows of the stored passcode (app/PasscodeSettings owns the
// keys).
using StoredPasscode = PasscodeSettings::Stored;
StoredPasscode storedPasscode(Settings& settings);
// A passcode exists to lock with: one was set and the store does not say
// it is gone (an unreadable one counts as there).
bool isSet(Settings& settings);
// The alert message for a secret that could not be read, as the key of
// the lookup.
inline constexpr const char* kKeyringLocked =
    QT_TRANSLATE_NOOP("Tr", "The keyring is locked, so the passcode cannot be read. Unlock the keyring and try again.");

// Stores a new passcode with its question and answer, turns the lock on,
// marks a passcode as set and flushes.
void store(Settings& settings, const QString& passcode, const QString& question, const QString& answer);

// The question list under `button`: opens downward below it, one row per
// question; a choice becomes the button's title. The list goes with the
// button.
DropDown* makeQuestionList(QAbstractButton* button);

}  // namespace passcode
}  // namespace qm
