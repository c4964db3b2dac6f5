#include "base/DeviceEnv.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <mutex>
#include <optional>

namespace qm {
namespace {

std::mutex envMutex;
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

icu::UnicodeString toIcu(const QString& s) {
  return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), static_cast<int32_t>(s.size()));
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
    std::lock_guard lock(envMutex);
    hadPrevious_ = pinned.has_value();
    if (pinned) previous_ = *pinned;
  }
  DeviceEnv::set(env);
}

ScopedDeviceEnv::~ScopedDeviceEnv() {
  if (hadPrevious_)
    DeviceEnv::set(previous_);
  else
    DeviceEnv::resetToSystem();
}

QString formatDate(Date date, const QString& pattern) {
  const DeviceEnv env = DeviceEnv::current();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale(env.locale.c_str());
  icu::SimpleDateFormat fmt(toIcu(pattern), locale, status);
  if (U_FAILURE(status)) return {};
  fmt.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(env.timeZone)));
  icu::UnicodeString out;
  fmt.format(static_cast<UDate>(millisOf(date)), out);
  return toQString(out);
}

bool isKnownLocale(const std::string& locale) {
  if (locale.empty()) return false;
  icu::Locale loc(locale.c_str());
  if (loc.isBogus()) return false;
  int32_t count = 0;
  const icu::Locale* all = icu::Locale::getAvailableLocales(count);
  const std::string lang = loc.getLanguage();
  for (int32_t i = 0; i < count; ++i)
    if (lang == all[i].getLanguage()) return true;
  return false;
}

bool isKnownTimeZone(const std::string& zone) {
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
  icu::UnicodeString id;
  tz->getID(id);
  return *tz != icu::TimeZone::getUnknown();
}

}  // namespace qm
