#pragma once
// The twelve endpoints of the Quillmark service as typed requests.
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

#include "service/ServiceClient.h"

namespace qm::Endpoints {

// The phone parameter: the dial code without its first "+", then the
// national number, both with all white space removed.
QString phoneParameter(const QString& dialCode, const QString& nationalNumber);

// 1. POST "login" (sent without headers of its own).
ServiceRequest login(const QString& identity, const QString& deviceToken);
// 2. GET "/user/info": link state, own account id, QR image address.
ServiceRequest userInfo();
// 3. GET "/user/init": a fresh QR link.
ServiceRequest userInit();
// 4. GET "/user/init?phone=...": pairing code. The phone text is
//    percent-encoded so that it cannot add parameters or a fragment.
ServiceRequest userInitWithPhone(const QString& phone);
// 5. POST "/user/verifyPhone".
ServiceRequest verifyPhone(const QString& phone);
// 6. GET "contact": decoded as UserList.
ServiceRequest contactList();
// 7. POST "/contact". `name` is trimmed of spaces and tabs at both ends.
ServiceRequest addContact(const QString& name, const QString& phone, const QString& dialCode);
// 8. POST "contact/verify". White space is removed from the code.
ServiceRequest verifyContact(const QString& contactId, const QString& code);
// 9. POST "contact/resendOtp".
ServiceRequest resendOtp(const QString& contactId);
// 10. PUT "contact": `notification` goes as the text "1" or "0".
ServiceRequest updateContact(const QString& name, bool notificationOn, std::int64_t contactId);
// 11. DELETE "contact": integer id from the list and detail, text id from
//     the add-contact screen.
ServiceRequest deleteContact(const std::variant<std::int64_t, QString>& contactId);
// 12. POST "logs": decoded as UserLog; null id when the contact has none.
ServiceRequest logs(std::optional<std::int64_t> contactId);

// Trims spaces and tabs (only) at both ends.
QString trimSpacesAndTabs(const QString& text);
// Removes every white-space character.
QString removeWhiteSpace(const QString& text);

}  // namespace qm::Endpoints
