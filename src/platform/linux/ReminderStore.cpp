/*
 * Stores reminders as JSON and works out when they fire. Decoding is all or nothing: one bad entry
 * rejects the whole text, and loading then moves the file aside. The due and next calculations ask
 * nextFireDate the same question from different starting points, which is what separates an
 * overdue firing from a coming one. ReminderFile does not lock inside load or save; the caller
 * takes the lock first and holds it across both, so that two processes cannot overwrite each
 * other's changes.
 */
#include "platform/linux/ReminderStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "platform/linux/AtomicFile.h"

namespace qm {
namespace {

constexpr int kFormat = 1;

// Whole numbers within [lo, hi] only (JSON numbers are doubles).
std::optional<qint64> wholeNumber(const QJsonValue& v, qint64 lo, qint64 hi) {
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  // The range is checked before the cast, because converting a double that qint64 cannot hold is
  // undefined.
  if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return std::nullopt;
  const auto n = static_cast<qint64>(d);
  // A fraction is lost in the cast and shows up here: 7.5 becomes 7, which differs from 7.5, so it
  // is refused.
  if (static_cast<double>(n) != d) return std::nullopt;
  return n;
}

// Well below 2^53, so a JSON double holds each millisecond value up to this one exactly.
constexpr qint64 kMaxMillis = 253402300799999;  // 9999-12-31T23:59:59.999Z

// Returns nothing for a missing or mistyped required field: an absent key reads as an undefined
// value, which fails the same type tests.
std::optional<StoredReminder> decodeOne(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject o = value.toObject();
  StoredReminder r;
  NotificationRequest& q = r.request;
  if (!o.value(u"identifier").isString() || !o.value(u"title").isString() || !o.value(u"body").isString() ||
      !o.value(u"sound").isBool() || !o.value(u"repeats").isBool())
    return std::nullopt;
  q.identifier = o.value(u"identifier").toString();
  q.title = o.value(u"title").toString();
  q.body = o.value(u"body").toString();
  q.sound = o.value(u"sound").toBool();
  q.repeats = o.value(u"repeats").toBool();
  if (q.identifier.isEmpty()) return std::nullopt;
  const auto hour = wholeNumber(o.value(u"hour"), 0, 23);
  const auto minute = wholeNumber(o.value(u"minute"), 0, 59);
  const auto added = wholeNumber(o.value(u"added"), 0, kMaxMillis);
  if (!hour || !minute || !added) return std::nullopt;
  q.components.hour = static_cast<int>(*hour);
  q.components.minute = static_cast<int>(*minute);
  r.added = dateFromMillis(*added);
  // Weekday, day and lastFired may be absent, but one that is present and out of range rejects the
  // entry instead of being dropped, which would change when the reminder fires.
  if (o.contains(u"weekday")) {
    const auto w = wholeNumber(o.value(u"weekday"), 1, 7);
    if (!w) return std::nullopt;
    q.components.weekday = static_cast<int>(*w);
  }
  if (o.contains(u"day")) {
    const auto d = wholeNumber(o.value(u"day"), 1, 31);
    if (!d) return std::nullopt;
    q.components.dayOfMonth = static_cast<int>(*d);
  }
  // Fields that are each in range can still be refused together; ReminderScheduler::add applies
  // the same test before storing.
  if (!isValidTrigger(q.components)) return std::nullopt;
  if (o.contains(u"lastFired")) {
    const auto f = wholeNumber(o.value(u"lastFired"), 0, kMaxMillis);
    if (!f) return std::nullopt;
    r.lastFired = dateFromMillis(*f);
  }
  return r;
}

}  // namespace

QByteArray encodeReminders(const QList<StoredReminder>& reminders) {
  QJsonArray list;
  for (const StoredReminder& r : reminders) {
    const NotificationRequest& q = r.request;
    QJsonObject o{{QStringLiteral("identifier"), q.identifier},
                  {QStringLiteral("title"), q.title},
                  {QStringLiteral("body"), q.body},
                  {QStringLiteral("sound"), q.sound},
                  {QStringLiteral("repeats"), q.repeats},
                  {QStringLiteral("hour"), q.components.hour},
                  {QStringLiteral("minute"), q.components.minute},
                  {QStringLiteral("added"), double(millisOf(r.added))}};
    // Unset optional fields are left out rather than written as null, since the decoder takes a
    // present key as a value to check.
    if (q.components.weekday) o.insert(QStringLiteral("weekday"), *q.components.weekday);
    if (q.components.dayOfMonth) o.insert(QStringLiteral("day"), *q.components.dayOfMonth);
    if (r.lastFired) o.insert(QStringLiteral("lastFired"), double(millisOf(*r.lastFired)));
    list.append(o);
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("format"), kFormat}, {QStringLiteral("requests"), list}})
      .toJson(QJsonDocument::Indented);
}

std::optional<QList<StoredReminder>> decodeReminders(const QByteArray& bytes, QString* error) {
  auto fail = [error](const QString& why) -> std::optional<QList<StoredReminder>> {
    if (error) *error = why;
    return std::nullopt;
  };
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError)
    return fail(QStringLiteral("not JSON (%1 at byte %2)").arg(parse.errorString()).arg(parse.offset));
  if (!doc.isObject()) return fail(QStringLiteral("not a JSON object"));
  const QJsonObject root = doc.object();
  // A missing or fractional format gives an empty optional, which also compares unequal to kFormat
  // and is refused.
  if (wholeNumber(root.value(u"format"), kFormat, kFormat) != kFormat)
    return fail(QStringLiteral("unknown format (expected \"format\": %1)").arg(kFormat));
  if (!root.value(u"requests").isArray()) return fail(QStringLiteral("no \"requests\" list"));
  QList<StoredReminder> out;
  const QJsonArray list = root.value(u"requests").toArray();
  for (qsizetype i = 0; i < list.size(); ++i) {
    auto r = decodeOne(list.at(i));
    if (!r) return fail(QStringLiteral("request %1 is malformed").arg(i + 1));
    out.append(std::move(*r));
  }
  return out;
}

