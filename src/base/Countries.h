#pragma once
// The countries a phone number can belong to: every region the phone number
// library knows, with its dial code, its name in English and in the device's
// language, and its flag. Used by
// the country picker and by the screens that take a phone number.
#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

namespace qm {

struct Country {
  QString region;    // ISO 3166 code, e.g. "DE"
  QString name;      // English name, e.g. "Germany"
  QString dialCode;  // with its "+", e.g. "+49"; empty when no dial code is known
  QString flag;      // the pair of regional indicators, e.g. "🇩🇪"; empty when none
  bool operator==(const Country&) const = default;
};

// Every region with a dial code, sorted by the name in the device's language
// in its collation (in English "Åland Islands" comes before "Albania").
// Built once per language.
const std::vector<Country>& allCountries();

// The country's name in the device's language, e.g. "Deutschland"; the
// English name in English.
QString localName(const Country& country);

// The country of a region code (upper or lower case), when the list has it.
std::optional<Country> countryForRegion(const QString& region);

// The flag of a two-letter region code as its regional-indicator pair;
// empty for anything that is not two ASCII letters.
QString flagFor(const QString& region);

// The country of a territory code (ISO 3166 or UN M.49, as a locale names
// it). None for an empty code. A territory without a dial code gives a
// country whose dial code is empty, and one whose code is not two letters
// ("419") one without a flag.
std::optional<Country> countryForTerritory(const QString& code);
// The country of a locale's territory; none when it names no territory.
std::optional<Country> countryForLocale(const QLocale& locale);
// The device's country: that of the system locale.
std::optional<Country> currentCountry();

// The countries that match what the user typed, in this order: names that
// begin with it, names with a word that begins with it, names that contain
// it, then dial codes that begin with it (typed with or without "+"). The
// name in the device's language matches first, then in the same order the
// English name of the countries whose own name did not match.
// Names match without regard to case or accents ("cote" finds "Côte
// d’Ivoire"). An empty or blank query gives every country.
std::vector<Country> filterCountries(const QString& query);

// The longest text a phone-number field takes, in characters.
inline constexpr int kMaxPhoneNumberLength = 14;

// The local check of a typed phone number, without its dial code (white
// space already removed): one digit followed by 4 to 15 characters of any
// kind, as a whole.
bool isValidLocalNumber(const QString& number);

}  // namespace qm
