/*
 * Sends push messages through the fake platform and checks two effects side by side: the
 * notifications posted inside the application and those the notification centre presents to the
 * user. The fixture collects the first in `posted`, the fake centre the second in `presented`.
 * install() connects the handlers to the push callback and makes them the centre's delegate, so
 * tests that start from onRemoteNotification call it first, while others call a handler directly.
 */
#include "app/Notifications.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTranslator>

#include "support/FakeUserNotifications.h"
#include "support/Fakes.h"
#include "ui/Images.h"

namespace qm {
namespace {

class NotificationsTest : public ::testing::Test {
 protected:
  NotificationsTest() : handlers(app.ctx, center) {
    for (const QString& name :
         {NotificationNames::HomePage, NotificationNames::UserPage, NotificationNames::ChatMessagesReceived})
      app.ctx.notifications.addObserver(this, name, [this](const Notification& n) { posted.push_back(n); });
  }
  // The callbacks capture `this` and write to `posted`, so they are removed before the members go.
  // The fixture is the key of all three registrations, and one call drops them.
  ~NotificationsTest() override { app.ctx.notifications.removeObserver(this); }

  test::TestApp app;
  test::FakeUserNotifications center;
  // Built from app.ctx and center, so it is declared after both and destroyed before them.
  AppNotifications handlers;
  std::vector<Notification> posted;
};

TEST_F(NotificationsTest, ContactPushPostsToTheListThenTheDetail) {
  handlers.install();
  const QVariantMap info{{"contact_id", qint64(12)}, {"status", "Online"}};
  app.platform.push.onRemoteNotification(info, QStringLiteral("Mara is Online"));
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].name, QStringLiteral("HomePage_notification"));
  EXPECT_EQ(posted[1].name, QStringLiteral("UserPage_notification"));
  EXPECT_EQ(posted[0].userInfo, info);
  // The sender goes along as the notification's object, so an observer can tell who posted.
  EXPECT_EQ(posted[0].object, &handlers);
}

TEST_F(NotificationsTest, PushWithoutContactIdStillPostsBoth) {
  handlers.didReceiveRemoteNotification({{"status", "Online"}});
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].name, NotificationNames::HomePage);
}

TEST_F(NotificationsTest, ForegroundPresentationDependsOnTheDelegate) {
  handlers.install();
  ASSERT_EQ(center.delegate(), &handlers);
  const QVariantMap info{{"contact_id", 12}, {"status", "Online"}};
  app.platform.push.onRemoteNotification(info, QStringLiteral("Mara is Online"));
  EXPECT_TRUE(center.presented.empty()) << "the application's own delegate presents nothing in front";

  // A local delegate that the centre only points to: it is destroyed before the fixture's centre,
  // which is why the test ends by setting the delegate to null.
  CustomNotificationDelegate custom;
  center.setDelegate(&custom);
  app.platform.push.onRemoteNotification(info, QStringLiteral("Mara is Online"));
  ASSERT_EQ(center.presented.size(), 1u);
  EXPECT_EQ(center.presented[0].second, 11) << "badge, sound and list";
  EXPECT_EQ(center.presented[0].first.body, QStringLiteral("Mara is Online"));

  center.status = AuthorizationStatus::denied;
  app.platform.push.onRemoteNotification(info, QString());
  // The one counted here is still the notification from before the permission was denied.
  EXPECT_EQ(center.presented.size(), 1u) << "nothing without permission";
  center.setDelegate(nullptr);
}

TEST_F(NotificationsTest, InTheBackgroundTheNotificationIsShownAsItIs) {
  bool front = false;
  // The function passed to install() answers whether the application is in front; false makes
  // applicationState() report background. Here the application's own delegate is in place, and the
  // notification is still presented, unlike in the foreground test above.
  handlers.install([&] { return front; });
  EXPECT_EQ(handlers.applicationState(), ApplicationState::background);
  app.platform.push.onRemoteNotification({{"contact_id", 3}}, QStringLiteral("x"));
  EXPECT_EQ(center.presented.size(), 1u);
  EXPECT_EQ(posted.size(), 2u) << "the open screens are updated all the same";
}

