/*
 * Moves contacts between offline and online by replaying due times kept in the contacts table.
 * startContact stores a contact's generator state, activity and first due time. runUntil then
 * takes the earliest due row again and again, records the transition, and draws the next due time
 * from the state stored in that row. The object itself holds only its configuration, so a contact
 * goes through the same transitions whether time advances in one call or in many.
 */
#include "qmdev/Simulator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qmdev {

namespace {

// Each call moves the state forward, so the number and order of draws are part of the result: an
// extra or swapped draw changes every later time of that contact.
std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Uniform in (0, 1].
double uniform(std::uint64_t& rng) { return (static_cast<double>(splitmix(rng) >> 11) + 1.0) * 0x1.0p-53; }

// Sessions per hour of an average contact, by local hour.
constexpr std::array<double, 24> kRates = {0.30, 0.15, 0.10, 0.05, 0.05, 0.10, 0.40, 1.20, 1.50, 1.20, 1.00, 1.00,
                                           1.60, 1.40, 1.00, 1.00, 1.10, 1.30, 1.60, 2.00, 2.40, 2.40, 1.80, 1.00};
// Must equal the largest entry of kRates. drawGap divides by it to get a probability, and a higher
// table entry would be cut off at 1.
constexpr double kMaxRate = 2.40;

constexpr Millis kSecond = 1000;
constexpr Millis kHour = 3600 * kSecond;
constexpr Millis kMinGap = 30 * kSecond;
constexpr Millis kMinSession = 10 * kSecond;
constexpr Millis kMaxSession = 90 * 60 * kSecond;

// The database keeps the generator state as a signed 64-bit integer.
std::int64_t toDb(std::uint64_t v) { return static_cast<std::int64_t>(v); }
std::uint64_t fromDb(std::int64_t v) { return static_cast<std::uint64_t>(v); }

}  // namespace

// The hour must not be negative; 24 wraps to 0.
double Simulator::hourlyRate(int hour) { return kRates[static_cast<std::size_t>(hour % 24)]; }

int Simulator::localHour(Millis t) const {
  const Millis local = t + static_cast<Millis>(config_.utcOffsetMinutes) * 60 * kSecond;
  const Millis day = 24 * kHour;
  // The second modulo keeps times before the epoch in range. One hour before it, local % day is
  // -3600000; adding a day gives 82800000, which is hour 23.
  return static_cast<int>((((local % day) + day) % day) / kHour);
}

Millis Simulator::drawGap(std::uint64_t& rng, Millis from, double activity) const {
  // Thinning: candidate arrivals at the peak rate, each kept with the ratio
  // of the rate at its hour to the peak.
  const double peakPerMs = kMaxRate * activity / static_cast<double>(kHour);
  // Starting kMinGap after `from` makes every gap at least 30 seconds, whatever is drawn.
  double t = static_cast<double>(from + kMinGap);
  for (;;) {
    // An exponential step; uniform never returns 0, so the logarithm stays finite. With activity 1
    // the candidates are 25 minutes apart on average (2.40 per hour).
    t += -std::log(uniform(rng)) / peakPerMs;
    const double keep = hourlyRate(localHour(static_cast<Millis>(t))) / kMaxRate;
    // At 20:00 the ratio is 1 and the candidate is kept; at 03:00 it is 0.05 / 2.40, so about one
    // in 48 is.
    if (uniform(rng) <= keep) break;
  }
  return static_cast<Millis>(t) - from;
}

Millis Simulator::drawSession(std::uint64_t& rng, Millis at) const {
  // Log-normal with a median of two minutes; evening sessions run longer.
  const double u1 = uniform(rng), u2 = uniform(rng);
  // The Box-Muller transform turns two uniform draws into one standard normal value.
  const double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
  const int hour = localHour(at);
  const double median = (hour >= 19 && hour <= 23) ? 180.0 : 120.0;
  // A normal value of 1 in the afternoon gives 120 * e, about 326 seconds. The clamp below bounds
  // the long tail to between 10 seconds and 90 minutes.
  const double seconds = median * std::exp(1.0 * normal);
  return std::clamp(static_cast<Millis>(seconds * 1000.0), kMinSession, kMaxSession);
}

