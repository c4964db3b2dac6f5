#include "service/Replies.h"

#include "service/MemberReader.h"

namespace qm {

using json::Reader;
using json::threadParser;
using json::withRoot;
using simdjson::dom::element;
using simdjson::dom::object;

std::optional<LinkState> decodeLinkState(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  LinkState state;
  const bool ok = withRoot(body, err, threadParser(), [&](const object& o) {
    return r.member(o, "instance_data", [&](const object& data) {
      return r.scalarText(data, "phone_connected", state.phone_connected) && r.scalarText(data, "qr", state.qr) &&
             r.member(data, "user", [&](const object& user) { return r.scalarText(user, "id", state.user_id); });
    });
  });
  if (!ok) return std::nullopt;
  return state;
}

std::optional<LinkInit> decodeLinkInit(QByteArrayView body, DecodeError* err) {
  LinkInit init;
  const bool ok = withRoot(body, err, threadParser(), [&](const object& o) {
    element e;
    object qrcode;
    if (o["qrcode"].get(e) == simdjson::SUCCESS && e.get_object().get(qrcode) == simdjson::SUCCESS)
      init.qrcodeUrl = Reader::jsonText(qrcode, "url");
    init.code = Reader::jsonText(o, "code");
    init.hasCode = o["code"].get(e) == simdjson::SUCCESS;
    return true;
  });
  if (!ok) return std::nullopt;
  return init;
}

std::optional<AddedContact> decodeAddedContact(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  AddedContact added;
  const bool ok = withRoot(body, err, threadParser(), [&](const object& o) {
    return r.scalarText(o, "is_verified", added.is_verified) && r.scalarText(o, "contact_id", added.contact_id);
  });
  if (!ok) return std::nullopt;
  return added;
}

std::optional<PhoneCheck> decodePhoneCheck(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  PhoneCheck check;
  const bool ok = withRoot(body, err, threadParser(),
                           [&](const object& o) { return r.scalarText(o, "phone_valid", check.phone_valid); });
  if (!ok) return std::nullopt;
  return check;
}

}  // namespace qm
