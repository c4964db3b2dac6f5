#include "contacts/ContactListModel.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "ContactListReplies.h"
#include "support/Fakes.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;
using namespace test;

// The list without a window: what it sends, and what it reports, as a log
// of its signals.
class ModelTest : public ::testing::Test {
 protected:
  ModelTest() : model(std::make_unique<ContactListModel>(app.ctx)) {
    ContactListModel* m = model.get();
    QObject::connect(m, &ContactListModel::loggedIn, [this] { events << "loggedIn"; });
    QObject::connect(m, &ContactListModel::contactsChanged, [this] { events << "contacts"; });
    QObject::connect(m, &ContactListModel::contactChanged,
                     [this](int row) { events << QStringLiteral("row:%1").arg(row); });
    QObject::connect(m, &ContactListModel::addHintChanged,
                     [this](bool v) { events << QStringLiteral("hint:%1").arg(v); });
    QObject::connect(m, &ContactListModel::linkStateChanged,
                     [this](bool linked) { events << QStringLiteral("linked:%1").arg(linked); });
    QObject::connect(m, &ContactListModel::maintenanceNeeded, [this] { events << "maintenance"; });
    QObject::connect(m, &ContactListModel::maintenanceResolved, [this] { events << "resolved"; });
    QObject::connect(m, &ContactListModel::progressRequested, [this] { events << "progress"; });
    QObject::connect(m, &ContactListModel::alertRequested,
                     [this](const QString& title, const QString&) { events << QStringLiteral("alert:") + title; });
  }

  FakeHttpTransport& http() { return app.platform.http; }
  Settings& settings() { return app.ctx.settings; }
  // The log-in flow sends nothing until both values are there.
  void storeIdentityAndToken() {
    settings().setText(K::GET_UUID, QString::fromLatin1(kIdentity));
    settings().setText(K::GET_DeviceToken, QString::fromLatin1(kToken));
  }
  // Brings the model to the state after a full start: logged in, list loaded, link state known. A
  // failed ASSERT in here leaves only this helper, and the calling test goes on.
  void loggedInWith(const QByteArray& list, const QByteArray& linkState = kLinked) {
    storeIdentityAndToken();
    model->loginFlow();
    ASSERT_TRUE(http().replyTo("login", kOk));
    ASSERT_TRUE(http().replyTo("contact", list));
    ASSERT_TRUE(http().replyTo("user/info", linkState));
  }
  // The path after "/api/" of every request sent.
  QStringList paths() const {
    QStringList out;
    // Skips the five characters of "/api/". The link state's URL has a second slash there, so its
    // path comes out as "/user/info" while the others have no leading slash.
    for (const HttpRequest& r : app.platform.http.sent) out << r.url.mid(r.url.indexOf("/api/") + 5);
    return out;
  }
  // A request without a body gives an empty object, so looking up a member does not fail but
  // yields an undefined value.
  static QJsonObject body(const HttpRequest& r) { return QJsonDocument::fromJson(r.body.value_or("")).object(); }

  static constexpr double kFrame = 1.0 / 60;
  // Declared before the model, which is built on its context, and therefore destroyed after it.
  TestApp app;
  std::unique_ptr<ContactListModel> model;
  QStringList events;
};

// The attempts fall at 0, 2 and 4 s. The clock stops at 1.9, 2.1, 3.9 and 4.1 s, just before and
// just after the second and third.
TEST_F(ModelTest, LogsInOnlyOnceIdentityAndTokenAreStoredRetryingEveryTwoSeconds) {
  model->loginFlow();
  EXPECT_TRUE(http().sent.empty());
  app.platform.scheduler.advance(1.9);
  settings().setText(K::GET_UUID, QString::fromLatin1(kIdentity));
  app.platform.scheduler.advance(0.2);  // the attempt at 2 s: identity alone is not enough
  EXPECT_TRUE(http().sent.empty());
  settings().setText(K::GET_DeviceToken, QString::fromLatin1(kToken));
  // Now at 3.9 s with both values stored: storing them does not trigger a log-in, only the next
  // attempt does.
  app.platform.scheduler.advance(1.8);
  EXPECT_TRUE(http().sent.empty()) << "the next attempt comes 2 s after the previous one";
  app.platform.scheduler.advance(0.2);
  ASSERT_EQ(paths(), QStringList{"login"});
  const HttpRequest& login = http().sent.front();
  EXPECT_EQ(login.method, "POST");
  EXPECT_EQ(body(login).value("name").toString(), QString::fromLatin1(kIdentity));
  EXPECT_EQ(body(login).value("device_token").toString(), QString::fromLatin1(kToken));
  // Three attempts were made, yet the overlay was asked for once.
  EXPECT_EQ(events.count("progress"), 1) << "the overlay shows while the log-in waits";
  app.platform.scheduler.advance(10);
  EXPECT_EQ(paths().count("login"), 1) << "no second log-in while the first is on its way";
}

