#include "service/SupportEndpoints.h"

#include <simdjson.h>
#include <QJsonObject>

namespace qm {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// Leaves `out` untouched for an absent or null member; fails on a wrong type.
struct Reader {
  DecodeError* err;

  bool fail(std::string_view key, const char* what) {
    if (err)
      err->what =
          QStringLiteral("%1: %2").arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QLatin1String(what));
    return false;
  }

  static bool absent(const object& o, std::string_view key, element& e) {
    return o.at_key(key).get(e) != simdjson::SUCCESS || e.is_null();
  }

  bool integer(const object& o, std::string_view key, std::optional<std::int64_t>& out) {
    element e;
    if (absent(o, key, e)) return true;
    std::int64_t v;
    if (e.type() != element_type::INT64 && e.type() != element_type::UINT64) return fail(key, "expected an integer");
    if (e.get_int64().get(v)) return fail(key, "integer out of range");
    out = v;
    return true;
  }

  bool boolean(const object& o, std::string_view key, std::optional<bool>& out) {
    element e;
    if (absent(o, key, e)) return true;
    bool v;
    if (e.get_bool().get(v)) return fail(key, "expected a boolean");
    out = v;
    return true;
  }

  bool text(const object& o, std::string_view key, std::optional<QString>& out) {
    element e;
    if (absent(o, key, e)) return true;
    std::string_view v;
    if (e.get_string().get(v)) return fail(key, "expected a string");
    out = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
    return true;
  }

  bool date(const object& o, std::string_view key, std::optional<Date>& out) {
    element e;
    if (absent(o, key, e)) return true;
    std::string_view v;
    if (e.get_string().get(v)) return fail(key, "expected a timestamp string");
    auto d = parseServiceTimestamp(v);
    if (!d) return fail(key, "timestamp does not match the service pattern");
    out = *d;
    return true;
  }

  bool message(const object& m, SupportMessage& out) {
    return integer(m, "id", out.id) && text(m, "from", out.from) && text(m, "text", out.text) &&
           date(m, "sent_at", out.sent_at);
  }

  bool messageMember(const object& o, std::string_view key, std::optional<SupportMessage>& out) {
    element e;
    if (absent(o, key, e)) return true;
    object m;
    if (e.get_object().get(m)) return fail(key, "expected an object");
    SupportMessage decoded;
    if (!message(m, decoded)) return false;
    out = std::move(decoded);
    return true;
  }

  bool messages(const object& o, std::string_view key, std::optional<std::vector<SupportMessage>>& out) {
    element e;
    if (absent(o, key, e)) return true;
    simdjson::dom::array arr;
    if (e.get_array().get(arr)) return fail(key, "expected an array");
    std::vector<SupportMessage> items;
    items.reserve(arr.size());
    for (element item : arr) {
      object m;
      if (item.get_object().get(m)) return fail(key, "expected an array of objects");
      SupportMessage decoded;
      if (!message(m, decoded)) return false;
      items.push_back(std::move(decoded));
    }
    out = std::move(items);
    return true;
  }
};

template <class F>
bool withRoot(QByteArrayView body, DecodeError* err, F&& f) {
  thread_local simdjson::dom::parser parser;
  element root;
  if (parser.parse(body.data(), static_cast<size_t>(body.size()), true).get(root)) {
    if (err) err->what = QStringLiteral("reply is not JSON");
    return false;
  }
  object o;
  if (root.get_object().get(o)) {
    if (err) err->what = QStringLiteral("reply is not a JSON object");
    return false;
  }
  return f(o);
}

}  // namespace

std::optional<SupportConversation> decodeSupportConversation(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  SupportConversation c;
  const bool ok = withRoot(body, err, [&](const object& o) {
    return r.boolean(o, "error", c.error) && r.text(o, "message", c.message) && r.messages(o, "messages", c.messages) &&
           r.integer(o, "unread", c.unread);
  });
  if (!ok) return std::nullopt;
  return c;
}

std::optional<SupportReply> decodeSupportReply(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  SupportReply reply;
  const bool ok = withRoot(body, err, [&](const object& o) {
    return r.boolean(o, "error", reply.error) && r.text(o, "message", reply.message) &&
           r.messageMember(o, "support_message", reply.support_message) && r.integer(o, "unread", reply.unread);
  });
  if (!ok) return std::nullopt;
  return reply;
}

namespace Endpoints {

ServiceRequest supportMessages() { return {QStringLiteral("support/messages"), "GET", std::nullopt}; }

ServiceRequest sendSupportMessage(const QString& text) {
  return {QStringLiteral("support/messages"), "POST", QJsonObject{{"text", text}}};
}

ServiceRequest markSupportRead(std::int64_t upToId) {
  return {QStringLiteral("support/read"), "POST", QJsonObject{{"up_to", static_cast<qint64>(upToId)}}};
}

ServiceRequest supportUnread() { return {QStringLiteral("support/unread"), "GET", std::nullopt}; }

}  // namespace Endpoints

}  // namespace qm
