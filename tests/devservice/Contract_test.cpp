// The service's replies against the app's own decoders, and its refusals.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "DevServiceFixture.h"
#include "base/Timestamp.h"
#include "qmdev/QrImage.h"
#include "service/Json.h"
#include "service/Records.h"

namespace qmdev::test {
namespace {

qm::JsonReply json(const Reply& r) { return qm::JsonReply(QByteArray::fromStdString(r.body)); }
std::string text(const Reply& r, std::initializer_list<std::string_view> path) {
  return json(r).text(path).toStdString();
}

class ContractTest : public ::testing::Test {
 protected:
  // Logs in, and links the account through the pairing code.
  void linkedUser(const std::string& identity, const std::string& token, const std::string& number) {
    ASSERT_TRUE(json(svc.login(identity, token)).succeeded());
    const Reply init = svc.call("GET", "/api//user/init?phone=" + number, token);
    ASSERT_TRUE(json(init).succeeded()) << init.body;
    ASSERT_EQ(svc.call("GET", "/dev/pair/" + text(init, {"code"})).status, 200);
  }

  // Adds a contact and verifies it with the code the service issued.
  std::string addVerified(const std::string& token, const std::string& name, const std::string& phone) {
    const Reply add = svc.call("POST", "/api//contact", token,
                               R"({"name":")" + name + R"(","phone":")" + phone + R"(","code":"49"})");
    EXPECT_TRUE(json(add).succeeded()) << add.body;
    const std::string id = text(add, {"contact_id"});
    const std::string code = text(svc.call("GET", "/dev/otp/" + id, token), {"code"});
    const Reply verify = svc.call("POST", "/api/contact/verify", token,
                                  R"({"contact_id":")" + id + R"(","verification_code":")" + code + R"("})");
    EXPECT_TRUE(json(verify).succeeded()) << verify.body;
    return id;
  }

  std::optional<qm::UserList> contacts(const std::string& token) {
    const Reply r = svc.call("GET", "/api/contact", token);
    qm::DecodeError err;
    auto list = qm::decodeUserList(QByteArray::fromStdString(r.body), &err);
    EXPECT_TRUE(list) << err.what.toStdString() << "\n" << r.body;
    return list;
  }