// At a first start the token comes just after the list has looked for it:
// the log-in goes as soon as the writer of both has them, once.
TEST_F(ModelTest, LogsInAsSoonAsTheCredentialsComeNotAtTheNextLook) {
  app.ctx.credentials.storeDeviceIdentity(QString::fromLatin1(kIdentity));
  model->loginFlow();
  app.platform.scheduler.advance(0.1);
  EXPECT_TRUE(http().sent.empty());
  app.ctx.credentials.storeDeviceToken(QString::fromLatin1(kToken));
  EXPECT_TRUE(http().sent.empty()) << "not inside the writer";
  app.platform.scheduler.runPending();
  ASSERT_EQ(paths(), QStringList{"login"});
  ASSERT_TRUE(http().replyTo("login", kOk));
  app.platform.scheduler.advance(10);
  EXPECT_EQ(paths().count("login"), 1) << "the two-second look does not log in again";
  EXPECT_EQ(paths().count("contact"), 1);

  // Credentials that come while nothing waits start nothing.
  const std::size_t sent = http().sent.size();
  app.ctx.credentials.storeDeviceToken(QString::fromLatin1("cd03"));
  app.platform.scheduler.advance(3);
  EXPECT_EQ(http().sent.size(), sent);
}

TEST_F(ModelTest, HeaderRulesOnTheWire) {
  loggedInWith(listJson({contactJson(12, "Offline")}));
  const auto& sent = http().sent;
  ASSERT_EQ(paths(), (QStringList{"login", "contact", "/user/info"}));
  EXPECT_FALSE(sent[0].hasHeader("Authorization"));
  EXPECT_FALSE(sent[0].hasHeader("Accept"));
  // Starts at 1 because the log-in goes out without a bearer token; the two requests after it
  // carry one.
  for (std::size_t i = 1; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].header("Authorization"), "Bearer ab01cd02") << sent[i].url.toStdString();
    EXPECT_EQ(sent[i].header("Accept"), "application/json");
    EXPECT_FALSE(sent[i].body.has_value()) << "GET requests carry no body";
  }
}

TEST_F(ModelTest, StoredIdentityIsSentWhenTheProcessHasNotReadItYet) {
  storeIdentityAndToken();
  // Makes sure the values can only come from the settings; the flow then loads them into the
  // credentials.
  ASSERT_TRUE(app.ctx.credentials.deviceIdentity().isEmpty());
  model->loginFlow();
  ASSERT_EQ(paths(), QStringList{"login"});
  EXPECT_EQ(body(http().sent[0]).value("name").toString(), QString::fromLatin1(kIdentity));
  EXPECT_EQ(app.ctx.credentials.deviceToken(), QString::fromLatin1(kToken));
}

