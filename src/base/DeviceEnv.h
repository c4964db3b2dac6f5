#pragma once
// The device's locale and time zone as ICU identifiers. Process-wide, read
// fresh by every formatter and calendar; tests pin them with ScopedDeviceEnv.
#include <QString>
#include <string>

#include "base/Timestamp.h"

namespace qm {

struct DeviceEnv {
  std::string locale;    // ICU locale id, e.g. "en_US", "de_DE"
  std::string timeZone;  // IANA zone id, e.g. "Europe/Berlin"

  // The current values: those set last, else the system's (ICU defaults).
  static DeviceEnv current();
  static void set(const DeviceEnv& env);
  static void resetToSystem();
};

// Pins the device locale and zone for the lifetime of the object.
class ScopedDeviceEnv {
 public:
  explicit ScopedDeviceEnv(const DeviceEnv& env);
  ~ScopedDeviceEnv();
  ScopedDeviceEnv(const ScopedDeviceEnv&) = delete;
  ScopedDeviceEnv& operator=(const ScopedDeviceEnv&) = delete;

 private:
  DeviceEnv previous_;
  bool hadPrevious_;
};

// Formats a date with the given fixed pattern (ICU/Unicode pattern syntax)
// in the device's current locale and time zone, with a formatter made once
// per pattern, locale and zone. Texts the user reads use the locale's own
// form instead (base/DateFormats.h); a fixed pattern is for fixed forms.
QString formatDate(Date date, const QString& pattern);
QString formatPattern(Date date, const QString& pattern, const DeviceEnv& env);

// True when the identifiers name a locale ICU knows and a real time zone.
bool isKnownLocale(const std::string& locale);
bool isKnownTimeZone(const std::string& zone);

}  // namespace qm
