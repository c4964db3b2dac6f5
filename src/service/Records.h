#pragma once
// Records the service sends, decoded strictly: every field is optional (absent
// or null gives no value), a present value of the wrong JSON type fails the
// whole reply, and timestamps must match the service pattern exactly.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Timestamp.h"

namespace qm {

// One tracked contact.
struct userList_Model {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> user_id;
  std::optional<QString> name;
  std::optional<std::int64_t> is_notification;
  std::optional<QString> phone;
  std::optional<QString> status;
  std::optional<Date> last_seen;
  std::optional<std::int64_t> is_verified;
  std::optional<std::int64_t> is_first_log;

  bool isOnline() const { return status && *status == QLatin1String("Online"); }
};

// Reply of GET "contact".
struct UserList {
  std::optional<bool> error;
  std::optional<std::vector<userList_Model>> contacts;
  std::optional<QString> message;
};

// One online period of a contact.
struct Logs {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> phone_id;
  std::optional<Date> check_in;
  std::optional<Date> check_out;
  std::optional<QString> durations;
};

// Reply of POST "logs".
struct UserLog {
  std::optional<bool> error;
  std::optional<QString> message;
  std::optional<std::vector<Logs>> logs;
};

// Why a strict decode failed, for diagnostics (never shown to the user).
struct DecodeError {
  QString what;
};

std::optional<UserList> decodeUserList(QByteArrayView body, DecodeError* err = nullptr);
std::optional<UserLog> decodeUserLog(QByteArrayView body, DecodeError* err = nullptr);
// The same for a body in a QByteArray: when its buffer has room after the
// bytes (as one filled by appending mostly has), it is read where it is
// instead of copied first.
std::optional<UserLog> decodeUserLogBuffer(const QByteArray& body, DecodeError* err);
// A reply this large is cut between its sessions and read in parts side by
// side (base/PartPool.h), with the same result as read whole.
constexpr qsizetype kDecodeInPartsFrom = qsizetype(1) << 20;
// Reads a reply of POST "logs" in up to `parts` pieces cut between its
// sessions. No value when the reply is not of the form that can be cut (the
// list the last member, every cut between two sessions) or a piece does not
// decode: a value is always what the whole reply decodes to, and no value
// says nothing (read it whole then).
std::optional<UserLog> decodeUserLogInParts(QByteArrayView body, int parts);
template <std::same_as<QByteArray> Bytes>
std::optional<UserLog> decodeUserLog(const Bytes& body, DecodeError* err = nullptr) {
  return decodeUserLogBuffer(body, err);
}

}  // namespace qm
