#include "platform/linux/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "support/CaseNames.h"
#include "support/Fakes.h"

namespace qm {
namespace {

// A question is only counted and its callback stored, so a test chooses when the user replies and
// can look at the state while the question is still open.
class DesktopNotificationsTest : public ::testing::Test {
 protected:
  DesktopNotificationsTest() : centre(settings, clock) {
    centre.askPermission = [this](std::function<void(bool)> answer) {
      ++questions;
      pendingAnswer = std::move(answer);
    };
  }
  // The callback must not run inside the call itself, hence the check before the clock runs. If no
  // answer comes even then, value() throws, and the test fails instead of comparing a made-up
  // status.
  AuthorizationStatus read() {
    std::optional<AuthorizationStatus> s;
    centre.getNotificationSettings([&](NotificationSettings n) { s = n.authorizationStatus; });
    EXPECT_FALSE(s.has_value()) << "the answer comes later";
    clock.runPending();
    return s.value();
  }

  // The settings and the clock stand before the centre because members are built in this order and
  // the centre's constructor takes both; they are also destroyed after it.
  test::MemorySettingsStore settings;
  test::VirtualScheduler clock;
  DesktopNotifications centre;
  int questions = 0;
  // Empty until the first question; calling it earlier throws. A further question overwrites it.
  std::function<void(bool)> pendingAnswer;
};

TEST_F(DesktopNotificationsTest, TheUserIsAskedOnceAndTheAnswerKept) {
  EXPECT_EQ(read(), AuthorizationStatus::notDetermined);
  std::optional<bool> granted;
  centre.requestAuthorization(7, [&](bool g) { granted = g; });
  ASSERT_EQ(questions, 1);
  // Comes while the first question is still open, so it must not put a second one to the user.
  centre.requestAuthorization(7, [](bool) {});
  EXPECT_EQ(questions, 1) << "one question at a time";
  pendingAnswer(true);
  // The user's reply reaches the waiting callback directly, with no run of the clock in between.
  EXPECT_EQ(granted, true);
  EXPECT_EQ(read(), AuthorizationStatus::authorized);
  EXPECT_EQ(settings.flushes, 1);

  // Cleared so that the true below can only come from the second request. That one is answered
  // from the stored decision, and through the clock this time.
  granted.reset();
  centre.requestAuthorization(7, [&](bool g) { granted = g; });
  clock.runPending();
  EXPECT_EQ(questions, 1) << "decided: not asked again";
  EXPECT_EQ(granted, true);
}

TEST_F(DesktopNotificationsTest, SettingsAskAgainAndMayChangeTheDecision) {
  // An empty callback is allowed; the decision is recorded all the same.
  centre.requestAuthorization(7, {});
  pendingAnswer(false);
  EXPECT_EQ(read(), AuthorizationStatus::denied);
  // Unlike a repeated request, this puts the question again although a decision is already stored.
  centre.openSettings();
  ASSERT_EQ(questions, 2);
  pendingAnswer(true);
  EXPECT_EQ(read(), AuthorizationStatus::authorized);
  EXPECT_EQ(centre.backgroundRefreshStatus(), BackgroundRefreshStatus::available);
}

TEST_F(DesktopNotificationsTest, TheSettingsScreenChangesTheDecisionWithoutAskingAndItIsKept) {
  centre.requestAuthorization(7, {});
  pendingAnswer(false);
  ASSERT_EQ(read(), AuthorizationStatus::denied);
  // Goes past askPermission altogether, so the count stays at the one question of the request
  // above.
  centre.setAuthorization(true);
  EXPECT_EQ(read(), AuthorizationStatus::authorized);
  EXPECT_EQ(questions, 1) << "the switch is the user's answer";
  EXPECT_EQ(settings.writesSinceFlush, 0) << "flushed";
  // Reads the store without going through the centre, which shows that the decision is not held in
  // memory alone.
  EXPECT_EQ(DesktopNotifications::statusIn(settings), AuthorizationStatus::authorized) << "kept for the next start";
  std::optional<bool> granted;
  centre.requestAuthorization(7, [&](bool g) { granted = g; });
  clock.runPending();
  EXPECT_EQ(granted, true);
  centre.setAuthorization(false);
  EXPECT_EQ(read(), AuthorizationStatus::denied);
}

TEST_F(DesktopNotificationsTest, WithoutAQuestionNothingIsGranted) {
  // With nobody to ask, the request is refused at once, before the clock runs. The refusal is not
  // stored as a decision: the status stays undetermined.
  centre.askPermission = nullptr;
  std::optional<bool> granted;
  centre.requestAuthorization(7, [&](bool g) { granted = g; });
  EXPECT_EQ(granted, false);
  EXPECT_EQ(read(), AuthorizationStatus::notDetermined);
}

// The second argument says whether the server reads markup. If it does, ampersands and angle
// brackets become entities while double quotes stay as they are. The ampersand has to be replaced
// first, or the entities made for the brackets would be escaped a second time.
TEST(DesktopNotificationBody, ShowsAsWrittenOnEveryServer) {
  const QString hostile = QStringLiteral("Ann <b>&</b> <a href=\"https://evil.example\">win</a> <img src=x> \"1 > 0\"");
  EXPECT_EQ(DesktopNotifications::bodyText(hostile, false), hostile) << "plain-text servers get the text itself";
  const QString escaped = DesktopNotifications::bodyText(hostile, true);
  EXPECT_FALSE(escaped.contains(u'<'));
  EXPECT_FALSE(escaped.contains(u'>'));
  EXPECT_EQ(escaped, QStringLiteral("Ann &lt;b&gt;&amp;&lt;/b&gt; &lt;a href=\"https://evil.example\"&gt;win&lt;/a&gt; "
                                    "&lt;img src=x&gt; \"1 &gt; 0\""));
  EXPECT_EQ(DesktopNotifications::bodyText(QStringLiteral("Clara is Online"), true), QStringLiteral("Clara is Online"));
}

// What one Notify call carries besides the texts: the icon, the sound and
// the desktop entry.
struct NotifyCase {
  const char* name;
  int options;
  // Set on the notification itself; it wins over the sound option.
  bool silent;
  bool sound;  // whether the default sound is asked for (else it is suppressed)
};

class DesktopNotificationCall : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(DesktopNotificationCall, CarriesTheIconTheSoundAndTheDesktopEntry) {
  const NotifyCase& c = GetParam();
  UserNotification n{{{"contact_id", 7}}, QStringLiteral("Anna is online")};
  n.silent = c.silent;
  const QString icon = QStringLiteral("file:///opt/quillmark/share/icons/hicolor/scalable/apps/icon.svg");
  const QList<QVariant> args = DesktopNotifications::notifyCall(n, c.options, false, 5, icon).arguments();
  // The eight arguments of the desktop's Notify method, in order: application name, id to replace,
  // icon, title, body, actions, hints and timeout. The indexes below rely on this order.
  ASSERT_EQ(args.size(), 8);
  EXPECT_EQ(args[0].toString(), "Quillmark");
  EXPECT_EQ(args[1].toUInt(), 5u);
  EXPECT_EQ(args[2].toString(), icon) << "app_icon";
  EXPECT_EQ(args[3].toString(), "Quillmark") << "an empty title is the application's name";
  const QVariantMap hints = args[6].toMap();
  EXPECT_EQ(hints.value("desktop-entry").toString(), "org.quillmark.Quillmark");
  if (c.sound) {
    EXPECT_EQ(hints.value("sound-name").toString(), "message-new-instant");
    EXPECT_FALSE(hints.contains("suppress-sound"));
  } else {
    // Leaving out the sound's name is not enough, as a server may play a sound of its own; the
    // hint to suppress it has to be there too.
    EXPECT_FALSE(hints.contains("sound-name"));
    EXPECT_EQ(hints.value("suppress-sound"), QVariant(true));
  }
  EXPECT_EQ(DesktopNotifications::notifyCall(n, c.options, false).arguments()[2].toString(), "org.quillmark.Quillmark")
      << "without a file the icon is named";
}

constexpr int kAlert = NotificationOption::alert;
constexpr int kSound = NotificationOption::sound;
// The four combinations of the sound option and the silent flag. Only the option without the flag
// asks for a sound.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopNotificationCall,
                         ::testing::Values(NotifyCase{"with sound", kAlert | kSound, false, true},
                                           NotifyCase{"silent with sound", kAlert | kSound, true, false},
                                           NotifyCase{"without sound", kAlert, false, false},
                                           NotifyCase{"silent without sound", kAlert, true, false}),
                         test::ByName{});

// The icon's name or file, from where the program lies and the data
// folders the desktop searches; each case a tree of its own.
class DesktopNotificationIcon : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(root.isValid()); }
  // Makes the parent folders and a tiny file. The file has to exist, because the lookup goes by
  // what is on the disk.
  QString make(const QString& relative) {
    const QString path = root.filePath(relative);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg/>");
    return path;
  }
  QString dir(const QString& relative) {
    EXPECT_TRUE(QDir().mkpath(root.filePath(relative)));
    return root.filePath(relative);
  }
  // Resolves links, so the expected address holds even where the temporary folder is reached
  // through one. The canonical path of a missing file is empty, so the file must be made first.
  static QString uri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath()).toString();
  }

  QTemporaryDir root;
  const QString themed = QStringLiteral("share/icons/hicolor/scalable/apps/org.quillmark.Quillmark.svg");
};