TEST_F(ModelTest, ReportsTheListTheHintAndTheLinkState) {
  loggedInWith(listJson({contactJson(12, "Online"), contactJson(13, "Offline")}), kNotLinked);
  // The exact order matters: the overlay's end comes before the news it was waiting for, and the
  // hint is settled before the table is told to show the contacts.
  EXPECT_EQ(events, (QStringList{"progress", "resolved", "loggedIn", "progress",  // log-in, then the list
                                 "progress", "resolved", "hint:0", "contacts",    // the list, then the link state
                                 "linked:0"}));
  ASSERT_EQ(model->contacts().size(), 2u);
  EXPECT_EQ(model->contactAt(1)->id, 13);
  // The index just past the end gives null, so callers must check.
  EXPECT_EQ(model->contactAt(2), nullptr);
  EXPECT_TRUE(app.ctx.globals.loginSucceeded);
  EXPECT_TRUE(settings().getBool(K::loginSuccess));
  EXPECT_FALSE(app.ctx.globals.phoneConnected);

  events.clear();
  // The success flag is set by now, so this flow skips the log-in and starts with the list.
  model->loginFlow();
  EXPECT_EQ(paths().count("login"), 1) << "logged in: later flows only refresh";
  ASSERT_TRUE(http().replyTo("contact", listJson({})));
  ASSERT_TRUE(http().replyTo("user/info", kLinked));
  EXPECT_TRUE(events.contains("hint:1")) << "an empty list asks for a number";
  EXPECT_TRUE(events.contains("linked:1"));
  EXPECT_TRUE(model->contacts().empty());
  EXPECT_EQ(app.ctx.globals.ownAccountId, QStringLiteral("12025550101"));
  // Cleared so that the delayed repeat shows up alone.
  events.clear();
  app.platform.scheduler.advance(1.0);
  EXPECT_EQ(events, QStringList{"contacts"}) << "the table is shown again a second after the list";
}

// A contact with verified 0 is enough to make the model send the DELETE by itself, once the list
// has arrived.
TEST_F(ModelTest, UnverifiedContactIsDeletedWithoutConfirmationAndTheListFetchedAgain) {
  loggedInWith(listJson({contactJson(12, "Offline"), contactJson(13, "Offline", /*verified*/ 0)}));
  const HttpRequest& del = http().sent.back();
  ASSERT_EQ(del.method, "DELETE");
  EXPECT_EQ(body(del).value("contact_id").toInteger(), 13);
  // At this point the path was used twice, by the list and the DELETE, so lists is 1. The new
  // fetch makes it three uses, and 3 - 1 = 2.
  const int lists = paths().count("contact") - 1;  // the DELETE has the same path
  ASSERT_TRUE(http().replyTo("contact", R"({"error":false,"message":"Contact deleted"})"));
  EXPECT_EQ(paths().count("contact") - 1, lists + 1) << "the log-in flow ran again and fetched the list";
  // The deletion time goes to the settings as well as the model, and both must hold the same
  // single entry.
  const auto stored = settings().getDates(K::DeleteTime);
  ASSERT_TRUE(stored.has_value());
  ASSERT_EQ(stored->size(), 1u);
  EXPECT_EQ(stored->front(), app.platform.scheduler.now());
  EXPECT_EQ(model->deletionTimes(), *stored);
}

TEST_F(ModelTest, FailedOrRefusedRepliesAskForMaintenance) {
  struct Case {
    const char* name;
    const char* failingPath;  // answered with `reply`, or failed when it is null
    const char* reply;
    // A failure after the log-in does not undo it; only a failed or refused log-in leaves the flag
    // false.
    bool loggedIn;  // the log-in state afterwards
  };
  const Case cases[] = {
      {"log-in fails", "login", nullptr, false},
      {"log-in refused", "login", R"({"error":true,"message":"no"})", false},
      {"log-in without error member", "login", R"({"message":"?"})", false},
      {"list fails", "contact", nullptr, true},
      {"list refused", "contact", R"({"error":true,"message":"down"})", true},
      // A timestamp without seconds makes the whole list fail to decode.
      {"list undecodable", "contact", R"({"error":false,"contacts":[{"id":1,"last_seen":"2026-03-10T11:00"}]})", true},
  };
  storeIdentityAndToken();
  for (const Case& c : cases) {
    events.clear();
    // Drops what the previous case left waiting; a reply could otherwise go to an old request for
    // the same path.
    http().pending.clear();
    model->retry();
    if (QLatin1String(c.failingPath) == QLatin1String("contact")) {
      // A log-in is waiting here even when the case before ended logged in, so retry() starts over
      // from the log-in.
      ASSERT_TRUE(http().replyTo("login", kOk)) << c.name;
    }
    if (c.reply) {
      ASSERT_TRUE(http().replyTo(c.failingPath, c.reply)) << c.name;
    } else {
      // failNext() fails the request at the front of the queue, so those ahead of the wanted one
      // are removed first.
      while (!http().pending.empty() && !http().pending.front().request.url.endsWith(c.failingPath))
        http().pending.pop_front();
      http().failNext();
    }
    EXPECT_TRUE(events.contains("maintenance")) << c.name;
    EXPECT_EQ(app.ctx.globals.loginSucceeded, c.loggedIn) << c.name;
    EXPECT_EQ(settings().getBool(K::loginSuccess), c.loggedIn) << c.name;
    EXPECT_EQ(app.ctx.globals.loginRequestSent, c.loggedIn) << c.name << ": a failed log-in is sent again";
    EXPECT_TRUE(model->contacts().empty()) << c.name;
  }
}

