/*
 * Checks the parser for server-sent events by itself, then the push channel that reads such a
 * stream. The channel gets a connector that only records what it is given, and the test plays the
 * service by calling the stored handlers: opened, data and ended. Those handlers exist only once
 * the channel has opened the connector, so start() comes before accept() and drop(). Pauses and
 * silence run on a virtual clock that the tests move forward by hand.
 */
#include <gtest/gtest.h>

#include "platform/linux/LinuxPushChannel.h"
#include "support/Fakes.h"

namespace qm {
namespace {

TEST(EventStreamParser, FieldsCommentsAndLineEndings) {
  EventStreamParser p;
  // Four blocks but three events, as the block holding only a comment gives none. The line ends
  // are mixed on purpose: in the last block the first CR ends the data line, and the CR LF after
  // it is the blank line that completes the event.
  auto events = p.feed(
      "retry: 5000\r\nevent: ready\r\ndata: {\"user_id\":1}\r\n\r\n"
      ": keep-alive\n\n"
      "id: 7\nevent: presence\ndata: {\"contact_id\":12,\ndata: \"status\":\"Online\"}\n\n"
      "data:no space\r\r\n");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, QStringLiteral("ready"));
  EXPECT_EQ(events[1].type, QStringLiteral("presence"));
  // Two data lines of one event are joined by a line feed.
  EXPECT_EQ(events[1].data, QByteArray("{\"contact_id\":12,\n\"status\":\"Online\"}"));
  EXPECT_EQ(events[1].id, QStringLiteral("7"));
  // An event that names no type is a "message".
  EXPECT_EQ(events[2].type, QStringLiteral("message"));
  EXPECT_EQ(events[2].data, QByteArray("no space"));
  EXPECT_EQ(p.retryMillis(), 5000);
  // The last event has no id of its own, so the earlier one stays in force.
  EXPECT_EQ(p.lastEventId(), QStringLiteral("7"));
}

TEST(EventStreamParser, EventsSplitAcrossReads) {
  EventStreamParser p;
  const QByteArray stream = "event: presence\r\ndata: {\"a\":1}\r\n\r\n";
  std::vector<EventStreamParser::Event> all;
  // Every CR LF is torn apart here: the LF that comes with the next read still belongs to the CR
  // before it.
  for (char c : stream) {
    auto e = p.feed(QByteArray(1, c));
    all.insert(all.end(), e.begin(), e.end());
  }
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].data, QByteArray("{\"a\":1}"));
}

// A long line arriving one byte at a time is searched once, not once per
// piece (64 KiB a byte at a time took seconds of CPU).
TEST(EventStreamParser, ALineArrivingByteByByteIsScannedOnce) {
  EventStreamParser p;
  const QByteArray stream = "data: " + QByteArray(60000, 'x') + "\r\n\r\ndata: y\n\n";
  std::vector<EventStreamParser::Event> all;
  for (char c : stream) {
    bool ok = true;
    // The view points at the loop variable, so the parser has to keep its own copy of each byte.
    auto e = p.feed(QByteArrayView(&c, 1), &ok);
    ASSERT_TRUE(ok);
    all.insert(all.end(), e.begin(), e.end());
  }
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].data.size(), 60000);
  EXPECT_EQ(all[1].data, "y");
  // The whole stream is 60,019 bytes. Searching the long line again from its start at every byte
  // would come to about 1.8 billion.
  EXPECT_LE(p.bytesScanned(), stream.size());
}

