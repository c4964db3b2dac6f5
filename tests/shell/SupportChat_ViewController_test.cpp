// The support conversation screen with scripted service replies: loading,
// the bubbles, read marking, sending with its refusals, Enter and
// Shift+Enter, live answers; and the home screen's chat button and unread
// badge, whose count now comes from the service.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/Notifications.h"
#include "app/SupportChatClient.h"
#include "base/DeviceEnv.h"
#include "contacts/HomeViewController.h"
#include "shell/SupportChatBubble.h"
#include "shell/SupportChat_ViewController.h"
#include "support/Accessibility.h"
#include "support/CaseNames.h"
#include "support/Fakes.h"
#include "ui/AlertCenter.h"
#include "ui/TableView.h"

namespace qm {
namespace {

using namespace test;
using K = UserDefaultsKeys;

// Drives the conversation screen and the home screen's badge with a fake transport and a scheduler
// moved by hand, so replies and delays happen exactly when a test asks for them. The JSON builders
// shape what the service says, ChatApp holds the application doubles and reads back the recorded
// requests, and the two fixtures derived from it add the screen under test. A test typically opens
// the screen, answers the open request, then looks at widgets, requests or badge numbers. A
// request stays open until it is answered, so the state between sending and reply can be checked
// too.
const QString kIdentity = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
const QString kToken = QStringLiteral("ab01cd02");

// The default `sent_at` shows as 11:58 AM in the fixture's en_US and UTC setting. Tests of
// ordering or dates pass their own.
QJsonObject message(int id, const char* from, const QString& text, const char* sentAt = "2026-03-10T11:58:00.000Z") {
  return {{"id", id}, {"from", from}, {"text", text}, {"sent_at", sentAt}};
}

// Answers the GET of support/messages. The unread count travels beside the messages and is not
// derived from them, so a test must keep the two consistent itself.
QByteArray conversationJson(const QJsonArray& messages, int unread) {
  return QJsonDocument(QJsonObject{{"error", false}, {"message", ""}, {"messages", messages}, {"unread", unread}})
      .toJson(QJsonDocument::Compact);
}

// Answers the POST to support/messages: the same path as the load, but a single object under
// `support_message` instead of a `messages` array.
QByteArray sentJson(const QJsonObject& stored) {
  return QJsonDocument(QJsonObject{{"error", false}, {"message", ""}, {"support_message", stored}})
      .toJson(QJsonDocument::Compact);
}

// Serves both support/unread and support/read, which reply with the same shape.
QByteArray unreadJson(int unread) {
  return QJsonDocument(QJsonObject{{"error", false}, {"message", ""}, {"unread", unread}})
      .toJson(QJsonDocument::Compact);
}

// What the service pushes with an answer of support.
QVariantMap supportPush(int id, const QString& text) {
  // The message sits under the same key as in the reply to a send, but as a variant map, the form
  // a notification's user info has. The sender is fixed to support.
  return {{"support_message", message(id, "support", text).toVariantMap()},
          {"aps", QVariantMap{{"alert", QStringLiteral("Support: ") + text}}}};
}

// The application with its identity and device token stored.
class ChatApp : public ::testing::Test {
 protected:
  ChatApp() : env_({"en_US", "UTC"}) {
    app.ctx.navigator = &navigator;
    app.ctx.settings.setText(K::GET_UUID, kIdentity);
    app.ctx.settings.setText(K::GET_DeviceToken, kToken);
    // Follows the two writes above, so the credentials are read again with identity and token
    // already stored.
    app.ctx.credentials.reload();
    window.resize(390, 844);
  }

