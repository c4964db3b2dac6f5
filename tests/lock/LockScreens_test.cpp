// The lock screen and the lock settings on the test platform: unlocking by
// passcode (compared as typed) and by fingerprint, the appearance rule, the
// settings' visibility rule, the two switches, and the turn-off panel.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <functional>

#include "lock/Change_Passcode_ViewController.h"
#include "lock/Forgot_Passcode_ViewController.h"
#include "lock/LockTestSupport.h"
#include "lock/Login_ViewController.h"
#include "lock/Set_Passcode_ViewController.h"
#include "lock/Setting_ViewController.h"
#include "support/Accessibility.h"
#include "support/CaseNames.h"
#include "ui/ToggleSwitch.h"

namespace qm {
namespace {

using namespace test;
using Policy = LocalAuthentication::Policy;

// Each test sets stored flags and scripted answers first, then opens a screen, clicks its
// controls, and reads back the navigator's stack, the alert, the stored flags and the recorded
// calls. That order matters, because the screens act on the flags and on the reader's answer as
// they appear. Authentication checks wait until a test answers them, and keyring unlocks and
// biometric questions can be held too, so the state in between is checked as well. The fixtures
// share one current `screen`, and the helpers look their controls up in it. Parameterised cases
// put the inputs beside the expected outcome.
const QStringList kLocked{"Main_ViewController", "Login_ViewController"};

// The checked state a screen reader is told for `control`.
bool accessibleChecked(QWidget* control) {
  // A control without an accessible interface counts as unchecked. The notifications test asks
  // before and after a click and expects opposite answers, so a missing interface still makes it
  // fail.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
  return a && a->state().checked;
}
// Serves both as the stack the lock screen is opened on and as the one expected once it has gone.
const QStringList kUnlocked{"Main_ViewController"};
// Compared whole with the lock screen's notice, its alert and the turn-off panel's alert, so all
// three must keep the same wording.
const char kKeyringLocked[] =
    "The keyring is locked, so the passcode cannot be read. Unlock the keyring and try again.";

// ---------------------------------------------------------------------------
// Lock screen

class LoginTest : public LockScreenTest {
 protected:
  // Opening on the container alone makes the stack kLocked, and a successful unlock shows as a
  // return to kUnlocked. With the fingerprint flag stored and biometrics available, a check is
  // already waiting when this returns.
  Login_ViewController* openLock() {
    return open<Login_ViewController>(QStringLiteral("Login_ViewController"), kUnlocked);
  }
  // Passes the text on untrimmed, because the entry cases depend on spaces reaching the
  // comparison.
  void enter(const QString& typed) {
    type("tf_passcode", typed);
    button("btn_Done")->click();
  }
  // isHidden() looks at the widget's own hidden state, where isVisible() would also need every
  // parent to be on screen. The answer therefore does not depend on the window being shown.
  bool shown(const char* name) const { return !outlet<QWidget>(screen, name)->isHidden(); }
};

TEST_F(LoginTest, ShowsItsTextsAndWaitsForThePasscode) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  openLock();
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_title")->text(), "Passcode");
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_enter")->text(), "Enter Your Passcode");
  EXPECT_EQ(button("btn_Done")->text(), "Done");
  EXPECT_EQ(button("btn_forgotpasscode")->text(), "Forgot Passcode?");
  EXPECT_TRUE(button("btn_faceID")->isHidden()) << "no fingerprint button while it is off";
  // The lower bound keeps the check from passing merely because no control was found.
  EXPECT_GE(expectEveryControlNamed(screen), 3);
  // Runs whatever the screen put off for later, so that a delayed unlock or fingerprint check
  // would show up in the two expectations below.
  app.platform.scheduler.runPending();
  EXPECT_EQ(navigator.stack, kLocked);
  EXPECT_TRUE(auth().evaluations.empty());
}

// What is typed at once goes into the form: its first field has the focus
// as the screen appears, unless an alert over it holds the keyboard.
TEST_F(LockScreenTest, TheFirstFieldHasTheFocusWhenAFormAppears) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  struct Case {
    const char* screen;
    // Every entry opens a different screen type, so the typed call is wrapped in a function
    // returning the common Screen pointer.
    std::function<Screen*()> open;
    const char* field;
  };
  const Case cases[] = {
      {"lock", [this] { return open<Login_ViewController>(QStringLiteral("Login_ViewController")); }, "tf_passcode"},
      {"set", [this] { return open<Set_Passcode_ViewController>(QStringLiteral("Set_Passcode")); }, "tf_passcode"},
      {"change",
       [this] { return open<Change_Passcode_ViewController>(QStringLiteral("Change_Passcode_ViewController")); },
       "tf_old_passcode"},
      {"forgot", [this] { return open<Forgot_Passcode_ViewController>(QStringLiteral("Forgot_Passcode")); },
       "Btn_choosequestion"},
  };
  for (const Case& c : cases) {
    // Four screens, with and without an alert, make eight rounds, each on a newly opened screen.
    for (const bool alertOver : {false, true}) {
      SCOPED_TRACE(std::string(c.screen) + (alertOver ? " under an alert" : ""));
      Screen* s = c.open();
      window.activateWindow();
      // The alert has to be up before viewDidAppear(), since that call is where the form would
      // otherwise take the focus.
      if (alertOver) s->showAlert(QStringLiteral("A title"), QString());
      s->viewDidAppear();
      QWidget* field = outlet<QWidget>(s, c.field);
      // One comparison covers both rounds: the field has the focus without an alert and must not
      // have it under one.
      EXPECT_EQ(window.focusWidget() == field, !alertOver);
      if (alertOver) {
        EXPECT_TRUE(alerts()->tap(QStringLiteral("Ok")));
        EXPECT_EQ(window.focusWidget(), field) << "the alert gives the focus to the field when it goes";
      }
      delete s;
      // The fixture's pointer would otherwise still refer to the screen just deleted.
      screen = nullptr;
    }
  }
}

