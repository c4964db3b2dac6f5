// The support conversation: the bearer, the text rules and the caps, one
// conversation per user, the canned first answer on the push stream, read
// marking; every reply checked with the app's own decoders.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "DevServiceFixture.h"
#include "app/SupportChatClient.h"
#include "qmdev/Json.h"
#include "qmdev/PushHub.h"
#include "qmdev/Support.h"
#include "service/Json.h"
#include "service/SupportEndpoints.h"
#include "support/CaseNames.h"

namespace qmdev::test {
namespace {

// Exercises the support endpoints of a DevService as two logged-in users, and checks the replies,
// the pushed events and what is stored. The fixture's helpers post and fetch through `call` and
// decode the bodies, while `userId` and the cap test go to the store directly. A message sets off
// a canned answer that comes due only after a delay, so tests send first, move the service's time
// with `advance`, and then drain a push stream or fetch the conversation. Streams are opened
// before the message whose answer they should carry.
const std::string kAnna = "8C1A4E2B-0D3F-4A5B-9C6D-7E8F90A1B2C3";
const std::string kBen = "1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F9";
constexpr const char* kAnnaToken = "a11a";
constexpr const char* kBenToken = "b22b";

qm::JsonReply json(const Reply& r) { return qm::JsonReply(QByteArray::fromStdString(r.body)); }

// A JSON text literal of `text` (quoted and escaped).
std::string jsonString(const std::string& text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

// GoogleTest builds a new fixture object for each test, so each one, and each parameterized case,
// has its own `svc` with both users logged in. The counts the tests expect, such as exactly one
// stored message, depend on that.
class SupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(svc.login(kAnna, kAnnaToken).status, 200);
    ASSERT_EQ(svc.login(kBen, kBenToken).status, 200);
  }

  // Looks the row id up in the store, since the push hub is opened by user id and not by token.
  // Gives 0 when no user has the identity.
  std::int64_t userId(const std::string& identity) {
    return svc.service().store().transact([&](Db& db) {
      auto q = db.query("SELECT id FROM users WHERE identity = ?1", identity);
      return q.next() ? q.i64(0) : 0;
    });
  }

  // Sends a message whose JSON text literal is `textLiteral`; returns the
  // stored message (none when refused).
  std::optional<qm::SupportMessage> send(const std::string& token, const std::string& textLiteral,
                                         Reply* raw = nullptr) {
    // The literal goes into the body as it is, so a caller can also send a text that is no string:
    // `5` gives {"text":5}.
    const Reply r = svc.call("POST", "/api/support/messages", token, R"({"text":)" + textLiteral + "}");
    // Filled in before the status is looked at, so that a test can inspect a refused reply too.
    if (raw) *raw = r;
    if (r.status != 200) return std::nullopt;
    qm::DecodeError err;
    const auto reply = qm::decodeSupportReply(QByteArray::fromStdString(r.body), &err);
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and so
    // compile only in functions returning void.
    EXPECT_TRUE(reply) << err.what.toStdString() << "\n" << r.body;
    EXPECT_TRUE(reply && reply->support_message && reply->support_message->isComplete()) << r.body;
    return reply ? reply->support_message : std::nullopt;
  }

  qm::SupportConversation conversation(const std::string& token) {
    const Reply r = svc.call("GET", "/api/support/messages", token);
    EXPECT_EQ(r.status, 200) << r.body;
    qm::DecodeError err;
    const auto c = qm::decodeSupportConversation(QByteArray::fromStdString(r.body), &err);
    EXPECT_TRUE(c && c->messages && c->unread) << err.what.toStdString() << "\n" << r.body;
    return c.value_or(qm::SupportConversation{});
  }

  // A reply without a count gives -1, which no test expects, so the comparison in the caller fails
  // as well.
  std::int64_t unread(const std::string& token) {
    const Reply r = svc.call("GET", "/api/support/unread", token);
    const auto reply = qm::decodeSupportReply(QByteArray::fromStdString(r.body));
    EXPECT_TRUE(reply && reply->unread) << r.body;
    return reply && reply->unread ? *reply->unread : -1;
  }

