#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "service/Json.h"
#include "service/Records.h"

namespace qm {
namespace {

struct TextCase {
  const char* body;
  const char* text;      // "read as text" of member "v"
  const char* jsonText;  // "JSON text form" of member "v"
};

class LenientReads : public ::testing::TestWithParam<TextCase> {};

TEST_P(LenientReads, TextAndJsonTextForms) {
  const TextCase& c = GetParam();
  const JsonReply r(QByteArray(c.body));
  EXPECT_EQ(r.text("v"), QString::fromUtf8(c.text)) << c.body;
  EXPECT_EQ(r.jsonText("v"), QString::fromUtf8(c.jsonText)) << c.body;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LenientReads,
    ::testing::Values(TextCase{R"({"v":"ABCD-1234"})", "ABCD-1234", "ABCD-1234"}, TextCase{R"({"v":12})", "12", "12"},
                      TextCase{R"({"v":-3})", "-3", "-3"}, TextCase{R"({"v":1.5})", "1.5", "1.5"},
                      TextCase{R"({"v":true})", "true", "true"}, TextCase{R"({"v":false})", "false", "false"},
                      TextCase{R"({"v":null})", "", "null"}, TextCase{R"({})", "", "null"},
                      TextCase{R"({"v":{"a":1}})", "", R"({"a":1})"}, TextCase{R"({"v":[1,"x"]})", "", R"([1,"x"])"},
                      TextCase{"not json", "", "null"}, TextCase{"", "", "null"}),
    [](const auto& instance) { return test::indexedName(instance, instance.param.body); });

TEST(JsonReply, ErrorRuleOnlyTheBooleanFalseSucceeds) {
  struct {
    const char* body;
    bool ok;
  } cases[] = {{R"({"error":false})", true},
               {R"({"error":true})", false},
               {R"({})", false},
               {R"({"error":null})", false},
               {"<html>", false},
               {R"({"error":"false"})", true},
               {R"({"error":0})", false}};
  // A text "false" reads as "false" too: the rule compares text forms.
  for (const auto& c : cases) EXPECT_EQ(JsonReply(QByteArray(c.body)).succeeded(), c.ok) << c.body;
}

TEST(JsonReply, WalksNestedMembers) {
  const JsonReply r(QByteArray(R"({"instance_data":{"phone_connected":false,"user":{"id":"4915@s"}}})"));
  EXPECT_EQ(r.text({"instance_data", "phone_connected"}), QStringLiteral("false"));
  EXPECT_EQ(r.text({"instance_data", "user", "id"}), QStringLiteral("4915@s"));
  EXPECT_EQ(r.text({"instance_data", "qr"}), QString());
  EXPECT_EQ(r.text({"instance_data", "user", "id", "deeper"}), QString());
}

// An empty or null body (a null data pointer) never reaches the parser.
TEST(JsonReply, EmptyAndNullBodiesReadAsNoJson) {
  for (const QByteArrayView body : {QByteArrayView(), QByteArrayView(QByteArray()), QByteArrayView("", 0)}) {
    const JsonReply r(body);
    EXPECT_FALSE(r.isJson());
    EXPECT_FALSE(r.succeeded());
    DecodeError why;
    EXPECT_FALSE(decodeUserLog(body, &why).has_value());
    EXPECT_EQ(why.what, QStringLiteral("reply is empty"));
  }
}

}  // namespace
}  // namespace qm
