#include "platform/linux/DesktopNotifications.h"

#include <gtest/gtest.h>

#include "support/Fakes.h"

namespace qm {
namespace {

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  DesktopNotificationsTest() : centre(settings, clock) {
    centre.askPermission = [this](std::function<void(bool)> answer) {
      ++questions;
      pendingAnswer = std::move(answer);
    };
  }
  AuthorizationStatus read() {
    std::optional<AuthorizationStatus> s;
    centre.getNotificationSettings([&](NotificationSettings n) { s = n.authorizationStatus; });
    EXPECT_FALSE(s.has_value()) << "the answer comes later";
    clock.runPending();
    return s.value();
  }

  test::MemorySettingsStore settings;
  test::VirtualScheduler clock;
  DesktopNotifications centre;
  int questions = 0;
  std::function<void(bool)> pendingAnswer;
};

TEST_F(DesktopNotificationsTest, TheUserIsAskedOnceAndTheAnswerKept) {
  EXPECT_EQ(read(), AuthorizationStatus::notDetermined);
  std::optional<bool> granted;
  centre.requestAuthorization(7, [&](bool g) { granted = g; });
  ASSERT_EQ(questions, 1);
  centre.requestAuthorization(7, [](bool) {});
  EXPECT_EQ(questions, 1) << "one question at a time";
  pendingAnswer(true);
  EXPECT_EQ(granted, true);
  EXPECT_EQ(read(), AuthorizationStatus::authorized);
  EXPECT_EQ(settings.flushes, 1);

  granted.reset();
  centre.requestAuthorization(7, [&](bool g) { granted = g; });
  clock.runPending();
  EXPECT_EQ(questions, 1) << "decided: not asked again";
  EXPECT_EQ(granted, true);
}

TEST_F(DesktopNotificationsTest, SettingsAskAgainAndMayChangeTheDecision) {
  centre.requestAuthorization(7, {});
  pendingAnswer(false);
  EXPECT_EQ(read(), AuthorizationStatus::denied);
  centre.openSettings();
  ASSERT_EQ(questions, 2);
  pendingAnswer(true);
  EXPECT_EQ(read(), AuthorizationStatus::authorized);
  EXPECT_EQ(centre.backgroundRefreshStatus(), BackgroundRefreshStatus::available);
}

TEST_F(DesktopNotificationsTest, WithoutAQuestionNothingIsGranted) {
  centre.askPermission = nullptr;
  std::optional<bool> granted;
  centre.requestAuthorization(7, [&](bool g) { granted = g; });
  EXPECT_EQ(granted, false);
  EXPECT_EQ(read(), AuthorizationStatus::notDetermined);
}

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

TEST_F(DesktopNotificationsTest, BadgeCountIsKept) {
  centre.setBadgeCount(3);
  EXPECT_EQ(centre.badgeCount(), 3);
}

}  // namespace
}  // namespace qm