TEST_F(NotificationsTest, ResponsesCompleteOnceAndRouteNothingForContacts) {
  int completions = 0;
  // Each of the two delegates has to call its completion once, which makes 2; a delegate that
  // forgot the call or repeated it would change the sum.
  handlers.didReceive(UserNotification{{{"contact_id", 12}}, {}}, [&] { ++completions; });
  CustomNotificationDelegate custom;
  custom.didReceive(UserNotification{}, [&] { ++completions; });
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(posted.empty());
}

TEST_F(NotificationsTest, HandlersLeaveNothingBehind) {
  {
    // Only this inner object is installed, not the fixture's, so the empty callback and the null
    // delegate after the block are the work of its destructor. Otherwise both would still lead to
    // an object that is gone.
    AppNotifications scoped(app.ctx, center);
    scoped.install();
  }
  EXPECT_FALSE(app.platform.push.onRemoteNotification);
  EXPECT_EQ(center.delegate(), nullptr);
}

// What the desktop shows is in the user's language: a contact's presence
// with its name kept, a support message with the automatic reply
// translated; an alert of another form is shown as it came.
TEST_F(NotificationsTest, ShownTextsAreInTheUsersLanguage) {
  // The translation is loaded from a resource path (:/i18n), so the resources are registered
  // first.
  qmRegisterResources();
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(":/i18n/quillmark_de.qm")));
  QCoreApplication::installTranslator(&german);
  const QString reply = QStringLiteral(
      "Thanks for your message! Our support team has received it and will answer here, usually within a day.");
  // Both messages carry the same text and differ in `from`: only the one from support is
  // translated, since a user's own words stay as typed, even when they equal the automatic reply.
  const QVariantMap supportReply{{"support_message", QVariantMap{{"id", 4}, {"from", "support"}, {"text", reply}}}};
  const QVariantMap userMessage{{"support_message", QVariantMap{{"id", 5}, {"from", "user"}, {"text", reply}}}};
  struct Case {
    const char* name;
    QVariantMap info;
    QString alert;
    QString shown;
  };
  // The name is what stands before the closing "is Online" or "is Offline", so "Lis is Online"
  // keeps "Lis" although the name itself contains "is". For support messages the body comes from
  // the payload's text: the alert says only "Support: Thanks", but the whole reply is shown.
  const Case cases[] = {
      {"online", {{"contact_id", 2}, {"status", "Online"}}, "Ben is Online", "Ben ist online"},
      {"offline", {{"contact_id", 2}, {"status", "Offline"}}, "Ben is Offline", "Ben ist offline"},
      {"a name with is", {{"contact_id", 2}, {"status", "Online"}}, "Lis is Online", "Lis ist online"},
      {"another form", {{"contact_id", 2}, {"status", "Online"}}, "Ben came online", "Ben came online"},
      {"no name", {{"contact_id", 2}, {"status", "Online"}}, " is Online", " is Online"},
      {"automatic reply", supportReply, "Support: Thanks",
       "Support: Danke für deine Nachricht! Unser Support-Team hat sie erhalten und antwortet hier, meist "
       "innerhalb eines Tages."},
      {"the user's own words", userMessage, "Support: Thanks", QStringLiteral("Support: ") + reply},
  };
  center.status = AuthorizationStatus::authorized;
  // Reported as never in front, so each push is presented and its text can be read from the
  // centre.
  handlers.install([] { return false; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that the size of 1 below counts this push alone.
    center.presented.clear();
    app.platform.push.onRemoteNotification(c.info, c.alert);
    ASSERT_EQ(center.presented.size(), 1u);
    EXPECT_EQ(center.presented[0].first.body, c.shown);
  }
  QCoreApplication::removeTranslator(&german);
}

// A double counts when it has no fraction: 12.0 gives 12, 12.5 gives nothing. The text "12" and
// `true` are refused although QVariant could convert both to a number, and 1 << 40 shows that
// values beyond 32 bits survive.
TEST(IntegerMember, OnlyWholeNumbers) {
  const struct {
    QVariant value;
    std::optional<qint64> expected;
  } cases[] = {
      {QVariant(12), 12},
      {QVariant(qint64(1) << 40), qint64(1) << 40},
      {QVariant(12.0), 12},
      {QVariant(12.5), std::nullopt},
      {QVariant("12"), std::nullopt},
      {QVariant(true), std::nullopt},
      {QVariant(), std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(integerMember({{"contact_id", c.value}}, "contact_id"), c.expected) << c.value.toString().toStdString();
}

}  // namespace
}  // namespace qm