  DevService svc;
};

TEST_F(ContractTest, EveryReplyDecodesWithTheAppsDecoders) {
  const std::string tok = "a1b2c3";
  const Reply login = svc.login("3F2504E0-4F89-11D3-9A0C-0305E82C3301", tok);
  EXPECT_EQ(login.status, 200);
  EXPECT_TRUE(json(login).succeeded());
  EXPECT_EQ(text(login, {"message"}), "") << "a log-in message would be shown as an alert at every start";

  // Not linked yet: the QR image address, no own account id.
  const Reply info = svc.call("GET", "/api//user/info", tok);
  ASSERT_TRUE(json(info).succeeded()) << info.body;
  EXPECT_EQ(text(info, {"instance_data", "phone_connected"}), "false");
  const std::string qr = text(info, {"instance_data", "qr"});
  EXPECT_EQ(qr.rfind(svc.service().publicUrl() + "/qr/", 0), 0u) << qr;
  EXPECT_EQ(text(info, {"instance_data", "user", "id"}), "");

  const Reply init = svc.call("GET", "/api//user/init", tok);
  ASSERT_TRUE(json(init).succeeded());
  EXPECT_EQ(json(init).jsonText({"qrcode", "url"}).toStdString(), qr);
  EXPECT_EQ(json(init).jsonText("code").toStdString(), "null") << "no pairing code without a number";

  for (const auto& [phone, valid] : {std::pair{"4915112345678", "true"}, {"49151abc", "false"}}) {
    const Reply r = svc.call("POST", "/api//user/verifyPhone", tok, std::string(R"({"phone":")") + phone + "\"}");
    EXPECT_EQ(text(r, {"phone_valid"}), valid) << phone;
  }

  const Reply pairing = svc.call("GET", "/api//user/init?phone=4915112345678", tok);
  ASSERT_TRUE(json(pairing).succeeded());
  const std::string code = json(pairing).jsonText("code").toStdString();
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(svc.call("GET", "/dev/pair/" + code.substr(0, 4) + "-" + code.substr(4)).status, 200);

  const Reply linked = svc.call("GET", "/api//user/info", tok);
  EXPECT_EQ(text(linked, {"instance_data", "phone_connected"}), "true");
  EXPECT_EQ(text(linked, {"instance_data", "user", "id"}), "4915112345678");

  // Unlinked again (a developer's reset), then linked once more by the code.
  EXPECT_EQ(svc.call("POST", "/dev/unlink").status, 401) << "only the account's own user";
  ASSERT_EQ(svc.call("POST", "/dev/unlink", tok).status, 200);
  const Reply unlinked = svc.call("GET", "/api//user/info", tok);
  EXPECT_EQ(text(unlinked, {"instance_data", "phone_connected"}), "false");
  EXPECT_FALSE(text(unlinked, {"instance_data", "qr"}).empty()) << "a new QR address";
  const Reply again = svc.call("GET", "/api//user/init?phone=4915112345678", tok);
  ASSERT_EQ(svc.call("GET", "/dev/pair/" + json(again).jsonText("code").toStdString()).status, 200);
  EXPECT_EQ(text(svc.call("GET", "/api//user/info", tok), {"instance_data", "phone_connected"}), "true");

  // Add (one-time code), verify, list.
  const Reply add =
      svc.call("POST", "/api//contact", tok, R"({"name":"Zoë \"Z\" O'Neil","phone":"447700900123","code":"44"})");
  ASSERT_TRUE(json(add).succeeded()) << add.body;
  EXPECT_FALSE(text(add, {"message"}).empty()) << "the add screen stops silently on an empty message";
  EXPECT_EQ(text(add, {"is_verified"}), "0");
  const std::string id = text(add, {"contact_id"});
  ASSERT_FALSE(id.empty());
  const std::string otp = text(svc.call("GET", "/dev/otp/" + id, tok), {"code"});
  const Reply verify = svc.call("POST", "/api/contact/verify", tok,
                                R"({"contact_id":")" + id + R"(","verification_code":")" + otp + R"("})");
  EXPECT_TRUE(json(verify).succeeded());
  EXPECT_FALSE(text(verify, {"message"}).empty());

  auto list = contacts(tok);
  ASSERT_TRUE(list && list->contacts);
  ASSERT_EQ(list->contacts->size(), 1u);
  const qm::userList_Model& c = list->contacts->front();
  EXPECT_EQ(c.id, std::stoll(id));
  EXPECT_TRUE(c.user_id);
  EXPECT_EQ(c.name, QStringLiteral("Zoë \"Z\" O'Neil"));
  EXPECT_EQ(c.phone, QStringLiteral("447700900123"));
  EXPECT_EQ(c.is_verified, 1);
  EXPECT_EQ(c.is_notification, 1);
  EXPECT_EQ(c.is_first_log, 1);
  EXPECT_EQ(c.status, QStringLiteral("Offline"));
  EXPECT_FALSE(c.last_seen);

  // Rename and switch notifications off, with the integer id of the list.
  const Reply put =
      svc.call("PUT", "/api/contact", tok, R"({"name":"Zoe","notification":"0","contact_id":)" + id + "}");
  EXPECT_TRUE(json(put).succeeded()) << put.body;
  EXPECT_FALSE(text(put, {"message"}).empty()) << "the detail screen keeps its popup open on an empty message";
  list = contacts(tok);
  EXPECT_EQ(list->contacts->front().name, QStringLiteral("Zoe"));
  EXPECT_EQ(list->contacts->front().is_notification, 0);