// One attempt at the stored passcode "1234". For example "1234 " expects "Wrong Passcode" and an
// emptied field, while white space alone expects "Enter Passcode" and is left in the field.
struct EntryCase {
  const char* name;
  const char* typed;
  const char* message;  // "" = unlocks
  bool cleared;         // a wrong passcode is cleared for the next try
};

class LoginEntries : public LoginTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LoginEntries, OnlyTheStoredPasscodeAsTypedUnlocks) {
  const EntryCase& c = GetParam();
  storePasscode(QStringLiteral("1234"), "q", "a");
  openLock();
  enter(c.typed);
  EXPECT_EQ(alertMessage(), c.message);
  // Tests the message's first character: an empty message means no alert and an unlocked stack,
  // any other text means the lock stays.
  EXPECT_EQ(navigator.stack, *c.message ? kLocked : kUnlocked);
  // The field ends up empty either because a wrong passcode was cleared or because nothing was
  // typed. The "empty" case needs the second half, as its `cleared` is false; after the right
  // passcode the text is still there.
  EXPECT_EQ(field("tf_passcode")->text().isEmpty(), c.cleared || !*c.typed);
}

INSTANTIATE_TEST_SUITE_P(Passcodes, LoginEntries,
                         ::testing::Values(EntryCase{"right", "1234", "", false},
                                           EntryCase{"empty", "", "Enter Passcode", false},
                                           EntryCase{"only white space", " \t\n", "Enter Passcode", false},
                                           EntryCase{"trailing space", "1234 ", "Wrong Passcode", true},
                                           EntryCase{"inner space", "12 34", "Wrong Passcode", true},
                                           EntryCase{"wrong", "4321", "Wrong Passcode", true}),
                         ByName());

TEST_F(LoginTest, WithoutAStoredPasscodeItSaysSoAndClearsTheInput) {
  // The flags are written by hand instead of through storePasscode(), which gives a lock that is
  // on and marked as set while no passcode is stored.
  settings().setBool(K::Passcode_On, true);
  settings().setBool(K::Passcode_Set, true);
  openLock();
  enter(QStringLiteral("1234"));
  EXPECT_EQ(alertMessage(), "Passcode not found. Please Set Passcode first.");
  EXPECT_TRUE(field("tf_passcode")->text().isEmpty());
  EXPECT_EQ(navigator.stack, kLocked);
}

TEST_F(LoginTest, ALockedKeyringIsNotAMissingPasscode) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  // Follows storePasscode(), so the passcode exists but cannot be read. The screen must tell this
  // from a missing one: it offers a retry, not the owner check, and keeps what was typed.
  secrets().lockWithUnreadable({K::Passcode, K::Answer});
  openLock();
  EXPECT_TRUE(shown("lockNotice"));
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_notice")->text(), kKeyringLocked);
  EXPECT_TRUE(shown("btn_retry"));
  EXPECT_FALSE(shown("btn_ownerCheck"));
  EXPECT_EQ(auth().questions, 0) << "no owner check for a passcode that is only locked away";
  EXPECT_GE(expectEveryControlNamed(screen), 5);

  enter(QStringLiteral("1234"));
  EXPECT_EQ(alertMessage(), kKeyringLocked);
  EXPECT_EQ(field("tf_passcode")->text(), "1234") << "kept for when the keyring is open";
  EXPECT_EQ(navigator.stack, kLocked);
}

// What the keyring does when the lock screen tries again.
struct RetryCase {
  // In the three cases the passcode is readable afterwards if either the prompt or the user
  // unlocked the keyring, and stays unreadable if neither did.
  const char* name;
  bool promptUnlocks;      // the keyring's own prompt
  bool unlockedElsewhere;  // the user unlocked it meanwhile
  bool readable;           // the passcode reads afterwards
};

