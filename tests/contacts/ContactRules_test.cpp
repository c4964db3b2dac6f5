#include "contacts/ContactRules.h"

#include <gtest/gtest.h>

#include "base/DeviceEnv.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

const Date kNow = parseServiceTimestamp("2026-03-10T12:00:00.000Z").value();

TEST(AddContactRule, LimitComesBeforeEverything) {
  // Three listed contacts block adding whatever the cooling state.
  for (bool added : {false, true})
    for (auto deletions : {std::vector<Date>{}, std::vector<Date>{kNow - 5min}})
      EXPECT_EQ(addContactRule(3, added, deletions, kNow).kind, AddContactVerdict::limitReached);
}

TEST(AddContactRule, CoolingPeriodAfterTheLatestDeletion) {
  struct Case {
    const char* name;
    bool threeAdded;
    std::vector<Date> deletions;  // newest first
    AddContactVerdict::Kind kind;
    std::int64_t remaining;
  };
  // An hour runs from the first date in the list, and what is left is rounded up to full minutes:
  // 10 min 30 s ago leaves 49 min 30 s, given as 50 * 60, and 59 min 59 s ago leaves one second,
  // given as 60. In the case with two dates the first is two hours old, so the 5-minute one behind
  // it does not count. A future date adds to the hour: 5 + 60 = 65 minutes.
  const Case cases[] = {
      {"never three added", false, {kNow - 1min}, AddContactVerdict::open, 0},
      {"no deletion stored", true, {}, AddContactVerdict::open, 0},
      {"10 min 30 s ago", true, {kNow - 10min - 30s}, AddContactVerdict::cooling, 50 * 60},
      {"59 min ago", true, {kNow - 59min}, AddContactVerdict::cooling, 60},
      {"59 min 59 s ago", true, {kNow - 59min - 59s}, AddContactVerdict::cooling, 60},
      {"61 min ago", true, {kNow - 61min}, AddContactVerdict::open, 0},
      {"exactly an hour", true, {kNow - 60min}, AddContactVerdict::open, 0},
      {"only the newest counts", true, {kNow - 2h, kNow - 5min}, AddContactVerdict::open, 0},
      {"a date in the future", true, {kNow + 5min}, AddContactVerdict::cooling, 65 * 60},
  };
  for (const Case& c : cases) {
    const AddContactVerdict v = addContactRule(1, c.threeAdded, c.deletions, kNow);
    EXPECT_EQ(v.kind, c.kind) << c.name;
    EXPECT_EQ(v.remainingSeconds, c.remaining) << c.name;
  }
}

TEST(RemainingTimeText, FullUnitsWithoutZeroParts) {
  struct Case {
    std::int64_t seconds;
    const char* locale;
    const char* text;
  };
  const Case cases[] = {
      {50 * 60, "en_US", "50 minutes"}, {60, "en_US", "1 minute"},        {65 * 60, "en_US", "1 hour, 5 minutes"},
      {3600, "en_US", "1 hour"},        {50 * 60, "de_DE", "50 Minuten"},
  };
  for (const Case& c : cases) EXPECT_EQ(remainingTimeText(c.seconds, c.locale), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(CoolingAlertTitle, FixedTextThenTheRemainingTimeInTheDeviceLocale) {
  ScopedDeviceEnv env({"en_US", "UTC"});
  EXPECT_EQ(coolingAlertTitle(50 * 60),
            QStringLiteral("you are in cooling mode will be able to add new contact after 50 minutes"));
}

TEST(DeletionRecord, NewestFirstAndAtMostThree) {
  std::vector<Date> times;
  for (int i = 0; i < 4; ++i) times = recordDeletion(times, kNow + std::chrono::minutes(i));
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times[0], kNow + 3min);
  EXPECT_EQ(times[2], kNow + 1min);  // the oldest was dropped
  EXPECT_EQ(deleteConfirmationMessage(1),
            QStringLiteral("Want to delete this Number. Its history on this device is deleted too."));
  EXPECT_EQ(
      deleteConfirmationMessage(2),
      QStringLiteral("Once deleted you can add a new number after 1 hour! Its history on this device is deleted too."));
}

}  // namespace
}  // namespace qm
