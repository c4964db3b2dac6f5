/*
 * Holds a process-wide locale and time zone that can be pinned, and turns instants into text with
 * ICU for a given environment. The pinned value is shared by all threads behind one mutex, while
 * formatters and the texts remembered with them belong to one thread and need no lock. The format
 * functions find or make a formatter under a key of kind, text, locale and zone, so a changed
 * environment leads to other entries and nothing has to be discarded. When ICU cannot make a
 * formatter, the result is an empty string.
 */
#include "base/DeviceEnv.h"

#include "base/DateFormats.h"

#include <unicode/dtitvfmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace qm {
namespace {

// Guards `pinned`. It is not recursive, so code that holds it must not call current, set or
// resetToSystem.
std::mutex envMutex;
// Empty while ICU's defaults apply.
std::optional<DeviceEnv> pinned;

DeviceEnv systemEnv() {
  DeviceEnv env;
  env.locale = icu::Locale::getDefault().getName();
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createDefault());
  icu::UnicodeString id;
  tz->getID(id);
  id.toUTF8String(env.timeZone);
  return env;
}

QString toQString(const icu::UnicodeString& s) {
  return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

}  // namespace

DeviceEnv DeviceEnv::current() {
  std::lock_guard lock(envMutex);
  return pinned ? *pinned : systemEnv();
}

void DeviceEnv::set(const DeviceEnv& env) {
  std::lock_guard lock(envMutex);
  pinned = env;
}

void DeviceEnv::resetToSystem() {
  std::lock_guard lock(envMutex);
  pinned.reset();
}

ScopedDeviceEnv::ScopedDeviceEnv(const DeviceEnv& env) {
  {
    // The inner block releases the lock before set takes it again; holding it across that call
    // would deadlock.
    std::lock_guard lock(envMutex);
    hadPrevious_ = pinned.has_value();
    if (pinned) previous_ = *pinned;
  }
  DeviceEnv::set(env);
}

ScopedDeviceEnv::~ScopedDeviceEnv() {
  // Each scope puts back what it found, so nested scopes must end in reverse order: with A pinned
  // and then B, ending B restores A, and ending A restores the state before both.
  if (hadPrevious_)
    DeviceEnv::set(previous_);
  else
    DeviceEnv::resetToSystem();
}

QString formatDate(Date date, const QString& pattern) {
  const DeviceEnv env = DeviceEnv::current();
  return formatPattern(date, pattern, env);
}

namespace {

// The formatters of this thread, by kind, text, locale and zone. ICU
// formatters are not safe to share between threads that format at once.
struct MemoFormat {
  std::unique_ptr<icu::DateFormat> format;
  // Texts by UTC minute, for forms without seconds: since 1972 every zone's
  // offset is whole minutes and changes on a whole minute, so one UTC minute
  // is one local minute and one text. (A report of 100,000 sessions asks
  // for a few thousand distinct minutes and days.)
  bool byMinute = false;
  // Keyed by whole minutes since 1970 in UTC; filled only when byMinute is set.
  std::unordered_map<std::int64_t, QString> texts;
};

struct FormatterCache {
  std::unordered_map<std::string, MemoFormat> formats;
  std::unordered_map<std::string, std::unique_ptr<icu::DateIntervalFormat>> intervals;
};

FormatterCache& formatterCache() {
  thread_local FormatterCache cache;
  return cache;
}

std::string cacheKey(char kind, const std::string& text, const DeviceEnv& env) {
  std::string key;
  key.reserve(text.size() + env.locale.size() + env.timeZone.size() + 3);
  key += kind;
  key += text;
  // The separator keeps neighbouring parts apart: without it, text "d" with locale "de" and text
  // "dd" with locale "e" would share a key. The kind in front separates a pattern from a skeleton
  // of the same spelling.
  key += '\x1f';
  key += env.locale;
  key += '\x1f';
  key += env.timeZone;
  return key;
}

MemoFormat* cachedFormat(char kind, const std::string& text, const DeviceEnv& env) {
  auto& formats = formatterCache().formats;
  const std::string key = cacheKey(kind, text, env);
  if (const auto it = formats.find(key); it != formats.end()) return &it->second;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(env.locale.c_str());
  const icu::UnicodeString icuText = icu::UnicodeString::fromUTF8(text);
  std::unique_ptr<icu::DateFormat> fmt;
  // A skeleton names the fields and leaves their order to the locale; a pattern is used exactly as
  // written.
  if (kind == 's')
    fmt.reset(icu::DateFormat::createInstanceForSkeleton(icuText, locale, status));
  else
    fmt = std::make_unique<icu::SimpleDateFormat>(icuText, locale, status);
  // A failure is not stored, so the next call tries again.
  if (U_FAILURE(status) || !fmt) return nullptr;
  // The formatter takes ownership of the zone, so nothing here deletes it.
  fmt->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(env.timeZone)));
  MemoFormat memo;
  // Only the fields that never change within a minute: no seconds, no
  // fractions, no zone names (which a pattern may also spell with 'v', 'V',
  // 'O', 'X', 'x').
  icu::UnicodeString pattern;
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(fmt.get())) simple->toPattern(pattern);
  // If the formatter does not reveal its pattern, its fields are unknown and texts are not
  // remembered.
  memo.byMinute = !pattern.isEmpty();
  // Quoted literal text is searched too, so a word containing "s" also turns remembering off; that
  // costs speed and leaves the text correct.
  for (const char16_t c : {u's', u'S', u'A', u'z', u'Z', u'v', u'V', u'O', u'X', u'x'})
    if (pattern.indexOf(c) >= 0) memo.byMinute = false;
  memo.format = std::move(fmt);
  // The pointer stays valid as the map grows, because an unordered_map does not move its elements
  // when it rehashes.
  return &formats.emplace(key, std::move(memo)).first->second;
}