  // A day later there are sessions, newest first, in the service pattern.
  svc.advance(24 * 3600);
  const Reply logs = svc.call("POST", "/api/logs", tok, R"({"contact_id":)" + id + "}");
  qm::DecodeError err;
  const auto userLog = qm::decodeUserLog(QByteArray::fromStdString(logs.body), &err);
  ASSERT_TRUE(userLog && userLog->logs) << err.what.toStdString();
  ASSERT_GT(userLog->logs->size(), 3u);
  for (std::size_t i = 0; i < userLog->logs->size(); ++i) {
    const qm::Logs& l = (*userLog->logs)[i];
    EXPECT_EQ(l.phone_id, std::stoll(id));
    ASSERT_TRUE(l.check_in && l.durations);
    if (i > 0) {
      EXPECT_LT(*l.check_in, *(*userLog->logs)[i - 1].check_in);
      ASSERT_TRUE(l.check_out) << "only the newest session may still run";
    }
  }
  // Raw timestamps follow the pattern exactly.
  const auto raw = QJsonDocument::fromJson(QByteArray::fromStdString(logs.body)).object()["logs"].toArray();
  EXPECT_TRUE(qm::parseServiceTimestamp(raw[1].toObject()["check_in"].toString().toStdString()));

  list = contacts(tok);
  EXPECT_EQ(list->contacts->front().is_first_log, 0);
  EXPECT_TRUE(list->contacts->front().last_seen);