class LoginRetry : public LoginTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(LoginRetry, TryAgainUnlocksTheKeyringAndReadsThePasscodeAgain) {
  const RetryCase& c = GetParam();
  storePasscode(QStringLiteral("1234"), "q", "a");
  // The device token is made unreadable as well, to show that a retry from the lock screen reads
  // just the passcode and the answer again.
  secrets().lockWithUnreadable({K::GET_DeviceToken, K::Passcode, K::Answer});
  secrets().unlockSucceeds = c.promptUnlocks;
  // Holds the keyring's reply back, so the second click below arrives while the first request is
  // still open.
  secrets().holdUnlocks = true;
  openLock();
  // Forgets the reads made while the screen opened; the list checked further down then holds those
  // of the retry alone.
  secrets().loadedKeys.clear();
  button("btn_retry")->click();
  button("btn_retry")->click();
  EXPECT_EQ(secrets().unlockRequests, 1) << "one try at a time";
  EXPECT_FALSE(button("btn_retry")->isEnabled());
  // Happens before the held reply is delivered. In the "unlocked elsewhere" case the prompt itself
  // fails, yet the keyring is open by the time the screen looks, and that must count as success.
  if (c.unlockedElsewhere) secrets().locked = false;
  ASSERT_EQ(secrets().heldUnlocks.size(), 1u);
  // Delivers the reply; the reading, the notice, the button and the alert checked below all follow
  // from this call.
  secrets().heldUnlocks.front()();
  EXPECT_EQ(secrets().loadedKeys, (QStringList{"Passcode", "Answer"})) << "the lock's secrets, read again";
  EXPECT_TRUE(button("btn_retry")->isEnabled());
  EXPECT_EQ(shown("lockNotice"), !c.readable);
  EXPECT_EQ(alertMessage(), c.readable ? "" : "The keyring is still locked. Unlock it and try again.");
  // Clears the retry's own alert, so the message read at the end comes from the passcode entry.
  closeAllAlerts();
  enter(QStringLiteral("1234"));
  EXPECT_EQ(navigator.stack, c.readable ? kUnlocked : kLocked);
  // With the keyring still locked, an alert is expected to be up here, but it must not claim that
  // the passcode is missing.
  EXPECT_NE(alertMessage(), "Passcode not found. Please Set Passcode first.");
}

INSTANTIATE_TEST_SUITE_P(Keyrings, LoginRetry,
                         ::testing::Values(RetryCase{"unlocked at the prompt", true, false, true},
                                           RetryCase{"prompt dismissed", false, false, false},
                                           RetryCase{"unlocked elsewhere", false, true, true}),
                         ByName());

// The passcode is gone while the lock is still on. The third case leaves Passcode_Set off and
// expects the same result as the first, so Passcode_On without a passcode is enough to bring up
// the notice.
struct GoneCase {
  const char* name;
  bool ownerCheck;  // polkit knows the owner action
  bool set;         // Passcode_Set, which the lost passcode may leave behind or not
};

class LoginPasscodeGone : public LoginTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(LoginPasscodeGone, OffersTheOwnerCheckOrNamesTheWayOut) {
  const GoneCase& c = GetParam();
  settings().setBool(K::Passcode_On, true);
  settings().setBool(K::Passcode_Set, c.set);
  auth().ownerAvailable = c.ownerCheck;
  // Without an owner check the notice must tell the user which file to edit, so the path given
  // here has to reappear in its text.
  plain().path = QStringLiteral("/home/ann/.config/quillmark/settings.ini");
  openLock();
  EXPECT_TRUE(shown("lockNotice"));
  // A retry would be pointless, because the keyring is open and simply holds no passcode.
  EXPECT_FALSE(shown("btn_retry"));
  EXPECT_EQ(shown("btn_ownerCheck"), c.ownerCheck);
  const QString notice = outlet<QLabel>(screen, "lbl_notice")->text();
  EXPECT_TRUE(notice.startsWith("Your passcode is no longer stored on this computer.")) << notice.toStdString();
  if (!c.ownerCheck) {
    EXPECT_TRUE(notice.contains("remove the line Passcode_On from /home/ann/.config/quillmark/settings.ini"))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains("\"Locked out\" in the README"));
  }
  // Typing a passcode gets nobody in here, whether or not the owner check is offered.
  enter(QStringLiteral("1234"));
  EXPECT_EQ(alertMessage(), "Passcode not found. Please Set Passcode first.");
  EXPECT_EQ(navigator.stack, kLocked);
}

INSTANTIATE_TEST_SUITE_P(Owners, LoginPasscodeGone,
                         ::testing::Values(GoneCase{"with polkit", true, true}, GoneCase{"without polkit", false, true},
                                           GoneCase{"never marked as set", true, false}),
                         ByName());