QString formatWith(MemoFormat* memo, Date date) {
  if (!memo) return {};
  // Two years of 365 days, 730 times 86,400,000 ms: the start of 1972 in UTC.
  constexpr std::int64_t k1972 = 63'072'000'000;
  constexpr std::size_t kMaxTexts = 1 << 16;
  const std::int64_t ms = millisOf(date);
  const bool memoized = memo->byMinute && ms >= k1972;
  // Division rounds towards zero, so -30,000 and 30,000 ms would both give minute 0. Times before
  // 1972 are not remembered, so that overlap never reaches the map.
  const std::int64_t minute = ms / 60'000;
  if (memoized) {
    if (const auto it = memo->texts.find(minute); it != memo->texts.end()) return it->second;
  }
  icu::UnicodeString out;
  memo->format->format(static_cast<UDate>(ms), out);
  QString text = toQString(out);
  if (memoized) {
    // A full map is emptied as a whole, which bounds the memory of each formatter at 65,536 texts;
    // later calls fill it again.
    if (memo->texts.size() >= kMaxTexts) memo->texts.clear();
    memo->texts.emplace(minute, text);
  }
  return text;
}

}  // namespace

QString formatPattern(Date date, const QString& pattern, const DeviceEnv& env) {
  return formatWith(cachedFormat('p', pattern.toStdString(), env), date);
}

QString formatSkeleton(Date date, const char* skeleton, const DeviceEnv& env) {
  return formatWith(cachedFormat('s', skeleton, env), date);
}

QString formatSkeleton(Date date, const char* skeleton) { return formatSkeleton(date, skeleton, DeviceEnv::current()); }

QString formatInterval(Date first, Date last, const char* skeleton, const DeviceEnv& env) {
  auto& intervals = formatterCache().intervals;
  const std::string key = cacheKey('i', skeleton, env);
  auto it = intervals.find(key);
  if (it == intervals.end()) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateIntervalFormat> fmt(icu::DateIntervalFormat::createInstance(
        icu::UnicodeString::fromUTF8(skeleton), icu::Locale(env.locale.c_str()), status));
    if (U_FAILURE(status) || !fmt) return {};
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(env.timeZone)));
    // Unlike adoptTimeZone, setTimeZone copies the zone, so the local pointer still owns and frees
    // its own.
    fmt->setTimeZone(*zone);
    it = intervals.emplace(key, std::move(fmt)).first;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateInterval interval(static_cast<UDate>(millisOf(first)), static_cast<UDate>(millisOf(last)));
  icu::UnicodeString out;
  icu::FieldPosition pos(icu::FieldPosition::DONT_CARE);
  it->second->format(&interval, out, pos, status);
  return U_FAILURE(status) ? QString() : toQString(out);
}

QString formatInterval(Date first, Date last, const char* skeleton) {
  return formatInterval(first, last, skeleton, DeviceEnv::current());
}

bool isKnownLocale(const std::string& locale) {
  if (locale.empty()) return false;
  icu::Locale loc(locale.c_str());
  if (loc.isBogus()) return false;
  int32_t count = 0;
  const icu::Locale* all = icu::Locale::getAvailableLocales(count);
  // Only the language is compared, so "de_XX" passes because "de" is available.
  const std::string lang = loc.getLanguage();
  for (int32_t i = 0; i < count; ++i)
    if (lang == all[i].getLanguage()) return true;
  return false;
}

bool isKnownTimeZone(const std::string& zone) {
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
  icu::UnicodeString id;
  tz->getID(id);
  // For an id it does not recognise, ICU returns its unknown zone instead of null, so that is what
  // is tested. A custom offset such as "GMT+3" is recognised and passes.
  return *tz != icu::TimeZone::getUnknown();
}

}  // namespace qm