  FakeHttpTransport& http() { return app.platform.http; }
  std::vector<int>& iconBadges() { return app.platform.userNotifications.badges; }
  // The requests sent to `path` (after "/api/"), with their method.
  QStringList sentTo(const QString& path) const {
    // Compares exactly what follows "/api/" (five characters): a URL ending in "/api/support/read"
    // gives "support/read". The methods come out in sending order, so a load followed by a send
    // gives GET, POST.
    QStringList out;
    for (const HttpRequest& r : app.platform.http.sent)
      if (r.url.mid(r.url.indexOf(QLatin1String("/api/")) + 5) == path) out << QString::fromLatin1(r.method);
    return out;
  }
  // A request without a body gives an empty object, so looking up a key yields a default value and
  // the comparison fails instead of crashing.
  static QJsonObject body(const HttpRequest& r) { return QJsonDocument::fromJson(r.body.value_or("")).object(); }
  const HttpRequest* lastSentTo(const QString& path) const {
    // Searches from the newest request back, and matches the end of the URL only. The pointer
    // leads into the transport's own record, so use it before further requests are made; it is
    // null when nothing matches.
    for (auto it = app.platform.http.sent.rbegin(); it != app.platform.http.sent.rend(); ++it)
      if (it->url.endsWith(path)) return &*it;
    return nullptr;
  }
  // A remote notification reaching the running application.
  void deliverPush(const QVariantMap& userInfo) {
    // The push takes effect before this returns, so tests can check bubbles and requests on the
    // next line.
    AppNotifications handlers(app.ctx, app.platform.userNotifications);
    handlers.didReceiveRemoteNotification(userInfo);
  }

  // Declared first so that locale and time zone are set before the application is built and are
  // put back only after it is gone. The expected time texts depend on them.
  ScopedDeviceEnv env_;
  TestApp app;
  FakeNavigator navigator;
  // Declared after `app`, hence destroyed before it: the screens parented to the window go while
  // the context they refer to still exists.
  QWidget window;
};

// The screen is built but not loaded here, so a test can still show the window or fill the
// navigator's stack before calling open().
class SupportChatTest : public ChatApp {
 protected:
  SupportChatTest() {
    chat = new SupportChat_ViewController(app.ctx, &window);
    chat->resize(390, 844);
  }
  // Loading builds the widgets, and appearing then sends the GET for the conversation. The request
  // is left open for the test to answer.
  void open() {
    chat->loadIfNeeded();
    chat->viewWillAppear();
  }
  // Opens and answers the load with `messages`.
  void openWith(const QJsonArray& messages, int unread = 0) {
    open();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(http().replyTo("support/messages", conversationJson(messages, unread)));
    app.platform.scheduler.advance(0.2);  // the overlay goes
  }

