#pragma once
// The presence simulator. Every verified contact of a linked account
// alternates offline and online periods. Offline gaps come from a Poisson
// process whose rate follows the hour of the day (quiet at night, busy in the
// evening) scaled by a per-contact activity; session lengths are log-normal.
// All draws come from a per-contact SplitMix64 stream seeded from the
// service's seed and the contact's id and kept in the database, so a run is
// reproducible and resumes exactly after a restart, however the simulated
// time is cut into steps.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qmdev/Clock.h"
#include "qmdev/Store.h"

namespace qmdev {

struct PresenceChange {
  std::int64_t userId = 0;
  std::int64_t contactId = 0;
  std::string name;
  bool online = false;
  Millis at = 0;
};

struct SimulatorConfig {
  std::uint64_t seed = 1;
  // Offset of the contacts' local time from UTC, for the day profile.
  int utcOffsetMinutes = 0;
};

// The presence texts the service reports.
inline constexpr const char* kOnline = "Online";
inline constexpr const char* kOffline = "Offline";

class Simulator {
 public:
  explicit Simulator(SimulatorConfig config) : config_(config) {}

  // Starts simulating a contact from `at` on (it is offline then).
  void startContact(Db& db, std::int64_t contactId, Millis at) const;

  // Applies every transition due up to `until`, in time order, for all
  // contacts or those of one user. Returns the presence changes of contacts
  // whose notifications are on.
  std::vector<PresenceChange> runUntil(Db& db, Millis until, std::optional<std::int64_t> onlyUser = std::nullopt) const;

  // Expected sessions per hour at a local hour (0-23) for activity 1.
  static double hourlyRate(int hour);

  const SimulatorConfig& config() const { return config_; }

 private:
  Millis drawGap(std::uint64_t& rng, Millis from, double activity) const;
  Millis drawSession(std::uint64_t& rng, Millis at) const;
  int localHour(Millis t) const;

  SimulatorConfig config_;
};

}  // namespace qmdev
