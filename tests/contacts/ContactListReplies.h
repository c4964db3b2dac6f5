/*
 * Builds JSON reply bodies as compact byte strings: contactJson makes one contact, listJson joins
 * several into a full list reply, and the constants hold fixed replies and settings values for the
 * tests.
 */
#pragma once
// Service replies of the contact list, as the tests of the list and its
// screen answer requests with them.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <initializer_list>

namespace qm::test {

inline QByteArray contactJson(int id, const char* status, int verified = 1, int firstLog = 0,
                              const char* lastSeen = "2026-03-10T11:00:00.000Z", int notification = 1) {
  QJsonObject o{{"id", id},
                {"user_id", 1},
                {"name", QStringLiteral("Contact %1").arg(id)},
                {"phone", "4915550100"},
                {"status", status},
                {"is_notification", notification},
                {"is_verified", verified},
                {"is_first_log", firstLog}};
  // Passing nullptr for lastSeen leaves the key out of the object, which is not the same as
  // sending it with a null value.
  if (lastSeen) o.insert("last_seen", QString::fromLatin1(lastSeen));
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

inline QByteArray listJson(std::initializer_list<QByteArray> contacts) {
  QByteArray items;
  // The comma depends on what is already in items, so the first contact gets none and an empty
  // list yields "contacts":[].
  for (const QByteArray& c : contacts) items += (items.isEmpty() ? "" : ",") + c;
  return R"({"error":false,"message":"","contacts":[)" + items + "]}";
}

inline const QByteArray kOk = R"({"error":false,"message":""})";
inline const QByteArray kLinked =
    R"({"error":false,"instance_data":{"phone_connected":true,"user":{"id":"12025550101"}}})";
inline const QByteArray kNotLinked = R"({"error":false,"instance_data":{"phone_connected":false,"user":{"id":""}}})";

inline const char* const kIdentity = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
inline const char* const kToken = "ab01cd02";

}  // namespace qm::test
