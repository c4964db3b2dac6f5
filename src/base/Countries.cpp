/*
 * Builds, caches and searches the list of countries a phone number can belong to. The regions and
 * dial codes come from the phone number facts, the names and sort order from ICU in the device's
 * language, and the flags from the region letters. Each entry stores its English name; local names
 * are worked out when needed. Lookups and the search all go through the cached list, and a
 * territory that is not in it still gets an entry made on the spot.
 */
#include "base/Countries.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "base/Ascii.h"
#include "base/DeviceEnv.h"
#include "base/PhoneNumberFacts.h"

namespace qm {
namespace {

QString toQString(const icu::UnicodeString& s) {
  // Both sides hold UTF-16, so the cast only changes the type. The length is passed because the
  // ICU buffer need not end in a null.
  return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

icu::UnicodeString toIcu(const QString& s) {
  return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), static_cast<int32_t>(s.size()));
}

QString nameIn(const QString& region, const icu::Locale& language) {
  icu::UnicodeString name;
  icu::Locale("", region.toLatin1().constData()).getDisplayCountry(language, name);
  return name.isEmpty() ? region : toQString(name);
}

QString englishName(const QString& region) { return nameIn(region, icu::Locale("en")); }

QString dialCodeOf(const QString& region) {
  const PhoneNumberFacts* facts = phoneNumberFacts();
  const int code = facts ? facts->dialCode(region.toLatin1().constData()) : 0;
  // Missing facts and a code of zero both give an empty string, which buildCountries uses to drop
  // the region; 49 gives "+49".
  return code > 0 ? QStringLiteral("+%1").arg(code) : QString();
}

Country makeCountry(const QString& region) {
  return {region, englishName(region), dialCodeOf(region), flagFor(region)};
}

// The device's language ("de"), whose names and order the lists take.
std::string deviceLanguage() { return icu::Locale(DeviceEnv::current().locale.c_str()).getLanguage(); }

QString nameIn(const Country& c, const std::string& language) {
  return language == "en" ? c.name : nameIn(c.region, icu::Locale(language.c_str()));
}

// Lower case without accents, for matching what the user types.
QString folded(const QString& text) {
  // Compatibility decomposition splits "é" into "e" and a combining mark, and the loop drops the
  // mark, so "Réunion" and "reunion" fold to the same text.
  const QString decomposed = text.normalized(QString::NormalizationForm_KD);
  QString out;
  out.reserve(decomposed.size());
  for (const QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing) out.append(c);
  return out.toCaseFolded();
}

std::vector<Country> buildCountries(const std::string& language) {
  const PhoneNumberFacts* facts = phoneNumberFacts();
  const QStringList regions =
      facts ? QString::fromLatin1(facts->regions()).split(u',', Qt::SkipEmptyParts) : QStringList();
  std::vector<Country> countries;
  countries.reserve(std::size_t(regions.size()));
  for (const QString& region : regions) {
    Country c = makeCountry(region);
    if (!c.dialCode.isEmpty()) countries.push_back(std::move(c));
  }
  UErrorCode status = U_ZERO_ERROR;
  std::map<QString, QString> names;
  // The names are looked up once, before sorting, because the comparators need them many times.
  // Every region has its entry by then, so `names[...]` inserts nothing during the sort.
  for (const Country& c : countries) names[c.region] = nameIn(c, language);
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale(language.c_str()), status));
  if (U_SUCCESS(status)) {
    std::stable_sort(countries.begin(), countries.end(), [&](const Country& a, const Country& b) {
      UErrorCode s = U_ZERO_ERROR;
      // Collation follows the language: "Österreich" sorts among the O names in German but after Z
      // in Swedish.
      return collator->compare(toIcu(names[a.region]), toIcu(names[b.region]), s) == UCOL_LESS;
    });
  } else {
    std::stable_sort(countries.begin(), countries.end(), [&](const Country& a, const Country& b) {
      // Without a collator the order follows the system locale, which may differ from `language`.
      return names[a.region].localeAwareCompare(names[b.region]) < 0;
    });
  }
  return countries;
}

// How well a folded name matches a folded query: 0 the name begins with it,
// 1 one of its later words does, 2 it is inside a word; none otherwise.
std::optional<int> nameRank(const QString& name, const QString& query) {
  qsizetype at = name.indexOf(query);
  if (at < 0) return std::nullopt;
  int best = 2;
  // Later occurrences are tried because one may start a word. For "guinea" in "equatorial guinea"
  // the match is at 11 and a space precedes it, giving 1; "land" in "finland" stays at 2.
  for (; at >= 0; at = name.indexOf(query, at + 1)) {
    if (at == 0) return 0;
    if (!name.at(at - 1).isLetterOrNumber()) best = 1;
  }
  return best;
}

}  // namespace

