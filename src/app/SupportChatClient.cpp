/*
 * Carries the support chat's background traffic and converts text going in and out of it. The
 * unread count, the conversation and the read mark are requested through one quiet sender, which
 * turns each reply into a body or nothing before the decoders see it. Both count requests first
 * take an ask number from the platform's chat component and give it back with the answer, so
 * replies that arrive out of order can be told apart.
 */
#include "app/SupportChatClient.h"

#include <QPointer>
#include <algorithm>

#include "app/Notifications.h"
#include "base/Localization.h"

namespace qm {
namespace {

// The unread count a reply body brings, if it decodes.
std::optional<int> unreadIn(const QByteArray& body) {
  const auto reply = decodeSupportReply(body);
  if (!reply || !reply->unread) return std::nullopt;
  // The limit is applied while the count is still 64 bits wide, so the cast to int cannot
  // overflow: -3 becomes 0 and 5000000 becomes 1000000.
  return static_cast<int>(std::clamp<std::int64_t>(*reply->unread, 0, 1'000'000));
}

}  // namespace

void SupportChatClient::identify() { ctx_.platform.supportChat.identify(ctx_.credentials.deviceIdentity()); }

bool SupportChatClient::isChatNotification(const QVariantMap& userInfo) const {
  return ctx_.platform.supportChat.isChatNotification(userInfo);
}

QString SupportChatClient::shownText(const SupportMessage& message) {
  // The service sends its automatic reply in English; it has an entry in
  // the translation tables.
  static const char* const kAutomaticReply = QT_TRANSLATE_NOOP(
      "Tr", "Thanks for your message! Our support team has received it and will answer here, usually within a day.");
  const QString text = message.text.value_or(QString());
  // The sender is checked too, so a user who types the same sentence sees it unchanged.
  if (message.isFromSupport() && text == QLatin1String(kAutomaticReply)) return Tr::L(kAutomaticReply);
  return text;
}

std::optional<SupportMessage> SupportChatClient::pushedMessage(const QVariantMap& userInfo) {
  const QVariant member = userInfo.value(QStringLiteral("support_message"));
  // A missing key gives an invalid QVariant, so absent and wrongly typed members both end here.
  if (member.typeId() != QMetaType::QVariantMap) return std::nullopt;
  const QVariantMap m = member.toMap();
  auto text = [&m](const QString& key) -> std::optional<QString> {
    const QVariant v = m.value(key);
    // Checked before toString(), which would quietly turn a number into text.
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
  };
  SupportMessage message;
  message.id = integerMember(m, QStringLiteral("id"));
  message.from = text(QStringLiteral("from"));
  message.text = text(QStringLiteral("text"));
  if (const auto sentAt = text(QStringLiteral("sent_at")))
    message.sent_at = parseServiceTimestamp(sentAt->toStdString());
  if (!message.isComplete()) return std::nullopt;
  return message;
}

void SupportChatClient::sendQuietly(const ServiceRequest& request,
                                    std::function<void(std::optional<QByteArray> body)> done) {
  // The callback holds no `this`, so the client may be gone before the reply arrives.
  ctx_.client.sendServiceRequest(request, [done = std::move(done)](HttpReply reply) {
    if (!reply.ok || reply.body.isEmpty() || !JsonReply(reply.body).succeeded()) {
      done(std::nullopt);
      return;
    }
    done(reply.body);
  });
}

void SupportChatClient::unreadCount(QObject* receiver, std::function<void(int count)> answer) {
  SupportChat& chat = ctx_.platform.supportChat;
  const quint64 ask = chat.askUnreadCount();
  QPointer<QObject> guard(receiver);
  auto settle = [&chat, ask, guard, answer = std::move(answer)](std::optional<int> count) {
    // The fallback count is read when the ask settles, not when it was made.
    const int answered = count.value_or(chat.unreadCount());
    // The component gets the count before the guard matters, so a vanished receiver stops only its
    // own callback.
    if (!chat.answerUnreadCount(ask, answered) || !guard) return;
    answer(answered);
  };
  if (ctx_.credentials.deviceToken().isEmpty()) {
    // Here `answer` can run before unreadCount returns.
    settle(std::nullopt);
    return;
  }
  sendQuietly(Endpoints::supportUnread(), [settle = std::move(settle)](std::optional<QByteArray> body) {
    settle(body ? unreadIn(*body) : std::nullopt);
  });
}

void SupportChatClient::fetchConversation(QObject* receiver, std::function<void(const SupportConversation&)> done) {
  QPointer<QObject> guard(receiver);
  sendQuietly(Endpoints::supportMessages(), [guard, done = std::move(done)](std::optional<QByteArray> body) {
    // Failure is silent, so a caller must not wait on `done` to end a loading state.
    if (!body || !guard) return;
    if (const auto conversation = decodeSupportConversation(*body)) done(*conversation);
  });
}

void SupportChatClient::markRead(std::int64_t upToId) {
  SupportChat& chat = ctx_.platform.supportChat;
  const quint64 ask = chat.askUnreadCount();
  sendQuietly(Endpoints::markSupportRead(upToId), [&chat, ask](std::optional<QByteArray> body) {
    // Unlike unreadCount, a failed request reports no fallback count.
    if (const std::optional<int> count = body ? unreadIn(*body) : std::nullopt) chat.answerUnreadCount(ask, *count);
  });
}

QString SupportChatClient::outgoingText(const QString& typed) {
  QString out;
  out.reserve(typed.size());
  for (qsizetype i = 0; i < typed.size(); ++i) {
    const QChar c = typed[i];
    if (c == u'\r') {
      // CR LF and a lone CR are one line break.
      out.append(u'\n');
      if (i + 1 < typed.size() && typed[i + 1] == u'\n') ++i;
    } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      out.append(u'\n');
    } else if (c == u'\n' || c == u'\t' || c.category() != QChar::Other_Control) {
      // Tab and line feed are control characters themselves, so the condition has to name them
      // ahead of the category test.
      out.append(c);
    }
  }
  return out.trimmed();
}

}  // namespace qm
