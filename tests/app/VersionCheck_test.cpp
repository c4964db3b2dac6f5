// The version check: comparing versions as numbers, reading the store's
// reply strictly, and the request it sends.
#include "app/VersionCheck.h"

#include <gtest/gtest.h>

#include "support/Fakes.h"

namespace qm {
namespace {

// Components are compared from left to right as numbers: 1.10 against 1.9 is decided by 10 > 9. In
// the last row the second components differ only in their final digit, which lies past the 18 that
// count, so the versions are equal.
TEST(VersionCheck, VersionsCompareNumberByNumber) {
  struct Case {
    const char *a, *b;
    int order;  // sign of compareVersions(a, b)
  } cases[] = {
      {"1.10", "1.9", 1},          // two digits against one: newer, not older as text would say
      {"1.9", "1.10", -1},         //
      {"2.0", "2.0.0", 0},         // a missing component counts as 0
      {"1.2.1", "1.2", 1},         //
      {"1.2", "1.2.1", -1},        //
      {"1.0.0", "1.0.0", 0},       //
      {"10.0", "9.9.9", 1},        //
      {"2.0-beta", "2.0", -1},     // a tail makes a component older than the bare number
      {"2.0-beta", "2.0-rc", -1},  // tails compare as text
      {"", "0", 0},                //
      {"1..2", "1.0.2", 0},        // an empty component is 0
      {"1.99999999999999999999", "1.99999999999999999998", 0},  // beyond 18 digits: the first 18 count
  };
  for (const Case& c : cases) {
    const int got = compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
    // Reduces the result to -1, 0 or 1, because only its sign is fixed: a return of 5 would become
    // 1 - 0 = 1.
    EXPECT_EQ((got > 0) - (got < 0), c.order) << c.a << " vs " << c.b;
  }
}

// The reply has to be an object whose results array starts with an object holding a text version.
// The type of a later entry does not matter: the 7 in the second row does no harm, while the
// number 2.0 in first place makes the reply invalid.
TEST(VersionCheck, TheReplyIsReadStrictly) {
  struct Case {
    const char* body;
    const char* version;  // null: invalid
  } cases[] = {
      {R"({"resultCount":1,"results":[{"bundleId":"x","version":"1.2.3"}]})", "1.2.3"},
      {R"({"results":[{"version":"2.0"},{"version":7}]})", "2.0"},  // only the first one counts
      {R"({"results":[]})", nullptr},
      {R"({"results":{}})", nullptr},
      {R"({"resultCount":0})", nullptr},
      {R"({"results":[{"version":2.0}]})", nullptr},
      {R"({"results":[{}]})", nullptr},
      {R"({"results":["2.0"]})", nullptr},
      {R"([{"version":"2.0"}])", nullptr},
      {R"("2.0")", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<LookupResult> got = decodeLookupResult(QByteArray(c.body));
    if (!c.version) {
      EXPECT_FALSE(got.has_value()) << c.body;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << c.body;
    EXPECT_EQ(got->results.front().version, QString::fromLatin1(c.version));
  }
}

// The outcome comes by one of two ways: check() returns an error at once when nothing can be sent,
// and otherwise the callback delivers the result when the fake transport answers. calls and last
// record that callback.
class VersionCheckRequest : public ::testing::Test {
 protected:
  std::optional<VersionError> check(const QString& host, const BundleInfo& bundle) {
    return isUpdateAvailable(http, host, bundle, [this](const UpdateCheck& c) {
      ++calls;
      last = c;
    });
  }
  test::FakeHttpTransport http;
  int calls = 0;
  UpdateCheck last;
  // Against 1.10 a store version of 1.9 would look newer as text, so this running version tells a
  // numeric comparison from a textual one.
  const BundleInfo running{QStringLiteral("1.10"), QStringLiteral("app.quillmark.desktop")};
};

TEST_F(VersionCheckRequest, AskTheStoreForTheAppsIdentifier) {
  ASSERT_EQ(check(QStringLiteral("https://store.example/"), running), std::nullopt);
  ASSERT_EQ(http.sent.size(), 1u);
  EXPECT_EQ(http.sent[0].method, "GET");
  EXPECT_EQ(http.sent[0].url, "https://store.example/lookup?bundleId=app.quillmark.desktop");
  EXPECT_EQ(http.sent[0].transferTimeoutMs, 60000);

  struct Reply {
    const char* storeVersion;
    bool newer;
  } replies[] = {{"1.9", false}, {"1.10", false}, {"1.10.0", false}, {"1.11", true}, {"2.0", true}};
  for (const Reply& r : replies) {
    // Set back to 0 so that the 1 expected below counts this reply's callback alone.
    calls = 0;
    check(QStringLiteral("https://store.example/"), running);
    http.reply(QStringLiteral(R"({"results":[{"version":"%1"}]})").arg(QLatin1String(r.storeVersion)).toUtf8());
    ASSERT_EQ(calls, 1);
    // newer stays empty on a failure, so it is tested before it is dereferenced.
    ASSERT_TRUE(last.newer.has_value()) << r.storeVersion;
    EXPECT_EQ(*last.newer, r.newer) << r.storeVersion;
  }
}

// An empty body and JSON without a usable result are an invalid response, but a body that is not
// JSON counts as a transport failure, the same as a request that fails.
TEST_F(VersionCheckRequest, FailuresAreToldApart) {
  check(QStringLiteral("http://127.0.0.1:8787/"), running);
  http.failNext();
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(last.error, VersionError::transport);
  EXPECT_FALSE(last.newer.has_value());

  const std::pair<const char*, VersionError> replies[] = {
      {"", VersionError::invalidResponse},
      {R"({"results":[]})", VersionError::invalidResponse},
      {"not json", VersionError::transport},
  };
  for (const auto& [body, error] : replies) {
    calls = 0;
    check(QStringLiteral("http://localhost:8787/"), running);
    http.reply(QByteArray(body));
    ASSERT_EQ(calls, 1) << body;
    EXPECT_EQ(last.error, error) << body;
    EXPECT_FALSE(last.newer.has_value()) << body;
  }
}

TEST_F(VersionCheckRequest, NothingIsSentWithoutUsableBundleInformation) {
  const std::pair<QString, BundleInfo> cases[] = {
      {QStringLiteral("https://store.example/"), {QString(), running.identifier}},
      {QStringLiteral("https://store.example/"), {running.shortVersion, QString()}},
      {QStringLiteral("http://store.example/"), running},  // plain http off this machine
      {QStringLiteral("ftp://store.example/"), running},
      {QStringLiteral("not a host"), running},
  };
  for (const auto& [host, bundle] : cases) {
    EXPECT_EQ(check(host, bundle), VersionError::invalidBundleInfo) << host.toStdString();
  }
  EXPECT_TRUE(http.sent.empty());
  // The refusal is the return value alone; the callback does not run as well.
  EXPECT_EQ(calls, 0);

  // An identifier cannot add parameters to the query.
  check(QStringLiteral("https://store.example/"), {QStringLiteral("1.0"), QStringLiteral("a&country=x#y")});
  ASSERT_EQ(http.sent.size(), 1u);
  // Percent-encoding turns &, = and # into %26, %3D and %23, so the whole identifier stays one
  // value of bundleId.
  EXPECT_EQ(http.sent[0].url, "https://store.example/lookup?bundleId=a%26country%3Dx%23y");
}

}  // namespace
}  // namespace qm