  template <class T = QWidget>
  T* widget(const char* name) const {
    // ASSERT needs a void function, so a missing widget is reported with EXPECT, together with the
    // name looked for.
    T* w = chat->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QPlainTextEdit* field() const { return widget<QPlainTextEdit>("tf_message"); }
  QPushButton* sendButton() const { return widget<QPushButton>("btn_send"); }
  // Asks for isHidden() and not isVisible(): most tests never show the window, and a child of an
  // unshown window is never visible, whatever the screen decided.
  bool isShown(const char* name) const { return !widget(name)->isHidden(); }
  int rows() const { return widget<TableView>("messages_tableView")->rowCount(); }
  QStringList bubbleTexts() const {
    QStringList out;
    for (int row = 0; row < rows(); ++row) out << chat->bubbleAt(row)->text();
    return out;
  }
  // Null when no alert is up, which is how a successful send is told from a refused one.
  const Alert* alert() { return AlertCenter::of(chat)->current(); }

  SupportChat_ViewController* chat;
};

// Opened from the side menu by keyboard, what is typed next is the
// message: the field has the keyboard once the conversation's wait is over.
TEST_F(SupportChatTest, TheMessageFieldHasTheKeyboardOnceLoaded) {
  // Qt reports a focus widget only within the active window, so the window has to be shown and
  // activated before the conversation loads.
  window.show();
  QApplication::setActiveWindow(&window);
  openWith({message(1, "support", "Hello")});
  EXPECT_EQ(QApplication::focusWidget(), field());
}

TEST_F(SupportChatTest, LoadsWhenItAppearsShowsBubblesAndMarksSupportsAnswersRead) {
  open();
  // The reply is still open here, so this single zero comes from appearing and not from a count
  // sent by the service.
  EXPECT_EQ(iconBadges(), std::vector<int>{0}) << "opening the chat clears the icon badge";
  EXPECT_EQ(app.platform.supportChat.userIdentifier(), kIdentity) << "the chat talks as the device identity";
  ASSERT_EQ(sentTo("support/messages"), QStringList{"GET"});
  EXPECT_FALSE(isShown("lbl_empty")) << "nothing to say before the conversation is there";

  // Markup in the text must come out letter for letter. Interpreted as rich text it would lose its
  // tags and could ask for an image.
  const QString markup = QStringLiteral("<b>Hello</b> <img src=x>");
  ASSERT_TRUE(http().replyTo(
      "support/messages",
      conversationJson({message(1, "user", "Hi", "2026-03-09T18:05:00.000Z"), message(3, "support", markup),
                        message(2, "user", "Anyone?", "2026-03-10T11:57:00.000Z")},
                       1)));
  // The reply lists the ids as 1, 3, 2, while the bubbles follow 1, 2, 3.
  EXPECT_EQ(bubbleTexts(), (QStringList{"Hi", "Anyone?", markup})) << "in the service's order of ids";
  EXPECT_TRUE(chat->bubbleAt(0)->isFromUser());
  EXPECT_FALSE(chat->bubbleAt(2)->isFromUser());
  // In the locale's own form (en_US: its 12-hour clock).
  EXPECT_EQ(chat->bubbleAt(0)->time(), QString::fromUtf8("Mar 9, 6:05\u202fPM")) << "an earlier day shows its date";
  EXPECT_EQ(chat->bubbleAt(2)->time(), QString::fromUtf8("11:58\u202fAM"));
  const auto* text = chat->bubbleAt(2)->findChild<QLabel*>(QStringLiteral("lbl_message"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->textFormat(), Qt::PlainText) << "outside text is never markup";
  EXPECT_FALSE(isShown("lbl_empty"));

  const HttpRequest* read = lastSentTo("support/read");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->method, "POST");
  // One request covers all messages up to an id: 3 is the highest, although it came second in the
  // reply.
  EXPECT_EQ(body(*read).value("up_to").toInteger(), 3);
  ASSERT_TRUE(http().replyTo("support/read", unreadJson(0)));
  EXPECT_EQ(app.platform.supportChat.unreadCount(), 0);

  // A second appearance loads again but marks nothing already marked.
  chat->viewDidDisappear();
  chat->viewWillAppear();
  ASSERT_TRUE(http().replyTo("support/messages", conversationJson({message(3, "support", markup)}, 0)));
  // Message 3 came again but was marked the first time, so the count stays at the one request from
  // before.
  EXPECT_EQ(sentTo("support/read").size(), 1);
}

// A long message wraps inside its bubble (at most part of the row's width)
// and the bubble is tall enough for every line, for either sender.
TEST_F(SupportChatTest, ALongMessageShowsEveryLine) {
  const QString longText = QStringLiteral(
      "Thanks for your message! Our support team has received it and will answer here, usually within a day.");
  window.resize(390, 844);
  window.show();
  openWith({message(1, "user", longText), message(2, "support", longText)});
  // Bubble sizes are settled by posted layout events. Without delivering them the widths and
  // heights below would be those from before the layout.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  for (int row = 0; row < 2; ++row) {
    SupportChatBubble* bubble = chat->bubbleAt(row);
    ASSERT_NE(bubble, nullptr);
    auto* text = bubble->findChild<SupportChatText*>(QStringLiteral("lbl_message"));
    ASSERT_NE(text, nullptr);
    ASSERT_GT(text->width(), 0);
    EXPECT_LT(text->width(), bubble->width()) << "the bubble leaves room on the other side";
    // heightForWidth() gives the height the wrapped text needs at its present width; anything less
    // would hide the last lines.
    EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "row " << row << " cuts lines off";
    // More than two line heights proves that the text really wrapped; a single clipped line could
    // otherwise pass the width check.
    EXPECT_GT(text->height(), 2 * text->fontMetrics().height()) << "the text wraps";
  }
}

TEST_F(SupportChatTest, AnEmptyConversationShowsTheFriendlyLine) {
  openWith({});
  EXPECT_TRUE(isShown("lbl_empty"));
  EXPECT_EQ(widget<QLabel>("lbl_empty")->text(), QStringLiteral("Ask us anything. We usually answer within a day."));
  EXPECT_FALSE(isShown("messages_tableView"));
  // With no message there is no id to mark up to, so no read request goes out.
  EXPECT_TRUE(sentTo("support/read").isEmpty());
  EXPECT_FALSE(sendButton()->isEnabled());
}

TEST_F(SupportChatTest, SendingShowsTheStoredMessageAndClearsTheField) {
  openWith({message(1, "user", "First")});
  struct Typed {
    const char* text;
    bool sendable;
  };
  // The button follows the text as it would be sent: blanks and a lone control character (\x07)
  // count as nothing, while " x " still holds a letter.
  for (const Typed& t : {Typed{"", false}, Typed{"  \n\t ", false}, Typed{"\x07", false}, Typed{" x ", true}}) {
    field()->setPlainText(QString::fromUtf8(t.text));
    EXPECT_EQ(sendButton()->isEnabled(), t.sendable) << "'" << t.text << "'";
  }

  // Outer blanks go and the inner line break arrives as a single \n, so "  Where is my\r\nlink?
  // \n" is sent as "Where is my\nlink?".
  field()->setPlainText(QStringLiteral("  Where is my\r\nlink?  \n"));
  sendButton()->click();
  const HttpRequest* sent = lastSentTo("support/messages");
  ASSERT_NE(sent, nullptr);
  ASSERT_EQ(sent->method, "POST");
  EXPECT_EQ(body(*sent).value("text").toString(), QStringLiteral("Where is my\nlink?"));
  EXPECT_FALSE(sendButton()->isEnabled()) << "one message at a time";
  // Clicked while the first send is still open: the button is disabled, so there must still be one
  // POST.
  sendButton()->click();
  EXPECT_EQ(sentTo("support/messages").count("POST"), 1);

  // The bubble is made from the message the service stored, with its id 2, and the field is
  // cleared only once that reply is in.
  ASSERT_TRUE(http().replyTo("support/messages", sentJson(message(2, "user", "Where is my\nlink?"))));
  EXPECT_EQ(bubbleTexts(), (QStringList{"First", "Where is my\nlink?"}));
  EXPECT_TRUE(chat->bubbleAt(1)->isFromUser());
  EXPECT_TRUE(field()->toPlainText().isEmpty());
  EXPECT_FALSE(sendButton()->isEnabled());
  EXPECT_EQ(alert(), nullptr);
}

struct SendTrouble {
  std::string name;
  // Empty in the case without a network, where there is no request to answer. Calling an empty
  // std::function throws, so the test checks `networkGone` first.
  std::function<void(TestPlatform&)> answer;  // answers the send (or takes the network away before)
  bool networkGone;
  QString alertTitle;
};

// Joins the chat fixture with the parameter, so the cases can use openWith(), field() and the
// other helpers.
class SupportChatSendTrouble : public SupportChatTest, public ::testing::WithParamInterface<SendTrouble> {};

TEST_P(SupportChatSendTrouble, AlertsAndKeepsTheText) {
  const SendTrouble& c = GetParam();
  openWith({});
  field()->setPlainText(QStringLiteral("My question"));
  // Set after the conversation has loaded, so the missing network affects the send alone.
  app.platform.reachability.reachable = !c.networkGone;
  sendButton()->click();
  if (c.networkGone)
    EXPECT_TRUE(sentTo("support/messages").count("POST") == 0) << "nothing is sent without a network";
  else
    c.answer(app.platform);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, c.alertTitle);
  EXPECT_EQ(field()->toPlainText(), QStringLiteral("My question"));
  EXPECT_TRUE(sendButton()->isEnabled()) << "ready for another try";
  // A message that was not stored gets no bubble; it exists only in the field.
  EXPECT_EQ(rows(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, SupportChatSendTrouble,
    ::testing::Values(
        SendTrouble{"refused with a reason",
                    [](TestPlatform& p) {
                      // A reason given by the service becomes the alert's title word for word.
                      // Without one, or without any reply, the screen falls back on its own texts,
                      // as the next two cases show.
                      p.http.replyTo("support/messages",
                                     R"({"error":true,"message":"The message is too long: at most 2000 characters"})",
                                     400);
                    },
                    false, QStringLiteral("The message is too long: at most 2000 characters")},
        SendTrouble{"refused without a reason",
                    [](TestPlatform& p) { p.http.replyTo("support/messages", R"({"error":true})", 500); }, false,
                    QStringLiteral("something went wrong from server please try after sometime!")},
        SendTrouble{"no answer", [](TestPlatform& p) { p.http.failNext(); }, false,
                    QStringLiteral("Your message could not be sent. Please try again.")},
        SendTrouble{"no network", {}, true, QStringLiteral("Please check network connection.")}),
    ByName{});

TEST_F(SupportChatTest, EnterSendsAndShiftEnterStartsANewLine) {
  openWith({});
  field()->setFocus();
  QTest::keyClick(field(), Qt::Key_Return);
  EXPECT_TRUE(field()->toPlainText().isEmpty()) << "Enter on an empty field adds no line";
  QTest::keyClicks(field(), QStringLiteral("one"));
  QTest::keyClick(field(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(field(), QStringLiteral("two"));
  EXPECT_TRUE(sentTo("support/messages").count("POST") == 0);
  // The keypad's Enter is a different key code from Return and carries a modifier, yet has to send
  // as well; only Shift makes a new line.
  QTest::keyClick(field(), Qt::Key_Enter, Qt::KeypadModifier);
  const HttpRequest* sent = lastSentTo("support/messages");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(body(*sent).value("text").toString(), QStringLiteral("one\ntwo"));
}

TEST_F(SupportChatTest, AnswersAppearWhileOnShowAndAreMarkedRead) {
  openWith({message(1, "user", "Question")});
  int homePageNotifications = 0;
  // The observer writes to a local variable by reference, so it must be removed before the test
  // ends, as the last line does.
  app.ctx.notifications.addObserver(this, NotificationNames::HomePage,
                                    [&](const Notification&) { ++homePageNotifications; });

  deliverPush(supportPush(2, QStringLiteral("Answer")));
  EXPECT_EQ(bubbleTexts(), (QStringList{"Question", "Answer"}));
  EXPECT_EQ(homePageNotifications, 0) << "a support push is no contact push";
  ASSERT_NE(lastSentTo("support/read"), nullptr);
  EXPECT_EQ(body(*lastSentTo("support/read")).value("up_to").toInteger(), 2);
  // Same id as before, so it is recognised as already shown.
  deliverPush(supportPush(2, QStringLiteral("Answer")));
  EXPECT_EQ(rows(), 2) << "the same answer twice is one bubble";

  // Back in the front the notification brings no message: the conversation
  // is fetched again, without an overlay.
  app.ctx.notifications.post(NotificationNames::ChatMessagesReceived, this);
  // The reply repeats 1 and 2 and adds 4: the known messages keep their single bubbles, and the
  // read mark moves on from 2 to 4.
  ASSERT_TRUE(http().replyTo(
      "support/messages",
      conversationJson({message(1, "user", "Question"), message(2, "support", "Answer"), message(4, "support", "More")},
                       1)));
  EXPECT_EQ(bubbleTexts(), (QStringList{"Question", "Answer", "More"}));
  EXPECT_EQ(body(*lastSentTo("support/read")).value("up_to").toInteger(), 4);
  EXPECT_FALSE(chat->progress().isShown());

  // Off screen nothing is marked read.
  chat->viewDidDisappear();
  // Counts requests to all paths, so a reload triggered by the push would be noticed as well as a
  // read mark.
  const std::size_t before = http().sent.size();
  deliverPush(supportPush(5, QStringLiteral("Later")));
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(http().sent.size(), before);
  app.ctx.notifications.removeObserver(this);
}

TEST_F(SupportChatTest, NewMessagesKeepTheListAtItsEnd) {
  // Without a shown window the list gets no real geometry, and the scroll bar would have no range
  // to test.
  window.show();
  QJsonArray many;
  for (int id = 1; id <= 30; ++id)
    many.append(message(id, id % 2 ? "user" : "support",
                        QStringLiteral("Message %1 with a longer line that wraps onto a second line").arg(id)));
  openWith(many);
  QScrollBar* bar = widget<TableView>("messages_tableView")->verticalScrollBar();
  // The range grows as the rows are laid out in the event loop, so the end is waited for. Asking
  // for a maximum above 0 keeps an empty range, where 0 equals 0, from passing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }))
      << bar->value() << " of " << bar->maximum();
  // Remembered so that the next wait can tell the longer list from the old one, which was already
  // at its end.
  const int before = bar->maximum();
  deliverPush(supportPush(31, QStringLiteral("The newest answer")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > before && bar->value() == bar->maximum(); }))
      << before << " " << bar->value() << " of " << bar->maximum();

  // Scrolled back to read, an answer does not pull the list away; a sent
  // message shows.
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  deliverPush(supportPush(32, QStringLiteral("Another answer")));
  // Gives a scroll queued by the push the chance to happen, so that the 0 below means the list
  // really stayed.
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);
  field()->setPlainText(QStringLiteral("Thanks"));
  sendButton()->click();
  ASSERT_TRUE(http().replyTo("support/messages", sentJson(message(33, "user", "Thanks"))));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0 && bar->value() == bar->maximum(); }));

