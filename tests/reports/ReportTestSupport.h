#pragma once
// Small helpers shared by the report tests.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/Timestamp.h"
#include "service/Records.h"

namespace qm::test {

// An instant in the service's pattern, e.g. "2026-03-05T09:10:00.000+01:00".
inline Date ts(const std::string& text) {
  const auto d = parseServiceTimestamp(text);
  if (!d) ADD_FAILURE() << "bad timestamp in test: " << text;
  return d.value_or(Date{});
}

inline Logs entry(std::int64_t id, std::optional<Date> in, std::optional<Date> out) {
  Logs l;
  l.id = id;
  l.check_in = in;
  l.check_out = out;
  return l;
}

inline Date plusMinutes(Date d, std::int64_t minutes) { return d + std::chrono::minutes(minutes); }

}  // namespace qm::test
