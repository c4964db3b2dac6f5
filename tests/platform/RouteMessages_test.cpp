// Routing messages as the kernel sends them, and as it must never be
// trusted to: which routes count as default ones, dumps in several parts,
// notifications between and during dumps, errors, losses and bytes that
// stop parsing.
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <cerrno>
#include <cstring>

#include "platform/linux/RouteMessages.h"
#include "support/CaseNames.h"

namespace qm {
namespace {

// Builds netlink datagrams byte by byte and feeds them to the two layers that read them. A table
// of single datagrams checks what readRouteDatagram reports for each, and sequences of datagrams
// drive DefaultRouteState, which keeps an answer across dumps. The builders nest: attributes go
// behind an rtmsg, and that goes behind a netlink header. Port and sequence number decide whether
// a message belongs to the running dump, so both are fixed here and varied only where a case is
// about them. The state tests must call dump() first, because it stores the number that
// dumpedNow() and doneNow() stamp on their messages.
constexpr std::uint32_t kPort = 4242;
constexpr std::uint32_t kSeq = 7;

// Copies the object as it lies in memory, in host byte order, which is what netlink uses for its
// headers. Only plain structs and integers may be passed. The callers zero their structs with {}
// first, so that no field is left undefined.
template <class T>
QByteArray bytesOf(const T& value) {
  return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// Fills up with zeros to the next multiple of 4, so that whatever is appended starts aligned: 33
// bytes become 36, and 36 stay 36. Attributes use it too, as their alignment is also 4.
QByteArray padded(QByteArray bytes) {
  bytes.resize(NLMSG_ALIGN(bytes.size()), '\0');
  return bytes;
}

// The defaults make an ordinary part of our own dump. A case that needs a foreign, older or
// unsolicited message overrides seq, pid or flags.
QByteArray message(std::uint16_t type, const QByteArray& payload, std::uint32_t seq = kSeq, std::uint32_t pid = kPort,
                   std::uint16_t flags = NLM_F_MULTI) {
  nlmsghdr header{};
  // The length counts the 16-byte header and the payload but not the padding, which is added
  // afterwards. A done message with its 4-byte payload says 20.
  header.nlmsg_len = NLMSG_LENGTH(payload.size());
  header.nlmsg_type = type;
  header.nlmsg_flags = flags;
  header.nlmsg_seq = seq;
  header.nlmsg_pid = pid;
  return padded(bytesOf(header) + payload);
}

QByteArray attribute(std::uint16_t type, const QByteArray& data) {
  rtattr head{};
  // As with messages, the length includes the attribute's own 4-byte header and leaves out the
  // padding: 8 for a 32-bit value.
  head.rta_len = RTA_LENGTH(data.size());
  head.rta_type = type;
  return padded(bytesOf(head) + data);
}

QByteArray u32(std::uint32_t value) { return bytesOf(value); }

// A default-constructed Route is an IPv4 default route: a destination length of 0 matches every
// address. Each case names only the fields in which it differs.
struct Route {
  std::uint8_t family = AF_INET;
  std::uint8_t dstLen = 0;
  std::uint8_t table = RT_TABLE_MAIN;
  std::uint8_t type = RTN_UNICAST;
  // Only the output interface, no RTA_TABLE, so the table in the header decides unless a case
  // brings its own attributes.
  QByteArray attributes = attribute(RTA_OIF, u32(2));
};

QByteArray route(const Route& r) {
  rtmsg body{};
  body.rtm_family = r.family;
  body.rtm_dst_len = r.dstLen;
  body.rtm_table = r.table;
  body.rtm_type = r.type;
  body.rtm_protocol = RTPROT_BOOT;
  body.rtm_scope = RT_SCOPE_UNIVERSE;
  return bytesOf(body) + r.attributes;
}

QByteArray dumped(const Route& r) { return message(RTM_NEWROUTE, route(r)); }
QByteArray done(std::uint32_t seq = kSeq) { return message(NLMSG_DONE, u32(0), seq); }
// Sent without NLM_F_MULTI, since an error is a single message and not a part of a series. A code
// of 0 is an acknowledgement; failures are negative errno values.
QByteArray error(int code, std::uint32_t seq = kSeq) {
  nlmsgerr body{};
  body.error = code;
  return message(NLMSG_ERROR, bytesOf(body), seq, kPort, 0);
}
// Sequence 0 and port 0 mark what the kernel sends unasked. A change requested by another program
// carries that program's numbers instead, which may happen to equal our sequence number, as in the
// case with port 999.
QByteArray notified(std::uint16_t type, const Route& r, std::uint32_t seq = 0, std::uint32_t pid = 0) {
  return message(type, route(r), seq, pid, 0);
}

// These constants must stay above kDatagrams: objects in one source file are initialised in the
// order of their definition, and the table copies their contents while it is being built.
const Route v4Default{};
const Route v6Default{.family = AF_INET6};
// The table field in the header is one byte wide, so the kernel names larger tables in this 32-bit
// attribute only.
const QByteArray tableAttr = attribute(RTA_TABLE, u32(RT_TABLE_MAIN));

struct DatagramCase {
  const char* name;
  QByteArray bytes;
  // Fields a case does not name keep their defaults, so {} expects that the datagram reports
  // nothing at all.
  RouteDatagram expected;
  // The sequence number the reader is told to treat as the running dump; 0 stands for no dump.
  std::uint32_t dumpSeq = kSeq;
};

// An IPv4 default route message takes 36 bytes: 16 of netlink header, 12 of rtmsg and 8 of
// attribute. Cut to 10 bytes it lacks a whole header; cut to 30 it has one, but its length of 36
// points past the end. Damage does not undo what was read before it: a good route followed by
// garbage reports both the route and malformed.
const DatagramCase kDatagrams[] = {
    {"empty", {}, {}},
    {"IPv4 default route and done", dumped(v4Default) + done(), {.dumpDefaultRoutes = 1, .dumpDone = true}},
    {"IPv6 default route", dumped(v6Default), {.dumpDefaultRoutes = 1}},
    {"both families and other routes",
     dumped({.dstLen = 24}) + dumped(v4Default) + dumped({.family = AF_INET6, .dstLen = 64}) + dumped(v6Default) +
         done(),
     {.dumpDefaultRoutes = 2, .dumpDone = true}},
    {"only routes that are not default",
     dumped({.dstLen = 24}) + dumped({.family = AF_INET6, .dstLen = 64}) + dumped({.family = AF_INET6, .dstLen = 128}) +
         done(),
     {.dumpDone = true}},
    {"default routes of the local and another table", dumped({.table = RT_TABLE_LOCAL}) + dumped({.table = 100}), {}},
    {"main table named by its attribute only",
     dumped({.table = RT_TABLE_COMPAT, .attributes = tableAttr + attribute(RTA_OIF, u32(2))}),
     {.dumpDefaultRoutes = 1}},
    {"table attribute past 255 wins over the header",
     dumped({.table = RT_TABLE_MAIN, .attributes = attribute(RTA_TABLE, u32(1000))}),
     {}},
    {"default route without any attribute", dumped({.attributes = {}}), {.dumpDefaultRoutes = 1}},
    {"unreachable, blackhole and prohibit defaults",
     dumped({.family = AF_INET6, .type = RTN_UNREACHABLE}) + dumped({.type = RTN_BLACKHOLE}) +
         dumped({.type = RTN_PROHIBIT}),
     {}},
    {"family other than IPv4 and IPv6", dumped({.family = AF_BRIDGE}) + dumped({.family = AF_MPLS}), {}},
    {"other messages between the routes",
     message(RTM_NEWLINK, QByteArray(16, '\0')) + message(NLMSG_NOOP, {}) + dumped(v4Default),
     {.dumpDefaultRoutes = 1}},
    {"done of another dump", done(kSeq - 1), {}},
    {"our parts when no dump runs", dumped(v4Default) + done(), {}, 0},
    {"dump interrupted by a change",
     message(RTM_NEWROUTE, route(v4Default), kSeq, kPort, NLM_F_MULTI | NLM_F_DUMP_INTR),
     {.dumpDefaultRoutes = 1, .dumpInterrupted = true}},
    {"dump refused", error(-EBUSY), {.dumpFailed = true}},
    {"acknowledgement", error(0), {}},
    {"error of another request", error(-EINVAL, kSeq + 1), {}},
    {"error not addressed to us", message(NLMSG_ERROR, u32(-EINVAL), kSeq, 0, 0), {}},
    {"overrun", message(NLMSG_OVERRUN, {}), {.overrun = true}},

    {"kernel adds a default route", notified(RTM_NEWROUTE, v4Default), {.defaultRouteChanged = true}},
    {"another program deletes the IPv6 one",
     notified(RTM_DELROUTE, v6Default, kSeq, 999),
     {.defaultRouteChanged = true}},
    {"a route that is not default comes", notified(RTM_NEWROUTE, {.dstLen = 32}), {}},
    {"default route of another table goes", notified(RTM_DELROUTE, {.table = 100}), {}},

    {"header cut short", dumped(v4Default).left(10), {.malformed = true}},
    {"length past the end", dumped(v4Default).left(30), {.malformed = true}},
    {"length below a header",
     [] {
       QByteArray m = dumped(v4Default);
       const std::uint32_t tiny = 4;
       // The length is the first field of the header, so this overwrites it alone. A reader that
       // stepped on by 4 would land inside the same header.
       std::memcpy(m.data(), &tiny, sizeof tiny);
       return m;
     }(),
     {.malformed = true}},
    {"route shorter than its header", message(RTM_NEWROUTE, QByteArray(4, '\0')), {.malformed = true}},
    {"attribute running past its message",
     message(RTM_NEWROUTE, route({.attributes = {}}) + QByteArray("\x40\x00\x0f\x00", 4)),
     {.malformed = true}},
    {"table attribute without its number",
     dumped({.attributes = attribute(RTA_TABLE, QByteArray(2, '\0'))}),
     {.malformed = true}},
    {"error without its code", message(NLMSG_ERROR, QByteArray(2, '\0')), {.malformed = true}},
    {"default route then garbage", dumped(v4Default) + QByteArray(7, 'x'), {.dumpDefaultRoutes = 1, .malformed = true}},
    {"last message without its padding",
     // A one-byte attribute leaves the message three bytes short of alignment.
     dumped(v4Default) + dumped({.attributes = QByteArray("\x05\x00\x64\x00\x01", 5)})
                             .left(NLMSG_LENGTH(sizeof(rtmsg)) + RTA_LENGTH(1)),
     {.dumpDefaultRoutes = 2}},
};

// GoogleTest finds this by overload and prints the case's name in failures instead of a dump of
// the struct's bytes.
void PrintTo(const DatagramCase& c, std::ostream* out) { *out << c.name; }

class RouteDatagramTest : public ::testing::TestWithParam<DatagramCase> {};

TEST_P(RouteDatagramTest, Reads) {
  const DatagramCase& c = GetParam();
  // Both numbers are needed to recognise a part of the dump. With dumpSeq 0, messages that carry
  // our port and sequence 7 count neither as dump parts nor as changes.
  const RouteDatagram r = readRouteDatagram(c.bytes, c.dumpSeq, kPort);
  EXPECT_EQ(r.dumpDefaultRoutes, c.expected.dumpDefaultRoutes);
  EXPECT_EQ(r.dumpDone, c.expected.dumpDone);
  EXPECT_EQ(r.dumpFailed, c.expected.dumpFailed);
  EXPECT_EQ(r.dumpInterrupted, c.expected.dumpInterrupted);
  EXPECT_EQ(r.defaultRouteChanged, c.expected.defaultRouteChanged);
  EXPECT_EQ(r.overrun, c.expected.overrun);
  EXPECT_EQ(r.malformed, c.expected.malformed);
}

INSTANTIATE_TEST_SUITE_P(Datagrams, RouteDatagramTest, ::testing::ValuesIn(kDatagrams), test::ByName{});

// Every way of cutting a dump short parses within its bounds (the sanitizers
// watch) and never reports more than the whole dump holds.
TEST(RouteDatagram, EveryPrefixStaysInBounds) {
  // Holds two default routes, a failure and an end, so cuts fall inside different kinds of
  // message. The first route has two attributes and takes 44 bytes, the second takes 36.
  const QByteArray whole =
      dumped({.attributes = tableAttr + attribute(RTA_OIF, u32(2))}) + dumped(v6Default) + error(-EBUSY) + done();
  // Runs from the empty datagram to the whole one, both included.
  for (qsizetype n = 0; n <= whole.size(); ++n) {
    // A copy of its own, so that reading past it is caught.
    const QByteArray prefix(whole.constData(), n);
    const RouteDatagram r = readRouteDatagram(QByteArrayView(prefix.constData(), n), kSeq, kPort);
    // Only an upper bound, as the exact count depends on how many route messages the cut leaves
    // complete.
    EXPECT_LE(r.dumpDefaultRoutes, 2) << n;
  }
}

// The answer kept over dumps.

struct DefaultRouteStateTest : ::testing::Test {
  // Must be given the port that message() uses by default; otherwise the parts built below would
  // not count as answers to its dumps.
  DefaultRouteState state{kPort};
  // Gives each message the sequence number of the running dump.
  std::uint32_t seq = 0;
  // Starting a dump is allowed only when the state asks for one, and it must stop asking while
  // that dump runs. The function returns void because ASSERT_TRUE needs that.
  void dump() {
    ASSERT_TRUE(state.wantsDump());
    seq = state.startDump();
    EXPECT_FALSE(state.wantsDump());
  }
  void part(const QByteArray& routes) { state.take(routes); }
  // Reads seq when it is called, so a message built before dump() belongs to the previous dump.
  QByteArray dumpedNow(const Route& r) { return message(RTM_NEWROUTE, route(r), seq); }
  QByteArray doneNow() { return done(seq); }
};

TEST_F(DefaultRouteStateTest, UnknownUntilTheFirstDumpCompletes) {
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  dump();
  // A route that is not default proves nothing yet, since a default one may follow in a later
  // part.
  part(dumpedNow({.dstLen = 24}));
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  part(doneNow());
  EXPECT_EQ(state.hasDefaultRoute(), false);
  EXPECT_FALSE(state.wantsDump());
}

TEST_F(DefaultRouteStateTest, DumpInSeveralParts) {
  dump();
  part(dumpedNow({.dstLen = 24}) + dumpedNow({.table = RT_TABLE_LOCAL}));
  part(dumpedNow({.family = AF_INET6, .dstLen = 64}));
  // The only default route comes in the third datagram and the end in a fourth, so the finding has
  // to survive from one take() to the next.
  part(dumpedNow(v6Default));
  part(doneNow());
  EXPECT_EQ(state.hasDefaultRoute(), true);
}

TEST_F(DefaultRouteStateTest, ChangeDumpsAgainAndTheNewDumpDecides) {
  dump();
  part(dumpedNow(v4Default) + doneNow());
  ASSERT_EQ(state.hasDefaultRoute(), true);
  part(notified(RTM_DELROUTE, v4Default));
  // One default route going does not mean that none is left, for example in the other family. The
  // old answer is dropped and only a new dump settles it.
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  dump();
  // A dump may hold no route at all; its end alone is enough for the answer false.
  part(doneNow());
  EXPECT_EQ(state.hasDefaultRoute(), false);
  // A route that is not default changes nothing.
  part(notified(RTM_NEWROUTE, {.dstLen = 16}));
  EXPECT_EQ(state.hasDefaultRoute(), false);
  EXPECT_FALSE(state.wantsDump());
}

// A dump that finds no default route while one comes is not an answer.
TEST_F(DefaultRouteStateTest, NoneDuringAChangeIsNoAnswer) {
  dump();
  part(dumpedNow({.dstLen = 24}));
  // Arrives while the dump runs, so the end that follows no longer yields false. The state asks
  // for another dump, which the next dump() asserts.
  part(notified(RTM_NEWROUTE, v4Default));
  part(doneNow());
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  dump();
  part(dumpedNow(v4Default) + doneNow());
  EXPECT_EQ(state.hasDefaultRoute(), true);
}

TEST_F(DefaultRouteStateTest, InterruptedDumpIsDoneAgain) {
  dump();
  // The interruption is flagged on the closing message alone. Without that flag the same message
  // would have given false.
  part(message(NLMSG_DONE, u32(0), seq, kPort, NLM_F_MULTI | NLM_F_DUMP_INTR));
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  dump();
  part(doneNow());
  EXPECT_EQ(state.hasDefaultRoute(), false);
}

TEST_F(DefaultRouteStateTest, LossMakesItUnknownUntilTheNextDump) {
  dump();
  part(doneNow());
  ASSERT_EQ(state.hasDefaultRoute(), false);
  // Reports a loss from outside, without any datagram; the overrun message below must have the
  // same effect.
  state.lost();
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  dump();
  part(doneNow());
  EXPECT_EQ(state.hasDefaultRoute(), false);
  // Carries sequence 0 and port 0, so it counts although it belongs to no dump.
  part(message(NLMSG_OVERRUN, {}, 0, 0, 0));
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  EXPECT_TRUE(state.wantsDump());
}

// The rest of a dump left behind after bytes that did not parse: its
// messages are no notifications, and its end does not end the dump that
// runs now.
TEST_F(DefaultRouteStateTest, EarlierDumpIsLeftAlone) {
  dump();
  // Saved because the second dump() overwrites seq.
  const std::uint32_t first = seq;
  // Five bytes are fewer than a header, so the dump is given up and another one is wanted.
  part(dumpedNow({.dstLen = 8}) + QByteArray(5, 'x'));
  dump();
  part(message(RTM_NEWROUTE, route(v4Default), first) + done(first));
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  EXPECT_FALSE(state.wantsDump());
  // The answer false also proves that the default route of the earlier dump was not added to this
  // one.
  part(doneNow());
  EXPECT_EQ(state.hasDefaultRoute(), false);
}

// A failed dump or bytes that do not parse are tried again once; a kernel
// that keeps failing is asked again only after its next change.
TEST_F(DefaultRouteStateTest, FailuresRetryOnce) {
  dump();
  part(doneNow());
  ASSERT_EQ(state.hasDefaultRoute(), false);
  part(notified(RTM_NEWROUTE, v4Default));
  dump();
  part(error(-EBUSY, seq));
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  dump();
  // The second failure in a row: 20 of 36 bytes arrive. This time the state stays unknown and does
  // not ask again, which keeps it from looping.
  part(dumpedNow(v4Default).left(20));
  EXPECT_EQ(state.hasDefaultRoute(), std::nullopt);
  EXPECT_FALSE(state.wantsDump());
  // A change of a default route allows new attempts even after the retry was used up.
  part(notified(RTM_NEWROUTE, v6Default));
  dump();
  part(dumpedNow(v6Default) + doneNow());
  EXPECT_EQ(state.hasDefaultRoute(), true);
  // Completed: the next failure is retried again.
  part(QByteArray(5, 'x'));
  EXPECT_TRUE(state.wantsDump());
}

}  // namespace
}  // namespace qm