  // A very long word wraps inside the bubble instead of widening it.
  deliverPush(supportPush(34, QString(400, u'w')));
  // 400 letters without a space offer no word boundary to break at. The wait for the height lets
  // the wrapping finish before the width is compared with the bubble's share of the 390 pixel row.
  QWidget* bubble = chat->bubbleAt(rows() - 1)->findChild<QWidget*>(QStringLiteral("bubble"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bubble->height() > 60; }));
  EXPECT_LE(bubble->width(), static_cast<int>(390 * SupportChatBubble::kWidthShare));
}

TEST_F(SupportChatTest, CloseLeavesAndEveryControlIsNamed) {
  // The stack starts with a screen below the chat, so closing must remove just the top entry.
  navigator.stack = {QStringLiteral("Main_ViewController"), QStringLiteral("SupportChat_ViewController")};
  open();
  // The helper returns how many controls it looked at; the lower bound keeps a screen with none
  // from passing.
  EXPECT_GE(expectEveryControlNamed(chat), 2);
  EXPECT_EQ(widget<QLabel>("lbl_title")->text(), QStringLiteral("Live Support"));
  widget<QPushButton>("btn_close")->click();
  EXPECT_EQ(navigator.stack, QStringList{"Main_ViewController"});
}

// The home screen's side of the chat.
class HomeChatTest : public ChatApp {
 protected:
  HomeChatTest() {
    // Written before the screen is created, so loading already finds the setting.
    app.ctx.settings.setBool(K::Introshowed, true);
    // The screen gets this fixture's own `center`. Its badge numbers are therefore read from
    // center.badges, not through iconBadges(), which looks at the platform's.
    home = new HomeViewController(app.ctx, center, &window);
    home->resize(390, 844);
    home->loadIfNeeded();
  }
  QPushButton* badge() const { return home->findChild<QPushButton*>(QStringLiteral("btn_chat_bedge")); }
  // Answers the newest open request to `path` with `reply`.
  void answerNewest(const QString& path, const HttpReply& reply) {
    // Lets a test answer a later request while an earlier one to the same path stays open, and
    // pass any reply, including a failed one.
    auto& pending = app.platform.http.pending;
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
      if (!it->request.url.endsWith(path)) continue;
      // The callback is moved out and the entry erased before it is called, because it may send a
      // new request and so change `pending` under the iterator.
      auto done = std::move(it->done);
      // A reverse iterator's base() lies one past its element, so erasing needs the base of the
      // next one: with two entries, rbegin() leads to index 1.
      pending.erase(std::next(it).base());
      done(reply);
      return;
    }
    ADD_FAILURE() << "no open request to " << path.toStdString();
  }

  FakeUserNotifications center;
  // Turns null when the screen is deleted, as one test does while a request is still open.
  QPointer<HomeViewController> home;
};

