/*
 * Builds JSON replies as text and takes parsed request bodies apart. The writer methods append to
 * a single string, and one flag tells the next call whether a comma is due; nesting is not
 * checked, so calls must come in the order of the finished text, with a value after each key.
 * Reading goes the other way: a body is parsed once, its root must be an object, and the typed
 * getters look up members in it, turning missing or unsuitable ones into a Refusal with status
 * 400. UTF-8 decoding and the time formats stand apart and share no state.
 */
#include "qmdev/Json.h"

#include <simdjson.h>

#include <charconv>
#include <ctime>

namespace qmdev {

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
  out_ += std::to_string(v);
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

JsonOut& JsonOut::time(std::optional<Millis> t) { return t ? str(formatTimestamp(*t)) : null(); }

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
  out += '"';
  for (char c : v) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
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
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += hex[u >> 4];
          out += hex[u & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string envelopeJson(bool error, std::string_view message) {
  JsonOut o;
  o.beginObject().envelope(error, message).endObject();
  return o.take();
}

std::string formatTimestamp(Millis t) {
  Millis secs = t / 1000;
  Millis ms = t % 1000;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 gives 0 s and -1 ms,
  // which becomes -1 s and 999 ms, printed as 1969-12-31T23:59:59.999Z.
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

// Negative lengths count as zero and part seconds are dropped. 90061500 ms is 90061 s, printed as
// 25:01:01.
std::string formatDuration(Millis length) {
  const Millis s = length < 0 ? 0 : length / 1000;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return buf;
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
