// The set, change and forgot passcode screens on the test platform: their
// texts and question list, the checks of each form in their order, that
// nothing is stored before "Ok" of the success alert (and then exactly the
// values read at "Save", the secrets in the secret store), and recovery.
#include <gtest/gtest.h>
#include <QLabel>
#include <QListWidget>

#include "lock/Change_Passcode_ViewController.h"
#include "lock/Forgot_Passcode_ViewController.h"
#include "lock/LockTestSupport.h"
#include "lock/PasscodeForm.h"
#include "lock/Set_Passcode_ViewController.h"
#include "support/Accessibility.h"
#include "support/CaseNames.h"
#include "ui/DropDown.h"

namespace qm {
namespace {

using namespace test;

// The apostrophe is U+2019, not the ASCII one. This text is compared whole with the question list
// and with what the screens store, so a plain apostrophe here would fail those checks.
const QString kPet = QStringLiteral("What is your pet\u2019s name?");
const QString kTeam = QStringLiteral("What is your favorite team?");

// Opens the question list from `buttonName` and picks row `row`.
template <class S>
void pickQuestion(S* s, const char* buttonName, int row) {
  // Goes through the real button because the list has to be open before a row is chosen. A failed
  // ASSERT returns from this helper alone, so the calling test runs on with no question picked.
  QTest::mouseClick(outlet<QPushButton>(s, buttonName), Qt::LeftButton);
  ASSERT_TRUE(s->questionList()->isOpen());
  s->questionList()->choose(row);
}

// ---------------------------------------------------------------------------
// Set

class SetPasscodeTest : public LockScreenTest {
 protected:
  // Uses the default stack of open(), so the navigator holds two entries while the screen is up:
  // Main_ViewController and Set_Passcode.
  Set_Passcode_ViewController* openSet() { return open<Set_Passcode_ViewController>(QStringLiteral("Set_Passcode")); }
  // Needs openSet() first, since both the field lookup and the cast work on `screen`. A question
  // of -1 leaves the list unopened and the button as it was.
  void fill(const QString& code, const QString& repeat, int question, const QString& answer) {
    type("tf_passcode", code);
    type("tf_rePasscode", repeat);
    if (question >= 0) pickQuestion(static_cast<Set_Passcode_ViewController*>(screen), "btn_choosequestion", question);
    type("tf_answer", answer);
  }
  // getText gives an optional, so a text stored as "" would count as stored here. Both flags must
  // be off as well, which catches a screen that writes only part of the set.
  bool nothingStored() {
    return !settings().getText(K::Passcode) && !settings().getText(K::Answer) && !settings().getText(K::Question) &&
           !settings().getBool(K::Passcode_On) && !settings().getBool(K::Passcode_Set);
  }
};

TEST_F(SetPasscodeTest, ShowsItsTextsAndTheFiveQuestionsUnderTheButton) {
  auto* s = openSet();
  EXPECT_EQ(outlet<QLabel>(s, "lbl_title")->text(), "Set Passcode");
  EXPECT_EQ(outlet<QLabel>(s, "lbl_repeat")->text(), "Repeat Passcode");
  EXPECT_EQ(outlet<QLabel>(s, "lbl_security")->text(), "Security Question");
  EXPECT_EQ(button("btn_choosequestion")->text(), "Choose Question");
  EXPECT_EQ(button("btn_Save")->text(), "Save");
  EXPECT_EQ(field("tf_passcode")->echoMode(), QLineEdit::Password);
  EXPECT_GE(expectEveryControlNamed(s), 6);

  field("tf_passcode")->setFocus();
  QTest::mouseClick(button("btn_choosequestion"), Qt::LeftButton);
  DropDown* list = s->questionList();
  ASSERT_TRUE(list->isOpen());
  EXPECT_FALSE(field("tf_passcode")->hasFocus()) << "editing ends before the list shows";
  // The order matters beyond this test: the cases below pick questions by row, with kPet at row 1
  // and kTeam at row 4. Reordering the list changes what those rows mean.
  EXPECT_EQ(list->dataSource(), (QStringList{"What was the name of your elementary/primary school?", kPet,
                                             "What is the name of your favorite childhood friend?",
                                             "In what city or town did your mother and father meet?", kTeam}));
  // The expected top is the button's lower edge, so a button at y 300 with height 40 puts the list
  // at 340. The button is mapped to the window while the list's geometry is relative to its own
  // parent; the two agree because open() lays the screen over the whole window.
  EXPECT_EQ(list->geometry().top(),
            button("btn_choosequestion")->mapTo(&window, QPoint(0, 0)).y() + button("btn_choosequestion")->height());
  list->choose(1);
  EXPECT_EQ(button("btn_choosequestion")->text(), kPet);
}

// One filled-in form and the alert it must raise. `name` labels the case through ByName(), and
// gtest needs the resulting names to be unique within the suite.
struct FormCase {
  const char* name;
  const char* passcode;
  const char* repeat;
  int question;  // -1: none chosen
  const char* answer;
  const char* message;
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// ::testing::Test and a second Test base would be ambiguous.
class SetPasscodeChecks : public SetPasscodeTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SetPasscodeChecks, TheFirstFailingCheckIsToldAndNothingIsStored) {
  const FormCase& c = GetParam();
  openSet();
  fill(c.passcode, c.repeat, c.question, c.answer);
  button("btn_Save")->click();
  EXPECT_EQ(alertMessage(), c.message);
  tapOk();
  // One tap must clear everything: a form that went on checking after its first failure would have
  // a second alert waiting here.
  EXPECT_EQ(alerts()->current(), nullptr);
  EXPECT_TRUE(nothingStored());
  EXPECT_EQ(field("tf_passcode")->text(), c.passcode) << "the inputs keep their contents";
  // Two entries means the screen is still on top, so the user can correct the form and save again.
  EXPECT_EQ(navigator.stack.size(), 2);
}

// Several cases break later rules too, which is what proves the order. In "repeat empty" the
// question and answer are missing and "1234" differs from the blank repeat, yet only the repeat is
// told. The mismatch cases fill in everything else, so that comparison is all that is left to
// fail.
INSTANTIATE_TEST_SUITE_P(Order, SetPasscodeChecks,
                         ::testing::Values(FormCase{"everything empty", "", "", -1, "", "Enter Passcode"},
                                           FormCase{"passcode only white space", " \t\n", "1234", 1, "Rex",
                                                    "Enter Passcode"},
                                           FormCase{"repeat empty", "1234", "  ", -1, "", "Re - Enter Your Passcode"},
                                           FormCase{"no question", "1234", "1234", -1, "", "Choose Question"},
                                           FormCase{"answer only spaces", "1234", "1234", 0, " \t ", "Enter Answer"},
                                           FormCase{"repeat differs", "1234", "1243", 0, "Rex",
                                                    "Passcode and Re - Enter Passcode Not Matched."},
                                           FormCase{"case differs", "abC", "abc", 4, "Rex",
                                                    "Passcode and Re - Enter Passcode Not Matched."}),
                         ByName());

TEST_F(SetPasscodeTest, StoresOnlyOnOkTheNormalisedValuesReadAtSave) {
  openSet();
  // The passcode and its repeat differ as typed but both reduce to "1234", so the comparison must
  // run on normalised values. The answer loses its outer white space and keeps the double space
  // inside.
  fill(QStringLiteral("1 2\t3\n4"), QStringLiteral("12 34"), 1, QStringLiteral("  Rex  the dog\t"));
  const int flushesBefore = plain().flushes;
  button("btn_Save")->click();
  EXPECT_EQ(alertMessage(), "Passcode Set Successfully");
  ASSERT_EQ(alerts()->current()->actions.size(), 1);
  EXPECT_TRUE(nothingStored()) << "nothing is stored before Ok";

  // What is typed after Save does not count.
  type("tf_passcode", QStringLiteral("9999"));
  // The fields change while the alert is open. A handler that read them again at Ok would store
  // "9999" and "Other" and fail the checks below.
  type("tf_answer", QStringLiteral("Other"));
  tapOk();

  EXPECT_EQ(settings().getText(K::Passcode), QStringLiteral("1234"));
  EXPECT_EQ(settings().getText(K::Answer), QStringLiteral("Rex  the dog"));
  EXPECT_EQ(settings().getText(K::Question), kPet);
  EXPECT_TRUE(settings().getBool(K::Passcode_On));
  EXPECT_TRUE(settings().getBool(K::Passcode_Set));
  // The count was taken before Save, so a rise shows the settings were flushed and not merely
  // changed in memory.
  EXPECT_GT(plain().flushes, flushesBefore);
  // The secrets are in the secret store, never in the settings file.
  EXPECT_EQ(secrets().values.value(K::Passcode), "1234");
  EXPECT_EQ(secrets().values.value(K::Answer), "Rex  the dog");
  EXPECT_FALSE(plain().values.contains(K::Passcode));
  EXPECT_FALSE(plain().values.contains(K::Answer));
  EXPECT_EQ(navigator.stack, QStringList{"Main_ViewController"}) << "the screen popped itself";
}

TEST_F(SetPasscodeTest, ASingleCharacterIsAPasscodeAndCancelLeavesWithoutStoring) {
  openSet();
  // There is no minimum length: "x" is accepted, and " x " matches it once the spaces are gone.
  fill(QStringLiteral("x"), QStringLiteral(" x "), 4, QStringLiteral("Lions"));
  button("btn_Save")->click();
  EXPECT_EQ(alertMessage(), "Passcode Set Successfully");
  tapOk();
  EXPECT_EQ(settings().getText(K::Passcode), QStringLiteral("x"));
  EXPECT_EQ(settings().getText(K::Question), kTeam);

  // The first half stored a passcode, so both stores must be emptied or nothingStored() would fail
  // whatever Cancel does.
  plain().values.clear();
  secrets().values.clear();
  openSet();
  // The form is valid throughout, so Save would have succeeded; that nothing is stored is down to
  // Cancel and not to a failed check.
  fill(QStringLiteral("1234"), QStringLiteral("1234"), 0, QStringLiteral("A"));
  button("btn_cancel")->click();
  EXPECT_TRUE(nothingStored());
  EXPECT_EQ(navigator.stack, QStringList{"Main_ViewController"});
}

// ---------------------------------------------------------------------------
// Change

class ChangePasscodeTest : public LockScreenTest {
 protected:
  Change_Passcode_ViewController* openChange() {
    return open<Change_Passcode_ViewController>(QStringLiteral("Change_Passcode_ViewController"),
                                                {"Main_ViewController"});
  }
  void fill(const QString& old, const QString& code, const QString& repeat, int question, const QString& answer) {
    type("tf_old_passcode", old);
    type("tf_passcode", code);
    type("tf_rePasscode", repeat);
    if (question >= 0)
      pickQuestion(static_cast<Change_Passcode_ViewController*>(screen), "btn_choosequestion", question);
    type("tf_answer", answer);
  }
};

// `stored` decides whether a passcode exists before the screen opens, which separates a wrong old
// passcode from there being none to compare with.
struct ChangeCase {
  const char* name;
  bool stored;  // "1234" stored before
  const char* old;
  const char* passcode;
  const char* repeat;
  int question;
  const char* answer;
  const char* message;
};

class ChangePasscodeChecks : public ChangePasscodeTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangePasscodeChecks, TheFirstFailingCheckIsToldAndNothingChanges) {
  const ChangeCase& c = GetParam();
  if (c.stored) storePasscode(QStringLiteral("1234"), kPet, QStringLiteral("Rex"));
  openChange();
  fill(c.old, c.passcode, c.repeat, c.question, c.answer);
  button("btn_Save")->click();
  EXPECT_EQ(alertMessage(), c.message);
  tapOk();
  // Unchanged means the old value if there was one and still absent if not. The explicit optional
  // gives both arms of the conditional a common type.
  EXPECT_EQ(settings().getText(K::Passcode), c.stored ? std::optional<QString>("1234") : std::nullopt);
  EXPECT_EQ(settings().getText(K::Question), c.stored ? std::optional<QString>(kPet) : std::nullopt);
}

// The old passcode is settled before the new fields are looked at: "4321" is refused although the
// rest is empty. " 12 34 " reduces to "1234" and passes, so the complaint moves on to the new
// passcode. With nothing stored, even a complete form is told the old passcode is incorrect.
INSTANTIATE_TEST_SUITE_P(
    Order, ChangePasscodeChecks,
    ::testing::Values(
        ChangeCase{"old empty", true, " ", "", "", -1, "", "Enter Old Passcode"},
        ChangeCase{"old wrong before anything else", true, "4321", "", "", -1, "", "Your Old Passcode is incorrect"},
        ChangeCase{"old with spaces is normalised", true, " 12 34 ", "", "", 0, "A", "Enter New Passcode"},
        ChangeCase{"nothing ever stored", false, "1234", "5678", "5678", 0, "A", "Your Old Passcode is incorrect"},
        ChangeCase{"new empty", true, "12 34", "", "5678", 0, "A", "Enter New Passcode"},
        ChangeCase{"repeat empty", true, "1234", "5678", "", 0, "A", "Re - Enter Your New Passcode"},
        ChangeCase{"no question", true, "1234", "5678", "5678", -1, "A", "Choose Question"},
        ChangeCase{"answer empty", true, "1234", "5678", "5678", 2, "", "Enter Answer"},
        ChangeCase{"repeat differs", true, "1234", "5678", "5679", 2, "A",
                   "Passcode and Re - Enter Passcode Not Matched."}),
    ByName());

TEST_F(ChangePasscodeTest, OkReplacesPasscodeQuestionAndAnswer) {
  // Stored with the lock off, so that finding Passcode_On true at the end can only come from the
  // change itself.
  storePasscode(QStringLiteral("1234"), kPet, QStringLiteral("Rex"), false);
  openChange();
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_title")->text(), "Change Passcode");
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_oldpass")->text(), "Old Passcode");
  // The stored question is not preselected, although kPet is already saved; the user has to choose
  // one again.
  EXPECT_EQ(button("btn_choosequestion")->text(), "Choose Question");
  EXPECT_GE(expectEveryControlNamed(screen), 7);

  fill(QStringLiteral("1234"), QStringLiteral("56 78"), QStringLiteral("5678"), 4, QStringLiteral(" Lions "));
  button("btn_Save")->click();
  EXPECT_EQ(alertMessage(), "Passcode Changed Successfully");
  EXPECT_EQ(settings().getText(K::Passcode), QStringLiteral("1234")) << "nothing before Ok";
  tapOk();
  EXPECT_EQ(settings().getText(K::Passcode), QStringLiteral("5678"));
  EXPECT_EQ(settings().getText(K::Question), kTeam);
  EXPECT_EQ(settings().getText(K::Answer), QStringLiteral("Lions"));
  EXPECT_TRUE(settings().getBool(K::Passcode_On)) << "storing a passcode turns the lock on";
  EXPECT_EQ(navigator.stack, QStringList{"Main_ViewController"});
}

// ---------------------------------------------------------------------------
// Forgot

class ForgotPasscodeTest : public LockScreenTest {
 protected:
  // The stack starts with three entries, as this screen is reached from the login screen. Leaving
  // must remove just the top one.
  Forgot_Passcode_ViewController* openForgot() {
    return open<Forgot_Passcode_ViewController>(QStringLiteral("Forgot_Passcode"),
                                                {"Main_ViewController", "Login_ViewController"});
  }
  // The control names start with a capital on this screen, unlike "btn_" and "tf_" on the other
  // two. Since setText replaces the old answer, one test can make several attempts on the same
  // screen.
  void attempt(int question, const QString& answer) {
    if (question >= 0)
      pickQuestion(static_cast<Forgot_Passcode_ViewController*>(screen), "Btn_choosequestion", question);
    type("Tf_answer", answer);
    button("Btn_show")->click();
  }
};

TEST_F(ForgotPasscodeTest, TheStoredQuestionAndAnswerShowThePasscode) {
  storePasscode(QStringLiteral("1234"), kPet, QStringLiteral("Rex the dog"));
  openForgot();
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_title")->text(), "Forgot Passcode");
  EXPECT_EQ(button("Btn_show")->text(), "Show");
  EXPECT_GE(expectEveryControlNamed(screen), 5);

  // Row 1 is kPet, the stored question, and the typed answer trims to "Rex the dog", so the pair
  // matches.
  attempt(1, QStringLiteral("  Rex the dog\t"));
  EXPECT_EQ(alertMessage(), "Your Passcode is '1234'");
  EXPECT_EQ(navigator.stack.size(), 3) << "the screen stays until Ok";
  tapOk();
  EXPECT_EQ(navigator.stack, (QStringList{"Main_ViewController", "Login_ViewController"}));
  EXPECT_EQ(settings().getText(K::Passcode), QStringLiteral("1234")) << "nothing is written";
}

struct ForgotCase {
  const char* name;
  bool stored;
  int question;
  const char* answer;
  const char* message;
};

class ForgotPasscodeChecks : public ForgotPasscodeTest, public ::testing::WithParamInterface<ForgotCase> {};

TEST_P(ForgotPasscodeChecks, AnythingButTheStoredPairIsRefused) {
  const ForgotCase& c = GetParam();
  if (c.stored) storePasscode(QStringLiteral("1234"), kPet, QStringLiteral("Rex the dog"), false);
  openForgot();
  attempt(c.question, c.answer);
  EXPECT_EQ(alertMessage(), c.message);
  tapOk();
  // A refusal leaves the screen up for another try; only showing the passcode closes it, after Ok.
  EXPECT_EQ(navigator.stack.size(), 3);
}

// Matching is exact once the ends are trimmed: letter case and inner spaces count. A wrong
// question and a wrong answer give the same message, so the user is not told which one failed.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ForgotPasscodeChecks,
    ::testing::Values(ForgotCase{"no question", true, -1, "Rex the dog", "Choose Question"},
                      ForgotCase{"no answer", true, 1, " \t", "Enter Answer"},
                      ForgotCase{"other question", true, 0, "Rex the dog", "Question and Answer not match"},
                      ForgotCase{"answer in other case", true, 1, "rex the dog", "Question and Answer not match"},
                      ForgotCase{"inner spaces differ", true, 1, "Rex  the dog", "Question and Answer not match"},
                      ForgotCase{"nothing ever stored", false, 1, "Rex the dog", "Question and Answer not match"}),
    ByName());

