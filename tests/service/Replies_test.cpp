#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseNames.h"

#include "service/Replies.h"

namespace qm {
namespace {

// Each case: a reply body and what the screens read from it, or "none" when
// the reply does not decode.
struct ReplyCase {
  const char* name;
  const char* body;
  const char* read;
  std::string (*decode)(const char* body) = nullptr;
};

QString text(const std::optional<QString>& value) { return value ? QStringLiteral("'%1'").arg(*value) : "-"; }

template <class Record>
std::string summary(const std::optional<Record>& record, QString (*describe)(const Record&)) {
  return record ? describe(*record).toStdString() : std::string("none");
}

class ReplyDecoding : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyDecoding, ReadsWhatTheScreensRead) {
  const ReplyCase& c = GetParam();
  EXPECT_EQ(c.decode(c.body), c.read) << c.name;
}

// The cases of one decoder, each given the decoder.
std::vector<ReplyCase> withDecoder(std::string (*decode)(const char*), std::vector<ReplyCase> cases) {
  for (ReplyCase& c : cases) c.decode = decode;
  return cases;
}

QString describeLinkState(const LinkState& s) {
  return QStringLiteral("connected %1 id %2 qr %3 linked %4")
      .arg(text(s.phone_connected), text(s.user_id), text(s.qr), s.isLinked() ? "yes" : "no");
}

std::string readLinkState(const char* body) { return summary(decodeLinkState(body), &describeLinkState); }

INSTANTIATE_TEST_SUITE_P(
    LinkState, ReplyDecoding,
    ::testing::ValuesIn(withDecoder(
        &readLinkState,
        {ReplyCase{
             "not linked",
             R"({"error":false,"instance_data":{"phone_connected":false,"user":{"id":"491"},"qr":"https://q/1"}})",
             "connected 'false' id '491' qr 'https://q/1' linked no"},
         ReplyCase{"false as text is not linked too", R"({"instance_data":{"phone_connected":"false"}})",
                   "connected 'false' id - qr - linked no"},
         ReplyCase{"a numeric id reads as its text", R"({"instance_data":{"phone_connected":true,"user":{"id":491}}})",
                   "connected 'true' id '491' qr - linked yes"},
         ReplyCase{"missing members count as linked", R"({"error":false})", "connected - id - qr - linked yes"},
         ReplyCase{"null members count as linked", R"({"instance_data":{"phone_connected":null,"user":null}})",
                   "connected - id - qr - linked yes"},
         ReplyCase{"phone_connected an object", R"({"instance_data":{"phone_connected":{}}})", "none"},
         ReplyCase{"instance_data not an object", R"({"instance_data":"x"})", "none"},
         ReplyCase{"user not an object", R"({"instance_data":{"phone_connected":false,"user":[1]}})", "none"},
         ReplyCase{"not JSON", "<html>", "none"}})),
    test::ByName());

QString describeLinkInit(const LinkInit& i) {
  return QStringLiteral("url %1 code %2 has code %3").arg(i.qrcodeUrl, i.code, i.hasCode ? "yes" : "no");
}

std::string readLinkInit(const char* body) { return summary(decodeLinkInit(body), &describeLinkInit); }

INSTANTIATE_TEST_SUITE_P(
    LinkInit, ReplyDecoding,
    ::testing::ValuesIn(withDecoder(
        &readLinkInit, {ReplyCase{"url and code", R"({"error":false,"qrcode":{"url":"https://q/1"},"code":"ABCD1234"})",
                                  "url https://q/1 code ABCD1234 has code yes"},
                        ReplyCase{"missing members read null", R"({"error":false})", "url null code null has code no"},
                        ReplyCase{"a null code is there", R"({"code":null})", "url null code null has code yes"},
                        ReplyCase{"an object code keeps its JSON text", R"({"code":{"a":[1, 2]}})",
                                  "url null code {\"a\":[1,2]} has code yes"},
                        ReplyCase{"qrcode not an object reads null", R"({"qrcode":"https://q/1","code":12})",
                                  "url null code 12 has code yes"},
                        ReplyCase{"not an object", "[1]", "none"}})),
    test::ByName());

QString describeAddedContact(const AddedContact& a) {
  return QStringLiteral("verified %1 id %2 at once %3")
      .arg(text(a.is_verified), text(a.contact_id), a.verifiedAtOnce() ? "yes" : "no");
}

std::string readAddedContact(const char* body) { return summary(decodeAddedContact(body), &describeAddedContact); }

INSTANTIATE_TEST_SUITE_P(
    AddedContact, ReplyDecoding,
    ::testing::ValuesIn(withDecoder(&readAddedContact,
                                    {ReplyCase{"verified at once", R"({"error":false,"is_verified":1,"contact_id":77})",
                                               "verified '1' id '77' at once yes"},
                                     ReplyCase{"needs a code", R"({"is_verified":"0","contact_id":"77"})",
                                               "verified '0' id '77' at once no"},
                                     ReplyCase{"missing members", R"({"message":"ok"})", "verified - id - at once no"},
                                     ReplyCase{"contact_id an array", R"({"is_verified":1,"contact_id":[77]})", "none"},
                                     ReplyCase{"is_verified an object", R"({"is_verified":{}})", "none"}})),
    test::ByName());

QString describePhoneCheck(const PhoneCheck& p) {
  return QStringLiteral("valid %1 refused %2").arg(text(p.phone_valid), p.isRefused() ? "yes" : "no");
}

std::string readPhoneCheck(const char* body) { return summary(decodePhoneCheck(body), &describePhoneCheck); }

INSTANTIATE_TEST_SUITE_P(
    PhoneCheck, ReplyDecoding,
    ::testing::ValuesIn(withDecoder(&readPhoneCheck,
                                    {ReplyCase{"refused", R"({"phone_valid":false})", "valid 'false' refused yes"},
                                     ReplyCase{"valid", R"({"phone_valid":"true"})", "valid 'true' refused no"},
                                     ReplyCase{"zero is no refusal", R"({"phone_valid":0})", "valid '0' refused no"},
                                     ReplyCase{"missing", R"({})", "valid - refused no"},
                                     ReplyCase{"an array", R"({"phone_valid":[false]})", "none"}})),
    test::ByName());

}  // namespace
}  // namespace qm
