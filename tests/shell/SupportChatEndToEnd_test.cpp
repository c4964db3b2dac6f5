// The support chat against the development service on loopback, with the
// application's real network, timers and push stream: a question sent from
// the conversation screen is answered by the service a few seconds later
// (on its own clock), the answer arrives by push, the home screen's badge
// shows it, and the conversation screen shows it when opened again.
#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/AppDelegate.h"
#include "app/Notifications.h"
#include "contacts/HomeViewController.h"
#include "platform/linux/LinuxPushChannel.h"
#include "qmdev/Service.h"
#include "qmdev/Support.h"
#include "shell/SupportChatBubble.h"
#include "shell/SupportChat_ViewController.h"
#include "support/Fakes.h"
#include "support/LiveApp.h"
#include "ui/TableView.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

TEST(SupportChatEndToEnd, TheAnswerArrivesByPushRaisesTheBadgeAndShowsInTheConversation) {
  test::LiveService live;
  qmdev::Service& service = *live.service;
  auto& serviceClock = live.clock;
  const QString base = live.base;
  // The application's side, with its real network and timers.
  test::LiveApp app(base);
  AppContext& ctx = app.ctx;
  LinuxPushChannel& push = app.push;
  NotificationCenter& notifications = app.notifications;
  test::FakeNavigator& navigator = app.navigator;

  const QString identity = QStringLiteral("2C3D4E5F-6A7B-4C8D-9E0F-1A2B3C4D5E6F");
  ASSERT_TRUE(app.launch(identity));
  QWidget window;
  HomeViewController* home = app.showHome(window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ctx.globals.loginSucceeded; }, 15000)) << "the home screen logs in";
  const std::int64_t userId = service.store().transact([&](qmdev::Db& db) -> std::int64_t {
    auto q = db.query("SELECT id FROM users WHERE identity = ?1", identity.toStdString());
    return q.next() ? q.i64(0) : 0;
  });
  ASSERT_NE(userId, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return push.streamOpen() && service.pushHub().openStreams(userId) == 1; }, 15000))
      << "the service holds the app's push stream";

  // The chat button opens the conversation over the home screen.
  auto* badge = home->findChild<QPushButton*>(QStringLiteral("btn_chat_bedge"));
  ASSERT_NE(badge, nullptr);
  home->findChild<QPushButton*>(QStringLiteral("btn_chat"))->click();
  ASSERT_EQ(navigator.presented, QStringList{"SupportChat_ViewController"});
  home->viewDidDisappear();
  auto openChat = [&] {
    auto* screen = new SupportChat_ViewController(ctx, &window);
    screen->resize(390, 844);
    screen->loadIfNeeded();
    screen->viewWillAppear();
    return screen;
  };
  SupportChat_ViewController* conversation = openChat();
  auto* empty = conversation->findChild<QWidget*>(QStringLiteral("lbl_empty"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !empty->isHidden(); }, 15000)) << "a first conversation is empty";

  const QString question = QStringLiteral("How do I add a contact?");
  conversation->findChild<QPlainTextEdit*>(QStringLiteral("tf_message"))->setPlainText(question);
  conversation->findChild<QPushButton*>(QStringLiteral("btn_send"))->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return conversation->messages().size() == 1; }, 15000));
  EXPECT_EQ(conversation->bubbleAt(0)->text(), question);
  EXPECT_TRUE(conversation->bubbleAt(0)->isFromUser());

  // Back on the home screen, which asks for the unread count a second
  // after appearing: none yet.
  conversation->Close_Btn_Action();
  conversation->viewDidDisappear();
  delete conversation;
  const std::size_t badgesBefore = app.centre.badges.size();
  home->viewWillAppear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.centre.badges.size() > badgesBefore; }, 15000));
  EXPECT_EQ(app.centre.badges.back(), 0);
  EXPECT_TRUE(badge->isHidden());
  ASSERT_GE(notifications.observerCount(NotificationNames::ChatMessagesReceived), 1);

  // The service's answer falls due a few seconds later on its clock.
  serviceClock->advance(qmdev::kSupportReplyDelaySeconds);
  service.runSimulation();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !badge->isHidden(); }, 15000)) << "the badge rises with the answer";
  EXPECT_EQ(badge->text(), QStringLiteral("1"));
  EXPECT_EQ(app.centre.badges.back(), 1);

  // Opened again, the conversation shows the answer and reads it.
  home->Live_Support_Btn_Action();
  EXPECT_EQ(app.centre.badges.back(), 0);
  home->viewDidDisappear();
  conversation = openChat();
  ASSERT_TRUE(QTest::qWaitFor([&] { return conversation->messages().size() == 2; }, 15000));
  SupportChatBubble* answer = conversation->bubbleAt(1);
  ASSERT_NE(answer, nullptr);
  EXPECT_FALSE(answer->isFromUser());
  EXPECT_EQ(answer->text().toStdString(), qmdev::kSupportCannedReply);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ctx.platform.supportChat.unreadCount() == 0; }, 15000))
      << "the answer on show is marked read";

  delete conversation;
  delete home;
  push.stopStream();
  service.stop();
}

}  // namespace
}  // namespace qm