  // The user information of the "support" events waiting on `stream`,
  // taken without waiting for more; other events must not be there.
  std::vector<QVariantMap> supportPushes(PushHub::Stream& stream) {
    std::vector<QVariantMap> out;
    for (;;) {
      const std::optional<std::string> event = svc.service().pushHub().next(stream, std::chrono::milliseconds(0));
      // No event and an empty one both end the drain; what was collected so far is returned.
      if (!event || event->empty()) return out;
      const auto data = event->find("\ndata: ");
      EXPECT_NE(event->find("\nevent: support\n"), std::string::npos) << *event;
      if (data == std::string::npos) continue;
      // Skips the 7 characters of "\ndata: " and stops before the next line break. With `data` at
      // 20 and the break at 29, the line starts at 27 and is 29 - 20 - 7 = 2 characters long, as
      // for {}.
      const std::string line = event->substr(data + 7, event->find('\n', data + 7) - data - 7);
      out.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object().toVariantMap());
    }
  }

  DevService svc;
};

TEST_F(SupportTest, EveryEndpointNeedsTheBearerOfALoggedInDevice) {
  struct Call {
    const char* method;
    const char* path;
    const char* body;
  };
  const Call calls[] = {{"GET", "/api/support/messages", ""},
                        {"POST", "/api/support/messages", R"({"text":"hello"})"},
                        {"POST", "/api/support/read", R"({"up_to":1})"},
                        {"GET", "/api/support/unread", ""}};
  for (const Call& c : calls) {
    // Neither token was ever logged in: one is empty, the other is a name the service has not been
    // given.
    for (const std::string token : {"", "unknown"}) {
      SCOPED_TRACE(std::string(c.method) + " " + c.path + " with token '" + token + "'");
      const Reply r = svc.call(c.method, c.path, token, c.body);
      EXPECT_EQ(r.status, 401);
      EXPECT_EQ(json(r).text("error"), QStringLiteral("true"));
      EXPECT_FALSE(json(r).message().isEmpty());
    }
  }
  // The refused POST in the list must have left no message behind, in either user's conversation.
  EXPECT_TRUE(conversation(kAnnaToken).messages->empty());
  EXPECT_TRUE(conversation(kBenToken).messages->empty());
}

struct TextCase {
  std::string name;
  std::string body;                   // the JSON of the "text" member
  std::optional<std::string> stored;  // none: refused with 400
};

// Counts units, not bytes: `kTwoByte` 2000 times is 4000 bytes but 2000 characters, which is what
// the length cases need.
std::string repeated(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

class SupportTextTest : public SupportTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SupportTextTest, TextIsTrimmedAndChecked) {
  const TextCase& c = GetParam();
  Reply raw;
  // `stored` is empty for a refused text, so the status and error come from `raw`.
  const auto stored = send(kAnnaToken, c.body, &raw);
  if (c.stored) {
    ASSERT_TRUE(stored) << raw.status << " " << raw.body;
    EXPECT_EQ(stored->text->toStdString(), *c.stored);
    EXPECT_EQ(*stored->from, QStringLiteral("user"));
    ASSERT_EQ(conversation(kAnnaToken).messages->size(), 1u);
  } else {
    EXPECT_EQ(raw.status, 400) << raw.body;
    EXPECT_EQ(json(raw).text("error"), QStringLiteral("true"));
    EXPECT_FALSE(json(raw).message().isEmpty());
    EXPECT_TRUE(conversation(kAnnaToken).messages->empty()) << "a refused text is not stored";
  }
}

const std::string kTwoByte = "\xC3\xA9";           // é
const std::string kFourByte = "\xF0\x9F\x98\x80";  // 😀

