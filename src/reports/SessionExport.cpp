#include "reports/SessionCsv.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "reports/LogAggregation.h"

namespace qm {
namespace {

std::unique_ptr<icu::TimeZone> zoneOf(const std::string& id) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  // ICU answers an unknown id with its "Etc/Unknown" zone, offset 0.
  if (!zone || *zone == icu::TimeZone::getUnknown()) zone.reset(icu::TimeZone::getGMT()->clone());
  return zone;
}

QString isoWithOffset(Date instant, const icu::TimeZone& zone) {
  using namespace std::chrono;
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  zone.getOffset(static_cast<UDate>(millisOf(instant)), false, raw, dst, status);
  const std::int64_t offsetMs = U_FAILURE(status) ? 0 : static_cast<std::int64_t>(raw) + dst;
  const auto local = floor<seconds>(instant + milliseconds(offsetMs));
  const auto day = floor<days>(local);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> t{local - day};
  const std::int64_t offsetMinutes = offsetMs / 60000;
  const std::int64_t absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()), int(t.hours().count()), int(t.minutes().count()), int(t.seconds().count()),
                offsetMinutes < 0 ? '-' : '+', int(absMinutes / 60), int(absMinutes % 60));
  return QString::fromLatin1(buf);
}

}  // namespace

QByteArray csvField(const QString& text) {
  QByteArray out;
  out.reserve(text.size() + 3);
  out += '"';
  if (!text.isEmpty()) {
    const QChar first = text.front();
    if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
      out += '\'';
  }
  for (const char c : text.toUtf8()) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

QString isoWithOffset(Date instant, const std::string& timeZone) { return isoWithOffset(instant, *zoneOf(timeZone)); }

QByteArray sessionsCsv(const std::vector<const Logs*>& sessions, const QString& contactName,
                       const std::string& timeZone, Date now) {
  const std::unique_ptr<icu::TimeZone> zone = zoneOf(timeZone);
  QByteArray out = "\"contact\",\"check_in\",\"check_out\",\"duration_seconds\"\r\n";
  const QByteArray name = csvField(contactName);
  for (const Logs* s : sessions) {
    if (!s || !s->check_in) continue;
    const double seconds = std::floor(durationSeconds(*s, now));
    out += name;
    out += ',';
    out += csvField(isoWithOffset(*s->check_in, *zone));
    out += ',';
    out += csvField(s->check_out ? isoWithOffset(*s->check_out, *zone) : QString());
    out += ",\"";
    // Written by us and numeric: no formula can hide in it.
    out += QByteArray::number(static_cast<qint64>(seconds));
    out += "\"\r\n";
  }
  return out;
}

}  // namespace qm
