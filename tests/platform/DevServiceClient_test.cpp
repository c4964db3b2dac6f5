#include "platform/linux/DevServiceClient.h"

#include <gtest/gtest.h>

#include "support/Fakes.h"

namespace qm {
namespace {

// The pages sit beside "api/"; a POST carries an empty body (so it is sent
// with a length of 0), and a token only when there is one.
TEST(DevServiceClient, AsksThePagesBesideTheApiWithTheTokenAsBearer) {
  test::FakeHttpTransport http;
  DevServiceClient dev(http, QStringLiteral("http://127.0.0.1:4711/api/"));
  EXPECT_EQ(dev.pageAddress(QStringLiteral("dev/pair/1234ABCD")),
            QStringLiteral("http://127.0.0.1:4711/dev/pair/1234ABCD"));

  std::optional<HttpReply> got;
  dev.send("POST", dev.pageAddress(QStringLiteral("dev/unlink")), QStringLiteral("tok"),
           [&](HttpReply r) { got = std::move(r); });
  ASSERT_EQ(http.sent.size(), 1u);
  const HttpRequest& unlink = http.sent[0];
  EXPECT_EQ(unlink.method, "POST");
  EXPECT_EQ(unlink.url, QStringLiteral("http://127.0.0.1:4711/dev/unlink"));
  ASSERT_TRUE(unlink.body.has_value());
  EXPECT_TRUE(unlink.body->isEmpty());
  EXPECT_EQ(unlink.header("Authorization"), "Bearer tok");
  EXPECT_GT(unlink.transferTimeoutMs, 0) << "a page that never answers ends the request";
  http.reply("{}", 401);
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(DevServiceClient::succeeded(*got)) << "a refusal is no success";

  dev.send("GET", QStringLiteral("http://127.0.0.1:4711/dev/link/abc"), QString(), [](HttpReply) {});
  ASSERT_EQ(http.sent.size(), 2u);
  EXPECT_FALSE(http.sent[1].hasHeader("Authorization"));
  EXPECT_FALSE(http.sent[1].body.has_value());
}

}  // namespace
}  // namespace qm