TEST_F(LoginTest, TheOwnerCheckTurnsTheLockOffAndLeadsToANewPasscode) {
  settings().setBool(K::Passcode_On, true);
  settings().setBool(K::Passcode_Set, true);
  settings().setBool(K::FaceID_On, true);
  // Keeps the opening fingerprint check from starting, so the one evaluation counted below is the
  // owner check. The fingerprint flag is still stored, to show later that the check turns it off
  // too.
  auth().biometricsAvailable = false;
  openLock();
  button("btn_ownerCheck")->click();
  button("btn_ownerCheck")->click();
  ASSERT_EQ(auth().evaluations.size(), 1u) << "one check at a time";
  EXPECT_EQ(auth().evaluations.front().policy, Policy::DeviceOwnerAuthentication);

  // Refused or cancelled: nothing changes.
  auth().answer(false);
  EXPECT_EQ(navigator.stack, kLocked);
  EXPECT_TRUE(settings().getBool(K::Passcode_On));
  // The button has to come back after a refusal, or the user would have no second try.
  EXPECT_TRUE(button("btn_ownerCheck")->isEnabled());

  button("btn_ownerCheck")->click();
  ASSERT_TRUE(auth().answer(true));
  EXPECT_FALSE(settings().getBool(K::Passcode_On));
  EXPECT_FALSE(settings().getBool(K::FaceID_On));
  // Zero writes since the last flush means the changed flags were flushed before the test looks.
  EXPECT_EQ(plain().writesSinceFlush, 0) << "flushed";
  // The lock screen is gone from the stack and the set screen lies directly on the container, so
  // going back does not lead to a lock whose passcode is lost.
  EXPECT_EQ(navigator.stack, (QStringList{"Main_ViewController", "Set_Passcode"}));
}

TEST_F(LoginTest, ALockTurnedOffMeanwhileLeavesAtOnceWithoutAsking) {
  storePasscode(QStringLiteral("1234"), "q", "a", /*on=*/false);
  // Gives the screen a reason to ask for a fingerprint. That no question is recorded shows it
  // looks at the lock flag before the reader.
  settings().setBool(K::FaceID_On, true);
  openLock();
  app.platform.scheduler.runPending();
  EXPECT_EQ(navigator.stack, kUnlocked);
  EXPECT_EQ(auth().questions, 0);
  EXPECT_EQ(alerts()->current(), nullptr);
}

// Nothing is stored here, neither flag nor passcode. This differs from a lock that was turned off
// with its passcode kept, where the screen leaves by itself.
TEST_F(LoginTest, NoPasscodeEverSetLeavesTheScreenWaiting) {
  openLock();
  app.platform.scheduler.runPending();
  EXPECT_EQ(navigator.stack, kLocked);
}

TEST_F(LoginTest, AFingerprintUnlocksWhenItIsOnAndMatches) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  settings().setBool(K::FaceID_On, true);
  openLock();
  EXPECT_FALSE(button("btn_faceID")->isHidden());
  // The check began with the opening, without a click, and asks for biometrics alone, not for the
  // owner's password.
  ASSERT_EQ(auth().evaluations.size(), 1u);
  EXPECT_EQ(auth().evaluations.front().policy, Policy::DeviceOwnerAuthenticationWithBiometrics);
  EXPECT_EQ(auth().evaluations.front().reason, "Identify yourself!");

  // A failed or cancelled attempt shows nothing; the button tries again.
  auth().answer(false);
  EXPECT_EQ(navigator.stack, kLocked);
  EXPECT_EQ(alerts()->current(), nullptr);
  // The first check ended with its failed answer, so the click has to start a new one for the next
  // answer to reach.
  button("btn_faceID")->click();
  ASSERT_TRUE(auth().answer(true));
  EXPECT_EQ(navigator.stack, kUnlocked);
}

TEST_F(LoginTest, WithoutBiometricsTheFingerprintIsNotTriedAndThePasscodeStillWorks) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  settings().setBool(K::FaceID_On, true);
  auth().biometricsAvailable = false;
  openLock();
  // The screen asks whether biometrics can be used and starts a check on a yes; here the answer is
  // no, so one question and no evaluation are recorded.
  EXPECT_EQ(auth().questions, 1);
  EXPECT_TRUE(auth().evaluations.empty());
  EXPECT_EQ(alerts()->current(), nullptr);
  enter(QStringLiteral("1234"));
  EXPECT_EQ(navigator.stack, kUnlocked);
}