TEST_F(HomeChatTest, TheBadgeShowsTheServicesCountASecondAfterAppearing) {
  home->viewWillAppear();
  // 0.9 and then 0.1 seconds bracket the delay: nothing is sent before the full second, and the
  // request goes out as it completes.
  app.platform.scheduler.advance(0.9);
  EXPECT_TRUE(sentTo("support/unread").isEmpty());
  app.platform.scheduler.advance(0.1);
  ASSERT_EQ(sentTo("support/unread"), QStringList{"GET"});
  EXPECT_TRUE(center.badges.empty()) << "nothing before the service answers";
  ASSERT_TRUE(http().replyTo("support/unread", unreadJson(2)));
  EXPECT_EQ(center.badges, std::vector<int>{2});
  EXPECT_FALSE(badge()->isHidden());
  EXPECT_EQ(badge()->text(), QStringLiteral("2"));

  // No answer: the last count heard of stays.
  home->refreshUnreadBadge();
  app.platform.scheduler.advance(1.0);
  // A reply with success false and status 0 stands for a connection that never came about, as
  // opposed to an error answered by the service.
  answerNewest("support/unread", HttpReply{false, 0, {}, QStringLiteral("connection refused")});
  EXPECT_EQ(center.badges.back(), 2);
  EXPECT_FALSE(badge()->isHidden());
}