// Finds the first firing after the latest of the adding time, the last firing and the start of the
// grace, and reports it if it is not in the future. With a grace of 30 minutes, say, a daily 09:00
// reminder checked at 09:10 is searched from 08:40 and is due; at 09:40 the search starts at
// 09:10, finds tomorrow and nothing is due.
std::optional<Date> dueFiring(const StoredReminder& r, Date now, const DeviceEnv& env) {
  Date from = std::max(r.added, now - std::chrono::duration_cast<std::chrono::milliseconds>(kReminderGrace));
  if (r.lastFired) from = std::max(from, *r.lastFired);
  const auto at = nextFireDate(r.request.components, from, env);
  if (!at || *at > now) return std::nullopt;
  return at;
}

// Gives the earliest coming firing of the whole list, or nothing when the list is empty or no
// reminder has one. The search starts no earlier than now, so an overdue firing that was not shown
// does not appear here; ReminderScheduler::arm tracks that case separately.
std::optional<Date> nextFiring(const QList<StoredReminder>& reminders, Date now, const DeviceEnv& env) {
  std::optional<Date> best;
  for (const StoredReminder& r : reminders) {
    Date from = std::max(r.added, now);
    // When the clock was set back behind the last firing, the search still starts at that firing,
    // so it is not planned again.
    if (r.lastFired) from = std::max(from, *r.lastFired);
    const auto at = nextFireDate(r.request.components, from, env);
    if (at && (!best || *at < *best)) best = at;
  }
  return best;
}

// Takes at most one firing per reminder and changes the list in place; the caller has to save it
// for the change to last.
QList<NotificationRequest> takeDue(QList<StoredReminder>& reminders, Date now, const DeviceEnv& env) {
  QList<NotificationRequest> due;
  for (auto it = reminders.begin(); it != reminders.end();) {
    const auto at = dueFiring(*it, now, env);
    if (!at) {
      ++it;
      continue;
    }
    due.append(it->request);
    if (it->request.repeats) {
      // Records the planned time, not now, so that the next search continues from the firing
      // itself.
      it->lastFired = *at;
      ++it;
    } else {
      it = reminders.erase(it);
    }
  }
  return due;
}

ReminderFile::ReminderFile(const QString& folder)
    : path_(QDir(folder).filePath(QStringLiteral("reminders.json"))),
      lock_(QDir(folder).filePath(QStringLiteral("reminders.lock"))) {
  lock_.setStaleLockTime(0);  // a lock whose process is gone is stale; a live one never is
}

bool ReminderFile::tryLock(int timeoutMs) {
  if (!lock_.tryLock(timeoutMs)) return false;
  // The lock file exists only once the lock is taken, so its permissions are narrowed afterwards.
  makeOwnerOnly(lock_.fileName());
  return true;
}

QString ReminderFile::runningMarkerPath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("quillmark.running"));
}

// Probes the marker by trying to take it: success means that no process held it, and it is
// released at once.
bool ReminderFile::applicationRunning(const QString& folder) {
  QLockFile marker(runningMarkerPath(folder));
  marker.setStaleLockTime(0);
  if (marker.tryLock(0)) {
    marker.unlock();
    return false;
  }
  // Only a marker held by another process counts as running; a failure such as missing permission
  // gives false.
  return marker.error() == QLockFile::LockFailedError;
}

// A missing file is an empty list without an error. With an error set, keptAside tells the two
// cases apart: filled, the damaged file is out of the way and starting empty loses nothing; empty,
// the file is still in place and ReminderScheduler::drain keeps its list in memory.
ReminderFile::Loaded ReminderFile::load() {
  Loaded out;
  QByteArray bytes;
  if (!QFile::exists(path_)) return out;
  if (!readWholeFile(path_, bytes)) {
    out.error = QStringLiteral("cannot read %1").arg(path_);
    return out;
  }
  QString why;
  if (auto list = decodeReminders(bytes, &why)) {
    out.reminders = std::move(*list);
    return out;
  }
  const QString aside = path_ + QStringLiteral(".corrupt-") +
                        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
  out.error = QStringLiteral("%1 is damaged: %2").arg(path_, why);
  // QFile::rename does not replace an existing file, so an earlier damaged copy is kept; the
  // milliseconds in the name make a clash unlikely.
  if (QFile::rename(path_, aside))
    out.keptAside = aside;
  else
    out.error += QStringLiteral(" (and could not be moved aside)");
  return out;
}

// Creates the folder if needed and writes the whole list with access for the owner only; `error`
// is set only on failure.
bool ReminderFile::save(const QList<StoredReminder>& reminders, QString* error) {
  makePrivateDir(QFileInfo(path_).absolutePath());
  if (writeFileAtomically(path_, encodeReminders(reminders), 0600)) return true;
  if (error) *error = QStringLiteral("cannot write %1").arg(path_);
  return false;
}

}  // namespace qm
