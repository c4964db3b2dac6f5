#pragma once
// Dates and times as the user reads them: in the device locale's own form
// (ICU skeletons: the locale decides order, separators, digits and the
// 12/24-hour clock), in the device's zone and calendar.
//
// Each formatter is made once per skeleton (or pattern), locale and zone and
// kept for the thread; a text is formatted from it afresh (a formatter costs
// tens of microseconds to make, a format about one).
#include <QString>

#include "base/DeviceEnv.h"
#include "base/Timestamp.h"

namespace qm {

// The skeletons the application shows.
namespace DateSkeleton {
inline constexpr const char* time = "jm";           // 9:27 PM, 21:27
inline constexpr const char* date = "yMMMd";        // Mar 5, 2026; 5. März 2026
inline constexpr const char* dateTime = "yMMMdjm";  // Mar 5, 2026, 9:27 PM
inline constexpr const char* dayMonth = "MMMd";     // Mar 5; 5. März
inline constexpr const char* monthYear = "yMMM";    // Mar 2026; März 2026
}  // namespace DateSkeleton

// `date` with the locale's best pattern for `skeleton` (ICU skeleton syntax).
QString formatSkeleton(Date date, const char* skeleton, const DeviceEnv& env);
QString formatSkeleton(Date date, const char* skeleton);  // the current device environment

// The days from `first` to `last` (both shown) in the locale's own form of an
// interval for `skeleton`: "Mar 1 – 7", "1.–7. März".
QString formatInterval(Date first, Date last, const char* skeleton, const DeviceEnv& env);
QString formatInterval(Date first, Date last, const char* skeleton);

}  // namespace qm