void Simulator::startContact(Db& db, std::int64_t contactId, Millis at) const {
  // Multiplying by an odd constant maps different ids to different states under the same seed.
  std::uint64_t rng = config_.seed ^ (static_cast<std::uint64_t>(contactId) * 0xd1b54a32d192ed03ULL);
  splitmix(rng);
  const double activity = 0.6 + uniform(rng);
  // The gap has to be drawn before the state is saved below, or the next draw would repeat the
  // same numbers.
  const Millis next = at + drawGap(rng, at, activity);
  db.exec("UPDATE contacts SET sim_online = 0, sim_next_at = ?2, sim_rng = ?3, sim_activity = ?4 WHERE id = ?1",
          contactId, next, toDb(rng), activity);
}

std::vector<PresenceChange> Simulator::runUntil(Db& db, Millis until, std::optional<std::int64_t> onlyUser) const {
  std::vector<PresenceChange> changes;
  for (;;) {
    std::int64_t id = 0, userId = 0, notify = 0, online = 0, at = 0, rngDb = 0;
    double activity = 1.0;
    std::string name;
    {
      // The query lives in its own block so that its statement is reset before the row it read is
      // updated. Ordering by time and then id fixes the order of contacts due at the same moment.
      auto q = onlyUser ? db.query(
                              "SELECT id, user_id, name, is_notification, sim_online, sim_next_at, sim_rng, "
                              "sim_activity FROM contacts WHERE sim_next_at IS NOT NULL AND sim_next_at <= ?1 "
                              "AND user_id = ?2 ORDER BY sim_next_at, id LIMIT 1",
                              until, *onlyUser)
                        : db.query(
                              "SELECT id, user_id, name, is_notification, sim_online, sim_next_at, sim_rng, "
                              "sim_activity FROM contacts WHERE sim_next_at IS NOT NULL AND sim_next_at <= ?1 "
                              "ORDER BY sim_next_at, id LIMIT 1",
                              until);
      if (!q.next()) break;
      id = q.i64(0);
      userId = q.i64(1);
      name = q.text(2);
      notify = q.i64(3);
      online = q.i64(4);
      at = q.i64(5);
      rngDb = q.i64(6);
      activity = q.real(7);
    }
    std::uint64_t rng = fromDb(rngDb);
    // Either branch moves sim_next_at at least 10 seconds past `at`, so the loop ends once nothing
    // is due up to `until`.
    if (!online) {
      db.exec("INSERT INTO logs(contact_id, check_in) VALUES(?1, ?2)", id, at);
      const Millis next = at + drawSession(rng, at);
      db.exec(
          "UPDATE contacts SET sim_online = 1, status = ?2, last_seen = ?3, sim_next_at = ?4, sim_rng = ?5 "
          "WHERE id = ?1",
          id, kOnline, at, next, toDb(rng));
    } else {
      // Closes the contact's latest log only if it is still open, so an existing check_out is not
      // overwritten.
      db.exec(
          "UPDATE logs SET check_out = ?2 WHERE id = (SELECT id FROM logs WHERE contact_id = ?1 "
          "ORDER BY check_in DESC LIMIT 1) AND check_out IS NULL",
          id, at);
      const Millis next = at + drawGap(rng, at, activity);
      db.exec(
          "UPDATE contacts SET sim_online = 0, status = ?2, last_seen = ?3, is_first_log = 0, "
          "sim_next_at = ?4, sim_rng = ?5 WHERE id = ?1",
          id, kOffline, at, next, toDb(rng));
    }
    // `online` still holds the state before the transition, so its negation is the new one.
    // Contacts with notifications off are updated all the same and only left out of the result.
    if (notify == 1) changes.push_back({userId, id, name, !online, at});
  }
  return changes;
}

}  // namespace qmdev
