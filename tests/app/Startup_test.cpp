/*
 * Runs launch, foreground and background handling against fake platform services, with time moved
 * by scheduler.advance(). SceneDelegate settles the device's identity: a valid local one wins,
 * otherwise the cloud is read, again and again if need be, and in the end a new one is made and
 * stored in both places. AppDelegate holds the launch back until pause and secrets are done, and
 * turns the push token into a credential. The last group checks which screens are on the
 * navigator's stack after a return to the foreground.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <memory>

#include "app/AppDelegate.h"
#include "app/Credentials.h"
#include "support/Fakes.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

class StartupTest : public ::testing::Test {
 protected:
  // The members, `scene` included, are built before this body runs; the navigator is in place
  // before a test drives the scene.
  StartupTest() { app.ctx.navigator = &navigator; }

  // The form the application makes: upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12,
  // with nothing around them.
  bool isUpperUuid(const QString& s) {
    static const QRegularExpression re(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return re.match(s).hasMatch();
  }

  test::TestApp app;
  test::FakeNavigator navigator;
  SceneDelegate scene{app.ctx};
};

// The first read happens at once and the others follow one second apart: after 10.9 seconds those
// at 0 to 10 seconds are done, which makes 11, and the twelfth comes at 11 seconds. Until then the
// identity stays empty, because making one too early would hide an earlier installation's identity
// that the cloud delivers late.
TEST_F(StartupTest, FreshInstallReadsTheCloudTwelveTimesThenCreatesAnIdentity) {
  scene.sceneWillConnect();
  EXPECT_EQ(app.platform.cloud.syncs, 1);
  EXPECT_TRUE(app.ctx.credentials.deviceIdentity().isEmpty());
  app.platform.scheduler.advance(10.9);
  EXPECT_EQ(app.platform.cloud.syncs, 11);
  EXPECT_FALSE(app.ctx.settings.getText(K::GET_UUID));
  app.platform.scheduler.advance(0.1);
  // The twelfth read found nothing: a new identity, also pushed to the cloud.
  const auto id = app.ctx.settings.getText(K::GET_UUID);
  ASSERT_TRUE(id);
  EXPECT_TRUE(isUpperUuid(*id)) << id->toStdString();
  EXPECT_EQ(app.ctx.credentials.deviceIdentity(), *id);
  EXPECT_EQ(app.platform.cloud.remote.value("u8"), *id);
  // The counter is back at its start once the identity is settled.
  EXPECT_EQ(scene.attemptCounter(), 1);
  app.platform.scheduler.advance(30);
  EXPECT_EQ(app.platform.cloud.syncs, 13);  // 12 reads + the push of the new identity, nothing more
}

TEST_F(StartupTest, AStoreThatIsCompleteAtOnceSettlesTheIdentityAtTheFirstAttempt) {
  app.platform.cloud.lateSync = false;  // like the file kept on this machine
  scene.sceneWillConnect();
  const auto id = app.ctx.settings.getText(K::GET_UUID);
  ASSERT_TRUE(id);
  EXPECT_TRUE(isUpperUuid(*id));
  EXPECT_EQ(app.ctx.credentials.deviceIdentity(), *id);
  // With a store that is complete at once there is nothing to wait for, so no further attempt is
  // scheduled.
  EXPECT_EQ(app.platform.scheduler.pendingTimers(), 0u);

  // A reinstall finds it in the same first read.
  test::TestApp again;
  again.platform.cloud.lateSync = false;
  again.platform.cloud.remote["u8"] = *id;
  SceneDelegate(again.ctx).sceneWillConnect();
  EXPECT_EQ(again.ctx.credentials.deviceIdentity(), *id);
  // One read and no push: an identity that came from the cloud is not written back to it.
  EXPECT_EQ(again.platform.cloud.syncs, 1);
}

// A stored identity of another form than the app makes (left by a fault,
// edited by hand) is none: a new one is made and stored, here and in the
// cloud, instead of a log-in that never comes.
TEST(StartupIdentity, AStoredIdentityOfAnotherFormIsReplacedByANewOne) {
  const QString good = QStringLiteral("6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB");
  // Each case plants at most one stored identity, locally or in the cloud. An empty string is not
  // the same as null here: it is a stored value of the wrong form, and has to be replaced like any
  // other.
  const struct {
    const char* name;
    const char* local;  // null: none
    const char* cloud;  // null: none
    bool keepsGood;     // the good one above is the one adopted
  } cases[] = {
      {"empty locally", "", nullptr, false},
      {"cut short", "6B1D2E3F-4A5B-4C6D-8E7F-0123456789A", nullptr, false},
      {"lower case", "6b1d2e3f-4a5b-4c6d-8e7f-0123456789ab", nullptr, false},
      {"with braces", "{6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB}", nullptr, false},
      {"hyphens misplaced", "6B1D2E3F4-A5B-4C6D-8E7F-0123456789AB", nullptr, false},
      {"not hexadecimal", "6B1D2E3F-4A5B-4C6D-8E7F-0123456789AG", nullptr, false},
      {"empty in the cloud", nullptr, "", false},
      {"garbage in the cloud", nullptr, "nope", false},
      {"a good one locally", "6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB", nullptr, true},
      {"a good one in the cloud", nullptr, "6B1D2E3F-4A5B-4C6D-8E7F-0123456789AB", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestApp app;
    app.platform.cloud.lateSync = false;
    if (c.local) app.ctx.settings.setText(K::GET_UUID, QString::fromLatin1(c.local));
    if (c.cloud) app.platform.cloud.remote["u8"] = QString::fromLatin1(c.cloud);
    // The local value was written after the credentials were built, so they are read anew, and the
    // scene starts as it would after a launch with that value.
    app.ctx.credentials.reload();
    SceneDelegate scene(app.ctx);
    scene.sceneWillConnect();
    const QString id = app.ctx.credentials.deviceIdentity();
    EXPECT_TRUE(Credentials::isIdentity(id)) << id.toStdString();
    // Checks both directions: a good identity must be kept unchanged, and a bad one must not turn
    // into the good one of the table.
    EXPECT_EQ(id == good, c.keepsGood) << id.toStdString();
    // Credentials and settings must agree, or the next launch would come up with another identity.
    EXPECT_EQ(app.ctx.settings.getText(K::GET_UUID).value_or(QString()), id);
    if (!c.keepsGood) {
      EXPECT_EQ(app.platform.cloud.remote.value("u8"), id) << "the cloud copy is replaced too";
    }
  }
}

TEST_F(StartupTest, TheLaunchWaitsForThePauseAndForTheSecrets) {
  // The fake store keeps the answers back until the test gives them, so that the pause can run out
  // first.
  app.platform.secrets.holdLoads = true;
  app.platform.secrets.values["GET_DeviceToken"] = QStringLiteral("beef");
  AppDelegate delegate(app.ctx);
  int started = 0;
  delegate.beginLaunch([&] { ++started; });
  for (const char* key : {"GET_DeviceToken", "Passcode", "Answer"})
    EXPECT_TRUE(app.platform.secrets.loadedKeys.contains(QString::fromLatin1(key))) << key;
  // Well past the pause, so that only the secrets can still be holding the launch.
  app.platform.scheduler.advance(AppDelegate::kLaunchPauseSeconds + 5);
  EXPECT_EQ(started, 0) << "the secrets are still loading";
  // All three keys are asked for in one load, so a single answer releases the launch.
  ASSERT_EQ(app.platform.secrets.heldLoads.size(), 1u);
  app.platform.secrets.heldLoads.front()({});
  EXPECT_EQ(started, 1);
  EXPECT_EQ(app.ctx.credentials.deviceToken(), QStringLiteral("beef"));

  // Secrets that answer at once still leave the launch screen its pause.
  test::TestApp quick;
  AppDelegate quickDelegate(quick.ctx);
  int quickStarted = 0;
  quickDelegate.beginLaunch([&] { ++quickStarted; });
  // Stops just short of the pause; the next 0.01 seconds complete it. Together the two steps show
  // that the launch comes neither early nor late.
  quick.platform.scheduler.advance(AppDelegate::kLaunchPauseSeconds - 0.01);
  EXPECT_EQ(quickStarted, 0);
  quick.platform.scheduler.advance(0.01);
  EXPECT_EQ(quickStarted, 1);
}

TEST_F(StartupTest, ReinstallAdoptsTheCloudIdentityOnTheAttemptThatFindsIt) {
  scene.sceneWillConnect();
  // The reads at 0, 1, 2 and 3 seconds have found nothing. The identity put into the cloud next is
  // picked up by the read at 4 seconds, long before the twelfth.
  app.platform.scheduler.advance(3);
  EXPECT_FALSE(app.ctx.settings.getText(K::GET_UUID));
  // The cloud delivers the earlier installation's identity now.
  app.platform.cloud.remote["u8"] = QStringLiteral("11111111-2222-3333-4444-555555555555");
  app.platform.scheduler.advance(1);
  EXPECT_EQ(app.ctx.settings.getText(K::GET_UUID), QStringLiteral("11111111-2222-3333-4444-555555555555"));
  EXPECT_EQ(app.ctx.credentials.deviceIdentity(), QStringLiteral("11111111-2222-3333-4444-555555555555"));
  // Taken after the identity was adopted; a read still scheduled would raise it during the 20
  // seconds that follow.
  const int syncs = app.platform.cloud.syncs;
  app.platform.scheduler.advance(20);
  EXPECT_EQ(app.platform.cloud.syncs, syncs);  // the chain ended
}

TEST_F(StartupTest, SecondForegroundDuringTheWaitStartsNoSecondChain) {
  scene.sceneWillConnect();
  // Three reads are done and the chain is waiting for the fourth when the application goes away
  // and comes back twice.
  app.platform.scheduler.advance(2.5);
  scene.sceneDidEnterBackground();
  scene.sceneWillEnterForeground();
  scene.sceneWillEnterForeground();
  app.platform.scheduler.advance(20);
  // The same sum as on an undisturbed fresh install: 12 reads and one push. A second chain would
  // add reads of its own and could make a second identity.
  EXPECT_EQ(app.platform.cloud.syncs, 13);
  EXPECT_EQ(app.platform.scheduler.pendingTimers(), 0u);
}

TEST_F(StartupTest, LocalIdentityWinsAndIsNeverComparedWithTheCloud) {
  app.ctx.settings.setText(K::GET_UUID, QStringLiteral("AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA"));
  app.platform.cloud.remote["u8"] = QStringLiteral("BBBBBBBB-BBBB-BBBB-BBBB-BBBBBBBBBBBB");
  scene.sceneWillConnect();
  EXPECT_EQ(app.ctx.credentials.deviceIdentity(), QStringLiteral("AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA"));
  // Not even one read: with a valid identity stored locally the cloud is left alone, although it
  // holds a different one.
  EXPECT_EQ(app.platform.cloud.syncs, 0);
}

TEST_F(StartupTest, CreateIdentityDoesNothingWhenOneIsStored) {
  app.ctx.settings.setText(K::GET_UUID, QStringLiteral("AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA"));
  scene.createIdentity();
  // A new identity would have been pushed to the cloud, so the empty cloud shows that none was
  // made.
  EXPECT_TRUE(app.platform.cloud.remote.isEmpty());
}

TEST(TokenHex, TwoLowerCaseDigitsPerByte) {
  EXPECT_EQ(tokenToHex(QByteArray::fromHex("00010a0fff10ab")), QStringLiteral("00010a0fff10ab"));
  QByteArray all;
  // Covers each byte value. Those from 128 on are negative where char is signed, and would give
  // more than two digits if they were widened with their sign; small ones such as 0x0a must keep
  // their leading zero.
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString hex = tokenToHex(all);
  EXPECT_EQ(hex.size(), 512);
  EXPECT_EQ(hex, QString::fromLatin1(all.toHex()));
  EXPECT_EQ(tokenToHex({}), QString());
}

TEST_F(StartupTest, PushTokenIsStoredAsHexAndBecomesTheCredential) {
  AppDelegate delegate(app.ctx);
  // Launching registers for push messages and sets up the support chat, the keyboard and the idle
  // timer. The token arrives later through push.onToken, so this call has to come first.
  EXPECT_TRUE(delegate.didFinishLaunching());
  EXPECT_EQ(app.platform.push.registrations, 1);
  EXPECT_TRUE(app.platform.supportChat.isInitialised());
  EXPECT_FALSE(app.platform.supportChat.config().gallerySelection);
  EXPECT_FALSE(app.platform.supportChat.config().cameraCapture);
  EXPECT_TRUE(app.platform.supportChat.config().hideTeamMemberInfo);
  EXPECT_TRUE(app.platform.supportChat.config().inAppNotificationBanner);
  EXPECT_TRUE(app.platform.keyboard.enabled && app.platform.keyboard.toolbarEnabled &&
              app.platform.keyboard.resignOnTouchOutside);
  EXPECT_TRUE(app.platform.idleTimer.disabled());

  // Remembered so that the check below sees a flush caused by the token and not one from the
  // launch.
  const int flushes = app.platform.settings.flushes;
  app.platform.push.onToken(QByteArray::fromHex("0badf00d"));
  EXPECT_EQ(app.ctx.credentials.deviceToken(), QStringLiteral("0badf00d"));
  // The credential is a secret: never in the settings file.
  EXPECT_EQ(app.platform.secrets.values.value("GET_DeviceToken"), QStringLiteral("0badf00d"));
  EXPECT_FALSE(app.platform.settings.values.contains("GET_DeviceToken"));
  EXPECT_GT(app.platform.settings.flushes, flushes);
  // The support chat receives the raw bytes, while the credential is their hexadecimal text.
  EXPECT_EQ(app.platform.supportChat.pushToken(), QByteArray::fromHex("0badf00d"));

  // A failed registration keeps the earlier token.
  app.platform.push.onRegistrationFailed(QStringLiteral("no service"));
  EXPECT_EQ(app.ctx.credentials.deviceToken(), QStringLiteral("0badf00d"));
}

// The launch asks for the screen to stay awake; whether it does also follows the scene, so the
// request has no effect in the background and returns with the foreground.
TEST_F(StartupTest, TheScreenStaysAwakeOnlyWhileTheAppIsInFront) {
  AppDelegate delegate(app.ctx);
  delegate.didFinishLaunching();
  scene.sceneWillConnect();
  EXPECT_TRUE(app.platform.idleTimer.keepingAwake());
  scene.sceneDidEnterBackground();
  EXPECT_FALSE(app.platform.idleTimer.keepingAwake());
  scene.sceneWillEnterForeground();
  EXPECT_TRUE(app.platform.idleTimer.keepingAwake());
}

TEST_F(StartupTest, ForegroundReadsTheStoredTokenAndRefreshesTheUpdateFlag) {
  // Put straight into the secret store, past the credentials, so the scene has to read it when it
  // connects.
  app.platform.secrets.values["GET_DeviceToken"] = QStringLiteral("cafe");
  // Starts as true to show that the flag is cleared as soon as the scene connects, before the
  // lookup has answered.
  app.ctx.globals.updateAvailable = true;
  std::function<void(bool)> lookupDone;
  // Keeps the callback instead of answering, so the test can look at the state in between and then
  // answer by hand.
  app.ctx.isUpdateAvailable = [&](std::function<void(bool)> done) { lookupDone = std::move(done); };
  int chatPosts = 0;
  app.ctx.notifications.addObserver(this, NotificationNames::ChatMessagesReceived,
                                    [&](const Notification&) { ++chatPosts; });
  scene.sceneWillConnect();
  EXPECT_EQ(chatPosts, 1);
  EXPECT_EQ(app.ctx.credentials.deviceToken(), QStringLiteral("cafe"));
  EXPECT_FALSE(app.ctx.globals.updateAvailable);
  ASSERT_TRUE(lookupDone);
  lookupDone(true);
  EXPECT_TRUE(app.ctx.globals.updateAvailable);
  // The observer refers to the local `chatPosts`, so it is removed before that variable goes.
  app.ctx.notifications.removeObserver(this);
}

// Which linking screen marked the stack when the app went to the
// background: none, one still in the stack, one the stack no longer holds
// (the link completed meanwhile and took it off), one deleted since.
enum class Mark { none, held, leftTheStack, deleted };

// `before` and `after` are whole stacks with the bottom screen first, so a lock on top is the last
// entry.
struct LockCase {
  const char* name;
  bool passcodeOn;
  Mark mark;
  QStringList before;
  QStringList after;
};

class LockRouting : public StartupTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockRouting, EveryForegroundShowsTheLockUnlessALinkingScreenStillWaits) {
  const LockCase& c = GetParam();
  // With an identity stored the foreground starts no cloud reads, which leaves the navigation as
  // the only thing to watch.
  app.ctx.settings.setText(K::GET_UUID, QStringLiteral("AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA"));
  app.ctx.settings.setBool(K::Passcode_On, c.passcodeOn);
  auto linking = std::make_unique<QObject>();
  // Set for held, leftTheStack and deleted alike. What tells them apart comes next: only `held` is
  // also known to the navigator, and `deleted` loses the object while the mark is still set. For
  // leftTheStack the object lives on, but the navigator does not hold it.
  if (c.mark != Mark::none) app.ctx.globals.linkScreenInBackground.set(linking.get());
  if (c.mark == Mark::held) navigator.holding = {linking.get()};
  if (c.mark == Mark::deleted) linking.reset();
  navigator.stack = c.before;
  scene.sceneDidEnterBackground();
  scene.sceneWillEnterForeground();
  EXPECT_EQ(navigator.stack, c.after);
  if (c.passcodeOn) {
    // One return brings the window to the front once, also when the lock was already on top and
    // the stack did not change.
    EXPECT_EQ(navigator.madeVisible, 1);
  }
  if (c.after != c.before) {
    EXPECT_TRUE(navigator.lastAnimated);
  }
  // The mark counts for one return only: the next one, whatever is on show
  // then, rebuilds the stack under the lock.
  EXPECT_FALSE(app.ctx.globals.linkScreenInBackground);
  // The linking screen no longer counts as held, and the mark was used up by the first return.
  // With the passcode on, even the stack that was kept before is now cut down to the main screen
  // and the lock.
  navigator.holding.clear();
  scene.sceneDidEnterBackground();
  scene.sceneWillEnterForeground();
  if (c.passcodeOn) {
    EXPECT_EQ(navigator.stack, (QStringList{"Main_ViewController", "Login_ViewController"}));
  }
}

const QStringList kDetail{"Main_ViewController", "UserDetail_ViewController"};
const QStringList kQr{"Main_ViewController", "GetStarted_ViewController", "QR_ViewController"};
const QStringList kLocked{"Main_ViewController", "Login_ViewController"};

// Without a waiting linking screen the lock replaces what was open: main and detail become main
// and login. With one, the lock is put on top instead, so main, get started and QR stay and login
// is added, unless it is already there. The case names serve directly as test names, where
// GoogleTest allows no spaces, so they are written as one word.
INSTANTIATE_TEST_SUITE_P(Cases, LockRouting,
                         ::testing::Values(LockCase{"PasscodeOn", true, Mark::none, kDetail, kLocked},
                                           LockCase{"PasscodeOff", false, Mark::none, kDetail, kDetail},
                                           LockCase{"PasscodeOffWithALinkingScreen", false, Mark::held, kQr, kQr},
                                           LockCase{"ALinkingScreenStillWaitingKeepsTheStackUnderTheLock", true,
                                                    Mark::held, kQr, kQr + QStringList{"Login_ViewController"}},
                                           LockCase{"ALinkingScreenAlreadyUnderTheLockGetsNoSecondOne", true,
                                                    Mark::held, kQr + QStringList{"Login_ViewController"},
                                                    kQr + QStringList{"Login_ViewController"}},
                                           LockCase{"ALinkingScreenThatLeftTheStackKeepsNothing", true,
                                                    Mark::leftTheStack, QStringList{"Main_ViewController"}, kLocked},
                                           LockCase{"ALinkingScreenDeletedKeepsNothing", true, Mark::deleted,
                                                    QStringList{"Main_ViewController"}, kLocked}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace qm