  const Reply del = svc.call("DELETE", "/api/contact", tok, R"({"contact_id":)" + id + "}");
  EXPECT_TRUE(json(del).succeeded());
  EXPECT_FALSE(text(del, {"message"}).empty()) << "the list records a deletion only with a message";
  EXPECT_TRUE(contacts(tok)->contacts->empty());
}

// What every refusal must leave alone.
struct Snapshot {
  std::string contacts, info, otherContacts;
  bool operator==(const Snapshot&) const = default;
};

struct RefusalCase {
  const char* name;
  const char* method;
  std::string path;
  std::string token;  // "" no header, "good" the user's, "other" another user's
  std::string body;
  int status;
};

TEST_F(ContractTest, RefusalsAnswerWithTheEnvelopeAndChangeNothing) {
  linkedUser("user-a", "tok-a", "4915100000001");
  linkedUser("user-b", "tok-b", "4915100000002");
  const std::string a1 = addVerified("tok-a", "One", "4915200000001");
  addVerified("tok-a", "Two", "4915200000002");
  const Reply pending =
      svc.call("POST", "/api//contact", "tok-a", R"({"name":"Three","phone":"4915200000003","code":"49"})");
  const std::string a3 = text(pending, {"contact_id"});
  const std::string b1 = addVerified("tok-b", "Bee", "4915200000009");

  auto snapshot = [&] {
    return Snapshot{svc.call("GET", "/api/contact", "tok-a").body, svc.call("GET", "/api//user/info", "tok-a").body,
                    svc.call("GET", "/api/contact", "tok-b").body};
  };
  const Snapshot before = snapshot();
  const std::string bigName(1024 * 1024 + 10, 'x');

  const RefusalCase cases[] = {
      {"missing bearer", "GET", "/api/contact", "", "", 401},
      {"empty bearer", "GET", "/api/contact", "Bearer-empty", "", 401},
      {"unknown token", "DELETE", "/api/contact", "nobody", R"({"contact_id":)" + a1 + "}", 401},
      {"unknown token on info", "GET", "/api//user/info", "nobody", "", 401},
      {"bad JSON", "POST", "/api//contact", "good", R"({"name":"Four","phone":)", 400},
      {"not an object", "POST", "/api//contact", "good", R"(["Four","4915200000004","49"])", 400},
      {"empty body", "PUT", "/api/contact", "good", "", 400},
      {"phone as a number", "POST", "/api//contact", "good", R"({"name":"Four","phone":4915200000004,"code":"49"})",
       400},
      {"missing code", "POST", "/api//contact", "good", R"({"name":"Four","phone":"4915200000004"})", 400},
      {"notification as a number", "PUT", "/api/contact", "good",
       R"({"name":"X","notification":1,"contact_id":)" + a1 + "}", 400},
      {"notification not 0 or 1", "PUT", "/api/contact", "good",
       R"({"name":"X","notification":"2","contact_id":)" + a1 + "}", 400},
      {"blank name", "PUT", "/api/contact", "good", R"({"name":" \t ","notification":"1","contact_id":)" + a1 + "}",
       400},
      {"name with a terminal escape", "PUT", "/api/contact", "good",
       R"({"name":"Ann\u001b]0;x\u0007","notification":"1","contact_id":)" + a1 + "}", 400},
      {"name with NUL", "PUT", "/api/contact", "good",
       R"({"name":"Ann\u0000","notification":"1","contact_id":)" + a1 + "}", 400},
      {"name with CR", "POST", "/api//contact", "good", R"({"name":"Ann\rBen","phone":"4915200000004","code":"49"})",
       400},
      {"name with a C1 control", "PUT", "/api/contact", "good",
       R"({"name":"Ann\u009b2J","notification":"1","contact_id":)" + a1 + "}", 400},
      {"contact_id as an object", "POST", "/api/logs", "good", R"({"contact_id":{"id":1}})", 400},
      {"contact_id not digits", "DELETE", "/api/contact", "good", R"({"contact_id":"1; DROP TABLE contacts"})", 400},
      {"contact_id null", "POST", "/api/logs", "good", R"({"contact_id":null})", 400},
      {"code as a number", "POST", "/api/contact/verify", "good",
       R"({"contact_id":")" + a3 + R"(","verification_code":123456})", 400},
      {"fourth contact", "POST", "/api//contact", "good", R"({"name":"Four","phone":"4915200000004","code":"49"})",
       409},
      {"another user's contact", "DELETE", "/api/contact", "good", R"({"contact_id":)" + b1 + "}", 404},
      {"another user's logs", "POST", "/api/logs", "good", R"({"contact_id":)" + b1 + "}", 404},
      {"resend for a verified contact", "POST", "/api/contact/resendOtp", "good", R"({"contact_id":")" + a1 + R"("})",
       409},
      {"phone with letters", "GET", "/api//user/init?phone=49151abc", "other", "", 400},
      {"already linked", "GET", "/api//user/init?phone=4915100000001", "good", "", 409},
      {"unknown endpoint", "GET", "/api/contacts", "good", "", 404},
      {"wrong method", "PATCH", "/api/contact", "good", "{}", 405},
      {"body over 1 MiB", "POST", "/api//contact", "good",
       R"({"name":")" + bigName + R"(","phone":"4915200000004","code":"49"})", 413},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string token = c.token == "good" ? "tok-a" : c.token == "other" ? "tok-b" : c.token;
    Reply r;
    if (std::string(c.method) == "PATCH") {
      httplib::Client cli("127.0.0.1", svc.port());
      auto res = cli.Patch(c.path, {{"Authorization", "Bearer " + token}}, c.body, "application/json");
      ASSERT_TRUE(res);
      r = {res->status, res->body};
    } else if (c.token == "Bearer-empty") {
      httplib::Client cli("127.0.0.1", svc.port());
      auto res = cli.Get(c.path, {{"Authorization", "Bearer "}});
      ASSERT_TRUE(res);
      r = {res->status, res->body};
    } else {
      r = svc.call(c.method, c.path, token, c.body);
    }
    EXPECT_EQ(r.status, c.status) << r.body;
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
    EXPECT_TRUE(doc["error"].isBool() && doc["error"].toBool()) << r.body;
    EXPECT_FALSE(doc["message"].toString().isEmpty()) << r.body;
    EXPECT_EQ(snapshot(), before);
  }
}

