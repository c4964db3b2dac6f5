// The phone number library is a module of its own: a process that never
// asks for a country does not map it, and one whose module is missing
// knows no country instead of failing.
#include <gtest/gtest.h>

#include <QFile>

#include "base/Countries.h"
#include "base/PhoneNumberFacts.h"

namespace qm {
namespace {

[[maybe_unused]] bool mapped(const char* library) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

#ifndef QM_MISSING_MODULE
TEST(PhoneNumberModule, IsLoadedWhenACountryIsFirstAskedFor) {
  EXPECT_FALSE(mapped("libphonenumber")) << "the program does not link the library";
  EXPECT_FALSE(mapped("libprotobuf"));
  const std::optional<Country> germany = countryForRegion(QStringLiteral("de"));
  ASSERT_TRUE(germany);
  EXPECT_EQ(germany->dialCode, QStringLiteral("+49"));
  EXPECT_TRUE(mapped("libphonenumber"));
  EXPECT_GT(allCountries().size(), 200u);
  EXPECT_EQ(phoneNumberFacts()->dialCode("ZZ"), 0);
  EXPECT_EQ(phoneNumberFacts()->dialCode(nullptr), 0);
}
#else
TEST(PhoneNumberModule, AMissingModuleKnowsNoCountry) {
  usePhoneNumberModule("/nonexistent/quillmark-phonenumbers");
  EXPECT_EQ(phoneNumberFacts(), nullptr);
  EXPECT_TRUE(allCountries().empty());
  EXPECT_FALSE(countryForRegion(QStringLiteral("DE")));
  // A territory is still named, without a dial code.
  const std::optional<Country> germany = countryForTerritory(QStringLiteral("DE"));
  ASSERT_TRUE(germany);
  EXPECT_EQ(germany->name, QStringLiteral("Germany"));
  EXPECT_TRUE(germany->dialCode.isEmpty());
}
#endif

}  // namespace
}  // namespace qm
