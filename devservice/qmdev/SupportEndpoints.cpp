// The support conversation: reading it, sending a message, marking the
// answers read, the unread count; and the canned first answer, which the
// simulation step sends once it is due and pushes as a "support" event.
#include <optional>
#include <vector>

#include "qmdev/ServiceInternal.h"
#include "qmdev/Support.h"

namespace qmdev {

namespace {

// A carriage return is not listed because checkedSupportText refuses it as a control character
// before trimming. All three characters are single bytes, which its length count relies on.
bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
  // The result still points into the caller's text and must not outlive it.
  return s;
}

// C0 and C1 controls and DEL, except the line break and the tab.
bool isRefusedControl(char32_t c) { return (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F); }

JsonOut& writeMessage(JsonOut& o, const SupportMessage& m) {
  return o.beginObject()
      .key("id")
      .num(m.id)
      .key("from")
      .str(m.from)
      .key("text")
      .str(m.text)
      .key("sent_at")
      .time(m.sentAt)
      .endObject();
}

std::int64_t unreadCount(Db& db, std::int64_t userId) {
  auto q =
      db.query("SELECT COUNT(*) FROM support_messages WHERE user_id = ?1 AND sender = 'support' AND read = 0", userId);
  // COUNT yields exactly one row even when there are no messages, so the return value needs no
  // test.
  q.next();
  return q.i64(0);
}

// Stores a message and drops the user's oldest beyond the cap.
SupportMessage storeMessage(Db& db, std::int64_t userId, std::string_view from, std::string_view text, Millis at) {
  // `read` is left to its default of 0, so a support answer starts out unread.
  db.exec("INSERT INTO support_messages(user_id, sender, text, sent_at) VALUES(?1, ?2, ?3, ?4)", userId, from, text,
          at);
  // The id is taken straight after the insert, before another insert on the connection could
  // replace it.
  SupportMessage m{db.lastInsertId(), userId, std::string(from), std::string(text), at};
  // Counting from the newest, the offset of 500 finds the 501st message, and that one and all
  // older ones go. With ids 1 to 501 it finds id 1. With 500 messages or fewer the subquery is
  // NULL, the comparison is not true, and nothing is deleted.
  db.exec(
      "DELETE FROM support_messages WHERE user_id = ?1 AND id <= (SELECT id FROM support_messages WHERE user_id = ?1 "
      "ORDER BY id DESC LIMIT 1 OFFSET ?2)",
      userId, static_cast<std::int64_t>(kSupportMaxMessagesPerUser));
  return m;
}

}  // namespace

// The returned reason has no subject, so that the caller can put the name of the field in front of
// it.
std::string displayTextProblem(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = decodeUtf8At(text, i);
    if (!cp) return "is not valid UTF-8 text";
    if (isRefusedControl(cp->value)) return "may not contain control characters";
    i += cp->length;
  }
  return {};
}

// The whole text is checked before trimming, so a bad byte or control character at either end is
// refused, not silently cut off.
std::string checkedSupportText(std::string_view text) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = decodeUtf8At(text, i);
    if (!cp) throw Refusal(400, "The message is not valid UTF-8 text");
    if (isRefusedControl(cp->value)) throw Refusal(400, "The message may not contain control characters");
    i += cp->length;
    ++chars;
  }
  // For a space, "é" and a space, the loop counted 3 characters in 4 bytes. The kept part has 2
  // bytes, so 2 are subtracted and 1 character remains.
  const std::string_view kept = trimmed(text);
  if (kept.empty()) throw Refusal(400, "Write a message first");
  // Trimming removed one character per byte.
  chars -= text.size() - kept.size();
  if (chars > kSupportMaxTextChars)
    throw Refusal(400, "The message is too long: at most " + std::to_string(kSupportMaxTextChars) + " characters");
  return std::string(kept);
}

std::string supportAlert(std::string_view text) {
  std::string out = "Support: ";
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = decodeUtf8At(text, i);
    // Invalid UTF-8 ends the alert early with what was gathered so far, without an ellipsis.
    if (!cp) break;
    // Tested before appending, so a text of exactly 100 characters stays whole and the ellipsis
    // appears only when a 101st follows. The "Support: " prefix does not count.
    if (chars == kSupportAlertChars) {
      out += "\u2026";
      break;
    }
    if (cp->value == '\n' || cp->value == '\t')
      out += ' ';
    else
      out += text.substr(i, cp->length);
    i += cp->length;
    ++chars;
  }
  return out;
}