// The check comes before anything else: no request, no overlay, just the alert. The sent flag
// stays false, so a later flow can still log in.
TEST_F(ModelTest, NoNetworkIsToldAndNothingSent) {
  storeIdentityAndToken();
  app.platform.reachability.reachable = false;
  model->loginFlow();
  EXPECT_TRUE(http().sent.empty());
  EXPECT_EQ(events, QStringList{"alert:Please check network connection."});
  EXPECT_FALSE(app.ctx.globals.loginRequestSent);
}

// The reply handlers must not depend on the model being alive. They still update the shared flags
// and settings but start no further request.
TEST_F(ModelTest, RepliesKeepTheirProcessWideEffectsWhenTheScreenIsGone) {
  storeIdentityAndToken();
  model->loginFlow();
  model.reset();  // the screen that owned the list closed before the reply
  ASSERT_TRUE(http().replyTo("login", kOk));
  EXPECT_TRUE(app.ctx.globals.loginSucceeded);
  EXPECT_TRUE(settings().getBool(K::loginSuccess));
  EXPECT_EQ(http().sent.size(), 1u) << "nothing follows for a screen that is gone";

  // Set to the opposite of what the reply will say, so that the change can be seen.
  app.ctx.globals.phoneConnected = true;
  app.ctx.globals.ownAccountId = QStringLiteral("12025550101");
  model = std::make_unique<ContactListModel>(app.ctx);
  model->loginFlow();
  ASSERT_TRUE(http().replyTo("contact", listJson({})));
  // Closed between the list and the link state, with a request under way and the list's one-second
  // repeat still to come.
  model.reset();
  ASSERT_TRUE(http().replyTo("user/info", kNotLinked));
  EXPECT_FALSE(app.ctx.globals.phoneConnected);
  EXPECT_EQ(app.ctx.globals.ownAccountId, QString());
  // Five seconds cover both that repeat and the two-second log-in retry. There is nothing to
  // compare; a timer touching the destroyed model is what this would bring out.
  app.platform.scheduler.advance(5);  // no timer of the gone list fires
}

TEST_F(ModelTest, NotificationChangeSendsTheOppositeValueQuietly) {
  loggedInWith(listJson({contactJson(12, "Offline", 1, 0, "2026-03-10T11:00:00.000Z", /*notification*/ 1)}));
  // A copy, because the list is fetched again later and a pointer into it would not survive being
  // replaced.
  const userList_Model contact = *model->contactAt(0);
  EXPECT_FALSE(model->prepareNotificationChange(contact)) << "on: the change switches them off";
  EXPECT_EQ(model->notificationValue(), 0);
  events.clear();
  model->changeNotification(contact);
  EXPECT_FALSE(events.contains("progress")) << "no overlay for this request";
  const HttpRequest put = http().sent.back();
  ASSERT_EQ(put.method, "PUT");
  // The new value travels as text, the contact's id as a number.
  EXPECT_EQ(body(put).value("notification"), QJsonValue(QStringLiteral("0")));
  EXPECT_EQ(body(put).value("contact_id").toInteger(), 12);
  EXPECT_EQ(body(put).value("name").toString(), QStringLiteral("Contact 12"));
  // The PUT is the only request waiting on this path, so the reply reaches it; success then starts
  // a new fetch of the list.
  ASSERT_TRUE(http().replyTo("contact", kOk));
  EXPECT_TRUE(events.contains("alert:Notification Successfully Changed"));
  EXPECT_EQ(http().sent.back().method, "GET") << "the list is fetched again";
  EXPECT_EQ(paths().last(), QStringLiteral("contact"));

  // Removes that fetch. It has the same path as the PUT and would take the next reply.
  http().pending.clear();
  model->changeNotification(contact);
  ASSERT_TRUE(http().replyTo("contact", R"({"error":true,"message":"Not allowed"})"));
  EXPECT_TRUE(events.contains("alert:Not allowed")) << "a refusal shows the service's message";
  model->changeNotification(contact);
  // Cleared after the call, so the log holds only what the failed transfer reports: maintenance
  // and no alert, unlike a refusal.
  events.clear();
  http().failNext();
  EXPECT_EQ(events, QStringList{"maintenance"});
}