TEST_F(ContractTest, OneTimeCodeFlow) {
  linkedUser("user-a", "tok", "4915100000001");
  const Reply add = svc.call("POST", "/api//contact", "tok", R"({"name":"Kim","phone":"4915200000001","code":"49"})");
  const std::string id = text(add, {"contact_id"});
  const std::string first = text(svc.call("GET", "/dev/otp/" + id, "tok"), {"code"});
  ASSERT_EQ(first.size(), 6u);
  // The code the contact would share is printed on the console.
  const auto console = svc.console();
  EXPECT_TRUE(std::any_of(console.begin(), console.end(), [&](const std::string& l) {
    return l.find(first) != std::string::npos && l.find("contact " + id) != std::string::npos;
  }));
  auto verify = [&](const std::string& code) {
    return svc.call("POST", "/api/contact/verify", "tok",
                    R"({"contact_id":")" + id + R"(","verification_code":")" + code + R"("})");
  };
  const std::string wrong = first == "000000" ? "111111" : "000000";

  const Reply bad = verify(wrong);
  EXPECT_FALSE(json(bad).succeeded());
  EXPECT_FALSE(text(bad, {"message"}).empty()) << "the add screen shows the message with \"Incorrect OTP!\"";
  EXPECT_EQ(contacts("tok")->contacts->front().is_verified, 0);

  // Resend: a new code; the old one is void.
  const Reply resend = svc.call("POST", "/api/contact/resendOtp", "tok", R"({"contact_id":")" + id + R"("})");
  EXPECT_TRUE(json(resend).succeeded());
  EXPECT_FALSE(text(resend, {"message"}).empty());
  const std::string second = text(svc.call("GET", "/dev/otp/" + id, "tok"), {"code"});
  if (second != first) {
    EXPECT_FALSE(json(verify(first)).succeeded());
  }

  // Five wrong codes void the current one: even the right code fails then.
  for (int i = 0; i < 5; ++i) verify(second == "000000" ? "111111" : "000000");
  EXPECT_FALSE(json(verify(second)).succeeded());
  EXPECT_EQ(contacts("tok")->contacts->front().is_verified, 0);

  svc.call("POST", "/api/contact/resendOtp", "tok", R"({"contact_id":")" + id + R"("})");
  const std::string third = text(svc.call("GET", "/dev/otp/" + id, "tok"), {"code"});
  EXPECT_TRUE(json(verify(third)).succeeded());
  EXPECT_EQ(contacts("tok")->contacts->front().is_verified, 1);
}

TEST_F(ContractTest, GivingUpDeletesTheUnverifiedContactByTextId) {
  linkedUser("user-a", "tok", "4915100000001");
  const Reply add = svc.call("POST", "/api//contact", "tok", R"({"name":"Kim","phone":"4915200000001","code":"49"})");
  const Reply del =
      svc.call("DELETE", "/api/contact", "tok", R"({"contact_id":")" + text(add, {"contact_id"}) + R"("})");
  EXPECT_TRUE(json(del).succeeded());
  EXPECT_FALSE(text(del, {"message"}).empty());
  EXPECT_TRUE(contacts("tok")->contacts->empty());
}

TEST_F(ContractTest, ANewTokenForTheSameIdentityReplacesTheOldOne) {
  ASSERT_TRUE(json(svc.login("ident", "old")).succeeded());
  ASSERT_TRUE(json(svc.call("POST", "/api//contact", "old", R"({"name":"Kim","phone":"4915200000001","code":"49"})"))
                  .succeeded());
  ASSERT_TRUE(json(svc.login("ident", "new")).succeeded());
  EXPECT_EQ(svc.call("GET", "/api/contact", "old").status, 401);
  const auto list = contacts("new");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->contacts->size(), 1u) << "the identity keeps its contacts";

  // The device token moves to whichever identity logs in with it.
  ASSERT_TRUE(json(svc.login("other", "new")).succeeded());
  EXPECT_TRUE(contacts("new")->contacts->empty());
}