const std::vector<Country>& allCountries() {
  static std::mutex mutex;
  static std::map<std::string, std::vector<Country>> byLanguage;
  const std::string language = deviceLanguage();
  // Held while the list is built, so two threads cannot build or insert the same language at once.
  const std::lock_guard lock(mutex);
  auto it = byLanguage.find(language);
  if (it == byLanguage.end()) it = byLanguage.emplace(language, buildCountries(language)).first;
  // The reference stays valid: map nodes do not move, and no entry is removed or changed. After a
  // change of language, a new call returns another list.
  return it->second;
}

QString localName(const Country& country) { return nameIn(country, deviceLanguage()); }

std::optional<Country> countryForRegion(const QString& region) {
  const QString code = region.toUpper();
  for (const Country& c : allCountries())
    if (c.region == code) return c;
  return std::nullopt;
}

QString flagFor(const QString& region) {
  // The letter check also keeps the subtraction below within 0 to 25. For "de", D is 3 and E is 4
  // past A, giving U+1F1E9 and U+1F1EA.
  if (region.size() != 2 || !isAsciiLetter(region[0]) || !isAsciiLetter(region[1])) return {};
  constexpr char32_t kRegionalIndicatorA = 0x1F1E6;
  const QString upper = region.toUpper();
  const char32_t pair[] = {kRegionalIndicatorA + (upper[0].unicode() - u'A'),
                           kRegionalIndicatorA + (upper[1].unicode() - u'A')};
  return QString::fromUcs4(pair, 2);
}

std::optional<Country> countryForTerritory(const QString& code) {
  const QString region = code.trimmed().toUpper();
  if (region.isEmpty()) return std::nullopt;
  if (auto known = countryForRegion(region)) return known;
  // The result does not prove that the region is listed: its dial code may be empty, and so is its
  // flag unless the code is two ASCII letters.
  return makeCountry(region);
}

std::optional<Country> countryForLocale(const QLocale& locale) {
  // The "C" locale, for one, names no territory.
  if (locale.territory() == QLocale::AnyTerritory) return std::nullopt;
  return countryForTerritory(QLocale::territoryToCode(locale.territory()));
}

std::optional<Country> currentCountry() { return countryForLocale(QLocale::system()); }

std::vector<Country> filterCountries(const QString& query) {
  const QString typed = query.trimmed();
  const std::vector<Country>& all = allCountries();
  if (typed.isEmpty()) return all;

  const QString needle = folded(typed);
  QString digits = typed;
  if (digits.startsWith(u'+')) digits.remove(0, 1);
  // The emptiness test matters because all_of is true for an empty range, and a lone "+" would
  // otherwise match every dial code.
  const bool isDialCode =
      !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });

  // A match of the name in the device's language ranks 0 to 2; one of the
  // English name only comes after those, 3 to 5; then the dial codes.
  constexpr int kEnglishOnly = 3;
  constexpr int kDialCodeRank = 6;
  const std::string language = deviceLanguage();
  std::vector<std::pair<int, const Country*>> ranked;
  for (const Country& c : all) {
    const QString local = nameIn(c, language);
    auto rank = nameRank(folded(local), needle);
    // When the local name is the English one, a second search could not find more.
    if (!rank && local != c.name)
      if (auto english = nameRank(folded(c.name), needle)) rank = kEnglishOnly + *english;
    if (rank) {
      // The pointer refers to the cached list, which outlives this call.
      ranked.emplace_back(*rank, &c);
    } else if (isDialCode && c.dialCode.mid(1).startsWith(digits)) {
      // Reached only when no name matched, so a country is listed once. Any prefix counts: "4" and
      // "+4" both find "+44" and "+49".
      ranked.emplace_back(kDialCodeRank, &c);
    }
  }
  // Stability keeps countries of equal rank in the list's alphabetical order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Country> out;
  out.reserve(ranked.size());
  for (const auto& [rank, country] : ranked) out.push_back(*country);
  return out;
}

bool isValidLocalNumber(const QString& number) {
  // The whole text must be 5 to 16 characters long and begin with a digit, so "1234" fails. Later
  // characters may be spaces or dashes.
  static const QRegularExpression rule(QRegularExpression::anchoredPattern(QStringLiteral("[0-9].{4,15}")));
  return rule.match(number).hasMatch();
}

}  // namespace qm
