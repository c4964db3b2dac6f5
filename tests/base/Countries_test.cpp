/*
 * Checks the country table, its lookups by region, locale and territory, the search over it, and
 * the rule for local phone numbers. Lookups return an optional Country, and the tests compare
 * whole records or follow the order of region codes taken from a result. Names and order depend on
 * the device's locale, so the tests about other languages pin one first. Search results are
 * ranked, which is why many cases check the first hit as well as what is present and absent.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "base/Countries.h"
#include "base/DeviceEnv.h"
#include "support/CaseNames.h"

namespace qm {
namespace {

// Keeps the order of the input, so an index in the result is the country's position in the list
// and two indexes can be compared to check sorting.
QStringList regionsOf(const std::vector<Country>& countries) {
  QStringList out;
  for (const Country& c : countries) out << c.region;
  return out;
}

// An expected value of nullopt means that the region must not be found.
struct RegionCase {
  const char* region;
  std::optional<Country> expected;
};

class CountryOfRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(CountryOfRegion, CarriesNameDialCodeAndFlag) {
  const RegionCase& c = GetParam();
  EXPECT_EQ(countryForRegion(QString::fromUtf8(c.region)), c.expected);
}

// "de" must give the same record as "DE", with the region in upper case. "US" and "CA" share "+1",
// so a dial code alone does not identify a country. An unknown pair, an empty text and a
// three-letter code give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountryOfRegion,
    ::testing::Values(RegionCase{"DE", Country{"DE", "Germany", "+49", QString::fromUtf8("🇩🇪")}},
                      RegionCase{"de", Country{"DE", "Germany", "+49", QString::fromUtf8("🇩🇪")}},
                      RegionCase{"GB", Country{"GB", "United Kingdom", "+44", QString::fromUtf8("🇬🇧")}},
                      RegionCase{"US", Country{"US", "United States", "+1", QString::fromUtf8("🇺🇸")}},
                      RegionCase{"IN", Country{"IN", "India", "+91", QString::fromUtf8("🇮🇳")}},
                      RegionCase{"CA", Country{"CA", "Canada", "+1", QString::fromUtf8("🇨🇦")}},
                      RegionCase{"XX", std::nullopt}, RegionCase{"", std::nullopt}, RegionCase{"DEU", std::nullopt}),
    [](const auto& instance) { return test::indexedName(instance, instance.param.region); });

TEST(Countries, EveryRegionHasANameADialCodeAndAFlag) {
  const auto& all = allCountries();
  // Checked with ASSERT because the loop below would pass without checking anything on an empty
  // list.
  ASSERT_GT(all.size(), 200u);
  QStringList seen;
  for (const Country& c : all) {
    SCOPED_TRACE(c.region.toStdString());
    EXPECT_FALSE(c.name.isEmpty());
    EXPECT_NE(c.name, c.region);  // ICU knows an English name for it
    EXPECT_TRUE(c.dialCode.startsWith(u'+'));
    EXPECT_GT(c.dialCode.size(), 1);
    EXPECT_EQ(c.flag, flagFor(c.region));
    EXPECT_FALSE(c.flag.isEmpty());
    // Regions act as keys in the lookups and in the index comparisons, so none may occur twice.
    EXPECT_FALSE(seen.contains(c.region));
    seen << c.region;
  }
}

TEST(Countries, SortedByEnglishNameWithAccentsInPlace) {
  const QStringList regions = regionsOf(allCountries());
  const auto before = [&](const char* a, const char* b) {
    return regions.indexOf(QString::fromLatin1(a)) < regions.indexOf(QString::fromLatin1(b));
  };
  EXPECT_EQ(allCountries().front().name, "Afghanistan");
  EXPECT_TRUE(before("AX", "AL"));  // "Åland Islands" before "Albania", not after "Zimbabwe"
  EXPECT_TRUE(before("AL", "DZ"));
  EXPECT_TRUE(before("QA", "RE"));  // "Qatar", "Réunion", "Romania"
  EXPECT_TRUE(before("RE", "RO"));
  EXPECT_TRUE(before("GB", "US"));  // "United Kingdom", "United States"
  EXPECT_TRUE(before("US", "ZW"));
}

// English names stay in the record whatever the locale, while the local name, the order and the
// search follow the device's language. A search therefore has to look at both names.
TEST(Countries, InTheDevicesLanguageNamedSortedAndFoundAlsoByTheEnglishName) {
  struct Case {
    const char* locale;
    const char* germany;  // Germany's name
    const char* first;    // the first region in order
    const char* query;    // typed in that language
  };
  const Case cases[] = {
      {"de_DE", "Deutschland", "AF", "deutsch"},  // Afghanistan, Ägypten, ...
      {"fr_FR", "Allemagne", "AF", "allem"},
      {"en_US", "Germany", "AF", "germ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // Pinned anew for each pass: local names worked out once under de_DE would fail the fr_FR
    // case, where Germany must be "Allemagne" and "allem" must find it.
    const ScopedDeviceEnv device({c.locale, "UTC"});
    const Country germany = *countryForRegion("DE");
    EXPECT_EQ(germany.name, "Germany") << "the English name stays";
    EXPECT_EQ(localName(germany), QString::fromUtf8(c.germany));
    EXPECT_EQ(allCountries().front().region, c.first);
    EXPECT_EQ(filterCountries(QString::fromLatin1(c.query)).front().region, "DE");
    EXPECT_EQ(filterCountries(QStringLiteral("germany")).front().region, "DE") << "English always finds it";
  }
  const ScopedDeviceEnv german({"de_DE", "UTC"});
  const QStringList regions = regionsOf(allCountries());
  // "Ä" sorts as an "A" here, so the second letters decide: "g" comes before "l". Ordered by code
  // point, "Ägypten" would land after the names that begin with "Z".
  EXPECT_LT(regions.indexOf("EG"), regions.indexOf("AL")) << "Ägypten before Albanien, in German order";
  // German names first: "u" is Uganda, Ukraine, Ungarn, ... before "U.S. Virgin Islands".
  const QStringList found = regionsOf(filterCountries(QStringLiteral("u")));
  EXPECT_EQ(found.mid(0, 3), (QStringList{"UG", "UA", "HU"}));
  // KN matches through the word "und" in its German name, VI only through its English name. A
  // word's beginning in the local name thus outranks even the very beginning of the English one.
  EXPECT_GT(found.indexOf("VI"), found.indexOf("KN")) << "St. Kitts und Nevis (a word begins with u) first";
}

TEST(Countries, FlagIsTheRegionalIndicatorPair) {
  const QString de = flagFor("DE");
  const QList<uint> ucs4 = de.toUcs4();
  // Each letter maps to 0x1F1E6 plus its distance from "A": "D" is 3 further, giving 0x1F1E9, and
  // "E" is 4 further, giving 0x1F1EA. Lower case counts the same, as "gb" shows below.
  EXPECT_EQ(ucs4, (QList<uint>{0x1F1E9, 0x1F1EA}));
  EXPECT_EQ(flagFor("gb").toUcs4(), (QList<uint>{0x1F1EC, 0x1F1E7}));
  EXPECT_EQ(flagFor("AZ").toUcs4(), (QList<uint>{0x1F1E6, 0x1F1FF}));
  // "@" and "[" are the characters just before "A" and just after "Z", and "`" and "{" enclose the
  // lower-case letters in the same way, so a range check that is off by one fails here. "Ä1" has a
  // letter outside ASCII.
  for (const char* notACode : {"", "D", "DEU", "419", "D1", "Ä1", "@[", "`{"})
    EXPECT_TRUE(flagFor(QString::fromUtf8(notACode)).isEmpty()) << notACode;
}

TEST(Countries, CurrentCountryComesFromTheLocaleTerritory) {
  EXPECT_EQ(countryForLocale(QLocale(QLocale::German, QLocale::Germany)), countryForRegion("DE"));
  EXPECT_EQ(countryForLocale(QLocale(QLocale::English, QLocale::India)), countryForRegion("IN"));
  // No territory at all.
  EXPECT_EQ(countryForLocale(QLocale::c()), std::nullopt);
}

// Unlike countryForRegion, this lookup also returns places that have only a name. Callers must
// expect an empty dial code or flag in a record that was found.
TEST(Countries, TerritoryMayLackDialCodeOrFlag) {
  EXPECT_EQ(countryForTerritory("de"), countryForRegion("DE"));
  EXPECT_EQ(countryForTerritory(""), std::nullopt);
  // A territory without a dial code: known by name, no dial code.
  const auto antarctica = countryForTerritory("AQ");
  ASSERT_TRUE(antarctica.has_value());
  EXPECT_EQ(antarctica->region, "AQ");
  EXPECT_EQ(antarctica->name, "Antarctica");
  EXPECT_TRUE(antarctica->dialCode.isEmpty());
  EXPECT_EQ(antarctica->flag, flagFor("AQ"));
  // A region that is not two letters: neither flag nor dial code.
  const auto latinAmerica = countryForTerritory("419");
  ASSERT_TRUE(latinAmerica.has_value());
  EXPECT_EQ(latinAmerica->region, "419");
  EXPECT_EQ(latinAmerica->name, "Latin America");
  EXPECT_TRUE(latinAmerica->dialCode.isEmpty());
  EXPECT_TRUE(latinAmerica->flag.isEmpty());
}

TEST(CountryFilter, EmptyOrBlankGivesEveryCountry) {
  EXPECT_EQ(filterCountries(""), allCountries());
  // Blanks around a query are dropped before the test for emptiness, so two spaces count as no
  // query.
  EXPECT_EQ(filterCountries("  "), allCountries());
}

// The lists name only the regions a case cares about; others may be in the result without failing
// it. A null first leaves the order unchecked.
struct FilterCase {
  const char* query;
  std::vector<const char*> includes;  // regions that must be in the result
  std::vector<const char*> excludes;  // regions that must not
  const char* first;                  // the region listed first, if it matters
};

class CountryFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CountryFilterCases, MatchesNamesAndDialCodes) {
  const FilterCase& c = GetParam();
  const QStringList found = regionsOf(filterCountries(QString::fromUtf8(c.query)));
  for (const char* r : c.includes) EXPECT_TRUE(found.contains(QString::fromLatin1(r))) << r;
  for (const char* r : c.excludes) EXPECT_FALSE(found.contains(QString::fromLatin1(r))) << r;
  if (c.first) {
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.front(), QString::fromLatin1(c.first));
  }
}

// "ger" begins "Germany" but lies inside "Niger", "Nigeria" and "Algeria", so DE leads. "king"
// begins the second word of "United Kingdom". "4" matches +49, +44, +43 and +41 by their
// beginning. A lone "+" finds nothing although dial codes start with it, and a letter after the
// digits, as in "+4a", rules out a dial code match.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountryFilterCases,
    ::testing::Values(
        // A name's beginning ranks before a name that only contains the text.
        FilterCase{"ger", {"DE", "NE", "NG", "DZ"}, {"GB", "FR"}, "DE"}, FilterCase{"GERMANY", {"DE"}, {"NE"}, "DE"},
        FilterCase{"united", {"GB", "US", "AE"}, {"DE"}, nullptr},
        // A later word's beginning ranks before a text inside a word.
        FilterCase{"king", {"GB"}, {"US"}, "GB"}, FilterCase{"  india ", {"IN", "IO"}, {"ID"}, "IN"},
        // Without accents and with them.
        FilterCase{"aland", {"AX"}, {}, "AX"}, FilterCase{"Åland", {"AX"}, {}, "AX"},
        FilterCase{"reunion", {"RE"}, {}, "RE"}, FilterCase{"cote", {"CI"}, {}, "CI"},
        // Dial codes, with or without "+", by their beginning.
        FilterCase{"+49", {"DE"}, {"GB", "AT"}, "DE"}, FilterCase{"49", {"DE"}, {"GB", "AT"}, "DE"},
        FilterCase{"+1", {"US", "CA", "JM"}, {"DE", "GB"}, nullptr},
        FilterCase{"4", {"DE", "GB", "AT", "CH"}, {"US"}, nullptr},
        // Nothing.
        FilterCase{"zzz", {}, {"DE"}, nullptr}, FilterCase{"+", {}, {"DE", "US"}, nullptr},
        FilterCase{"+4a", {}, {"DE"}, nullptr}),
    [](const auto& instance) { return test::indexedName(instance, instance.param.query); });

// A query without a match must not fall back to the whole list, as a blank one does. "999" takes
// the dial code path and "zzz" the name path.
TEST(CountryFilter, NothingMatchesGivesNothing) {
  EXPECT_TRUE(filterCountries("zzz").empty());
  EXPECT_TRUE(filterCountries("999").empty());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The local number rule both phone-number screens apply: a digit first, 4
// to 15 characters of any kind after it, the whole text.
struct LocalNumberCase {
  const char* name;
  const char* number;
  bool valid;
};

class LocalNumberRule : public ::testing::TestWithParam<LocalNumberCase> {};

TEST_P(LocalNumberRule, TakesADigitAndFourToFifteenMore) {
  EXPECT_EQ(isValidLocalNumber(QString::fromUtf8(GetParam().number)), GetParam().valid) << GetParam().number;
}

// The limits count the first digit too: "12345" is 1 + 4 characters and the 16-character number is
// 1 + 15, so one fewer or one more fails. "1abcd" passes because only the first character has to
// be a digit, and for the same reason a leading "+" fails at an otherwise allowed length.
INSTANTIATE_TEST_SUITE_P(Cases, LocalNumberRule,
                         ::testing::Values(LocalNumberCase{"shortest", "12345", true},
                                           LocalNumberCase{"one too short", "1234", false},
                                           LocalNumberCase{"longest", "1234567890123456", true},
                                           LocalNumberCase{"one too long", "12345678901234567", false},
                                           LocalNumberCase{"letters after the digit", "1abcd", true},
                                           LocalNumberCase{"a plus first", "+4915112345678", false},
                                           LocalNumberCase{"a letter first", "a1234567", false},
                                           LocalNumberCase{"empty", "", false}),
                         test::ByName());

}  // namespace
}  // namespace qm