TEST_F(LoginTest, TheFingerprintCheckEndsWhenThePasscodeUnlocksOrTheScreenGoes) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  settings().setBool(K::FaceID_On, true);
  openLock();
  ASSERT_EQ(auth().evaluations.size(), 1u);
  enter(QStringLiteral("1234"));
  EXPECT_EQ(navigator.stack, kUnlocked);
  // The test never answered the check, so the list is empty because the screen ended it on
  // unlocking.
  EXPECT_TRUE(auth().evaluations.empty()) << "the reader is given back";

  openLock();
  ASSERT_EQ(auth().evaluations.size(), 1u);
  // Deleting the screen must end its waiting check as well, otherwise a late answer would be
  // delivered to an object that no longer exists.
  delete screen;
  screen = nullptr;
  EXPECT_TRUE(auth().evaluations.empty());
  EXPECT_EQ(navigator.stack, kLocked) << "its failed answer unlocks nothing";
}

TEST_F(LoginTest, ForgotOpensTheRecoveryScreen) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  openLock();
  button("btn_forgotpasscode")->click();
  EXPECT_EQ(navigator.stack.back(), "Forgot_Passcode");
}

// ---------------------------------------------------------------------------
// Lock settings

class SettingTest : public LockScreenTest {
 protected:
  Setting_ViewController* openSettings() {
    // Opened with an empty stack, which is then replaced by the container alone, since the
    // settings are shown inside the container and not pushed over it. Links clicked later go on
    // top of that.
    auto* s = open<Setting_ViewController>(QStringLiteral("Setting_ViewController"), {});
    navigator.stack = kUnlocked;  // a content screen of the container
    return s;
  }
  ToggleSwitch* toggle(const char* name) const { return outlet<ToggleSwitch>(screen, name); }
  bool shown(const char* name) const { return !outlet<QWidget>(screen, name)->isHidden(); }
  // The cast is unchecked and so holds only after openSettings() has put a settings screen into
  // `screen`.
  Setting_ViewController* settingsScreen() const { return static_cast<Setting_ViewController*>(screen); }
};

TEST_F(SettingTest, ShowsItsTextsAndTheUnderlinedLinks) {
  openSettings();
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_title")->text(), "Setting");
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_FaceID")->text(), "Face ID");
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_enterpasscode_1")->text(), "Enter Passcode to turn it Off");
  for (const char* name : {"btn_setpasscode", "ChangePasscodeBtn", "btn_forgotpasscode"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(button(name)->font().underline());
    EXPECT_EQ(button(name)->font().pixelSize(), 18);
  }
  EXPECT_EQ(button("ChangePasscodeBtn")->text(), "Change Passcode");
  EXPECT_GE(expectEveryControlNamed(screen), 9);
}

// The first four flags are what is stored and what the reader offers, the next four what is
// expected. "fingers no longer enrolled" has set, on and faceID true but biometrics false: the
// fingerprint row and change links show, the set link does not, and the stored fingerprint flag
// ends up false.
struct VisibilityCase {
  const char* name;
  bool set, on, faceID, biometrics;
  bool faceIDShown, setLinkShown, changeLinksShown, faceIDStoredAfter;
  bool passcodeGone = false;  // marked as set, but the secret store has none
};

class SettingVisibility : public SettingTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(SettingVisibility, FollowsTheStoredFlagsAndTheReader) {
  const VisibilityCase& c = GetParam();
  // Stores the text directly, so a case can be marked as set without any passcode behind it.
  if (c.set && !c.passcodeGone) settings().setText(K::Passcode, QStringLiteral("1234"));
  settings().setBool(K::Passcode_Set, c.set);
  settings().setBool(K::Passcode_On, c.on);
  settings().setBool(K::FaceID_On, c.faceID);
  auth().biometricsAvailable = c.biometrics;
  openSettings();
  EXPECT_EQ(toggle("switchPasscode")->isOn(), c.on);
  // In these cases the fingerprint row follows the lock flag, even with no finger enrolled, while
  // the links follow whether a passcode really exists.
  EXPECT_EQ(shown("switchFaceID"), c.faceIDShown);
  EXPECT_EQ(shown("lbl_FaceID"), c.faceIDShown);
  EXPECT_EQ(shown("btn_setpasscode"), c.setLinkShown);
  EXPECT_EQ(shown("ChangePasscodeBtn"), c.changeLinksShown);
  EXPECT_EQ(shown("btn_forgotpasscode"), c.changeLinksShown);
  EXPECT_FALSE(shown("PasscodeTurnOff_View"));
  // Merely opening the screen can change this flag: it is turned off when biometrics are no longer
  // available.
  EXPECT_EQ(settings().getBool(K::FaceID_On), c.faceIDStoredAfter);
  EXPECT_EQ(plain().writesSinceFlush, 0) << "flushed";
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SettingVisibility,
    ::testing::Values(VisibilityCase{"no passcode", false, false, false, true, false, true, false, false},
                      VisibilityCase{"lock on", true, true, false, true, true, false, true, false},
                      VisibilityCase{"lock and fingerprint on", true, true, true, true, true, false, true, true},
                      VisibilityCase{"lock off", true, false, false, true, false, false, true, false},
                      VisibilityCase{"fingers no longer enrolled", true, true, true, false, true, false, true, false},
                      VisibilityCase{"passcode gone from the store", true, false, false, true, false, true, false,
                                     false, true}),
    ByName());

TEST_F(SettingTest, APasscodeGoneFromTheStoreCannotTurnTheLockOnAgain) {
  // Marked as set, but no passcode is stored. The switch must look for the passcode itself and not
  // rely on this flag.
  settings().setBool(K::Passcode_Set, true);
  openSettings();
  toggle("switchPasscode")->click();
  EXPECT_FALSE(toggle("switchPasscode")->isOn());
  EXPECT_EQ(alertMessage(), "Please First Set Passcode");
  EXPECT_FALSE(settings().getBool(K::Passcode_On)) << "a lock without a passcode would shut the user out";
}

TEST_F(SettingTest, TurningOffWhileTheKeyringIsLockedSaysSoRatherThanWrongPasscode) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  secrets().lockWithUnreadable({K::Passcode, K::Answer});
  openSettings();
  toggle("switchPasscode")->click();
  // The panel opens even though the passcode cannot be read, where a missing one would bring up
  // "Please First Set Passcode" instead.
  ASSERT_TRUE(settingsScreen()->isTurnOffPanelShown()) << "a locked-away passcode is still a passcode";
  type("tf_passcode", QStringLiteral("1234"));
  button("btn_save_1")->click();
  EXPECT_EQ(alertMessage(), kKeyringLocked);
  EXPECT_TRUE(settings().getBool(K::Passcode_On));
  EXPECT_TRUE(settingsScreen()->isTurnOffPanelShown());
}

