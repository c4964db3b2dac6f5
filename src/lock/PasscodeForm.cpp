/*
 * Holds the rules that the passcode screens share: cleaning typed text, checking a form, matching
 * a recovery pair and building the question list. A screen normalises its fields first and passes
 * the results to a check, which looks only at its arguments and returns the first failure as a
 * lookup key, or nullptr. Reading and storing go through a PasscodeSettings made for the call, so
 * no state is kept here. The chosen question travels as the title of its button, from the list's
 * selection action to the checks.
 */
#include "lock/PasscodeForm.h"

#include <QAbstractButton>

#include "app/Settings.h"
#include "app/UserDefaultsKeys.h"
#include "base/Localization.h"
#include "platform/KeyValueStores.h"
#include "service/Endpoints.h"
#include "ui/DropDown.h"
#include "ui/ViewStyle.h"

namespace qm::passcode {

// Both entries of a new passcode pass through here, so "12 34" and "1234" count as the same when
// they are compared.
QString normalizePasscode(const QString& typed) { return Endpoints::removeWhiteSpace(typed); }

QString normalizeAnswer(const QString& typed) { return Endpoints::trimSpacesAndTabs(typed); }

QStringList questions() {
  // The chosen text, not its position, is stored and later compared, so a question stored under an
  // earlier wording no longer matches once the wording changes.
  return {
      Tr::L("What was the name of your elementary/primary school?"),
      Tr::L("What is your pet\u2019s name?"),
      Tr::L("What is the name of your favorite childhood friend?"),
      Tr::L("In what city or town did your mother and father meet?"),
      Tr::L("What is your favorite team?"),
  };
}

namespace {
// The button shows the title looked up in the tables; the English one counts
// too, for a button that has not been retitled yet.
bool unchosen(const QString& question) {
  return question == QLatin1String(kChooseQuestion) || question == Tr::L(kChooseQuestion);
}
}  // namespace

// The messages are marked for the translation tables; the screens look
// them up when they show them.
const char* setFailure(const QString& passcode, const QString& repeat, const QString& question, const QString& answer) {
  // The macro only marks the literal for extraction and yields it unchanged, so the returned
  // pointer stays valid and the caller must never free it.
  if (passcode.isEmpty()) return QT_TRANSLATE_NOOP("Tr", "Enter Passcode");
  if (repeat.isEmpty()) return QT_TRANSLATE_NOOP("Tr", "Re - Enter Your Passcode");
  if (unchosen(question)) return QT_TRANSLATE_NOOP("Tr", "Choose Question");
  if (answer.isEmpty()) return QT_TRANSLATE_NOOP("Tr", "Enter Answer");
  // Comes last, so gaps are reported before a mismatch: "1234" and "1243" with no answer give
  // "Enter Answer" first.
  if (passcode != repeat) return QT_TRANSLATE_NOOP("Tr", "Passcode and Re - Enter Passcode Not Matched.");
  return nullptr;
}

const char* changeFailure(const QString& oldPasscode, const std::optional<QString>& stored, const QString& passcode,
                          const QString& repeat, const QString& question, const QString& answer) {
  if (oldPasscode.isEmpty()) return QT_TRANSLATE_NOOP("Tr", "Enter Old Passcode");
  // A missing stored passcode is reported like a wrong one, and testing for it first keeps the
  // dereference valid. The new entries are not looked at until the old passcode is right.
  if (!stored || *stored != oldPasscode) return QT_TRANSLATE_NOOP("Tr", "Your Old Passcode is incorrect");
  if (passcode.isEmpty()) return QT_TRANSLATE_NOOP("Tr", "Enter New Passcode");
  if (repeat.isEmpty()) return QT_TRANSLATE_NOOP("Tr", "Re - Enter Your New Passcode");
  if (unchosen(question)) return QT_TRANSLATE_NOOP("Tr", "Choose Question");
  if (answer.isEmpty()) return QT_TRANSLATE_NOOP("Tr", "Enter Answer");
  if (passcode != repeat) return QT_TRANSLATE_NOOP("Tr", "Passcode and Re - Enter Passcode Not Matched.");
  return nullptr;
}

// Judges only whether the form is filled in; whether the pair is the right one is left to
// recoveryMatches.
const char* forgotFailure(const QString& question, const QString& answer) {
  if (unchosen(question)) return QT_TRANSLATE_NOOP("Tr", "Choose Question");
  if (answer.isEmpty()) return QT_TRANSLATE_NOOP("Tr", "Enter Answer");
  return nullptr;
}

bool recoveryMatches(const std::optional<QString>& question, const QString& answer,
                     const std::optional<QString>& storedQuestion, const std::optional<QString>& storedAnswer) {
  // Equal presence is tested first, so the stored question is dereferenced only when both exist.
  // One present and one absent is no match.
  const bool questionMatches =
      question.has_value() == storedQuestion.has_value() && (!question || *question == *storedQuestion);
  // Without a stored answer nothing matches, not even an empty typed one.
  return questionMatches && storedAnswer && *storedAnswer == answer;
}

StoredPasscode storedPasscode(Settings& settings) { return PasscodeSettings(settings).stored(); }

bool isSet(Settings& settings) { return PasscodeSettings(settings).isSet(); }

void store(Settings& settings, const QString& passcode, const QString& question, const QString& answer) {
  PasscodeSettings(settings).store(passcode, question, answer);
}

DropDown* makeQuestionList(QAbstractButton* button) {
  auto* list = new DropDown(button);
  list->setObjectName(QStringLiteral("chooseQuestionList"));
  list->setCellHeight(kQuestionRowHeight);
  list->setDataSource(questions());
  QPointer<QAbstractButton> target(button);
  // The row index is not needed, since the text itself is the value that the screens read back.
  list->setSelectionAction([target](int, const QString& item) {
    if (!target) return;
    target->setText(item);
    setAccessibleNameShowing(target, Tr::L("Security Question"), item);
  });
  return list;
}

}  // namespace qm::passcode