TEST(EventStreamParser, OversizedEventBreaksTheStream) {
  EventStreamParser p;
  bool ok = true;
  // No line end ever comes, so the limit has to hold for an unfinished line too, not just for
  // complete events.
  p.feed(QByteArray("data: ") + QByteArray(EventStreamParser::kMaxEventBytes + 10, 'x'), &ok);
  EXPECT_FALSE(ok);
  ok = true;
  // Had the oversized bytes been kept, this short feed would go over the limit again.
  const auto events = p.feed("data: fine\n\n", &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(events.size(), 1u) << "the parser starts afresh";
}

// A stream the test opens, feeds and closes.
struct FakeConnector final : EventStreamConnector {
  // Kept apart from the connector because the channel takes ownership of that one; the test goes
  // on reading and driving the stream through the shared state.
  struct State {
    int opens = 0;
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    Handlers handlers;
    bool open = false;
  };
  explicit FakeConnector(std::shared_ptr<State> s) : state(std::move(s)) {}
  // Calls no handler, so the channel takes the stream as open only when the test says so.
  void open(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers, Handlers h) override {
    ++state->opens;
    state->url = url;
    state->headers = headers;
    state->handlers = std::move(h);
    state->open = true;
  }
  void close() override { state->open = false; }
  std::shared_ptr<State> state;
};

class PushChannelTest : public ::testing::Test {
 protected:
  PushChannelTest() : channel(secrets, clock), state(std::make_shared<FakeConnector::State>()) {
    channel.onRemoteNotification = [this](const QVariantMap& info, const QString& alert) {
      received.push_back({info, alert});
    };
  }
  // Registering comes first because the channel does not connect without a token. The clock then
  // runs whatever has been queued.
  void start() {
    channel.registerForRemoteNotifications();
    channel.startStream("http://127.0.0.1:8787/api/push/stream", std::make_unique<FakeConnector>(state));
    clock.runPending();
  }
  // The greeting also sets the service's retry time to 5000 ms, which later reconnects have to
  // respect.
  void accept() {
    state->handlers.opened(200);
    state->handlers.data("retry: 5000\nevent: ready\ndata: {\"user_id\":1}\n\n");
  }
  // The far end goes away: the flag is cleared here because the channel itself did not call
  // close().
  void drop() {
    state->open = false;
    state->handlers.ended();
  }
  // Matches the name exactly. A header that is missing gives an empty value, the same as one sent
  // empty.
  QByteArray header(const QByteArray& name) const {
    for (const auto& h : state->headers)
      if (h.first == name) return h.second;
    return {};
  }

  test::MemorySecretStore secrets;
  test::VirtualScheduler clock;
  LinuxPushChannel channel;
  std::shared_ptr<FakeConnector::State> state;
  std::vector<std::pair<QVariantMap, QString>> received;
};

TEST_F(PushChannelTest, ReadsPresenceEventsWithTheTokenAsBearer) {
  start();
  ASSERT_EQ(state->opens, 1);
  EXPECT_EQ(state->url, QStringLiteral("http://127.0.0.1:8787/api/push/stream"));
  const QString kept = *secrets.get(LinuxPushChannel::kTokenKey);
  EXPECT_EQ(header("Authorization"), "Bearer " + kept.toLatin1());
  EXPECT_EQ(header("Accept"), "text/event-stream");
  accept();
  EXPECT_TRUE(channel.streamOpen());
  EXPECT_TRUE(received.empty()) << "the greeting is not a notification";
  // The event is cut in the middle of its JSON and counts only once the blank line in the second
  // piece arrives.
  state->handlers.data("id: 3\nevent: presence\ndata: {\"contact_id\":12,\"status\":\"Online\",");
  state->handlers.data("\"aps\":{\"alert\":\"Mara is Online\",\"sound\":\"default\"}}\n\n");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first.value("contact_id").toLongLong(), 12);
  EXPECT_EQ(received[0].first.value("status").toString(), QStringLiteral("Online"));
  EXPECT_EQ(received[0].second, QStringLiteral("Mara is Online"));
  // Data that is not JSON is dropped without a notification.
  state->handlers.data("event: presence\ndata: not json\n\n");
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(PushChannelTest, WaitsForTheTokenBeforeConnecting) {
  channel.startStream("http://127.0.0.1:8787/api/push/stream", std::make_unique<FakeConnector>(state));
  // No token yet, so the address and the connector are only kept; registering below starts the
  // connection.
  EXPECT_EQ(state->opens, 0);
  channel.registerForRemoteNotifications();
  clock.runPending();
  EXPECT_EQ(state->opens, 1);
}

TEST_F(PushChannelTest, ReconnectsWithGrowingPausesUntilAStreamOpens) {
  start();
  // Each pause doubles the one before, and the 32 s that would follow 16 is held at 30.
  const double pauses[] = {1, 2, 4, 8, 16, 30, 30};
  for (double pause : pauses) {
    const int opens = state->opens;
    state->handlers.opened(401);  // refused: not logged in yet
    drop();
    // Stops 0.01 s short of the pause and then goes 0.01 s past it, so that both a retry that is
    // too early and one that is too late fail.
    clock.advance(pause - 0.01);
    EXPECT_EQ(state->opens, opens) << pause;
    clock.advance(0.02);
    EXPECT_EQ(state->opens, opens + 1) << pause;
  }
  accept();
  // Only an accepted stream sets the pause back; the refusals above let it grow.
  EXPECT_EQ(channel.nextRetrySeconds(), LinuxPushChannel::kFirstRetrySeconds);
  const int opens = state->opens;
  drop();
  // The first pause would be 1 s, but the 5 s from the greeting is longer and wins: nothing at 4.9
  // s, a new stream by 5.1 s.
  clock.advance(4.9);
  EXPECT_EQ(state->opens, opens) << "never sooner than the service asked (5 s)";
  clock.advance(0.2);
  EXPECT_EQ(state->opens, opens + 1);
  EXPECT_EQ(header("Last-Event-ID"), QByteArray()) << "no event id seen yet";
}

TEST_F(PushChannelTest, ALogInEndsTheWaitOfARefusedStream) {
  start();
  state->handlers.opened(401);  // refused: the device is not logged in yet
  drop();
  const int opens = state->opens;
  channel.deviceKnown();
  EXPECT_EQ(state->opens, opens + 1) << "connects at once, not after the pause";
  // Moves on by the longest pause there is, so a retry still pending would fire here and open a
  // second stream.
  clock.advance(LinuxPushChannel::kLastRetrySeconds);
  EXPECT_EQ(state->opens, opens + 1) << "the pending retry is gone";
  accept();
  channel.deviceKnown();  // an open stream stays as it is
  EXPECT_EQ(state->opens, opens + 1);
  EXPECT_TRUE(channel.streamOpen());
}

TEST_F(PushChannelTest, ASilentStreamCountsAsDropped) {
  start();
  accept();
  clock.advance(LinuxPushChannel::kSilenceSeconds - 1);
  // A comment gives no event but still counts as a sign of life and starts the silence period
  // again. Without that, the next step would already be past the limit.
  state->handlers.data(": keep-alive\n\n");
  clock.advance(LinuxPushChannel::kSilenceSeconds - 1);
  EXPECT_TRUE(state->open);
  // Now one second over the limit since the last bytes; the channel closes the stream itself,
  // without being told that it ended.
  clock.advance(2);
  EXPECT_FALSE(state->open);
  EXPECT_FALSE(channel.streamOpen());
  // A silent stream is retried like a dropped one, after the 5 s the service asked for.
  clock.advance(5.1);
  EXPECT_EQ(state->opens, 2);
}

TEST_F(PushChannelTest, StoppingEndsTheStreamForGood) {
  start();
  accept();
  channel.stopStream();
  EXPECT_FALSE(state->open);
  // Four times the longest pause of 30 s, so a retry left running would have shown.
  clock.advance(120);
  EXPECT_EQ(state->opens, 1);
}

}  // namespace
}  // namespace qm