// Denied and never asked both show the switch off; only the authorized status shows it on.
struct NotificationsCase {
  const char* name;
  AuthorizationStatus status;
  bool on;
};

class SettingNotifications : public SettingTest, public ::testing::WithParamInterface<NotificationsCase> {};

TEST_P(SettingNotifications, TheSwitchShowsThePermissionAndChangesIt) {
  const NotificationsCase& c = GetParam();
  FakeUserNotifications& centre = app.platform.userNotifications;
  centre.status = c.status;
  openSettings();
  ToggleSwitch* sw = toggle("switchNotifications");
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_notifications")->text(), "Notifications");
  EXPECT_EQ(sw->isOn(), c.on);
  EXPECT_EQ(accessibleChecked(sw), c.on) << "a screen reader hears the state";
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_notificationsDetail")->text().startsWith("Notifications are off"), !c.on);

  sw->click();
  // Comparing the whole list also checks that one click sets the permission exactly once: {false}
  // for the case that starts allowed, {true} for the other two.
  EXPECT_EQ(centre.authorizationsSet, std::vector<bool>{!c.on}) << "without asking again";
  EXPECT_EQ(centre.status, c.on ? AuthorizationStatus::denied : AuthorizationStatus::authorized);
  EXPECT_EQ(accessibleChecked(sw), !c.on);
  EXPECT_EQ(outlet<QLabel>(screen, "lbl_notificationsDetail")->text().startsWith("Notifications are off"), c.on);
  EXPECT_EQ(centre.settingsOpened, 0);
  EXPECT_EQ(alerts()->current(), nullptr);

  // The next appearance reads what was stored.
  settingsScreen()->viewWillAppear();
  EXPECT_EQ(sw->isOn(), !c.on);
}

INSTANTIATE_TEST_SUITE_P(Permissions, SettingNotifications,
                         ::testing::Values(NotificationsCase{"allowed", AuthorizationStatus::authorized, true},
                                           NotificationsCase{"don't allow answered", AuthorizationStatus::denied,
                                                             false},
                                           NotificationsCase{"never asked", AuthorizationStatus::notDetermined, false}),
                         ByName());

TEST_F(SettingTest, TheBiometricAnswerMayComeLater) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  settings().setBool(K::FaceID_On, true);
  auth().biometricsAvailable = false;
  // Holds the answer back, so the switch can be seen while it is still undecided.
  auth().holdQuestions = true;
  openSettings();
  EXPECT_TRUE(shown("switchFaceID"));
  EXPECT_FALSE(toggle("switchFaceID")->isEnabled()) << "it waits for the answer";
  // The answer that arrives is no. The switch stays visible and disabled, and now also goes off
  // and clears the stored flag.
  auth().releaseQuestions();
  EXPECT_TRUE(shown("switchFaceID"));
  EXPECT_FALSE(toggle("switchFaceID")->isEnabled());
  EXPECT_FALSE(toggle("switchFaceID")->isOn());
  EXPECT_FALSE(settings().getBool(K::FaceID_On));
}