// The limit is 2000 characters, whatever their size: 2000 of four bytes are 8000 bytes in UTF-8
// and 4000 units in UTF-16, yet they pass. That case also has four white space characters around
// the text, 2004 in all, so trimming must come before counting. Line feed and tab are the control
// characters accepted inside a text; carriage return, bell, delete and C1 are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, SupportTextTest,
    ::testing::Values(
        TextCase{"trimmed at both ends", R"("  \n\thello there\n  ")", "hello there"},
        TextCase{"line breaks and tabs inside are kept", R"("one\n\ttwo")", "one\n\ttwo"},
        TextCase{"2000 characters of two bytes", jsonString(repeated(kTwoByte, 2000)), repeated(kTwoByte, 2000)},
        TextCase{"2000 characters of four bytes with spaces around",
                 jsonString("   " + repeated(kFourByte, 2000) + "\n"), repeated(kFourByte, 2000)},
        TextCase{"2001 characters", jsonString(repeated("a", 2001)), std::nullopt},
        TextCase{"empty", R"("")", std::nullopt}, TextCase{"only white space", R"(" \n\t  ")", std::nullopt},
        TextCase{"carriage return", R"("a\rb")", std::nullopt}, TextCase{"bell", R"("a\u0007")", std::nullopt},
        TextCase{"delete", R"("\u007f")", std::nullopt}, TextCase{"C1 control", R"("x\u0085")", std::nullopt},
        TextCase{"lone surrogate", R"("\ud800")", std::nullopt}, TextCase{"a number", "5", std::nullopt},
        TextCase{"null", "null", std::nullopt}),
    qm::test::ByName{});

TEST_F(SupportTest, TheFirstMessageIsAnsweredOnceOnThePushStream) {
  PushHub& hub = svc.service().pushHub();
  const auto anna = hub.open(userId(kAnna), "anna");
  const auto ben = hub.open(userId(kBen), "ben");
  ASSERT_TRUE(anna && ben);

  const auto question = send(kAnnaToken, R"("Hello, how does it work?")");
  ASSERT_TRUE(question);
  // Stops half a second short of the delay; the next half second lands exactly on it, so the
  // answer must be out at the due moment itself and not only after it.
  svc.advance(kSupportReplyDelaySeconds - 0.5);
  EXPECT_TRUE(supportPushes(*anna).empty()) << "not before it is due";
  svc.advance(0.5);
  const auto pushes = supportPushes(*anna);
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_TRUE(supportPushes(*ben).empty()) << "another user hears nothing of it";

  // The push is the chat's own, and brings the stored answer.
  const QVariantMap& push = pushes[0];
  qm::SupportChat chat;
  EXPECT_TRUE(chat.isChatNotification(push));
  const auto answer = qm::SupportChatClient::pushedMessage(push);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->isFromSupport());
  EXPECT_EQ(answer->text->toStdString(), kSupportCannedReply);
  EXPECT_GT(*answer->id, *question->id);
  EXPECT_EQ(push.value("aps").toMap().value("alert").toString().toStdString(), supportAlert(kSupportCannedReply));

  const qm::SupportConversation c = conversation(kAnnaToken);
  ASSERT_EQ(c.messages->size(), 2u);
  EXPECT_EQ(*(*c.messages)[0].id, *question->id);
  EXPECT_EQ(*(*c.messages)[1].id, *answer->id);
  EXPECT_EQ((*c.messages)[1].sent_at, answer->sent_at);
  // Two messages but one unread: only the answer from support counts, not the user's own question.
  EXPECT_EQ(*c.unread, 1);

  // Later messages wait for a person, also after a restart.
  ASSERT_TRUE(send(kAnnaToken, R"("Are you there?")"));
  svc.advance(60);
  EXPECT_TRUE(supportPushes(*anna).empty());
  // Both streams are closed before the restart, and neither they nor `hub` are used after it; the
  // last check reads the conversation instead.
  hub.close(anna);
  hub.close(ben);
  svc.restart();
  ASSERT_TRUE(send(kAnnaToken, R"("Hello again")"));
  svc.advance(60);
  // Four are the first question, its canned answer and the two later messages; a second canned
  // answer would make five.
  EXPECT_EQ(conversation(kAnnaToken).messages->size(), 4u) << "no second canned answer";
}

