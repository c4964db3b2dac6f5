#pragma once
// The members the screens read from the replies of the link and contact
// endpoints, decoded strictly as in service/Records.h. A member the service
// gives "as text" is kept in its text form: a string unchanged, a number as
// its decimal text, a boolean as "true"/"false"; null or absent gives no
// value, an object or an array fails the whole reply. A member kept in its
// JSON text form ("code", "qrcode.url") never fails: "null" when absent or
// null, else its JSON text.
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "service/Records.h"

namespace qm {

// GET "/user/info".
struct LinkState {
  std::optional<QString> phone_connected;  // instance_data.phone_connected
  std::optional<QString> user_id;          // instance_data.user.id
  std::optional<QString> qr;               // instance_data.qr

  // Linked unless phone_connected reads "false" (an absent member counts as
  // linked).
  bool isLinked() const { return phone_connected.value_or(QString()) != QLatin1String("false"); }
  QString ownAccountId() const { return user_id.value_or(QString()); }
  QString qrAddress() const { return qr.value_or(QString()); }
};

// GET "/user/init" and "/user/init?phone=".
struct LinkInit {
  QString qrcodeUrl = QStringLiteral("null");  // qrcode.url, JSON text form
  QString code = QStringLiteral("null");       // code, JSON text form
  bool hasCode = false;                        // a member "code" is there, null included
};

// POST "/contact".
struct AddedContact {
  std::optional<QString> is_verified;
  std::optional<QString> contact_id;

  bool verifiedAtOnce() const { return is_verified.value_or(QString()) == QLatin1String("1"); }
  QString contactId() const { return contact_id.value_or(QString()); }
};

// POST "/user/verifyPhone".
struct PhoneCheck {
  std::optional<QString> phone_valid;

  // Only the text "false" says the number is no WhatsApp number.
  bool isRefused() const { return phone_valid.value_or(QString()) == QLatin1String("false"); }
};

std::optional<LinkState> decodeLinkState(QByteArrayView body, DecodeError* err = nullptr);
std::optional<LinkInit> decodeLinkInit(QByteArrayView body, DecodeError* err = nullptr);
std::optional<AddedContact> decodeAddedContact(QByteArrayView body, DecodeError* err = nullptr);
std::optional<PhoneCheck> decodePhoneCheck(QByteArrayView body, DecodeError* err = nullptr);

}  // namespace qm