// A Face ID switch that cannot work is off, cannot be turned on and says
// why under its row, to the eye and to a screen reader; with a finger
// enrolled it works and says nothing.
TEST_F(SettingTest, AFaceIDSwitchThatCannotWorkSaysWhy) {
  using B = LocalAuthentication::Biometrics;
  // `missing` carries a value in the "enrolled" case too, where it must have no effect: with a
  // finger available the reason label stays hidden.
  struct Case {
    const char* name;
    bool available;
    B missing;
    const char* reason;
  };
  const Case cases[] = {
      {"no system bus", false, B::noSystemBus, "Not available: the system bus is not running."},
      {"no reader", false, B::noReader, "Not available: no fingerprint reader was found."},
      {"no finger", false, B::noEnrolledFinger, "Not available: no finger is enrolled (fprintd-enroll)."},
      {"reason unknown", false, B::unavailable, "Not available on this computer."},
      {"enrolled", true, B::noReader, ""},
  };
  storePasscode(QStringLiteral("1234"), "q", "a");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed in every round, because a case without biometrics turns the flag off. Left out, the
    // final "enrolled" case would start with it off and fail.
    settings().setBool(K::FaceID_On, true);
    auth().biometricsAvailable = c.available;
    auth().biometricsMissing = c.missing;
    openSettings();
    ToggleSwitch* sw = toggle("switchFaceID");
    EXPECT_TRUE(shown("switchFaceID"));
    EXPECT_EQ(sw->isEnabled(), c.available);
    EXPECT_EQ(sw->isOn(), c.available);
    EXPECT_EQ(settings().getBool(K::FaceID_On), c.available);
    QLabel* reason = outlet<QLabel>(settingsScreen(), "lbl_FaceIDReason");
    EXPECT_EQ(shown("lbl_FaceIDReason"), !c.available);
    if (!c.available) {
      EXPECT_EQ(reason->text(), c.reason);
      EXPECT_EQ(reason->accessibleName(), reason->text());
      // The switch carries the same text as its description, so a screen reader gives the reason
      // on the switch itself and not just on the label below.
      EXPECT_EQ(sw->accessibleDescription(), reason->text());
      EXPECT_TRUE(reason->wordWrap());
      QTest::mouseClick(sw, Qt::LeftButton);
      EXPECT_FALSE(sw->isOn()) << "a click does nothing";
      EXPECT_FALSE(settings().getBool(K::FaceID_On));
    }
  }
}

TEST_F(SettingTest, ThePasscodeSwitchNeedsAPasscodeFirst) {
  openSettings();
  toggle("switchPasscode")->click();
  // The switch has to go back by itself, since the click had already moved it.
  EXPECT_FALSE(toggle("switchPasscode")->isOn());
  EXPECT_EQ(alertMessage(), "Please First Set Passcode");
  EXPECT_FALSE(settings().getBool(K::Passcode_On));
}

TEST_F(SettingTest, TurningTheLockOnAgainNeedsNoNewPasscode) {
  storePasscode(QStringLiteral("1234"), "q", "a", /*on=*/false);
  openSettings();
  toggle("switchPasscode")->click();
  EXPECT_TRUE(settings().getBool(K::Passcode_On));
  // The fingerprint row appears straight after the click, without the screen being opened again.
  EXPECT_TRUE(shown("switchFaceID"));
  EXPECT_EQ(alerts()->current(), nullptr);
}

TEST_F(SettingTest, TurningOffAsksForThePasscodeAndCancelKeepsTheLock) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  settings().setBool(K::FaceID_On, true);
  openSettings();
  toggle("switchPasscode")->click();
  EXPECT_TRUE(settingsScreen()->isTurnOffPanelShown());
  EXPECT_FALSE(shown("switchFaceID")) << "hidden at once";
  EXPECT_TRUE(settings().getBool(K::Passcode_On)) << "nothing stored before the passcode";

  // Some text has to be in the field for the check below to show that cancelling empties it.
  type("tf_passcode", QStringLiteral("typed"));
  button("btn_cancel_1")->click();
  EXPECT_FALSE(settingsScreen()->isTurnOffPanelShown());
  EXPECT_TRUE(toggle("switchPasscode")->isOn());
  EXPECT_TRUE(field("tf_passcode")->text().isEmpty());
  EXPECT_TRUE(settings().getBool(K::Passcode_On));
  // Hiding the fingerprint row was a change on screen alone; its stored flag outlives the
  // cancelled attempt.
  EXPECT_TRUE(settings().getBool(K::FaceID_On));
}

TEST_F(SettingTest, LeavingWithoutConfirmingKeepsTheLockOn) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  openSettings();
  toggle("switchPasscode")->click();
  ASSERT_TRUE(settingsScreen()->isTurnOffPanelShown());
  // The next appearance resets everything from the stored flags.
  settingsScreen()->viewWillAppear();
  EXPECT_FALSE(settingsScreen()->isTurnOffPanelShown());
  EXPECT_TRUE(toggle("switchPasscode")->isOn());
  EXPECT_TRUE(settings().getBool(K::Passcode_On));
}