TEST_F(SupportTest, AUserNeverSeesNorChangesAnotherUsersConversation) {
  ASSERT_TRUE(send(kAnnaToken, R"("Anna's question")"));
  svc.advance(kSupportReplyDelaySeconds);
  const qm::SupportConversation annas = conversation(kAnnaToken);
  ASSERT_EQ(annas.messages->size(), 2u);
  const std::int64_t answerId = *(*annas.messages)[1].id;

  EXPECT_TRUE(conversation(kBenToken).messages->empty());
  // Marking with an id from another conversation is not an error: the reply is 200, and what
  // matters is that Anna's count stays at 1.
  const Reply read = svc.call("POST", "/api/support/read", kBenToken, R"({"up_to":)" + std::to_string(answerId) + "}");
  EXPECT_EQ(read.status, 200);
  EXPECT_EQ(unread(kAnnaToken), 1) << "Ben's read mark leaves Anna's answer unread";

  ASSERT_TRUE(send(kBenToken, R"("Ben's question")"));
  const qm::SupportConversation bens = conversation(kBenToken);
  // Time is not advanced after Ben's message, so his own canned answer is not there yet and the
  // count is 1.
  ASSERT_EQ(bens.messages->size(), 1u);
  EXPECT_EQ(*(*bens.messages)[0].text, QStringLiteral("Ben's question"));
  EXPECT_EQ(conversation(kAnnaToken).messages->size(), 2u);
}

TEST_F(SupportTest, ReadMarksCountSupportMessagesUpToTheId) {
  const auto question = send(kAnnaToken, R"("Question")");
  ASSERT_TRUE(question);
  EXPECT_EQ(unread(kAnnaToken), 0) << "the user's own messages are never unread";
  svc.advance(kSupportReplyDelaySeconds);
  EXPECT_EQ(unread(kAnnaToken), 1);
  const std::int64_t answerId = *(*conversation(kAnnaToken).messages)[1].id;

  const auto mark = [&](const std::string& upTo) {
    return svc.call("POST", "/api/support/read", kAnnaToken, R"({"up_to":)" + upTo + "}");
  };
  // The question's id is lower than the answer's, so marking up to it does not reach the answer
  // and the count stays 1.
  EXPECT_EQ(json(mark(std::to_string(*question->id))).text("unread"), QStringLiteral("1"))
      << "an earlier id leaves the answer unread";
  // An id must be a whole number above zero; the check after the loop makes sure that no refused
  // mark changed the count.
  for (const std::string bad : {"0", "-1", R"("x")", "null", "1.5"}) EXPECT_EQ(mark(bad).status, 400) << bad;
  EXPECT_EQ(unread(kAnnaToken), 1);
  const Reply marked = mark('"' + std::to_string(answerId) + '"');  // an id as digit text counts too
  EXPECT_EQ(marked.status, 200) << marked.body;
  EXPECT_EQ(json(marked).text("unread"), QStringLiteral("0"));
  EXPECT_EQ(*conversation(kAnnaToken).unread, 0);
}

TEST_F(SupportTest, AUserKeepsTheNewestMessagesUpToTheCap) {
  const std::int64_t anna = userId(kAnna);
  // Fills the conversation to exactly the cap by direct inserts, without a request for each
  // message. With a cap of N the rows run from "old 0" to "old N-1"; the message sent next would
  // be number N+1, so "old 0" has to go and "old 1" becomes the front.
  svc.service().store().transact([&](Db& db) {
    db.exec("INSERT INTO support_conversations(user_id, reply_due_at) VALUES(?1, NULL)", anna);
    for (std::size_t i = 0; i < kSupportMaxMessagesPerUser; ++i)
      db.exec("INSERT INTO support_messages(user_id, sender, text, sent_at) VALUES(?1, 'user', ?2, ?3)", anna,
              "old " + std::to_string(i), kStart);
  });
  ASSERT_TRUE(send(kAnnaToken, R"("newest")"));
  const qm::SupportConversation c = conversation(kAnnaToken);
  ASSERT_EQ(c.messages->size(), kSupportMaxMessagesPerUser);
  EXPECT_EQ(*c.messages->front().text, QStringLiteral("old 1")) << "the oldest went";
  EXPECT_EQ(*c.messages->back().text, QStringLiteral("newest"));
}

// The alert keeps at most 100 characters of the text, counted as characters: `hundred` is 200
// bytes and still passes uncut. One more character is replaced by an ellipsis, which comes on top
// of the 100 kept. A line break or tab turns into a space.
TEST(SupportAlert, ShowsTheStartOfTheTextOnOneLine) {
  const std::string hundred = repeated(kTwoByte, 100);
  EXPECT_EQ(supportAlert("Hi\nthere\tyou"), "Support: Hi there you");
  EXPECT_EQ(supportAlert(hundred), "Support: " + hundred) << "exactly the limit: nothing cut";
  EXPECT_EQ(supportAlert(hundred + "x"), "Support: " + hundred + "\u2026") << "cut between characters";
}

}  // namespace
}  // namespace qmdev::test
