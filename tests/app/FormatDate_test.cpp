/*
 * Checks dates shown in the device's locale and zone, the UTC form exchanged with the service, and
 * the tests for known zones and locales.
 */
#include <gtest/gtest.h>

#include "app/UserDefaultsKeys.h"
#include "base/DeviceEnv.h"

namespace qm {
namespace {

TEST(FormatDate, UsesTheDeviceLocaleAndZone) {
  const Date d = parseServiceTimestamp("2026-03-10T23:30:00.000Z").value();
  {
    // New York is already on summer time on this day (UTC-4), so 23:30 UTC reads 19:30.
    ScopedDeviceEnv env({"en_US", "America/New_York"});
    EXPECT_EQ(formatDate(d, "dd MMM y HH:mm a"), QStringLiteral("10 Mar 2026 19:30 PM"));
    EXPECT_EQ(formatDate(d, "MMM-yy"), QStringLiteral("Mar-26"));
  }
  {
    // Berlin is at UTC+1, so the same instant falls on the next day, at 00:30.
    ScopedDeviceEnv env({"de_DE", "Europe/Berlin"});
    EXPECT_EQ(formatDate(d, "dd MMM y HH:mm"), QStringLiteral("11 März 2026 00:30"));
  }
}

TEST(ServiceDateFormatter, ParsesAndFormatsInUtc) {
  const auto& f = UserDefaultsKeys::serviceDateFormatter();
  const auto d = f.parse("2026-03-10T12:00:00.000+01:00");
  ASSERT_TRUE(d);
  EXPECT_EQ(f.format(*d), QStringLiteral("2026-03-10T11:00:00.000Z"));
  // Without the milliseconds the text does not parse.
  EXPECT_FALSE(f.parse("2026-03-10T12:00:00+01:00"));
}

TEST(DeviceEnv, KnowsRealZonesAndLocales) {
  EXPECT_TRUE(isKnownTimeZone("Europe/Berlin"));
  EXPECT_FALSE(isKnownTimeZone("Mars/Olympus"));
  EXPECT_TRUE(isKnownLocale("en_US"));
  EXPECT_FALSE(isKnownLocale("xx_YY"));
}

}  // namespace
}  // namespace qm
