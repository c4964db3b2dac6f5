#include "service/Records.h"

#include <unordered_map>
#include <utility>

#include "service/MemberReader.h"

namespace qm {

using json::Reader;
using json::threadParser;
using json::withRoot;
using simdjson::dom::object;

std::optional<UserList> decodeUserList(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  UserList list;
  const bool ok = withRoot(body, err, threadParser(), [&](const object& o) {
    return r.boolean(o, "error", list.error) && r.text(o, "message", list.message) &&
           r.array(o, "contacts", list.contacts, [&](const object& c, userList_Model& m) {
             return r.integer(c, "id", m.id) && r.integer(c, "user_id", m.user_id) && r.text(c, "name", m.name) &&
                    r.integer(c, "is_notification", m.is_notification) && r.text(c, "phone", m.phone) &&
                    r.text(c, "status", m.status) && r.date(c, "last_seen", m.last_seen) &&
                    r.integer(c, "is_verified", m.is_verified) && r.integer(c, "is_first_log", m.is_first_log);
           });
  });
  if (!ok) return std::nullopt;
  return list;
}

namespace {

// `inPlace`: the bytes after `body` may be read (json::hasParserPadding).
std::optional<UserLog> decodeUserLogBytes(QByteArrayView body, bool inPlace, DecodeError* err) {
  Reader r{err};
  UserLog log;
  // A history runs to many thousands of sessions: each session's members
  // are read in one walk over them (the first of a repeated name counts,
  // as a lookup by name would find it), and the durations, which repeat,
  // share their strings.
  std::unordered_map<std::string_view, QString> durations;
  const bool ok = withRoot(body, err, threadParser(), inPlace, [&](const object& o) {
    return r.boolean(o, "error", log.error) && r.text(o, "message", log.message) &&
           r.array(o, "logs", log.logs, [&](const object& l, Logs& e) {
             unsigned seen = 0;
             auto first = [&seen](unsigned bit) { return !(std::exchange(seen, seen | bit) & bit); };
             for (const simdjson::dom::key_value_pair field : l) {
               const std::string_view key = field.key;
               bool fine = true;
               if (key == "id") {
                 if (first(1)) fine = r.integerValue(key, field.value, e.id);
               } else if (key == "phone_id") {
                 if (first(2)) fine = r.integerValue(key, field.value, e.phone_id);
               } else if (key == "check_in") {
                 if (first(4)) fine = r.dateValue(key, field.value, e.check_in);
               } else if (key == "check_out") {
                 if (first(8)) fine = r.dateValue(key, field.value, e.check_out);
               } else if (key == "durations") {
                 if (first(16)) fine = r.textValue(key, field.value, e.durations, &durations);
               }
               if (!fine) return false;
             }
             return true;
           });
  });
  if (!ok) return std::nullopt;
  return log;
}

}  // namespace

std::optional<UserLog> decodeUserLog(QByteArrayView body, DecodeError* err) {
  return decodeUserLogBytes(body, false, err);
}

std::optional<UserLog> decodeUserLogBuffer(const QByteArray& body, DecodeError* err) {
  return decodeUserLogBytes(body, json::hasParserPadding(body), err);
}

}  // namespace qm
