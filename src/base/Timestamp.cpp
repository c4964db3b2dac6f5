#include "base/Timestamp.h"

#include <cstdio>

namespace qm {
namespace {

bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

std::optional<Date> parseServiceTimestamp(std::string_view s) {
  // 0123456789012345678901234
  // yyyy-MM-ddTHH:mm:ss.SSSZ  (24) or ...SSS+HH:mm (29)
  if (s.size() != 24 && s.size() != 29) return std::nullopt;
  int y, mo, d, h, mi, se, ms;
  if (!digits(s, 0, 4, y) || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' || !digits(s, 8, 2, d) ||
      s[10] != 'T' || !digits(s, 11, 2, h) || s[13] != ':' || !digits(s, 14, 2, mi) || s[16] != ':' ||
      !digits(s, 17, 2, se) || s[19] != '.' || !digits(s, 20, 3, ms))
    return std::nullopt;
  int offsetMinutes = 0;
  if (s.size() == 24) {
    if (s[23] != 'Z') return std::nullopt;
  } else {
    const char sign = s[23];
    int oh, om;
    if ((sign != '+' && sign != '-') || !digits(s, 24, 2, oh) || s[26] != ':' || !digits(s, 27, 2, om) || oh > 23 ||
        om > 59)
      return std::nullopt;
    offsetMinutes = (sign == '-' ? -1 : 1) * (oh * 60 + om);
  }
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
  const auto local = sys_days{ymd} + hours{h} + minutes{mi} + seconds{se} + milliseconds{ms};
  return Date{local - minutes{offsetMinutes}};
}

std::string formatServiceTimestamp(Date d) {
  using namespace std::chrono;
  const auto day = floor<days>(d);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> t{d - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()), int(t.hours().count()), int(t.minutes().count()), int(t.seconds().count()),
                int(t.subseconds().count()));
  return buf;
}

}  // namespace qm
