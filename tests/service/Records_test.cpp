#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "service/MemberReader.h"
#include "service/Records.h"

namespace qm {
namespace {

QByteArray contactList(const char* contact) {
  return QByteArray(R"({"error":false,"message":"","contacts":[)") + contact + "]}";
}

TEST(UserListDecoding, ReadsEveryFieldOfAContact) {
  const auto list = decodeUserList(contactList(
      R"({"id":12,"user_id":3,"name":"Mia","is_notification":1,"phone":"4915112345678","status":"Online",
          "last_seen":"2026-03-10T12:00:00.000Z","is_verified":1,"is_first_log":0,"extra":[1,2]})"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->error, false);
  ASSERT_EQ(list->contacts->size(), 1u);
  const userList_Model& c = list->contacts->front();
  EXPECT_EQ(c.id, 12);
  EXPECT_EQ(c.user_id, 3);
  EXPECT_EQ(c.name, QStringLiteral("Mia"));
  EXPECT_EQ(c.is_notification, 1);
  EXPECT_EQ(c.phone, QStringLiteral("4915112345678"));
  EXPECT_TRUE(c.isOnline());
  EXPECT_EQ(millisOf(*c.last_seen), 1773144000000);
  EXPECT_EQ(c.is_verified, 1);
  EXPECT_EQ(c.is_first_log, 0);
}

TEST(UserListDecoding, KeepsTheServiceOrder) {
  const auto list = decodeUserList(contactList(R"({"id":3},{"id":1},{"id":2})"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->contacts->size(), 3u);
  EXPECT_EQ((*list->contacts)[0].id, 3);
  EXPECT_EQ((*list->contacts)[1].id, 1);
  EXPECT_EQ((*list->contacts)[2].id, 2);
}

struct StrictCase {
  const char* name;
  const char* contact;
  bool decodes;
};

class UserListStrictness : public ::testing::TestWithParam<StrictCase> {};

TEST_P(UserListStrictness, WrongTypesFailTheWholeReply) {
  const StrictCase& c = GetParam();
  const auto list = decodeUserList(contactList(c.contact));
  EXPECT_EQ(list.has_value(), c.decodes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserListStrictness,
    ::testing::Values(StrictCase{"null last_seen is no value", R"({"id":1,"last_seen":null})", true},
                      StrictCase{"absent fields are no value", R"({})", true},
                      StrictCase{"is_notification as number", R"({"is_notification":0})", true},
                      StrictCase{"is_notification as text", R"({"is_notification":"1"})", false},
                      StrictCase{"id as text", R"({"id":"12"})", false},
                      StrictCase{"id as fraction", R"({"id":1.5})", false},
                      StrictCase{"name as number", R"({"name":7})", false},
                      StrictCase{"last_seen without seconds", R"({"last_seen":"2026-03-10T12:00.000Z"})", false},
                      StrictCase{"last_seen without T", R"({"last_seen":"2026-03-10 12:00:00.000Z"})", false},
                      StrictCase{"last_seen as number", R"({"last_seen":1773144000})", false},
                      StrictCase{"contact not an object", R"(5)", false}),
    test::ByName());

TEST(UserListDecoding, EnvelopeTypesAreStrictToo) {
  EXPECT_FALSE(decodeUserList(R"({"error":"false","contacts":[]})"));
  EXPECT_FALSE(decodeUserList(R"({"error":false,"contacts":{}})"));
  EXPECT_FALSE(decodeUserList("not json"));
  EXPECT_FALSE(decodeUserList("[]"));
  const auto noContacts = decodeUserList(R"({"error":true,"message":"Unauthorized"})");
  ASSERT_TRUE(noContacts);
  EXPECT_FALSE(noContacts->contacts.has_value());
  EXPECT_EQ(noContacts->message, QStringLiteral("Unauthorized"));
}

TEST(UserLogDecoding, OpenSessionHasNoCheckOut) {
  const auto log = decodeUserLog(R"({"error":false,"message":"","logs":[
      {"id":2,"phone_id":9,"check_in":"2026-03-10T12:00:00.000Z","check_out":null,"durations":""},
      {"id":1,"phone_id":9,"check_in":"2026-03-10T10:00:00.000+01:00","check_out":"2026-03-10T09:30:00.000Z","durations":"30 min"}]})");
  ASSERT_TRUE(log);
  ASSERT_EQ(log->logs->size(), 2u);
  EXPECT_FALSE((*log->logs)[0].check_out.has_value());
  EXPECT_EQ((*log->logs)[1].check_out.value() - (*log->logs)[1].check_in.value(), std::chrono::minutes(30));
  EXPECT_EQ((*log->logs)[1].durations, QStringLiteral("30 min"));
}

TEST(UserLogDecoding, EmptyListDiffersFromAbsentList) {
  const auto empty = decodeUserLog(R"({"error":false,"logs":[]})");
  const auto absent = decodeUserLog(R"({"error":false})");
  ASSERT_TRUE(empty && absent);
  EXPECT_TRUE(empty->logs.has_value());
  EXPECT_TRUE(empty->logs->empty());
  EXPECT_FALSE(absent->logs.has_value());
}

TEST(UserLogDecoding, MembersInAnyOrderTheFirstOfARepeatedNameCountsAndDurationsAreShared) {
  const auto log = decodeUserLog(R"({"logs":[
      {"durations":"5 min","extra":[1,{"id":9}],"check_in":"2026-03-10T12:00:00.000Z","id":3,"id":4,"phone_id":null},
      {"id":2,"durations":"5 min","durations":"ignored","check_out":"2026-03-10T12:05:00.000Z"},
      {"id":1,"id":"a repeat is not read"}]})");
  ASSERT_TRUE(log);
  const std::vector<Logs>& e = *log->logs;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].id, 3);
  EXPECT_FALSE(e[0].phone_id.has_value());
  EXPECT_EQ(e[0].check_in, parseServiceTimestamp("2026-03-10T12:00:00.000Z"));
  EXPECT_EQ(e[1].durations, QStringLiteral("5 min"));
  EXPECT_TRUE(e[0].durations->isSharedWith(*e[1].durations)) << "one string for a repeated duration";
  EXPECT_EQ(e[2].id, 1);
  EXPECT_FALSE(e[2].durations.has_value());
}

