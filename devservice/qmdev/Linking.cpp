// Linking the user's WhatsApp account: link attempts that complete on
// their own after a while, QR tokens and images, the demo account; and the
// development pages that stand in for the other phone (following the QR
// link, entering the pairing code, reading a contact's one-time code).
#include <cctype>
#include <optional>
#include <tuple>
#include <vector>

#include "qmdev/Crypto.h"
#include "qmdev/QrImage.h"
#include "qmdev/ServiceInternal.h"

namespace qmdev {

namespace {

constexpr Millis kDay = 24LL * 3600 * 1000;

// The number a QR link gives the account when no pairing number is known: a
// fictitious one, different per user.
std::string devNumber(std::int64_t userId) {
  // The suffix runs from 100 to 199 and is padded to four digits: user 7 gives 107, then 0107, and
  // so 12025550107.
  const std::string suffix = std::to_string(100 + userId % 100);
  return "1202555" + std::string(4 - suffix.size(), '0') + suffix;
}

struct DemoContact {
  const char* name;
  const char* phone;
  const char* code;
};
constexpr DemoContact kDemoContacts[] = {
    {"Anna", "4915550100001", "49"}, {"Ben", "4915550100002", "49"}, {"Clara", "4915550100003", "49"}};

}  // namespace

// Every way of linking ends here. Clearing the token, pairing code and due time together ends the
// open attempt, so none of them can link the account a second time. `at` may lie in the past, and
// the contacts started below begin from that same time.
void Service::linkUser(Db& db, std::int64_t userId, const std::string& number, Millis at) {
  db.exec(
      "UPDATE users SET linked = 1, linked_number = ?2, linked_at = ?3, link_token = NULL, pairing_code = NULL, "
      "pending_number = NULL, link_due_at = NULL WHERE id = ?1",
      userId, number, at);
  // The ids are collected first so that the query is closed before startContact works on the same
  // database.
  std::vector<std::int64_t> waiting;
  {
    auto q = db.query("SELECT id FROM contacts WHERE user_id = ?1 AND is_verified = 1 AND sim_next_at IS NULL", userId);
    while (q.next()) waiting.push_back(q.i64(0));
  }
  for (auto id : waiting) simulator_->startContact(db, id, at);
  say("account of user " + std::to_string(userId) + " linked as " + number);
}

// Each account is linked as of the moment it fell due, not as of this call, so a late call gives
// the same link time as a prompt one. Rows are gathered before linking because linkUser changes
// the very columns the query selects on.
void Service::completeDueLinks(Db& db, Millis now) {
  std::vector<std::tuple<std::int64_t, std::string, Millis>> due;
  {
    auto q = db.query(
        "SELECT id, pending_number, link_due_at FROM users WHERE linked = 0 AND link_due_at IS NOT NULL AND "
        "link_due_at <= ?1",
        now);
    while (q.next()) {
      const auto id = q.i64(0);
      due.emplace_back(id, q.optText(1).value_or(devNumber(id)), q.i64(2));
    }
  }
  for (auto& [id, number, at] : due) linkUser(db, id, number, at);
}

// Without a configured delay, attempts never complete on their own. Repeated calls are harmless:
// the condition on link_due_at keeps the first due time, so showing the code again does not push
// it back.
void Service::beginLinkAttempt(Db& db, std::int64_t userId, Millis now) {
  if (!config_.linkAfterSeconds) return;
  // S real seconds are S × speed seconds of the service's clock.
  const auto after = static_cast<Millis>(*config_.linkAfterSeconds * clock_->speed() * 1000.0);
  db.exec("UPDATE users SET link_due_at = ?2 WHERE id = ?1 AND linked = 0 AND link_due_at IS NULL", userId,
          now + after);
}

// An existing token is reused, so a QR code already on screen stays valid until linking or
// unlinking clears it.
std::string Service::ensureLinkToken(Db& db, std::int64_t userId) {
  {
    auto q = db.query("SELECT link_token FROM users WHERE id = ?1", userId);
    if (q.next() && !q.isNull(0)) return q.text(0);
  }
  const std::string token = randomHexToken();
  db.exec("UPDATE users SET link_token = ?2 WHERE id = ?1", userId, token);
  return token;
}

std::string Service::qrImageUrl(const std::string& token) const { return publicUrl_ + "/qr/" + token + ".png"; }

// Makes sure a demo user has data before a call goes on. A user without a row is left alone, a
// seeded one only has its use noted, and an unseeded one gets a fresh world, after the least
// recently used worlds have made room for it.
void Service::useDemoWorld(Db& db, std::int64_t userId, Millis now) {
  // A use is noted at most once a minute: most calls only read.
  constexpr Millis kUseGranularity = 60'000;
  std::optional<std::int64_t> seeded, lastUsed;
  {
    auto q = db.query("SELECT seeded, last_used FROM demo_worlds WHERE user_id = ?1", userId);
    if (!q.next()) return;  // an identity from before demo mode: its own data
    seeded = q.i64(0);
    lastUsed = q.i64(1);
  }
  if (*seeded == 1) {
    if (now - *lastUsed >= kUseGranularity)
      db.exec("UPDATE demo_worlds SET last_used = ?2 WHERE user_id = ?1", userId, now);
    return;
  }
  // At least one world is allowed. This also means that whenever the loop goes on to evict, there
  // is a seeded row for it to find.
  const std::int64_t cap = static_cast<std::int64_t>(std::max<std::size_t>(1, config_.maxDemoWorlds));
  // Each pass counts again and unseeds one world, so the loop also shrinks the set by several if
  // the limit is now lower than the number held. The caller's own row is still unseeded here and
  // cannot be picked.
  for (;;) {
    std::int64_t held = 0;
    {
      auto q = db.query("SELECT COUNT(*) FROM demo_worlds WHERE seeded = 1");
      q.next();
      held = q.i64(0);
    }
    if (held < cap) break;
    std::int64_t oldest = 0;
    {
      auto q = db.query("SELECT user_id FROM demo_worlds WHERE seeded = 1 ORDER BY last_used, user_id LIMIT 1");
      q.next();
      oldest = q.i64(0);
    }
    // Its contacts and their history go; the identity stays and gets a
    // fresh world at its next call.
    db.exec("DELETE FROM contacts WHERE user_id = ?1", oldest);
    // Clearing the flag is what lowers the count, and it sends that user through seeding again at
    // the next use.
    db.exec("UPDATE demo_worlds SET seeded = 0 WHERE user_id = ?1", oldest);
    say("demo world of user " + std::to_string(oldest) + " taken back (unused longest)");
  }
  seedDemo(db, userId, now);
  db.exec("UPDATE demo_worlds SET seeded = 1, last_used = ?2 WHERE user_id = ?1", userId, now);
}

// Builds sixty days of history by starting everything in the past and letting the simulator catch
// up to now for this user. Linking comes before the inserts, so linkUser does not see the new
// contacts and each is started once, in the loop.
void Service::seedDemo(Db& db, std::int64_t userId, Millis now) {
  const Millis start = now - 60 * kDay;
  linkUser(db, userId, devNumber(userId), start);
  for (const auto& c : kDemoContacts) {
    db.exec(
        "INSERT INTO contacts(user_id, name, phone, code, is_notification, is_verified, created_at) "
        "VALUES(?1, ?2, ?3, ?4, 1, 1, ?5)",
        userId, c.name, c.phone, c.code, start);
    // The id must be read right after the insert, before any other insert replaces it.
    simulator_->startContact(db, db.lastInsertId(), start);
  }
  simulator_->runUntil(db, now, userId);
}

// A new code overwrites the previous one and resets the failure count, so earlier wrong tries do
// not count against it.
std::string Service::issueOtp(Db& db, std::int64_t contactId, const std::string& phone) {
  const std::string otp = randomString("0123456789", 6);
  db.exec("UPDATE contacts SET otp = ?2, otp_failures = 0 WHERE id = ?1", contactId, otp);
  say("one-time code for contact " + std::to_string(contactId) + " (+" + phone + "): " + otp);
  return otp;
}

// ---------------------------------------------------------------------------
// Development pages

void Service::serveQrImage(const std::string& token, httplib::Response& res) {
  // Only the lookup and the start of the attempt run in the transaction; the image is drawn after
  // it. A token whose account has been linked is no longer found.
  const bool known = store_->transact([&](Db& db) {
    std::int64_t userId = 0;
    {
      auto q = db.query("SELECT id FROM users WHERE link_token = ?1 AND linked = 0", token);
      if (!q.next()) return false;
      userId = q.i64(0);
    }
    // Showing the code is a linking attempt.
    beginLinkAttempt(db, userId, clock_->now());
    return true;
  });
  if (!known) {
    sendHtml(res, 404, "Not Found", "This QR code is no longer valid.");
    return;
  }
  res.status = 200;
  // Without this a cached image could be shown again without the token being checked or an attempt
  // being started.
  res.set_header("Cache-Control", "no-store");
  // The code holds the address that serveDevLink answers, with the same token.
  res.set_content(encodePng(qrBitmap(publicUrl_ + "/dev/link/" + token)), "image/png");
}

void Service::serveDevLink(const std::string& token, httplib::Response& res) {
  const Millis now = clock_->now();
  const bool linked = store_->transact([&](Db& db) {
    std::int64_t userId = 0;
    std::optional<std::string> number;
    {
      auto q = db.query("SELECT id, pending_number FROM users WHERE link_token = ?1 AND linked = 0", token);
      if (!q.next()) return false;
      userId = q.i64(0);
      number = q.optText(1);
    }
    // Linking clears the token, so following the same link a second time gives the 404 page.
    linkUser(db, userId, number.value_or(devNumber(userId)), now);
    return true;
  });
  if (linked)
    sendHtml(res, 200, "Linked", "The WhatsApp account is now linked to Quillmark.");
  else
    sendHtml(res, 404, "Not Found", "This link is no longer valid.");
}

void Service::serveDevPair(const std::string& raw, httplib::Response& res) {
  std::string code;
  // Dashes and spaces are dropped and letters raised, so "ab-12 cd" is looked up as "AB12CD"; the
  // stored code has to be in that form to match.
  for (char c : raw)
    if (c != '-' && c != ' ') code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Millis now = clock_->now();
  const bool linked = store_->transact([&](Db& db) {
    std::int64_t userId = 0;
    std::string number;
    {
      auto q = db.query("SELECT id, pending_number FROM users WHERE pairing_code = ?1 AND linked = 0", code);
      if (!q.next()) return false;
      userId = q.i64(0);
      number = q.optText(1).value_or(devNumber(userId));
    }
    linkUser(db, userId, number, now);
    return true;
  });
  if (linked)
    sendHtml(res, 200, "Linked", "The pairing code was accepted; the WhatsApp account is now linked.");
  else
    sendHtml(res, 404, "Not Found", "This pairing code is not valid.");
}

void Service::serveDevOtp(const httplib::Request& req, const std::string& idText, httplib::Response& res) {
  const std::int64_t userId = authenticate(req);
  // Eighteen digits stay below the 64-bit limit of about 9.2 × 10^18, so std::stoll cannot
  // overflow.
  if (!isDigits(idText) || idText.size() > 18) throw Refusal(404, "Contact not found");
  const std::int64_t id = std::stoll(idText);
  const auto otp = store_->transact([&](Db& db) {
    // Matching on the user as well gives another user's contact the same 404 as one that does not
    // exist.
    auto q = db.query("SELECT is_verified, otp FROM contacts WHERE id = ?1 AND user_id = ?2", id, userId);
    if (!q.next()) throw Refusal(404, "Contact not found");
    if (q.i64(0) == 1) throw Refusal(409, "Contact is already verified");
    return q.optText(1);
  });
  if (!otp) throw Refusal(409, "No code is pending: request a new code");
  JsonOut o;
  o.beginObject().envelope(false, "").key("contact_id").num(id).key("code").str(*otp).endObject();
  sendJson(res, 200, o.take());
}

// The account of the caller is no longer linked; its contacts and history
// stay. The next /user/init starts a new linking attempt.
void Service::serveDevUnlink(const httplib::Request& req, httplib::Response& res) {
  const std::int64_t userId = authenticate(req);
  store_->transact([&](Db& db) {
    // The due time has to go too: completeDueLinks picks any unlinked account that has one, so a
    // leftover would link this account again, and beginLinkAttempt would not set a new one.
    db.exec(
        "UPDATE users SET linked = 0, linked_number = NULL, linked_at = NULL, link_token = NULL, pairing_code = NULL, "
        "pending_number = NULL, link_due_at = NULL WHERE id = ?1",
        userId);
    return true;
  });
  say("account of user " + std::to_string(userId) + " unlinked");
  JsonOut o;
  o.beginObject().envelope(false, "Account unlinked").endObject();
  sendJson(res, 200, o.take());
}

}  // namespace qmdev
