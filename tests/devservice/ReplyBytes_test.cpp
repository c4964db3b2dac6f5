// The exact bytes of the replies that carry stored data, for one fixed data
// set: how the writer escapes text, spells numbers, timestamps and session
// lengths, and orders members is what the app's decoders and stored
// fixtures rely on, so any change to them shows here first. Also the
// timestamp text against the C library over a table of instants.
#include <gtest/gtest.h>

#include "DevServiceFixture.h"
#include "qmdev/Json.h"
#include "qmdev/Store.h"

namespace qmdev::test {
namespace {

TEST(ReplyBytes, TimestampsMatchTheCLibraryOverLeapYearsAndEpochEdges) {
  constexpr Millis day = 86'400'000;
  const Millis cases[] = {
      0,
      -1,
      1,
      999,
      -999,
      -1000,
      -1001,
      day - 1,
      -day,
      -day - 1,
      951'782'400'000,      // 2000-02-29 (a leap day in a century year)
      951'868'799'999,      // its last millisecond
      4'107'542'399'999,    // 2100-02-28T23:59:59.999 (2100 is no leap year)
      4'107'542'400'000,    // 2100-03-01
      1'709'164'800'000,    // 2024-02-29
      1'735'689'599'999,    // 2024-12-31T23:59:59.999
      1'735'689'600'000,    // 2025-01-01
      kStart,               //
      2'147'483'647'000,    // the last second of a signed 32-bit time
      2'147'483'648'000,    //
      -2'208'988'800'000,   // 1900-01-01
      -62'135'596'800'000,  // 0001-01-01
      -62'167'219'200'000,  // 0000-01-01
      253'402'300'799'999,  // 9999-12-31T23:59:59.999
      253'402'300'800'000,  // 10000-01-01
      -62'167'219'200'001,  // the year -1
  };
  for (const Millis t : cases) EXPECT_EQ(formatTimestamp(t), formatTimestampByCLibrary(t)) << t;
  // Every day of 1968 to 2104 at a moment that moves through the day.
  for (Millis t = -2 * 366 * day; t < 135 * 366 * day; t += day + 3'601'007)
    ASSERT_EQ(formatTimestamp(t), formatTimestampByCLibrary(t)) << t;
}

TEST(ReplyBytes, DurationsSpellHoursMinutesAndSeconds) {
  const std::pair<Millis, const char*> cases[] = {
      {-5, "00:00:00"},         {0, "00:00:00"},
      {999, "00:00:00"},        {61'000, "00:01:01"},
      {86'399'999, "23:59:59"}, {360'000'000, "100:00:00"},
      {3'599'000, "00:59:59"},  {36'000'000'000'000, "10000000:00:00"},
  };
  for (const auto& [length, text] : cases) EXPECT_EQ(formatDuration(length), text) << length;
}

TEST(ReplyBytes, TextIsEscapedExactly) {
  using namespace std::literals;
  std::string out;
  appendJsonString(out, "a\"b\\c\nd\re\tf\x01g\x1fh\x7f/\xc3\xa4\xe6\xbc\xa2"sv);
  EXPECT_EQ(out, "\"a\\\"b\\\\c\\nd\\re\\tf\\u0001g\\u001fh\x7f/\xc3\xa4\xe6\xbc\xa2\"");
  out.clear();
  appendJsonString(out, "\0"sv);
  EXPECT_EQ(out, "\"\\u0000\"");
}

// One linked user, three contacts (one with a name that needs escaping, one
// never seen), sessions around the epoch and one running for days, and a
// support conversation.
class ReplyBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(svc.login("3F2504E0-4F89-11D3-9A0C-0305E82C3301", "tok").status, 200);
    const Reply init = svc.call("GET", "/api//user/init?phone=4915100000001", "tok");
    const auto at = init.body.find("\"code\":\"");
    ASSERT_NE(at, std::string::npos) << init.body;
    ASSERT_EQ(svc.call("GET", "/dev/pair/" + init.body.substr(at + 8, 8)).status, 200);
    svc.service().store().transact([](Db& db) {
      db.exec(
          "INSERT INTO contacts(id, user_id, name, phone, code, is_notification, is_verified, is_first_log, status, "
          "last_seen, created_at) VALUES "
          "(7, 1, 'Kim \"K\" \\ Ö 漢', '4915200000001', '49', 1, 1, 0, 'Online', 1772441999999, 0), "
          "(8, 1, 'Tab' || char(9) || 'and' || char(1), '4915200000002', '49', 0, 1, 0, 'Offline', -1, 0), "
          "(9, 1, 'New', '4915200000003', '49', 1, 0, 1, 'Offline', NULL, 0)");
      db.exec(
          "INSERT INTO logs(id, contact_id, check_in, check_out) VALUES "
          "(1, 7, -1000, 0), (2, 7, 951782399000, 951868800001), (3, 7, 1709164800000, 1709165412345), "
          "(4, 7, 1772000000000, NULL), (5, 7, 1709164800000, 1709164800999), (6, 8, 0, 1)");
      db.exec(
          "INSERT INTO support_messages(id, user_id, sender, text, sent_at, read) VALUES "
          "(1, 1, 'user', 'Hello \"there\"' || char(10) || 'line two', 1772441000000, 1), "
          "(2, 1, 'support', 'Thanks – we’ll answer', 1772441000123, 0)");
    });
  }
  DevService svc;
};

TEST_F(ReplyBytesTest, StoredDataIsWrittenByteForByteAsBefore) {
  EXPECT_EQ(svc.call("GET", "/api/contact", "tok").body,
            R"({"error":false,"message":"","contacts":[)"
            R"({"id":7,"user_id":1,"name":"Kim \"K\" \\ Ö 漢","is_notification":1,"phone":"4915200000001",)"
            R"("status":"Online","last_seen":"2026-03-02T08:59:59.999Z","is_verified":1,"is_first_log":0},)"
            R"({"id":8,"user_id":1,"name":"Tab\tand\u0001","is_notification":0,"phone":"4915200000002",)"
            R"("status":"Offline","last_seen":"1969-12-31T23:59:59.999Z","is_verified":1,"is_first_log":0},)"
            R"({"id":9,"user_id":1,"name":"New","is_notification":1,"phone":"4915200000003",)"
            R"("status":"Offline","last_seen":null,"is_verified":0,"is_first_log":1}]})");
  EXPECT_EQ(svc.call("POST", "/api/logs", "tok", R"({"contact_id":7})").body,
            R"({"error":false,"message":"","logs":[)"
            R"({"id":4,"phone_id":7,"check_in":"2026-02-25T06:13:20.000Z","check_out":null,"durations":"122:46:40"},)"
            R"({"id":5,"phone_id":7,"check_in":"2024-02-29T00:00:00.000Z","check_out":"2024-02-29T00:00:00.999Z",)"
            R"("durations":"00:00:00"},)"
            R"({"id":3,"phone_id":7,"check_in":"2024-02-29T00:00:00.000Z","check_out":"2024-02-29T00:10:12.345Z",)"
            R"("durations":"00:10:12"},)"
            R"({"id":2,"phone_id":7,"check_in":"2000-02-28T23:59:59.000Z","check_out":"2000-03-01T00:00:00.001Z",)"
            R"("durations":"24:00:01"},)"
            R"({"id":1,"phone_id":7,"check_in":"1969-12-31T23:59:59.000Z","check_out":"1970-01-01T00:00:00.000Z",)"
            R"("durations":"00:00:01"}]})");
  EXPECT_EQ(svc.call("POST", "/api/logs", "tok", R"({"contact_id":"9"})").body,
            R"({"error":false,"message":"","logs":[]})");
  EXPECT_EQ(svc.call("GET", "/api/support/messages", "tok").body,
            R"({"error":false,"message":"","messages":[)"
            R"({"id":1,"from":"user","text":"Hello \"there\"\nline two","sent_at":"2026-03-02T08:43:20.000Z"},)"
            R"({"id":2,"from":"support","text":"Thanks – we’ll answer","sent_at":"2026-03-02T08:43:20.123Z"}],)"
            R"("unread":1})");
}

}  // namespace
}  // namespace qmdev::test