TEST_F(ModelTest, LiveStatusReachesOnlyTheListedContact) {
  loggedInWith(listJson({contactJson(11, "Offline"), contactJson(12, "Offline")}));
  struct Case {
    const char* name;
    QVariantMap userInfo;
    bool applies;
  };
  const Case cases[] = {
      {"no contact_id", {{"status", "Online"}}, false},
      {"contact_id as text", {{"contact_id", "12"}, {"status", "Online"}}, false},
      {"not listed", {{"contact_id", 99}, {"status", "Online"}}, false},
      {"status not text", {{"contact_id", 12}, {"status", 1}}, false},
      {"listed", {{"contact_id", qint64(12)}, {"status", "Online"}}, true},
  };
  for (const Case& c : cases) {
    events.clear();
    EXPECT_EQ(model->applyLiveStatus(c.userInfo), c.applies) << c.name;
    // A single push after a quiet frame shows at once, and only its row.
    EXPECT_EQ(events, c.applies ? QStringList{"row:1"} : QStringList{}) << c.name;
    app.platform.scheduler.advance(kFrame);
    EXPECT_EQ(events.size(), c.applies ? 1 : 0) << c.name << ": nothing more at the frame's end";
  }
  EXPECT_EQ(model->contactAt(1)->status, QStringLiteral("Online"));
  EXPECT_EQ(model->contactAt(0)->status, QStringLiteral("Offline"));
}

// A flood of pushes shows the first of each row at once and then each
// changed row once a frame, with its latest status; a row's quiet frame
// ends its burst, and one row's burst does not hold back another's push.
TEST_F(ModelTest, ABurstOfLiveStatusesShowsEachChangedRowOnceAFrame) {
  loggedInWith(listJson({contactJson(11, "Offline"), contactJson(12, "Offline"), contactJson(13, "Offline")}));
  events.clear();
  for (int i = 0; i < 10000; ++i) {
    model->applyLiveStatus({{"contact_id", 11 + i % 2}, {"status", i % 3 ? "Online" : "Offline"}});
    if (i == 1) {
      EXPECT_EQ(events, (QStringList{"row:0", "row:1"})) << "each row's first at once";
    }
    if (i == 4999) app.platform.scheduler.advance(kFrame);
  }
  EXPECT_EQ(events, (QStringList{"row:0", "row:1", "row:0", "row:1"})) << "then at the first frame's end";
  events.clear();
  app.platform.scheduler.advance(kFrame);
  EXPECT_EQ(events, (QStringList{"row:0", "row:1"}));
  EXPECT_EQ(model->contactAt(0)->status, QStringLiteral("Online")) << "9998 % 3 != 0";
  EXPECT_EQ(model->contactAt(1)->status, QStringLiteral("Offline")) << "9999 % 3 == 0";
  EXPECT_EQ(model->contactAt(2)->status, QStringLiteral("Offline")) << "no push names it";

  // Row 2 has been quiet: its push shows at once, amid row 0's burst.
  events.clear();
  model->applyLiveStatus({{"contact_id", 11}, {"status", "Online"}});
  model->applyLiveStatus({{"contact_id", 13}, {"status", "Online"}});
  EXPECT_EQ(events, QStringList{"row:2"}) << "row 0 showed a moment ago, row 2 not";
  app.platform.scheduler.advance(kFrame);
  EXPECT_EQ(events, (QStringList{"row:2", "row:0"}));
  // A frame went by without pushes: the next one shows at once again.
  events.clear();
  app.platform.scheduler.advance(kFrame);
  EXPECT_TRUE(events.isEmpty());
  model->applyLiveStatus({{"contact_id", 11}, {"status", "Offline"}});
  EXPECT_EQ(events, QStringList{"row:0"});
}

}  // namespace
}  // namespace qm
