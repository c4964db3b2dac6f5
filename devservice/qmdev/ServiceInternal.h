#pragma once
// What the service's source files share with each other and not with its
// callers: the reply helpers, the checks of request parameters and the
// context an API handler runs in.
#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "qmdev/Gateway.h"
#include "qmdev/Json.h"
#include "qmdev/Service.h"

namespace qmdev {

// One authenticated API request.
struct Service::Call {
  const httplib::Request& req;
  std::int64_t userId;
  Millis now;
  Body body() const { return Body::parse(req.body); }
};

// Takes the reply's text over rather than copying it (what set_content does
// otherwise).
inline void sendJson(httplib::Response& res, int status, std::string body) {
  res.status = status;
  res.body = std::move(body);
  res.headers.erase("Content-Type");
  res.set_header("Content-Type", "application/json; charset=utf-8");
}

inline void sendHtml(httplib::Response& res, int status, const std::string& title, const std::string& text) {
  res.status = status;
  res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h1>" +
                      title + "</h1><p>" + text + "</p></body></html>",
                  "text/html; charset=utf-8");
}

inline bool isDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A phone number as the app sends it: dial code and national number, digits
// only, 6 to 15 of them.
inline bool isPhoneNumber(std::string_view s) { return isDigits(s) && s.size() >= 6 && s.size() <= 15; }

}  // namespace qmdev
