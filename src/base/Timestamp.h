#pragma once
// Points in time as the app and the service exchange them.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qm {

// A point in time with millisecond precision (the service sends milliseconds).
using Date = std::chrono::sys_time<std::chrono::milliseconds>;

inline Date dateFromMillis(std::int64_t ms) { return Date{std::chrono::milliseconds{ms}}; }
inline std::int64_t millisOf(Date d) { return d.time_since_epoch().count(); }
inline double secondsOf(Date d) { return static_cast<double>(millisOf(d)) / 1000.0; }

// Parses the service's timestamp pattern "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ"
// exactly: four-digit year, two-digit fields, three fraction digits, then
// "Z" or a signed "HH:mm" offset. Anything else (missing seconds, a space
// instead of "T", trailing text, out-of-range fields) yields no value.
std::optional<Date> parseServiceTimestamp(std::string_view text);

// Formats in the same pattern, always in UTC ("...Z").
std::string formatServiceTimestamp(Date d);

}  // namespace qm