std::string Service::supportMessages(const Call& call) {
  return store_->read([&](Db& db) {
    JsonOut o;
    o.beginObject().envelope(false, "").key("messages").beginArray();
    auto q =
        db.query("SELECT id, sender, text, sent_at FROM support_messages WHERE user_id = ?1 ORDER BY id", call.userId);
    while (q.next()) writeMessage(o, {q.i64(0), call.userId, q.text(1), q.text(2), q.i64(3)});
    o.endArray().key("unread").num(unreadCount(db, call.userId)).endObject();
    return o.take();
  });
}

std::string Service::sendSupportMessage(const Call& call) {
  // A refused text throws here, before the transaction, so it neither opens a conversation nor
  // stores anything.
  const std::string text = checkedSupportText(call.body().text("text"));
  // Due times are on the service's clock. At speed 60 the delay is 3 * 60 * 1000 = 180000 ms of
  // that clock, which is still three real seconds.
  const auto replyAfter = static_cast<Millis>(kSupportReplyDelaySeconds * clock_->speed() * 1000.0);
  const SupportMessage m = store_->transact([&](Db& db) {
    // The first message of a user opens the conversation and is answered
    // once; every later one waits for a person.
    db.exec("INSERT INTO support_conversations(user_id, reply_due_at) VALUES(?1, ?2) ON CONFLICT(user_id) DO NOTHING",
            call.userId, call.now + replyAfter);
    return storeMessage(db, call.userId, "user", text, call.now);
  });
  JsonOut o;
  o.beginObject().envelope(false, "").key("support_message");
  writeMessage(o, m).endObject();
  return o.take();
}

std::string Service::markSupportRead(const Call& call) {
  const std::int64_t upTo = call.body().id("up_to");
  const std::int64_t unread = store_->transact([&](Db& db) {
    // The bound on id keeps answers newer than `up_to` unread, such as one that arrived while the
    // client was showing the list.
    db.exec("UPDATE support_messages SET read = 1 WHERE user_id = ?1 AND sender = 'support' AND read = 0 AND id <= ?2",
            call.userId, upTo);
    return unreadCount(db, call.userId);
  });
  JsonOut o;
  o.beginObject().envelope(false, "").key("unread").num(unread).endObject();
  return o.take();
}

std::string Service::supportUnread(const Call& call) {
  const std::int64_t unread = store_->read([&](Db& db) { return unreadCount(db, call.userId); });
  JsonOut o;
  o.beginObject().envelope(false, "").key("unread").num(unread).endObject();
  return o.take();
}

// Works in the caller's transaction and only returns what it stored. Pushing is left to
// publishSupport, so the caller can do it after the commit.
std::vector<SupportMessage> Service::sendDueSupportReplies(Db& db, Millis now) {
  std::vector<std::int64_t> due;
  {
    // The due users are collected first and the query closed, because the loop below changes the
    // column this query selects on.
    auto q = db.query("SELECT user_id FROM support_conversations WHERE reply_due_at IS NOT NULL AND reply_due_at <= ?1",
                      now);
    while (q.next()) due.push_back(q.i64(0));
  }
  std::vector<SupportMessage> sent;
  for (const std::int64_t userId : due) {
    // The row stays with a NULL due time instead of being deleted. The insert in
    // sendSupportMessage then still finds a conflict, so a later message schedules no second
    // canned answer.
    db.exec("UPDATE support_conversations SET reply_due_at = NULL WHERE user_id = ?1", userId);
    sent.push_back(storeMessage(db, userId, "support", kSupportCannedReply, now));
  }
  return sent;
}

void Service::publishSupport(const std::vector<SupportMessage>& messages) {
  for (const auto& m : messages) {
    JsonOut data;
    data.beginObject().key("support_message");
    // writeMessage closes only the message's own object, so "aps" lands beside "support_message"
    // in the outer one.
    writeMessage(data, m)
        .key("aps")
        .beginObject()
        .key("alert")
        .str(supportAlert(m.text))
        .key("sound")
        .str("default")
        .endObject()
        .endObject();
    // This is the Server-Sent Events format: the blank line ends the event, and each message takes
    // a new sequence number as its id.
    hub_.publish(m.userId, "id: " + std::to_string(++eventSeq_) + "\nevent: support\ndata: " + data.text() + "\n\n");
  }
}

}  // namespace qmdev
