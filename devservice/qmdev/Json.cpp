#include "qmdev/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace qmdev {

namespace {

// The decimal digits of `v`, written so that the last one ends just before
// `end`; returns where the first one is.
char* digitsBefore(char* end, std::uint64_t v) {
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  return end;
}

void put2(char* p, unsigned v) {
  p[0] = static_cast<char>('0' + v / 10);
  p[1] = static_cast<char>('0' + v % 10);
}

// The civil date of a day counted from 1970-01-01 (proleptic Gregorian).
struct CivilDate {
  std::int64_t year;
  unsigned month, day;
};

CivilDate civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);                    // [0, 146096]
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
  const unsigned mp = (5 * doy + 2) / 153;                                     // [0, 11], from March
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr Millis kMillisPerDay = 86'400'000;

// An instant as its day since 1970-01-01 and the milliseconds into it.
struct DayAndTime {
  std::int64_t day;
  Millis inDay;
};

DayAndTime split(Millis t) {
  DayAndTime d{t / kMillisPerDay, t % kMillisPerDay};
  if (d.inDay < 0) {
    d.inDay += kMillisPerDay;
    d.day -= 1;
  }
  return d;
}

// Writes "yyyy-MM-dd" at `p` when the year has four digits.
bool writeDate(char* p, std::int64_t day) {
  const CivilDate date = civilFromDays(day);
  if (date.year < 0 || date.year > 9999) return false;
  const auto year = static_cast<unsigned>(date.year);
  put2(p, year / 100);
  put2(p + 2, year % 100);
  p[4] = '-';
  put2(p + 5, date.month);
  p[7] = '-';
  put2(p + 8, date.day);
  return true;
}

// Writes "THH:mm:ss.SSSZ" at `p`.
void writeTimeOfDay(char* p, Millis inDay) {
  const auto ms = static_cast<unsigned>(inDay % 1000);
  const auto secs = static_cast<unsigned>(inDay / 1000);
  p[0] = 'T';
  put2(p + 1, secs / 3600);
  p[3] = ':';
  put2(p + 4, secs / 60 % 60);
  p[6] = ':';
  put2(p + 7, secs % 60);
  p[9] = '.';
  p[10] = static_cast<char>('0' + ms / 100);
  put2(p + 11, ms % 100);
  p[13] = 'Z';
}

constexpr std::size_t kDateLength = 10;       // yyyy-MM-dd
constexpr std::size_t kTimestampLength = 24;  // yyyy-MM-ddTHH:mm:ss.SSSZ

// Bytes that stand for themselves inside a JSON string.
constexpr bool isPlain(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\'; }

}  // namespace

// A finished value or a closing bracket sets the flag; the next key, value or opening bracket
// spends it here. Closing brackets do not call this, so no comma is left before them.
void JsonOut::separate() {
  if (comma_) out_ += ',';
  comma_ = false;
}

JsonOut& JsonOut::beginObject() {
  separate();
  out_ += '{';
  return *this;
}

JsonOut& JsonOut::endObject() {
  out_ += '}';
  comma_ = true;
  return *this;
}

JsonOut& JsonOut::beginArray() {
  separate();
  out_ += '[';
  return *this;
}

JsonOut& JsonOut::endArray() {
  out_ += ']';
  comma_ = true;
  return *this;
}

// The flag stays clear after the colon, so the value that follows gets no comma.
JsonOut& JsonOut::key(std::string_view k) {
  separate();
  appendJsonString(out_, k);
  out_ += ':';
  return *this;
}

JsonOut& JsonOut::str(std::string_view v) {
  separate();
  appendJsonString(out_, v);
  comma_ = true;
  return *this;
}

JsonOut& JsonOut::num(std::int64_t v) {
  separate();
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, end);
  comma_ = true;
  return *this;
}

JsonOut& JsonOut::boolean(bool v) {
  separate();
  out_ += v ? "true" : "false";
  comma_ = true;
  return *this;
}

JsonOut& JsonOut::null() {
  separate();
  out_ += "null";
  comma_ = true;
  return *this;
}

JsonOut& JsonOut::time(std::optional<Millis> t) {
  if (!t) return null();
  const DayAndTime at = split(*t);
  // Replies list many instants of the same day in a row.
  if (at.day != dateDay_) {
    if (!writeDate(date_, at.day)) return str(formatTimestamp(*t));
    dateDay_ = at.day;
  }
  separate();
  char buf[kTimestampLength + 2];
  buf[0] = '"';
  std::copy_n(date_, kDateLength, buf + 1);
  writeTimeOfDay(buf + 1 + kDateLength, at.inDay);
  buf[kTimestampLength + 1] = '"';
  out_.append(buf, sizeof buf);
  comma_ = true;
  return *this;
}