TEST_F(ForgotPasscodeTest, AnAnswerTheKeyringKeepsLockedIsNotAWrongAnswer) {
  storePasscode(QStringLiteral("1234"), kPet, QStringLiteral("Rex the dog"));
  // Only the passcode and answer become unreadable, these being the values kept in the secret
  // store. Without its own message, an unreadable answer would look like a mismatch.
  secrets().lockWithUnreadable({K::Passcode, K::Answer});
  openForgot();
  attempt(-1, QStringLiteral("Rex the dog"));
  EXPECT_EQ(alertMessage(), "Choose Question") << "the form's own checks come first";
  tapOk();
  attempt(1, QStringLiteral("Rex the dog"));
  EXPECT_EQ(alertMessage(), "The keyring is locked, so the passcode cannot be read. Unlock the keyring and try again.");
  tapOk();

  // Unlocked and read again: the same answer shows the passcode.
  secrets().locked = false;
  // The callback is empty because the test judges the reload by the next attempt, made on the same
  // screen without opening it again.
  secrets().load({K::Passcode, K::Answer}, [](const QStringList&) {});
  attempt(1, QStringLiteral("Rex the dog"));
  EXPECT_EQ(alertMessage(), "Your Passcode is '1234'");
}

TEST_F(ForgotPasscodeTest, BackAndCancelLeave) {
  for (const char* name : {"Btn_back", "Btn_cancel"}) {
    SCOPED_TRACE(name);
    openForgot();
    button(name)->click();
    EXPECT_EQ(navigator.stack, (QStringList{"Main_ViewController", "Login_ViewController"}));
    // Deleting the screen takes it out of the window before the next round opens its own. The
    // pointer then dangles until open() sets it again, hence the reset after the loop.
    delete screen;
  }
  screen = nullptr;
}

// ---------------------------------------------------------------------------
// Normalisation rules shared by the screens

TEST(PasscodeForm, NormalisesPasscodesAndAnswersAsTyped) {
  EXPECT_EQ(passcode::normalizePasscode(QStringLiteral(" 1\t2\n3\r4\u00a05 ")), "12345");
  EXPECT_EQ(passcode::normalizeAnswer(QStringLiteral(" \tMy  answer\t ")), "My  answer");
  EXPECT_EQ(passcode::normalizeAnswer(QStringLiteral("\nline\n")), "\nline\n") << "line breaks are not trimmed";
  // Two absent questions compare equal, so this pair matches on the answer alone. The form asks
  // for a question first, so a user cannot get here without one.
  EXPECT_TRUE(passcode::recoveryMatches(std::nullopt, "a", std::nullopt, QStringLiteral("a")));
  EXPECT_FALSE(passcode::recoveryMatches(kPet, "a", std::nullopt, QStringLiteral("a")));
  // An absent answer matches nothing typed, even when the questions agree.
  EXPECT_FALSE(passcode::recoveryMatches(kPet, "a", kPet, std::nullopt));
}

}  // namespace
}  // namespace qm
