#include "reports/SessionExport.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// What is written of one session.
struct Row {
  QString checkIn;
  QString checkOut;  // empty while it runs
  qint64 seconds;
};

std::vector<Row> rowsOf(const std::vector<const Logs*>& sessions, const std::string& timeZone, Date now) {
  const std::unique_ptr<icu::TimeZone> zone = zoneOf(timeZone);
  std::vector<Row> rows;
  rows.reserve(sessions.size());
  for (const Logs* s : sessions) {
    if (!s || !s->check_in) continue;
    rows.push_back({isoWithOffset(*s->check_in, *zone), s->check_out ? isoWithOffset(*s->check_out, *zone) : QString(),
                    static_cast<qint64>(std::floor(durationSeconds(*s, now)))});
  }
  return rows;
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
  QByteArray out = "\"contact\",\"check_in\",\"check_out\",\"duration_seconds\"\r\n";
  const QByteArray name = csvField(contactName);
  for (const Row& r : rowsOf(sessions, timeZone, now)) {
    out += name;
    out += ',';
    out += csvField(r.checkIn);
    out += ',';
    out += csvField(r.checkOut);
    out += ",\"";
    // Written by us and numeric: no formula can hide in it.
    out += QByteArray::number(r.seconds);
    out += "\"\r\n";
  }
  return out;
}

QByteArray sessionsJson(const std::vector<const Logs*>& sessions, const QString& contactName,
                        const std::string& timeZone, Date now) {
  QJsonArray array;
  for (const Row& r : rowsOf(sessions, timeZone, now))
    array.append(QJsonObject{{"contact", contactName},
                             {"check_in", r.checkIn},
                             {"check_out", r.checkOut.isEmpty() ? QJsonValue() : QJsonValue(r.checkOut)},
                             {"duration_seconds", r.seconds}});
  return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

}  // namespace qm