TEST_F(ContractTest, LoginRefusesMissingOrWronglyTypedParameters) {
  const std::string bodies[] = {
      R"({"name":"x"})",
      R"({"device_token":"t"})",
      R"({"name":7,"device_token":"t"})",
      R"({"name":"x","device_token":""})",
      R"({"name":"x","device_token":"a\u0000b"})",
      "name=x&device_token=t",
  };
  for (const auto& body : bodies) {
    const Reply r = svc.call("POST", "/api/login", {}, body);
    EXPECT_EQ(r.status, 400) << body;
    EXPECT_FALSE(json(r).succeeded()) << body;
  }
}

TEST_F(ContractTest, InitAcceptsOnlyDigitPhoneNumbers) {
  ASSERT_TRUE(json(svc.login("ident", "tok")).succeeded());
  const std::pair<std::string, bool> cases[] = {
      {"4915112345678", true},
      {"12345", false},
      {"4915112345678901", false},
      {"%2B4915112345678", false},
      {"49%20151", false},
      {"49151abc", false},
      {"", false},
  };
  for (const auto& [phone, ok] : cases) {
    const Reply r = svc.call("GET", "/api//user/init?phone=" + phone, "tok");
    EXPECT_EQ(json(r).succeeded(), ok) << phone << " " << r.body;
    if (ok) {
      EXPECT_EQ(text(r, {"code"}).size(), 8u);
    }
  }
}

TEST(ContractLinking, LinkAfterCompletesTheAttemptOnTheServiceClock) {
  ServiceConfig config;
  config.linkAfterSeconds = 30;
  DevService svc(config);
  ASSERT_TRUE(json(svc.login("ident", "tok")).succeeded());
  auto connected = [&] {
    return text(svc.call("GET", "/api//user/info", "tok"), {"instance_data", "phone_connected"});
  };
  svc.advance(120);
  EXPECT_EQ(connected(), "false") << "looking at the link state is no attempt";
  ASSERT_TRUE(json(svc.call("GET", "/api//user/init?phone=4915112345678", "tok")).succeeded());
  svc.advance(29);
  EXPECT_EQ(connected(), "false");
  svc.advance(2);
  EXPECT_EQ(connected(), "true");
  EXPECT_EQ(text(svc.call("GET", "/api//user/info", "tok"), {"instance_data", "user", "id"}), "4915112345678");
}

TEST(ContractLinking, TheQrImageEncodesTheDevLinkThatLinksTheAccount) {
  DevService svc;
  ASSERT_TRUE(json(svc.login("ident", "tok")).succeeded());
  const std::string qr = text(svc.call("GET", "/api//user/info", "tok"), {"instance_data", "qr"});
  const std::string path = qr.substr(svc.service().publicUrl().size());
  const Reply png = svc.call("GET", path, "");
  ASSERT_EQ(png.status, 200);
  QImage image;
  ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(png.body), "PNG"));

  const std::string token = path.substr(4, path.size() - 4 - 4);  // "/qr/" TOKEN ".png"
  const std::string link = svc.service().publicUrl() + "/dev/link/" + token;
  const Bitmap expected = qrBitmap(link);
  ASSERT_EQ(image.width(), expected.width);
  ASSERT_EQ(image.height(), expected.height);
  int mismatches = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      mismatches += (qGray(image.pixel(x, y)) < 128) != expected.dark[static_cast<std::size_t>(y) * expected.width + x];
  EXPECT_EQ(mismatches, 0);

  EXPECT_EQ(svc.call("GET", link.substr(svc.service().publicUrl().size()), "").status, 200);
  const Reply info = svc.call("GET", "/api//user/info", "tok");
  EXPECT_EQ(text(info, {"instance_data", "phone_connected"}), "true");
  EXPECT_FALSE(text(info, {"instance_data", "user", "id"}).empty());
  EXPECT_EQ(svc.call("GET", path, "").status, 404) << "a used code is gone";
}

}  // namespace
}  // namespace qmdev::test
