// The reply reader on its own: replies whole and cut into single bytes,
// malformed framing, and input that never ends, which must fail within the
// reader's bounds whatever it is.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/linux/HttpReplyReader.h"
#include "support/CaseNames.h"

namespace qm {
namespace {

using State = HttpReplyReader::State;

// One reply off the wire and what the reader must make of it. Rows fill the fields by position, so
// a row that needs a late field spells out those before it: the failing rows write an empty body
// and status 0, which are not compared.
struct ReplyCase {
  const char* name;
  QByteArray wire;
  State state;             // after the bytes (and the close, when `closes`)
  QByteArray body = {};    // when done
  int status = 200;        // when done
  bool closes = false;     // the peer closes the connection after the bytes
  // Inclusive: with a cap of 4 the body abcd is done and abcde fails. Chunks are held to their
  // sum: after a chunk of 3, a size line of 2 makes 5 and fails before its data arrives.
  qint64 cap = 1024;       // the largest body accepted
  // Ends the reply at its head whatever length it states: the row with length 5120 is done at
  // once, although 5120 is over its cap of 1024.
  bool bodyless = false;   // the reply to a HEAD
  const char* error = "";  // part of the error text, when failed
};

// Must stay above chunked and the table, which are built from it at start-up: objects in one
// source file are initialized in the order they are defined.
const QByteArray ok = "HTTP/1.1 200 OK\r\n";
const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";

// The same bytes can appear with and without a close: 3 of 10 promised bytes leave the reader in
// the body state, and the close then turns that into a failure. In the sixty-bit row, 1 and
// fifteen hex zeros make 2^60.
const ReplyCase kReplies[] = {
    {"length", ok + "Content-Length: 5\r\n\r\nhello", State::done, "hello"},
    {"chunks with extensions and a trailer", chunked + "5;name=v\r\nhello\r\n1 ; x\r\n!\r\n0\r\nX-Sum: 1\r\n\r\n",
     State::done, "hello!"},
    {"upper case chunk size", chunked + "A\r\n0123456789\r\n0\r\n\r\n", State::done, "0123456789"},
    {"body up to the close", "HTTP/1.0 200 OK\r\n\r\nabc", State::done, "abc", 200, true},
    {"interim head first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n{}",
     State::done, "{}", 201},
    {"head reply with the page's length", ok + "Content-Length: 5120\r\n\r\n", State::done, "", 200, false, 1024, true},
    {"no content", "HTTP/1.1 204 No Content\r\n\r\n", State::done, "", 204},
    {"status without a reason", "HTTP/1.1 404\r\nContent-Length: 0\r\n\r\n", State::done, "", 404},
    {"body exactly at the cap", ok + "Content-Length: 4\r\n\r\nabcd", State::done, "abcd", 200, false, 4},
    {"chunks exactly at the cap", chunked + "2\r\nab\r\n2\r\ncd\r\n0\r\n\r\n", State::done, "abcd", 200, false, 4},
    {"length still arriving", ok + "Content-Length: 10\r\n\r\nabc", State::body},

    {"chunk size not hex", chunked + "zz\r\n", State::failed, "", 0, false, 1024, false, "chunk size"},
    {"negative chunk size", chunked + "-1\r\n", State::failed, "", 0, false, 1024, false, "chunk size"},
    {"chunk size with 0x", chunked + "0x10\r\n", State::failed, "", 0, false, 1024, false, "chunk size"},
    {"chunk size after a space", chunked + " 10\r\n", State::failed, "", 0, false, 1024, false, "chunk size"},
    {"chunk size split by a space", chunked + "1 0\r\n", State::failed, "", 0, false, 1024, false, "chunk size"},
    {"chunk size past sixty bits", chunked + "1000000000000000\r\n", State::failed, "", 0, false, 1024, false,
     "chunk size"},
    {"empty chunk size", chunked + "\r\n", State::failed, "", 0, false, 1024, false, "chunk size"},
    {"chunk longer than its size", chunked + "2\r\nabc\r\n", State::failed, "", 0, false, 1024, false, "chunk"},
    {"chunk past the cap, before its data", chunked + "5\r\n", State::failed, "", 0, false, 4, false, "larger"},
    {"chunks past the cap together", chunked + "3\r\nabc\r\n2\r\n", State::failed, "", 0, false, 4, false, "larger"},
    {"length past the cap", ok + "Content-Length: 5\r\n\r\n", State::failed, "", 0, false, 4, false, "larger"},
    {"body to the close past the cap", "HTTP/1.0 200 OK\r\n\r\nabcde", State::failed, "", 0, false, 4, false, "larger"},
    {"conflicting lengths", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n", State::failed, "", 0, false, 1024,
     false, "length"},
    {"signed length", ok + "Content-Length: +2\r\n\r\n", State::failed, "", 0, false, 1024, false, "length"},
    {"length list", ok + "Content-Length: 2, 2\r\n\r\n", State::failed, "", 0, false, 1024, false, "length"},
    {"length and chunks", ok + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n", State::failed, "", 0, false,
     1024, false, "length"},
    {"coding other than chunked", ok + "Transfer-Encoding: gzip, chunked\r\n\r\n", State::failed, "", 0, false, 1024,
     false, "coding"},
    {"bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 0\n\n", State::failed, "", 0, false, 1024, false, "CR LF"},
    {"folded header", ok + "X-A: a\r\n b\r\n\r\n", State::failed, "", 0, false, 1024, false, "header"},
    {"space before the colon", ok + "X-A : a\r\n\r\n", State::failed, "", 0, false, 1024, false, "header"},
    {"control character in a value", ok + "X-A: a\x01z\r\n\r\n", State::failed, "", 0, false, 1024, false, "header"},
    {"not HTTP", "ICY 200 OK\r\n\r\n", State::failed, "", 0, false, 1024, false, "status"},
    {"HTTP/2 status line", "HTTP/2 200\r\n\r\n", State::failed, "", 0, false, 1024, false, "status"},
    {"status below 100", "HTTP/1.1 099 Low\r\n\r\n", State::failed, "", 0, false, 1024, false, "status"},
    {"switching protocols", "HTTP/1.1 101 Switching Protocols\r\n\r\n", State::failed, "", 0, false, 1024, false,
     "protocols"},
    {"header line too long", ok + "X-A: " + QByteArray(HttpReplyReader::kMaxLineBytes, 'a'), State::failed, "", 0,
     false, 1024, false, "line longer"},
    {"closed in the head", ok, State::failed, "", 0, true, 1024, false, "closed"},
    {"closed within the length", ok + "Content-Length: 10\r\n\r\nabc", State::failed, "", 0, true, 1024, false,
     "closed"},
    {"closed within the chunks", chunked + "5\r\nab", State::failed, "", 0, true, 1024, false, "closed"},
};

class Replies : public ::testing::TestWithParam<ReplyCase> {};

// Checks only what the expected state gives meaning to: status and body when done, error text when
// failed, and the state alone for a reply still arriving.
void expectOutcome(const ReplyCase& c, HttpReplyReader& reader, const char* how) {
  // The close has to follow the last byte: it completes a body that has no stated length, but
  // fails a reply cut short in its head, length or chunks.
  if (c.closes) reader.end();
  EXPECT_EQ(reader.state(), c.state) << how << ": " << reader.error().toStdString();
  if (c.state == State::done) {
    EXPECT_EQ(reader.status(), c.status) << how;
    EXPECT_EQ(reader.body(), c.body) << how;
  }
  if (c.state == State::failed) {
    EXPECT_TRUE(reader.error().contains(QLatin1String(c.error))) << how << ": " << reader.error().toStdString();
    // A failed reader must not hand out a partial body, even when some of it had arrived, as with
    // the abc of a length of 10.
    EXPECT_TRUE(reader.body().isEmpty()) << how;
  }
}

// Each row runs through two fresh readers and must come out the same. Single bytes put a feed
// boundary inside every CR LF, number and header name, so state that is lost between feeds shows
// up here.
TEST_P(Replies, ReadWholeAndByteByByte) {
  const ReplyCase& c = GetParam();
  HttpReplyReader whole(c.cap, c.bodyless);
  whole.feed(c.wire);
  expectOutcome(c, whole, "whole");

  HttpReplyReader bytes(c.cap, c.bodyless);
  // A malformed row can fail before its last byte, so the loop stops there and leaves the failed
  // state and its error to be checked.
  for (qsizetype i = 0; i < c.wire.size() && bytes.state() != State::failed; ++i)
    bytes.feed(QByteArrayView(c.wire).sliced(i, 1));
  expectOutcome(c, bytes, "byte by byte");
}

// The first argument becomes a prefix of the test names, so the filter HttpReplyReader* selects
// these cases together with the plain tests below.
INSTANTIATE_TEST_SUITE_P(HttpReplyReader, Replies, ::testing::ValuesIn(kReplies), test::ByName{});

TEST(HttpReplyReader, BytesAfterTheReplyAreNotTakenIn) {
  const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}";
  HttpReplyReader reader(1024);
  // The return value counts the bytes taken in: 57 are fed, and only the 40 of the first reply are
  // accepted, which leaves the caller to see the surplus.
  EXPECT_EQ(reader.feed(reply + "HTTP/1.1 200 OK\r\n"), reply.size());
  EXPECT_EQ(reader.state(), State::done);
  EXPECT_EQ(reader.header("content-LENGTH"), "2");
}

// A peer that never stops sending: the reader gives up once the part it is
// in passes its bound, having taken in little more than that bound.
TEST(HttpReplyReader, EndlessInputFailsWithinItsBound) {
  constexpr qint64 cap = 1 << 20;
  // The start is fed once to bring the reader into the part under test, then the repeated bytes
  // keep that part growing. Interim heads must share one limit: each is only 25 bytes, so a count
  // begun afresh for each would never be exceeded.
  struct Case {
    const char* name;
    QByteArray start;
    QByteArray repeated;
    qint64 bound;
    const char* error;
  } cases[] = {
      {"chunks", chunked, "1000\r\n" + QByteArray(0x1000, 'x') + "\r\n", cap + 64, "larger"},
      {"body to the close", "HTTP/1.1 200 OK\r\n\r\n", QByteArray(0x1000, 'x'), cap + 64, "larger"},
      {"header lines", ok, "X-A: " + QByteArray(1000, 'a') + "\r\n", HttpReplyReader::kMaxHeadBytes, "head larger"},
      {"one header line", ok + "X-A: ", QByteArray(0x1000, 'a'), HttpReplyReader::kMaxLineBytes + 64, "line longer"},
      {"interim heads", {}, "HTTP/1.1 100 Continue\r\n\r\n", HttpReplyReader::kMaxHeadBytes, "head larger"},
      {"chunk extension", chunked + "1;", QByteArray(0x1000, 'e'), chunked.size() + HttpReplyReader::kMaxLineBytes + 64,
       "line longer"},
  };
  for (const Case& c : cases) {
    HttpReplyReader reader(cap);
    qint64 taken = reader.feed(c.start);
    // Whole copies only, so the framing stays in step from one block to the next: a chunk of 4104
    // bytes on the wire goes in 16 times, making 65664.
    QByteArray block;
    while (block.size() < 64 * 1024) block += c.repeated;
    // Stops at about ten times the cap even if the reader never fails, so a missing bound shows as
    // a failed check and not as a hang.
    for (int i = 0; i < 10 * cap / block.size() && reader.state() != State::failed; ++i) taken += reader.feed(block);
    EXPECT_EQ(reader.state(), State::failed) << c.name;
    // One block of slack, since the failing feed may count bytes up to its block's end. It also
    // covers chunk framing, 8 bytes for each 4096 of data.
    EXPECT_LE(taken, c.bound + block.size()) << c.name;
    EXPECT_TRUE(reader.error().contains(QLatin1String(c.error))) << c.name << ": " << reader.error().toStdString();
  }
}

}  // namespace
}  // namespace qm
