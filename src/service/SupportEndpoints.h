#pragma once
// The support conversation's endpoints as typed requests, and its records
// decoded strictly (as in service/Records.h: absent or null gives no value,
// a present value of the wrong JSON type fails the whole reply).
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Timestamp.h"
#include "service/Records.h"
#include "service/ServiceClient.h"

namespace qm {

// One message of the conversation.
struct SupportMessage {
  std::optional<std::int64_t> id;
  std::optional<QString> from;  // "user" or "support"
  std::optional<QString> text;
  std::optional<Date> sent_at;

  bool isFromSupport() const { return from && *from == QLatin1String("support"); }
  // A message can be shown once it has an id, a sender and a text.
  bool isComplete() const { return id && from && text; }
};

// Reply of GET "support/messages": the conversation, oldest first.
struct SupportConversation {
  std::optional<bool> error;
  std::optional<QString> message;
  std::optional<std::vector<SupportMessage>> messages;
  std::optional<std::int64_t> unread;
};

// Reply of POST "support/messages" (the stored message), and of GET
// "support/unread" and POST "support/read" (the unread count).
struct SupportReply {
  std::optional<bool> error;
  std::optional<QString> message;
  std::optional<SupportMessage> support_message;
  std::optional<std::int64_t> unread;
};

std::optional<SupportConversation> decodeSupportConversation(QByteArrayView body, DecodeError* err = nullptr);
std::optional<SupportReply> decodeSupportReply(QByteArrayView body, DecodeError* err = nullptr);

namespace Endpoints {

// GET "support/messages".
ServiceRequest supportMessages();
// POST "support/messages" with the text as written.
ServiceRequest sendSupportMessage(const QString& text);
// POST "support/read": support messages up to `upToId` count as read.
ServiceRequest markSupportRead(std::int64_t upToId);
// GET "support/unread".
ServiceRequest supportUnread();

}  // namespace Endpoints

}  // namespace qm
