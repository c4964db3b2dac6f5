#include "service/Endpoints.h"

#include <QUrl>

namespace qm::Endpoints {

QString trimSpacesAndTabs(const QString& text) {
  qsizetype b = 0, e = text.size();
  auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  return text.mid(b, e - b);
}

QString removeWhiteSpace(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (!c.isSpace()) out.append(c);
  return out;
}

QString phoneParameter(const QString& dialCode, const QString& nationalNumber) {
  QString code = removeWhiteSpace(dialCode);
  if (code.startsWith(u'+')) code.remove(0, 1);
  return code + removeWhiteSpace(nationalNumber);
}

ServiceRequest login(const QString& identity, const QString& deviceToken) {
  return {QStringLiteral("login"), "POST", QJsonObject{{"name", identity}, {"device_token", deviceToken}}};
}

ServiceRequest userInfo() { return {QStringLiteral("/user/info"), "GET", std::nullopt}; }

ServiceRequest userInit() { return {QStringLiteral("/user/init"), "GET", std::nullopt}; }

ServiceRequest userInitWithPhone(const QString& phone) {
  return {QStringLiteral("/user/init?phone=") + QString::fromLatin1(QUrl::toPercentEncoding(phone)), "GET",
          std::nullopt};
}

ServiceRequest verifyPhone(const QString& phone) {
  return {QStringLiteral("/user/verifyPhone"), "POST", QJsonObject{{"phone", phone}}};
}

ServiceRequest contactList() { return {QStringLiteral("contact"), "GET", std::nullopt}; }

ServiceRequest addContact(const QString& name, const QString& phone, const QString& dialCode) {
  return {QStringLiteral("/contact"), "POST",
          QJsonObject{{"name", trimSpacesAndTabs(name)}, {"phone", phone}, {"code", dialCode}}};
}

ServiceRequest verifyContact(const QString& contactId, const QString& code) {
  return {QStringLiteral("contact/verify"), "POST",
          QJsonObject{{"contact_id", contactId}, {"verification_code", removeWhiteSpace(code)}}};
}

ServiceRequest resendOtp(const QString& contactId) {
  return {QStringLiteral("contact/resendOtp"), "POST", QJsonObject{{"contact_id", contactId}}};
}

ServiceRequest updateContact(const QString& name, bool notificationOn, std::int64_t contactId) {
  return {QStringLiteral("contact"), "PUT",
          QJsonObject{{"name", name},
                      {"notification", notificationOn ? QStringLiteral("1") : QStringLiteral("0")},
                      {"contact_id", static_cast<qint64>(contactId)}}};
}

ServiceRequest deleteContact(const std::variant<std::int64_t, QString>& contactId) {
  QJsonValue id = std::holds_alternative<std::int64_t>(contactId)
                      ? QJsonValue(static_cast<qint64>(std::get<std::int64_t>(contactId)))
                      : QJsonValue(std::get<QString>(contactId));
  return {QStringLiteral("contact"), "DELETE", QJsonObject{{"contact_id", id}}};
}

ServiceRequest logs(std::optional<std::int64_t> contactId) {
  return {QStringLiteral("logs"), "POST",
          QJsonObject{{"contact_id", contactId ? QJsonValue(static_cast<qint64>(*contactId)) : QJsonValue()}}};
}

}  // namespace qm::Endpoints
