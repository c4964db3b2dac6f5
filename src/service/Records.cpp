#include "service/Records.h"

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

std::optional<UserLog> decodeUserLog(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  UserLog log;
  const bool ok = withRoot(body, err, threadParser(), [&](const object& o) {
    return r.boolean(o, "error", log.error) && r.text(o, "message", log.message) &&
           r.array(o, "logs", log.logs, [&](const object& l, Logs& e) {
             return r.integer(l, "id", e.id) && r.integer(l, "phone_id", e.phone_id) &&
                    r.date(l, "check_in", e.check_in) && r.date(l, "check_out", e.check_out) &&
                    r.text(l, "durations", e.durations);
           });
  });
  if (!ok) return std::nullopt;
  return log;
}

}  // namespace qm
