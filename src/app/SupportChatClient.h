#pragma once
// The support chat as the application reaches it: the conversation lives at
// the service, the chat component (ctx.platform.supportChat) keeps who the
// chat talks as and the unread count it last heard of. This client makes
// the calls nobody waits for (the unread count, a refresh, marking read)
// without an overlay or an alert; the calls the user waits for (loading,
// sending) a screen makes with its own call pattern and the requests of
// service/SupportEndpoints.h.
//
// It keeps no state of its own: make one wherever it is needed.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "app/AppContext.h"
#include "service/SupportEndpoints.h"

namespace qm {

class SupportChatClient {
 public:
  explicit SupportChatClient(AppContext& ctx) : ctx_(ctx) {}

  // The chat talks as the application's identity.
  void identify();

  // Whether a push belongs to the chat.
  bool isChatNotification(const QVariantMap& userInfo) const;
  // The message a push of the chat brings; none unless it has an id, a
  // sender and a text of the right types.
  static std::optional<SupportMessage> pushedMessage(const QVariantMap& userInfo);
  // A message's text as the chat shows it: the support team's automatic
  // reply in the user's language, every other text as it was written.
  static QString shownText(const SupportMessage& message);

  // Asks the service how many support messages are unread. `answer` runs
  // with the service's count, or with the last count heard of when the
  // service cannot be asked (no device token yet) or does not answer; it
  // does not run once `receiver` is gone or when a later ask overtook this
  // one.
  void unreadCount(QObject* receiver, std::function<void(int count)> answer);
  // Fetches the conversation; `done` runs only with a conversation that
  // decoded, and only while `receiver` exists.
  void fetchConversation(QObject* receiver, std::function<void(const SupportConversation&)> done);
  // Marks the support messages up to `upToId` read; the service's answer
  // becomes the unread count.
  void markRead(std::int64_t upToId);

  // The text as it is sent: line breaks as "\n", control characters other
  // than line breaks and tabs left out, white space at both ends trimmed.
  static QString outgoingText(const QString& typed);

 private:
  // Sends without overlay or alert; `done` gets the body of a reply whose
  // `error` reads "false", or nothing.
  void sendQuietly(const ServiceRequest& request, std::function<void(std::optional<QByteArray> body)> done);

  AppContext& ctx_;
};

}  // namespace qm
