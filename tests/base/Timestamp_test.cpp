/*
 * Checks that service timestamps are parsed strictly and written back in one fixed form. Each
 * parse case gives a text and the epoch milliseconds it stands for, or nullopt where the text must
 * be refused. The format test goes the other way, from milliseconds to text and back, on both
 * sides of 1970.
 */
#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "base/Timestamp.h"

namespace qm {
namespace {

struct Case {
  const char* text;
  std::optional<std::int64_t> ms;  // expected epoch milliseconds
};

class TimestampParse : public ::testing::TestWithParam<Case> {};

TEST_P(TimestampParse, MatchesThePatternExactly) {
  const Case& c = GetParam();
  const auto d = parseServiceTimestamp(c.text);
  // Compares only whether both sides hold a value, and stops the test if they differ. Past this
  // line a parsed date implies an expected one, so reading *c.ms below is valid.
  ASSERT_EQ(d.has_value(), c.ms.has_value()) << c.text;
  if (d) {
    EXPECT_EQ(millisOf(*d), *c.ms) << c.text;
  }
}

// 14:30 at +02:30 and 07:00 at -05:00 are both 12:00 UTC, hence the same number. 29 February
// exists in 2024 but not in 2023.
INSTANTIATE_TEST_SUITE_P(Cases, TimestampParse,
                         ::testing::Values(Case{"2026-03-10T12:00:00.000Z", 1773144000000},
                                           Case{"2026-03-10T12:00:00.123Z", 1773144000123},
                                           Case{"2026-03-10T14:30:00.000+02:30", 1773144000000},
                                           Case{"2026-03-10T07:00:00.000-05:00", 1773144000000},
                                           Case{"2024-02-29T00:00:00.000Z", 1709164800000},
                                           // Not the pattern:
                                           Case{"2026-03-10 12:00:00.000Z", std::nullopt},      // no "T"
                                           Case{"2026-03-10T12:00.000Z", std::nullopt},         // no seconds
                                           Case{"2026-03-10T12:00:00Z", std::nullopt},          // no fraction
                                           Case{"2026-03-10T12:00:00.000", std::nullopt},       // no zone
                                           Case{"2026-03-10T12:00:00.000+0200", std::nullopt},  // offset without colon
                                           Case{"2026-03-10T12:00:00.000Zx", std::nullopt},     // trailing text
                                           Case{"2023-02-29T00:00:00.000Z", std::nullopt},      // no such day
                                           Case{"2026-13-01T00:00:00.000Z", std::nullopt},
                                           Case{"2026-03-10T24:00:00.000Z", std::nullopt}, Case{"", std::nullopt}),
                         [](const auto& instance) { return test::indexedName(instance, instance.param.text); });

TEST(TimestampFormat, RoundTripsThroughTheServicePattern) {
  const Date d = dateFromMillis(1773144000123);
  EXPECT_EQ(formatServiceTimestamp(d), "2026-03-10T12:00:00.123Z");
  EXPECT_EQ(parseServiceTimestamp(formatServiceTimestamp(d)), d);
  // Before 1970 as well.
  const Date old = dateFromMillis(-86400000 + 5);
  // The value is 5 ms after midnight, one day before the epoch. Seconds must round down for
  // negative values, or the fraction would come out as -995 ms instead of 005.
  EXPECT_EQ(formatServiceTimestamp(old), "1969-12-31T00:00:00.005Z");
  EXPECT_EQ(parseServiceTimestamp(formatServiceTimestamp(old)), old);
}

}  // namespace
}  // namespace qm
