// The watched contacts' endpoints: list, add, verify with a one-time code,
// change, delete, and their session logs.
#include <optional>
#include <vector>

#include "qmdev/ServiceInternal.h"

namespace qmdev {

namespace {

constexpr std::size_t kMaxContacts = 3;
constexpr int kMaxOtpFailures = 5;

std::string trimSpacesAndTabs(std::string s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

std::string contactName(const Body& body) {
  std::string name = trimSpacesAndTabs(body.text("name"));
  if (name.empty()) throw Refusal(400, "Enter a name for the contact");
  if (name.size() > 100) throw Refusal(400, "The name is too long");
  if (const std::string problem = displayTextProblem(name); !problem.empty()) throw Refusal(400, "The name " + problem);
  return name;
}

}  // namespace

std::string Service::listContacts(const Call& call) {
  return store_->read([&](Db& db) {
    JsonOut o;
    o.beginObject().envelope(false, "").key("contacts").beginArray();
    auto q = db.query(
        "SELECT id, user_id, name, is_notification, phone, status, last_seen, is_verified, is_first_log "
        "FROM contacts WHERE user_id = ?1 ORDER BY id",
        call.userId);
    while (q.next()) {
      o.beginObject()
          .key("id")
          .num(q.i64(0))
          .key("user_id")
          .num(q.i64(1))
          .key("name")
          .str(q.text(2))
          .key("is_notification")
          .num(q.i64(3))
          .key("phone")
          .str(q.text(4))
          .key("status")
          .str(q.text(5))
          .key("last_seen")
          .time(q.optI64(6))
          .key("is_verified")
          .num(q.i64(7))
          .key("is_first_log")
          .num(q.i64(8))
          .endObject();
    }
    o.endArray().endObject();
    return o.take();
  });
}

std::string Service::addContact(const Call& call) {
  const Body body = call.body();
  const std::string name = contactName(body);
  const std::string phone = body.text("phone");
  const std::string code = body.text("code");
  if (!isPhoneNumber(phone)) throw Refusal(400, "Enter a valid phone number: 6 to 15 digits with the country code");
  if (code.size() > 4 || (!code.empty() && !isDigits(code)))
    throw Refusal(400, "Parameter 'code' must be a country dial code of up to 4 digits");

  const bool verified = config_.autoVerify;
  const std::int64_t id = store_->transact([&](Db& db) {
    std::string ownNumber;
    bool linked = false;
    {
      auto q = db.query("SELECT linked, linked_number FROM users WHERE id = ?1", call.userId);
      if (q.next()) {
        linked = q.i64(0) == 1;
        ownNumber = q.optText(1).value_or("");
      }
    }
    std::int64_t count = 0;
    {
      auto q = db.query("SELECT COUNT(*), COALESCE(SUM(phone = ?2), 0) FROM contacts WHERE user_id = ?1", call.userId,
                        phone);
      q.next();
      count = q.i64(0);
      if (q.i64(1) > 0) throw Refusal(409, "This number is already being tracked");
    }
    if (count >= static_cast<std::int64_t>(kMaxContacts)) throw Refusal(409, "Maximum 3 contacts can be added");
    if (!ownNumber.empty() && phone == ownNumber) throw Refusal(409, "You cannot track your own number");
    db.exec("INSERT INTO contacts(user_id, name, phone, code, is_verified, created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
            call.userId, name, phone, code, verified ? 1 : 0, call.now);
    const auto cid = db.lastInsertId();
    if (verified) {
      if (linked) simulator_->startContact(db, cid, call.now);
    } else {
      issueOtp(db, cid, phone);
    }
    return cid;
  });
  JsonOut o;
  o.beginObject()
      .envelope(false, verified ? "Contact added" : "A verification code has been sent to the contact")
      .key("is_verified")
      .num(verified ? 1 : 0)
      .key("contact_id")
      .num(id)
      .endObject();
  return o.take();
}

std::string Service::verifyContact(const Call& call) {
  const Body body = call.body();
  const std::int64_t id = body.id("contact_id");
  const std::string code = body.text("verification_code");
  enum class Outcome { Verified, AlreadyVerified, Wrong, TooMany, NoCode };
  // A wrong code must still count, so the outcome is decided inside the
  // transaction and refused after it has committed.
  const Outcome outcome = store_->transact([&](Db& db) {
    bool verified = false, linked = false;
    std::optional<std::string> otp;
    std::int64_t failures = 0;
    {
      auto q = db.query(
          "SELECT c.is_verified, c.otp, c.otp_failures, u.linked FROM contacts c JOIN users u ON u.id = c.user_id "
          "WHERE c.id = ?1 AND c.user_id = ?2",
          id, call.userId);
      if (!q.next()) throw Refusal(404, "Contact not found");
      verified = q.i64(0) == 1;
      otp = q.optText(1);
      failures = q.i64(2);
      linked = q.i64(3) == 1;
    }
    if (verified) return Outcome::AlreadyVerified;
    if (!otp) return Outcome::NoCode;
    if (code != *otp) {
      ++failures;
      if (failures >= kMaxOtpFailures) {
        db.exec("UPDATE contacts SET otp = NULL, otp_failures = ?2 WHERE id = ?1", id, failures);
        return Outcome::TooMany;
      }
      db.exec("UPDATE contacts SET otp_failures = ?2 WHERE id = ?1", id, failures);
      return Outcome::Wrong;
    }
    db.exec("UPDATE contacts SET is_verified = 1, otp = NULL, otp_failures = 0 WHERE id = ?1", id);
    if (linked) simulator_->startContact(db, id, call.now);
    return Outcome::Verified;
  });
  switch (outcome) {
    case Outcome::Verified:
      return envelopeJson(false, "Contact verified");
    case Outcome::AlreadyVerified:
      return envelopeJson(false, "Contact is already verified");
    case Outcome::Wrong:
      throw Refusal(400, "Incorrect verification code");
    case Outcome::TooMany:
      throw Refusal(429, "Too many wrong codes: request a new code");
    case Outcome::NoCode:
      break;
  }
  throw Refusal(409, "No code is pending: request a new code");
}

std::string Service::resendOtp(const Call& call) {
  const std::int64_t id = call.body().id("contact_id");
  store_->transact([&](Db& db) {
    std::string phone;
    {
      auto q = db.query("SELECT is_verified, phone FROM contacts WHERE id = ?1 AND user_id = ?2", id, call.userId);
      if (!q.next()) throw Refusal(404, "Contact not found");
      if (q.i64(0) == 1) throw Refusal(409, "Contact is already verified");
      phone = q.text(1);
    }
    issueOtp(db, id, phone);
  });
  return envelopeJson(false, "A new verification code has been sent");
}

std::string Service::updateContact(const Call& call) {
  const Body body = call.body();
  const std::string name = contactName(body);
  const std::string notification = body.text("notification");
  const std::int64_t id = body.id("contact_id");
  if (notification != "0" && notification != "1")
    throw Refusal(400, "Parameter 'notification' must be the text \"0\" or \"1\"");
  store_->transact([&](Db& db) {
    if (db.exec("UPDATE contacts SET name = ?3, is_notification = ?4 WHERE id = ?1 AND user_id = ?2", id, call.userId,
                name, notification == "1" ? 1 : 0) == 0)
      throw Refusal(404, "Contact not found");
  });
  return envelopeJson(false, "Contact updated");
}

std::string Service::deleteContact(const Call& call) {
  const std::int64_t id = call.body().id("contact_id");
  store_->transact([&](Db& db) {
    if (db.exec("DELETE FROM contacts WHERE id = ?1 AND user_id = ?2", id, call.userId) == 0)
      throw Refusal(404, "Contact not found");
  });
  return envelopeJson(false, "Contact deleted");
}

std::string Service::contactLogs(const Call& call) {
  const std::int64_t id = call.body().id("contact_id");
  struct Session {
    std::int64_t id;
    Millis in;
    std::optional<Millis> out;
  };
  // Newest first: a running session is the first entry.
  const auto sessions = store_->read([&](Db& db) {
    {
      auto q = db.query("SELECT 1 FROM contacts WHERE id = ?1 AND user_id = ?2", id, call.userId);
      if (!q.next()) throw Refusal(404, "Contact not found");
    }
    std::vector<Session> rows;
    auto q =
        db.query("SELECT id, check_in, check_out FROM logs WHERE contact_id = ?1 ORDER BY check_in DESC, id DESC", id);
    while (q.next()) rows.push_back({q.i64(0), q.i64(1), q.optI64(2)});
    return rows;
  });
  // About 130 bytes a session.
  JsonOut o;
  o.reserve(64 + sessions.size() * 136);
  o.beginObject().envelope(false, "").key("logs").beginArray();
  for (const Session& s : sessions) {
    o.beginObject()
        .key("id")
        .num(s.id)
        .key("phone_id")
        .num(id)
        .key("check_in")
        .time(s.in)
        .key("check_out")
        .time(s.out)
        .key("durations")
        .duration(s.out.value_or(call.now) - s.in)
        .endObject();
  }
  o.endArray().endObject();
  return o.take();
}

}  // namespace qmdev