TEST_F(HomeChatTest, AnAnswerOvertakenByALaterAskOrForAScreenThatIsGoneIsDropped) {
  home->refreshUnreadBadge();
  app.platform.scheduler.advance(1.0);
  home->refreshUnreadBadge();
  app.platform.scheduler.advance(1.0);
  ASSERT_EQ(sentTo("support/unread").size(), 2);
  // The second ask is answered first with 0. The first ask, the only one still open, then brings
  // 5, which must not replace the newer number.
  answerNewest("support/unread", HttpReply{true, 200, unreadJson(0), {}});
  ASSERT_TRUE(http().replyTo("support/unread", unreadJson(5)));
  EXPECT_EQ(center.badges, std::vector<int>{0}) << "the older state never comes back";
  EXPECT_TRUE(badge()->isHidden());

  home->refreshUnreadBadge();
  app.platform.scheduler.advance(1.0);
  // Deleted with its request still open, so the reply below arrives for a screen that no longer
  // exists. The badge list must not grow.
  delete home.data();
  ASSERT_TRUE(http().replyTo("support/unread", unreadJson(7)));
  EXPECT_EQ(center.badges, std::vector<int>{0});
  EXPECT_EQ(app.platform.supportChat.unreadCount(), 7) << "the chat still hears the count";
}

TEST_F(HomeChatTest, TheChatButtonPresentsTheConversation) {
  // Switched on first, so that finding it off afterwards can only come from the click.
  app.platform.keyboard.enabled = true;
  home->findChild<QPushButton*>(QStringLiteral("btn_chat"))->click();
  EXPECT_EQ(navigator.presented, QStringList{"SupportChat_ViewController"});
  EXPECT_EQ(center.badges, std::vector<int>{0});
  EXPECT_FALSE(app.platform.keyboard.enabled);
}

}  // namespace
}  // namespace qm
