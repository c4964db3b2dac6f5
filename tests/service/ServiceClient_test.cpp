/*
 * Checks how service requests are built and how their replies are dispatched, over a faked
 * platform with no real network. The fixture fixes the base address and the device token; a test
 * sends a request straight through the client or through runServiceCall, then inspects the last
 * request the fake transport recorded or answers it by hand. RecordingPresenter and Outcome write
 * down progress, alerts and handler calls as strings, so order and count are compared along with
 * content. Replies come only when a test supplies them, which lets a test destroy the owner
 * between sending and answering.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "service/Endpoints.h"
#include "support/Fakes.h"

namespace qm {
namespace {

using test::TestApp;

// Turns each presenter call into one line of text, so a whole exchange compares as a list: an
// answered call gives "show" and then "dismiss 0.1".
struct RecordingPresenter : CallPresenter {
  void showProgress() override { events << QStringLiteral("show"); }
  void dismissProgress(double after) override { events << QStringLiteral("dismiss %1").arg(after); }
  void showAlert(const QString& title, const QString& message) override {
    // The two-argument arg() fills both places in one pass, so a percent sign in the title is not
    // taken for a placeholder.
    events << QStringLiteral("alert %1|%2").arg(title, message);
  }
  QStringList events;
};

class ServiceClientTest : public ::testing::Test {
 protected:
  ServiceClientTest() : app(baseAt(QStringLiteral("https://svc.example/api/"))) {
    app.ctx.credentials.storeDeviceToken(QStringLiteral("abc123"));
  }
  // Static because it runs in the constructor's initialiser list, before app exists.
  static DeploymentConfig baseAt(const QString& base) {
    DeploymentConfig c;
    c.serviceBaseAddress = base;
    return c;
  }
  // Returns a copy, so a request kept by a test stays valid while later sends grow the list. At
  // least one request must have been sent, since back() on an empty list is undefined.
  HttpRequest lastSent() const { return app.platform.http.sent.back(); }

  TestApp app;
};

// The address is plain concatenation with no tidying of slashes: the base already ends in one, so
// a path with a leading slash yields "api//user/info", while one without yields "api/contact".
TEST_F(ServiceClientTest, AddressIsBasePlusPathExactly) {
  struct {
    ServiceRequest req;
    const char* url;
  } cases[] = {{Endpoints::userInfo(), "https://svc.example/api//user/info"},
               {Endpoints::contactList(), "https://svc.example/api/contact"},
               {Endpoints::addContact("a", "1", "49"), "https://svc.example/api//contact"},
               {Endpoints::logs(5), "https://svc.example/api/logs"}};
  for (const auto& c : cases) {
    app.ctx.client.sendServiceRequest(c.req, [](HttpReply) {});
    EXPECT_EQ(lastSent().url, QString::fromLatin1(c.url));
  }
}

TEST_F(ServiceClientTest, HeaderRule) {
  // The fixture has stored a device token, so the missing Authorization header is a property of
  // the login request and not a lack of credentials.
  app.ctx.client.sendServiceRequest(Endpoints::login("ID", "abc123"), [](HttpReply) {});
  const HttpRequest login = lastSent();
  EXPECT_FALSE(login.hasHeader("Authorization"));
  EXPECT_FALSE(login.hasHeader("Accept"));
  EXPECT_EQ(login.header("Content-Type"), "application/json");  // the body's own type

  app.ctx.client.sendServiceRequest(Endpoints::contactList(), [](HttpReply) {});
  const HttpRequest list = lastSent();
  // The indexed checks below need two headers to be there. They also fix the order, Authorization
  // before Accept.
  ASSERT_GE(list.headers.size(), 2);
  EXPECT_EQ(list.headers[0].first, "Authorization");
  EXPECT_EQ(list.headers[0].second, "Bearer abc123");
  EXPECT_EQ(list.headers[1].first, "Accept");
  EXPECT_EQ(list.headers[1].second, "application/json");
  EXPECT_FALSE(list.body.has_value());  // GET carries no body

  // With an empty token the header is still sent, ending in the space after Bearer.
  app.ctx.credentials.storeDeviceToken(QString());
  app.ctx.client.sendServiceRequest(Endpoints::contactList(), [](HttpReply) {});
  EXPECT_EQ(lastSent().header("Authorization"), "Bearer ");
}

// The JSON type of the identifier follows the argument: the integer 12 stays a number and the
// string "12" stays a string. toInteger() gives 0 for a string and toString() gives an empty
// string for a number, so each check fails if the type changes.
TEST_F(ServiceClientTest, DeleteCarriesItsParametersAsJsonBody) {
  app.ctx.client.sendServiceRequest(Endpoints::deleteContact(std::int64_t{12}), [](HttpReply) {});
  HttpRequest del = lastSent();
  EXPECT_EQ(del.method, "DELETE");
  ASSERT_TRUE(del.body.has_value());
  EXPECT_EQ(QJsonDocument::fromJson(*del.body).object().value("contact_id").toInteger(), 12);

  app.ctx.client.sendServiceRequest(Endpoints::deleteContact(QStringLiteral("12")), [](HttpReply) {});
  del = lastSent();
  EXPECT_EQ(QJsonDocument::fromJson(*del.body).object().value("contact_id").toString(), QStringLiteral("12"));
}

struct Outcome {
  QStringList calls;
};

// The handlers hold o by reference, so the Outcome has to outlive the call and its reply.
CallHandlers recordingHandlers(Outcome& o) {
  return {[&o](const JsonReply& r, const QByteArray&) { o.calls << "success:" + r.message(); },
          [&o](const JsonReply& r) { o.calls << "refusal:" + r.message(); }, [&o] { o.calls << "failure"; }};
}

// The error member of the body decides and the HTTP status does not: false with status 500 is
// still a success, while a missing member or a body that is not JSON counts as a refusal. The HTML
// page yields no message, hence the bare "refusal:".
TEST_F(ServiceClientTest, CallPatternDispatchesByTheErrorText) {
  struct {
    const char* body;
    int status;
    const char* outcome;
  } cases[] = {{R"({"error":false,"message":"ok"})", 200, "success:ok"},
               {R"({"error":true,"message":"nope"})", 200, "refusal:nope"},
               {R"({"message":"no error member"})", 200, "refusal:no error member"},
               {"<html>Bad gateway</html>", 502, "refusal:"},
               {R"({"error":false,"message":"still fine"})", 500, "success:still fine"}};
  for (const auto& c : cases) {
    RecordingPresenter presenter;
    QObject owner;
    Outcome o;
    runServiceCall(app.ctx.client, presenter, &owner, Endpoints::contactList(), recordingHandlers(o));
    app.platform.http.reply(c.body, c.status);
    EXPECT_EQ(o.calls, QStringList{QString::fromLatin1(c.outcome)}) << c.body;
    EXPECT_EQ(presenter.events, (QStringList{"show", "dismiss 0.1"})) << c.body;
  }
}

// Both ways of getting no body end in the failure handler and not in refusal, although the second
// reply has status 200.
TEST_F(ServiceClientTest, TransportFailureAndEmptyBodyAreFailures) {
  RecordingPresenter presenter;
  QObject owner;
  Outcome o;
  runServiceCall(app.ctx.client, presenter, &owner, Endpoints::contactList(), recordingHandlers(o));
  app.platform.http.failNext();
  runServiceCall(app.ctx.client, presenter, &owner, Endpoints::contactList(), recordingHandlers(o));
  app.platform.http.reply("", 200);
  EXPECT_EQ(o.calls, (QStringList{"failure", "failure"}));
}

// No handler runs here, not even failure: the alert is the sole report, and it comes after the
// progress display has been dismissed.
TEST_F(ServiceClientTest, NoNetworkAlertsAndSendsNothing) {
  app.platform.reachability.reachable = false;
  RecordingPresenter presenter;
  QObject owner;
  Outcome o;
  runServiceCall(app.ctx.client, presenter, &owner, Endpoints::contactList(), recordingHandlers(o));
  EXPECT_TRUE(app.platform.http.sent.empty());
  EXPECT_TRUE(o.calls.isEmpty());
  EXPECT_EQ(presenter.events, (QStringList{"show", "dismiss 0.1", "alert Please check network connection.|"}));
}

// A service on this machine needs no network: with none at all (only
// loopback), the development service is still asked; any other host keeps
// the check.
TEST(ServiceClientReachability, AServiceOnThisMachineIsNeverRefusedForWantOfANetwork) {
  const struct {
    const char* base;
    bool sent;
  } cases[] = {{"http://127.0.0.1:8787/api/", true},          {"http://localhost:8787/api/", true},
               {"http://LOCALHOST:8787/api/", true},          {"http://[::1]:8787/api/", true},
               {"http://127.0.0.53:8787/api/", true},         {"https://svc.example/api/", false},
               {"https://127.0.0.1.svc.example/api/", false}, {"https://localhost.svc.example/api/", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    DeploymentConfig config;
    config.serviceBaseAddress = QString::fromLatin1(c.base);
    TestApp app(config);
    app.platform.reachability.reachable = false;
    RecordingPresenter presenter;
    QObject owner;
    runServiceCall(app.ctx.client, presenter, &owner, Endpoints::contactList(), {});
    EXPECT_EQ(app.platform.http.sent.size(), c.sent ? 1u : 0u);
    EXPECT_EQ(presenter.events.contains(QStringLiteral("alert Please check network connection.|")), !c.sent);
  }
}

TEST_F(ServiceClientTest, ReplyAfterTheScreenIsGoneRunsNothing) {
  RecordingPresenter presenter;
  Outcome o;
  {
    QObject owner;
    runServiceCall(app.ctx.client, presenter, &owner, Endpoints::contactList(), recordingHandlers(o));
  }
  app.platform.http.reply(R"({"error":false})");
  EXPECT_TRUE(o.calls.isEmpty());
  // Not even the dismissal arrives, though the presenter is still alive: the owner's lifetime
  // governs.
  EXPECT_EQ(presenter.events, QStringList{"show"});
}

TEST_F(ServiceClientTest, AReplysProcessWideEffectsOutliveTheScreen) {
  struct {
    const char* name;
    std::function<void(test::FakeHttpTransport&)> answer;
    ReplyOutcome expected;
  } cases[] = {{"success", [](test::FakeHttpTransport& h) { h.reply(R"({"error":false,"message":"hi"})"); },
                ReplyOutcome::success},
               {"refusal", [](test::FakeHttpTransport& h) { h.reply(R"({"error":true})"); }, ReplyOutcome::refusal},
               {"failure", [](test::FakeHttpTransport& h) { h.failNext(); }, ReplyOutcome::failure}};
  for (const auto& c : cases) {
    RecordingPresenter presenter;
    Outcome o;
    std::vector<std::pair<ReplyOutcome, QString>> effects;
    {
      QObject owner;
      CallHandlers handlers = recordingHandlers(o);
      // The reply pointer is null when the transport failed, so it is tested before use. The
      // effects list lives outside the inner block and is still there when the answer arrives.
      handlers.effects = [&](ReplyOutcome outcome, const JsonReply* reply) {
        effects.emplace_back(outcome, reply ? reply->message() : QStringLiteral("<none>"));
      };
      runServiceCall(app.ctx.client, presenter, &owner, Endpoints::login("ID", "abc123"), std::move(handlers));
    }
    c.answer(app.platform.http);
    ASSERT_EQ(effects.size(), 1u) << c.name;
    EXPECT_EQ(effects[0].first, c.expected) << c.name;
    // The refusal body has no message member, so its message compares equal to an empty QString.
    EXPECT_EQ(effects[0].second, c.expected == ReplyOutcome::success   ? QStringLiteral("hi")
                                 : c.expected == ReplyOutcome::failure ? QStringLiteral("<none>")
                                                                       : QString())
        << c.name;
    EXPECT_TRUE(o.calls.isEmpty()) << c.name << ": the screen's own handlers are dropped";
  }
}

// The requests differ in method, headers and body, yet have to carry the same limits. 32 << 20 is
// 33,554,432 bytes.
TEST_F(ServiceClientTest, EveryRequestCarriesTheSixtySecondTransferTimeOut) {
  for (const ServiceRequest& r : {Endpoints::login("ID", "t"), Endpoints::contactList(), Endpoints::userInfo(),
                                  Endpoints::logs(5), Endpoints::deleteContact(std::int64_t{3})}) {
    app.ctx.client.sendServiceRequest(r, [](HttpReply) {});
    EXPECT_EQ(lastSent().transferTimeoutMs, 60'000) << r.path.toStdString();
    EXPECT_EQ(lastSent().deadlineMs, 60'000) << "a trickle cannot stretch it: " << r.path.toStdString();
    EXPECT_EQ(lastSent().maxReplyBytes, 32 << 20) << "a history of 100,000 sessions fits: " << r.path.toStdString();
  }
}

}  // namespace
}  // namespace qm
