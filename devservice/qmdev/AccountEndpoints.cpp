// The account's endpoints: log-in, the link state, starting a link, and
// the phone number check.
#include <optional>
#include <vector>

#include "qmdev/Crypto.h"
#include "qmdev/ServiceInternal.h"

namespace qmdev {

namespace {

constexpr const char* kPairAlphabet = "ABCDEFGHJKLMNPQRSTVWXYZ23456789";

}  // namespace

std::string Service::login(const httplib::Request& req) {
  const Body body = Body::parse(req.body);
  const std::string identity = body.text("name");
  const std::string token = body.text("device_token");
  if (identity.empty() || identity.size() > 256) throw Refusal(400, "Parameter 'name' must be 1 to 256 bytes");
  if (token.empty() || token.size() > 4096) throw Refusal(400, "Parameter 'device_token' must be 1 to 4096 bytes");
  if (std::any_of(token.begin(), token.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
    throw Refusal(400, "Parameter 'device_token' contains control characters");
  const std::string hash = sha256Hex(token);
  const Millis now = clock_->now();

  std::vector<std::int64_t> unbound;
  const std::int64_t userId = store_->transact([&](Db& db) {
    // A device token belongs to one identity: taking it over unbinds it
    // from whoever had it.
    {
      auto q = db.query("SELECT id FROM users WHERE token_hash = ?1 AND identity <> ?2", hash, identity);
      while (q.next()) unbound.push_back(q.i64(0));
    }
    db.exec("UPDATE users SET token_hash = NULL WHERE token_hash = ?1 AND identity <> ?2", hash, identity);
    std::optional<std::int64_t> existing;
    {
      auto q = db.query("SELECT id FROM users WHERE identity = ?1", identity);
      if (q.next()) existing = q.i64(0);
    }
    if (existing) {
      db.exec("UPDATE users SET token_hash = ?2 WHERE id = ?1", *existing, hash);
      return *existing;
    }
    db.exec("INSERT INTO users(identity, token_hash, created_at) VALUES(?1, ?2, ?3)", identity, hash, now);
    const auto id = db.lastInsertId();
    // The world itself is made at the first call that needs it: a flood of
    // log-ins costs a row each, not 60 days of history each.
    if (config_.demo) db.exec("INSERT INTO demo_worlds(user_id, seeded, last_used) VALUES(?1, 0, ?2)", id, now);
    return id;
  });
  for (auto id : unbound) hub_.closeStale(id, std::string());
  hub_.closeStale(userId, hash);
  return envelopeJson(false, "");
}

std::string Service::userInfo(const Call& call) {
  struct State {
    bool linked = false;
    std::string number, token;
  };
  const State s = store_->transact([&](Db& db) {
    completeDueLinks(db, call.now);
    State st;
    {
      auto q = db.query("SELECT linked, linked_number FROM users WHERE id = ?1", call.userId);
      if (q.next()) {
        st.linked = q.i64(0) == 1;
        st.number = q.optText(1).value_or("");
      }
    }
    if (!st.linked) st.token = ensureLinkToken(db, call.userId);
    return st;
  });
  JsonOut o;
  o.beginObject().envelope(false, "").key("instance_data").beginObject();
  o.key("phone_connected").boolean(s.linked);
  o.key("qr").str(s.linked ? std::string() : qrImageUrl(s.token));
  o.key("user").beginObject().key("id").str(s.number).endObject();
  o.endObject().endObject();
  return o.take();
}

std::string Service::userInit(const Call& call) {
  std::optional<std::string> phone;
  if (call.req.has_param("phone")) {
    phone = call.req.get_param_value("phone");
    if (!isPhoneNumber(*phone)) throw Refusal(400, "Enter a valid phone number: 6 to 15 digits with the country code");
  }
  struct Init {
    std::string token, code;
  };
  const Init init = store_->transact([&](Db& db) {
    completeDueLinks(db, call.now);
    {
      auto q = db.query("SELECT linked FROM users WHERE id = ?1", call.userId);
      if (q.next() && q.i64(0) == 1) throw Refusal(409, "Your WhatsApp account is already linked");
    }
    Init in;
    in.token = ensureLinkToken(db, call.userId);
    if (phone) {
      in.code = randomString(kPairAlphabet, 8);
      db.exec("UPDATE users SET pairing_code = ?2, pending_number = ?3 WHERE id = ?1", call.userId, in.code, *phone);
    }
    beginLinkAttempt(db, call.userId, call.now);
    return in;
  });
  if (phone)
    say("pairing code for +" + *phone + ": " + init.code + " (enter it at " + publicUrl_ + "/dev/pair/" + init.code +
        ")");
  JsonOut o;
  o.beginObject().envelope(false, "");
  o.key("qrcode").beginObject().key("url").str(qrImageUrl(init.token)).endObject();
  if (phone) o.key("code").str(init.code);
  o.endObject();
  return o.take();
}

std::string Service::verifyPhone(const Call& call) {
  const std::string phone = call.body().text("phone");
  JsonOut o;
  o.beginObject().envelope(false, "").key("phone_valid").boolean(isPhoneNumber(phone)).endObject();
  return o.take();
}

}  // namespace qmdev