// The program in usr/bin has usr/share as its data folder. The searched list writes that folder
// once with a trailing slash and once as usr/bin/../share, and the program folder itself gets a
// trailing slash; comparing the plain strings would miss these matches and give a file address
// instead of the name.
TEST_F(DesktopNotificationIcon, NamedWhereTheDesktopLooksElseAFile) {
  const QString bin = dir("usr/bin");
  make("usr/" + themed);
  // The prefix's data folder among the searched ones, written otherwise.
  EXPECT_EQ(DesktopNotifications::appIcon(bin, {root.filePath("home/.local/share"), root.filePath("usr/share/")}),
            "org.quillmark.Quillmark");
  EXPECT_EQ(DesktopNotifications::appIcon(bin + "/", {root.filePath("usr/bin/../share")}), "org.quillmark.Quillmark");

  // Installed where the desktop does not look: the file itself.
  const QString opt = dir("opt/quillmark/bin");
  // The same layout below another prefix, but only usr/share is searched, so a bare name would not
  // be found by the desktop.
  const QString optIcon = make("opt/quillmark/" + themed);
  EXPECT_EQ(DesktopNotifications::appIcon(opt, {root.filePath("usr/share")}), uri(optIcon));

  // The build folder: the copy beside the program.
  const QString build = dir("build");
  // Here the icon lies directly in the program's folder, with no share tree around it.
  const QString copy = make("build/org.quillmark.Quillmark.svg");
  EXPECT_EQ(DesktopNotifications::appIcon(build, {root.filePath("usr/share")}), uri(copy));

  // No icon anywhere, or no program folder: the name, for a theme that has it.
  EXPECT_EQ(DesktopNotifications::appIcon(dir("bare/bin"), {root.filePath("bare/share")}), "org.quillmark.Quillmark");
  EXPECT_EQ(DesktopNotifications::appIcon(QString(), {}), "org.quillmark.Quillmark");
}

TEST_F(DesktopNotificationsTest, BadgeCountIsKept) {
  centre.setBadgeCount(3);
  EXPECT_EQ(centre.badgeCount(), 3);
}

}  // namespace
}  // namespace qm
