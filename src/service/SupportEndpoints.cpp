#include "service/SupportEndpoints.h"

#include <QJsonObject>

#include "service/MemberReader.h"

namespace qm {
namespace {

using json::Reader;
using json::threadParser;
using json::withRoot;
using simdjson::dom::element;
using simdjson::dom::object;

bool decodeMessage(Reader& r, const object& m, SupportMessage& out) {
  return r.integer(m, "id", out.id) && r.text(m, "from", out.from) && r.text(m, "text", out.text) &&
         r.date(m, "sent_at", out.sent_at);
}

// A member that is one message object.
bool messageMember(Reader& r, const object& o, std::string_view key, std::optional<SupportMessage>& out) {
  element e;
  if (Reader::absent(o, key, e)) return true;
  object m;
  if (e.get_object().get(m)) return r.fail(key, "expected an object");
  SupportMessage decoded;
  if (!decodeMessage(r, m, decoded)) return false;
  out = std::move(decoded);
  return true;
}

}  // namespace

std::optional<SupportConversation> decodeSupportConversation(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  SupportConversation c;
  const bool ok = withRoot(body, err, threadParser(), [&](const object& o) {
    return r.boolean(o, "error", c.error) && r.text(o, "message", c.message) &&
           r.array(o, "messages", c.messages,
                   [&](const object& m, SupportMessage& out) { return decodeMessage(r, m, out); }) &&
           r.integer(o, "unread", c.unread);
  });
  if (!ok) return std::nullopt;
  return c;
}

std::optional<SupportReply> decodeSupportReply(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  SupportReply reply;
  const bool ok = withRoot(body, err, threadParser(), [&](const object& o) {
    return r.boolean(o, "error", reply.error) && r.text(o, "message", reply.message) &&
           messageMember(r, o, "support_message", reply.support_message) && r.integer(o, "unread", reply.unread);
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
