#pragma once
// JSON as the service speaks it: a small writer for replies, and strict
// reading of request bodies (one object; parameters of exactly the types the
// app sends, or a Refusal that names the parameter).
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qmdev/Clock.h"

namespace qmdev {

// A request the service turns down: HTTP status plus the envelope message.
class Refusal : public std::runtime_error {
 public:
  Refusal(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

class JsonOut {
 public:
  JsonOut& beginObject();
  JsonOut& endObject();
  JsonOut& beginArray();
  JsonOut& endArray();
  JsonOut& key(std::string_view k);
  JsonOut& str(std::string_view v);
  JsonOut& num(std::int64_t v);
  JsonOut& boolean(bool v);
  JsonOut& null();
  // A timestamp in the service pattern, or null.
  JsonOut& time(std::optional<Millis> t);
  // The text of a session's length (see formatDuration).
  JsonOut& duration(Millis length);
  // Room for `bytes` more, when the caller knows the size of what follows.
  JsonOut& reserve(std::size_t bytes) {
    out_.reserve(out_.size() + bytes);
    return *this;
  }

  // Members of the reply envelope.
  JsonOut& envelope(bool error, std::string_view message) {
    return key("error").boolean(error).key("message").str(message);
  }

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void separate();
  std::string out_;
  bool comma_ = false;
  // The date text of the day of the last timestamp written.
  std::int64_t dateDay_ = INT64_MIN;
  char date_[10] = {};
};

// One code point of valid UTF-8 at `text[i]`: its value and its length in
// bytes; none for an invalid, overlong or surrogate sequence.
struct CodePoint {
  char32_t value;
  std::size_t length;
};
std::optional<CodePoint> decodeUtf8At(std::string_view text, std::size_t i);

bool isValidUtf8(std::string_view text);

// Appends `v` as a quoted JSON string.
void appendJsonString(std::string& out, std::string_view v);

// A whole reply: {"error":…,"message":…}.
std::string envelopeJson(bool error, std::string_view message);

// "yyyy-MM-ddTHH:mm:ss.SSSZ", always UTC.
std::string formatTimestamp(Millis t);
// The same text through the C library's calendar (gmtime_r, snprintf): the
// form for years without four digits, and the measure of the fast one.
std::string formatTimestampByCLibrary(Millis t);

// Duration text of a session: "HH:MM:SS" (hours may exceed 24).
std::string formatDuration(Millis length);
void appendDuration(std::string& out, Millis length);

// A parsed request body: exactly one JSON object.
class Body {
 public:
  // Throws Refusal(400) when the text is not a JSON object.
  static Body parse(std::string_view text);
  Body(Body&&) noexcept;
  Body& operator=(Body&&) noexcept;
  ~Body();

  // A required text parameter.
  std::string text(std::string_view key) const;
  // A required identifier: a JSON integer or a text of decimal digits (the
  // app sends both forms of `contact_id`).
  std::int64_t id(std::string_view key) const;

 private:
  Body();
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace qmdev
