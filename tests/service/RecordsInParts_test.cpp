// A large logs reply read in parts side by side against the same reply read
// whole: a value from the parts is always the whole reply's, and a reply
// that cannot be cut safely is left to the whole read.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "service/Records.h"

namespace qm {
namespace {

std::string text(const std::optional<std::int64_t>& v) { return v ? std::to_string(*v) : "-"; }
std::string text(const std::optional<Date>& v) { return v ? std::to_string(millisOf(*v)) : "-"; }
std::string text(const std::optional<QString>& v) { return v ? '"' + v->toStdString() + '"' : "-"; }

// Every field of a decoded reply, in order.
std::string described(const std::optional<UserLog>& log) {
  if (!log) return "fails";
  std::string out = "error " + (log->error ? std::to_string(*log->error) : "-") + ", message " + text(log->message);
  if (!log->logs) return out + ", no list";
  for (const Logs& l : *log->logs)
    out += "\n" + text(l.id) + " " + text(l.phone_id) + " " + text(l.check_in) + " " + text(l.check_out) + " " +
           text(l.durations);
  return out;
}

// `n` sessions; `record(i)` may give the i-th another form.
QByteArray reply(int n, const std::string& head = R"({"error":false,"message":"","logs":[)",
                 const std::string& tail = "]}", std::string (*record)(int) = nullptr) {
  std::string body = head;
  for (int i = 0; i < n; ++i) {
    if (i) body += ',';
    body +=
        record
            ? record(i)
            : R"({"id":)" + std::to_string(n - i) +
                  R"(,"phone_id":7,"check_in":"2026-03-10T12:00:00.000Z","check_out":"2026-03-10T12:05:00.000Z","durations":"00:05:00"})";
  }
  return QByteArray::fromStdString(body + tail);
}

TEST(UserLogInParts, ReadsWhatTheWholeReadsOrLeavesItToTheWholeRead) {
  struct Case {
    const char* name;
    QByteArray body;
    bool inParts;  // the form is one that is cut
  };
  const Case cases[] = {
      {"a list of sessions", reply(60), true},
      {"spaces after the list", reply(60, R"({"message":"hi","logs":[)", " ]\n}\r\n "), true},
      {"a member named like the list inside the message",
       reply(60, R"({"message":"\"logs\":[{\"id\":1},{","error":true,"logs":[)"), true},
      {"members after the list", reply(60, R"({"logs":[)", R"(],"error":false})"), false},
      {"the list named twice, the first empty", reply(60, R"({"logs":[],"logs":[)"), false},
      {"the list named twice, the second empty", reply(60, R"({"logs":[)", R"(],"logs":[]})"), false},
      {"a key that ends like the list", reply(60, R"({"a\"logs":[)"), false},
      {"the name of the list first given a number", reply(60, R"({"logs":5,"x":1,"logs":[)"), false},
      {"the list's name given a number, then a key that ends like it", reply(60, R"({"logs":1,"a\"logs":[)"), false},
      {"a second list after the list", reply(60, R"({"logs":[)", R"(],[{"id":1}]})"), false},
      {"the list inside a member", reply(60, R"({"inner":{"logs":[)", "]}}"), false},
      {"spaces between the sessions",
       reply(60, R"({"logs":[)", "]}",
             [](int i) { return std::string(i ? " " : "") + R"({"id":)" + std::to_string(i) + "}"; }),
       false},
      {"every session holding the cut inside a string",
       reply(60, R"({"logs":[)", "]}",
             [](int i) { return R"({"id":)" + std::to_string(i) + R"(,"durations":"},{},{"})"; }),
       false},
      {"every session holding objects in a list",
       reply(60, R"({"logs":[)", "]}",
             [](int i) { return R"({"extra":[{"a":1},{"b":2},{"c":3}],"id":)" + std::to_string(i) + "}"; }),
       false},
      {"a bad session near the end",
       reply(60, R"({"logs":[)", "]}",
             [](int i) { return R"({"id":)" + (i == 57 ? std::string(R"("fifty-seven")") : std::to_string(i)) + "}"; }),
       false},
      {"a bad literal near the start",
       reply(60, R"({"logs":[)", "]}",
             [](int i) { return R"({"id":)" + std::to_string(i) + (i == 2 ? R"(,"x":tru})" : "}"); }),
       false},
      {"text after the reply", reply(60, R"({"logs":[)", "]} x"), false},
      {"an unclosed reply", reply(60, R"({"logs":[)", "]"), false},
      {"a list not of objects", reply(60, R"({"logs":[)", "]}", [](int i) { return std::to_string(i); }), false},
  };
  for (const Case& c : cases) {
    const auto whole = decodeUserLog(c.body);
    for (int parts : {2, 3, 5, 16}) {
      const auto cut = decodeUserLogInParts(c.body, parts);
      EXPECT_EQ(cut.has_value(), c.inParts) << c.name << ", " << parts << " parts";
      if (cut) {
        EXPECT_EQ(described(cut), described(whole)) << c.name << ", " << parts << " parts";
      }
    }
  }
}

TEST(UserLogInParts, AnyMixOfFormsReadsAsTheWhole) {
  // Sessions of many forms mixed at random, cut in many ways: whatever the
  // parts give must be what the whole gives.
  const char* forms[] = {
      R"({"id":1,"check_in":"2026-03-10T12:00:00.000Z"})",
      R"({"durations":"},{","id":2})",
      R"({"extra":[{},{"id":9}],"id":3})",
      R"({"id":4,"id":5,"durations":"a","durations":"b"})",
      R"({"check_out":null,"phone_id":-3})",
      R"({"id":"6"})",
      R"({"durations":"\"},{\""})",
      R"({"x":{"logs":[{},{}]}})",
      R"({})",
      R"({"check_in":"yesterday"})",
      R"({"id":1e3})",
  };
  std::mt19937 random(11);
  int readInParts = 0;
  for (int round = 0; round < 400; ++round) {
    std::string body = R"({"message":"m","logs":[)";
    const int n = 2 + static_cast<int>(random() % 30);
    for (int i = 0; i < n; ++i) {
      if (i) body += ',';
      // Mostly plain sessions, so that many replies read in parts.
      const auto pick = random() % 40;
      body += pick < std::size(forms) ? forms[pick] : R"({"id":)" + std::to_string(i) + "}";
    }
    body += "]}";
    const QByteArray bytes = QByteArray::fromStdString(body);
    const std::string whole = described(decodeUserLog(bytes));
    for (int parts = 2; parts <= 6; ++parts) {
      const auto cut = decodeUserLogInParts(bytes, parts);
      if (!cut) continue;
      ++readInParts;
      ASSERT_EQ(described(cut), whole) << body << "\n" << parts << " parts";
    }
  }
  EXPECT_GT(readInParts, 200) << "too few replies were read in parts to show anything";
}

TEST(UserLogInParts, ALargeReplyReadsInOrderAndOneBadSessionStillFailsIt) {
  // Above the size that is read in parts.
  const int n = static_cast<int>(kDecodeInPartsFrom / 100) * 3;
  const QByteArray good = reply(n);
  ASSERT_GE(good.size(), 2 * kDecodeInPartsFrom);
  const auto log = decodeUserLog(good);
  ASSERT_TRUE(log && log->logs);
  ASSERT_EQ(log->logs->size(), static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) ASSERT_EQ((*log->logs)[static_cast<std::size_t>(i)].id, n - i) << "session " << i;
  EXPECT_EQ((*log->logs)[0].durations, QStringLiteral("00:05:00"));

  for (int bad : {0, n / 2, n - 1}) {
    QByteArray body = good;
    const QByteArray id = R"({"id":)" + QByteArray::number(n - bad) + ',';
    const qsizetype at = body.indexOf(id);
    ASSERT_GE(at, 0);
    body.replace(at, id.size(), R"({"id":"x",)");
    DecodeError why;
    EXPECT_FALSE(decodeUserLog(body, &why)) << "bad session " << bad;
    EXPECT_EQ(why.what, QStringLiteral("id: expected an integer")) << "bad session " << bad;
  }
}

}  // namespace
}  // namespace qm