TEST_F(SettingTest, TheRightPasscodeTurnsLockAndFingerprintOff) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  settings().setBool(K::FaceID_On, true);
  openSettings();
  toggle("switchPasscode")->click();

  // White space alone is treated as nothing typed, just as on the lock screen.
  type("tf_passcode", QStringLiteral("  "));
  button("btn_save_1")->click();
  EXPECT_EQ(alertMessage(), "Enter Passcode");
  // Closes this alert first, so the next message read belongs to the next attempt.
  tapOk();
  type("tf_passcode", QStringLiteral("1234 "));
  button("btn_save_1")->click();
  EXPECT_EQ(alertMessage(), "Wrong Passcode") << "compared as typed";
  tapOk();
  EXPECT_TRUE(settingsScreen()->isTurnOffPanelShown());
  EXPECT_TRUE(settings().getBool(K::Passcode_On));

  type("tf_passcode", QStringLiteral("1234"));
  button("btn_save_1")->click();
  EXPECT_EQ(alerts()->current(), nullptr);
  EXPECT_FALSE(settingsScreen()->isTurnOffPanelShown());
  EXPECT_FALSE(settings().getBool(K::Passcode_On));
  EXPECT_FALSE(settings().getBool(K::FaceID_On));
  EXPECT_FALSE(toggle("switchPasscode")->isOn());
  EXPECT_FALSE(toggle("switchFaceID")->isOn());
  EXPECT_FALSE(shown("switchFaceID"));
  // The passcode, its question and answer stay for later.
  EXPECT_EQ(settings().getText(K::Passcode), QStringLiteral("1234"));
  EXPECT_TRUE(settings().getBool(K::Passcode_Set));
  EXPECT_EQ(plain().writesSinceFlush, 0);
}

TEST_F(SettingTest, TheFingerprintSwitchNeedsAnEnrolledFinger) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  openSettings();
  toggle("switchFaceID")->click();
  EXPECT_TRUE(toggle("switchFaceID")->isOn());
  EXPECT_TRUE(settings().getBool(K::FaceID_On));
  // Turning the switch on stores the flag and also starts an owner check, with a different policy
  // from the lock screen's biometric one.
  ASSERT_EQ(auth().evaluations.size(), 1u);
  EXPECT_EQ(auth().evaluations.front().policy, Policy::DeviceOwnerAuthentication);
  EXPECT_EQ(auth().evaluations.front().reason, "Log in with Face ID");
  auth().answer(false);
  EXPECT_TRUE(settings().getBool(K::FaceID_On)) << "the owner check's outcome is not used";

  toggle("switchFaceID")->click();
  EXPECT_FALSE(settings().getBool(K::FaceID_On));

  // The finger disappears after the screen was opened, so the switch is still enabled. The click
  // therefore has to ask again, and on a no it goes back and explains itself in an alert.
  auth().biometricsAvailable = false;
  toggle("switchFaceID")->click();
  EXPECT_FALSE(toggle("switchFaceID")->isOn());
  EXPECT_FALSE(settings().getBool(K::FaceID_On));
  EXPECT_EQ(alertMessage(), "Face ID not set in Device.");
}

TEST_F(SettingTest, LinksOpenTheirScreensAndTheMenuButtonRevealsTheMenu) {
  storePasscode(QStringLiteral("1234"), "q", "a");
  openSettings();
  const std::pair<const char*, const char*> links[] = {{"btn_setpasscode", "Set_Passcode"},
                                                       {"ChangePasscodeBtn", "Change_Passcode_ViewController"},
                                                       {"btn_forgotpasscode", "Forgot_Passcode"}};
  for (const auto& [name, id] : links) {
    // The set link is hidden while a passcode exists, but click() works on a hidden button as long
    // as it is enabled, so all three links can be tried in one pass.
    button(name)->click();
    EXPECT_EQ(navigator.stack.back(), id);
  }
}

// A container that offers what the side-menu container offers.
class MenuContainer : public QWidget {
  Q_OBJECT
 public:
  int reveals = 0;
 public slots:
  // This class is private to the test, so the screen cannot know its type. Being a slot makes the
  // method callable by name through Qt's meta-object.
  void revealSideMenu() { ++reveals; }
};

TEST_F(SettingTest, TheMenuButtonRevealsTheEnclosingSideMenu) {
  MenuContainer container;
  // Built by hand instead of through openSettings(), so that the container is what encloses it.
  // The fixture's `screen` is not set, which is why the button is looked up from `s`.
  auto* s = new Setting_ViewController(app.ctx, &container);
  s->loadIfNeeded();
  s->viewWillAppear();
  outlet<QPushButton>(s, "sideMenuBtn")->click();
  EXPECT_EQ(container.reveals, 1);
}

}  // namespace
}  // namespace qm

#include "LockScreens_test.moc"