JsonOut& JsonOut::duration(Millis length) {
  separate();
  out_ += '"';
  appendDuration(out_, length);
  out_ += '"';
  comma_ = true;
  return *this;
}

// The caller must ensure i < text.size(), since the first byte is read unchecked. The lead byte
// gives the length and its own payload bits; each continuation byte adds six more. For C3 A9, 3
// becomes 3 << 6 | 0x29 = 0xE9, with length 2.
std::optional<CodePoint> decodeUtf8At(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return CodePoint{b0, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, value = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, value = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, value = b0 & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return CodePoint{value, length};
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = decodeUtf8At(text, i);
    if (!cp) return false;
    i += cp->length;
  }
  return true;
}

void appendJsonString(std::string& out, std::string_view v) {
  static constexpr char hex[] = "0123456789abcdef";
  out.reserve(out.size() + v.size() + 2);
  out += '"';
  const char* p = v.data();
  const char* const end = p + v.size();
  while (p < end) {
    // The run of bytes that need no escape goes in whole.
    const char* run = p;
    while (run < end && isPlain(static_cast<unsigned char>(*run))) ++run;
    out.append(p, run);
    if (run == end) break;
    const auto u = static_cast<unsigned char>(*run);
    switch (u) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        const char escape[] = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 0xF]};
        out.append(escape, sizeof escape);
      }
    }
    p = run + 1;
  }
  out += '"';
}

std::string envelopeJson(bool error, std::string_view message) {
  JsonOut o;
  o.beginObject().envelope(error, message).endObject();
  return o.take();
}

std::string formatTimestampByCLibrary(Millis t) {
  Millis secs = t / 1000;
  Millis ms = t % 1000;
  if (ms < 0) {
    ms += 1000;
    secs -= 1;
  }
  const std::time_t tt = static_cast<std::time_t>(secs);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

std::string formatTimestamp(Millis t) {
  const DayAndTime at = split(t);
  std::string out(kTimestampLength, '\0');
  if (!writeDate(out.data(), at.day)) return formatTimestampByCLibrary(t);
  writeTimeOfDay(out.data() + kDateLength, at.inDay);
  return out;
}

void appendDuration(std::string& out, Millis length) {
  const auto s = static_cast<std::uint64_t>(length < 0 ? 0 : length / 1000);
  char buf[32];
  char* const end = buf + sizeof buf;
  put2(end - 2, static_cast<unsigned>(s % 60));
  end[-3] = ':';
  put2(end - 5, static_cast<unsigned>(s / 60 % 60));
  end[-6] = ':';
  const std::uint64_t hours = s / 3600;
  char* first = digitsBefore(end - 6, hours);
  if (hours < 10) *--first = '0';
  out.append(first, end);
}

std::string formatDuration(Millis length) {
  std::string out;
  appendDuration(out, length);
  return out;
}

// The object is a view into memory the parser owns, so the two must live and move together.
struct Body::Impl {
  simdjson::dom::parser parser;
  simdjson::dom::object object;
};

Body::Body() : d(std::make_unique<Impl>()) {}
Body::Body(Body&&) noexcept = default;
Body& Body::operator=(Body&&) noexcept = default;
Body::~Body() = default;

Body Body::parse(std::string_view text) {
  Body b;
  simdjson::dom::element root;
  if (b.d->parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS)
    throw Refusal(400, "The request body is not valid JSON");
  if (root.get_object().get(b.d->object) != simdjson::SUCCESS)
    throw Refusal(400, "The request body must be a JSON object");
  return b;
}

namespace {

// An explicit null is treated like an absent key.
simdjson::dom::element member(const simdjson::dom::object& o, std::string_view key) {
  simdjson::dom::element e;
  if (o.at_key(key).get(e) != simdjson::SUCCESS || e.is_null())
    throw Refusal(400, "Missing parameter '" + std::string(key) + "'");
  return e;
}

}  // namespace

std::string Body::text(std::string_view key) const {
  std::string_view v;
  if (member(d->object, key).get_string().get(v) != simdjson::SUCCESS)
    throw Refusal(400, "Parameter '" + std::string(key) + "' must be a text");
  return std::string(v);
}

std::int64_t Body::id(std::string_view key) const {
  const auto e = member(d->object, key);
  std::int64_t v = 0;
  if (e.is_int64()) {
    v = e.get_int64().value_unsafe();
  } else if (e.is_string()) {
    const std::string_view s = e.get_string().value_unsafe();
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed, so "12a" fails, as does a number too large for 64 bits;
    // "007" is accepted as 7. Every failure becomes -1 and meets the same refusal below as zero
    // does.
    if (s.empty() || s.front() == '-' || ec != std::errc() || end != s.data() + s.size()) v = -1;
  } else {
    v = -1;
  }
  if (v <= 0) throw Refusal(400, "Parameter '" + std::string(key) + "' must be a positive integer");
  return v;
}

}  // namespace qmdev