TEST(UserLogDecoding, OneBadEntryFailsTheReply) {
  EXPECT_FALSE(decodeUserLog(R"({"logs":[{"id":1},{"id":2,"check_in":"yesterday"}]})"));
  EXPECT_FALSE(decodeUserLog(R"({"logs":[{"durations":5}]})"));
  EXPECT_FALSE(decodeUserLog(R"({"logs":[{"id":1}]} trailing)"));
}

TEST(UserLogDecoding, BytesAfterTheBodyInItsBufferAreNotRead) {
  struct Case {
    const char* name;
    QByteArray body;
    QByteArray leftOver;
    bool decodes;
  };
  const QByteArray whole = R"({"logs":[{"id":1}]})";
  const Case cases[] = {
      {"a cut reply stays cut", R"({"logs":[{"id":1})", "]}", false},
      {"an unclosed string stays unclosed", R"({"logs":[{"durations":"5 m)", R"(in"}]})", false},
      {"a whole reply ignores what follows", whole, R"( trailing {"logs":5})", true},
  };
  for (const Case& c : cases) {
    QByteArray buffer = c.body + c.leftOver;
    buffer.reserve(buffer.size() + 128);
    buffer.chop(c.leftOver.size());
    ASSERT_EQ(buffer, c.body);
    ASSERT_TRUE(json::hasParserPadding(buffer)) << c.name;
    const auto inPlace = decodeUserLog(buffer);
    EXPECT_EQ(inPlace.has_value(), c.decodes) << c.name;
    EXPECT_EQ(decodeUserLog(QByteArrayView(buffer)).has_value(), c.decodes) << c.name << " (copied)";
    if (inPlace) {
      EXPECT_EQ(inPlace->logs->at(0).id, 1) << c.name;
    }
  }
  // A buffer without room is copied first.
  const QByteArray tight = QByteArray::fromRawData(whole.constData(), whole.size());
  EXPECT_FALSE(json::hasParserPadding(tight));
  EXPECT_TRUE(decodeUserLog(tight));
}

}  // namespace
}  // namespace qm
