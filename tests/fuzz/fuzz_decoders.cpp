// The service reply decoders: every strict decoder and the lenient JsonReply
// read the same body, and where both read a member they must agree.
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "base/Timestamp.h"
#include "service/Json.h"
#include "service/Records.h"
#include "service/SupportEndpoints.h"

namespace {

using qm::Date;

// Dates whose year has four digits in UTC: the service pattern can write
// them, so formatting and parsing again must give the same instant.
std::optional<Date> firstWritable;
std::optional<Date> lastWritable;

void checkDate(const std::optional<Date>& d) {
  if (!d || *d < *firstWritable || *d > *lastWritable) return;
  const std::string text = qm::formatServiceTimestamp(*d);
  const std::optional<Date> again = qm::parseServiceTimestamp(text);
  QM_FUZZ_CHECK(again && *again == *d, "a decoded timestamp survives formatting and parsing");
}

// The envelope that every reply shares, as the strict decoder read it, is
// what the lenient reader reads.
template <class Reply>
void checkEnvelope(const Reply& r, const qm::JsonReply& lenient) {
  QM_FUZZ_CHECK(lenient.isJson(), "a body a strict decoder accepts is JSON");
  QM_FUZZ_CHECK(lenient.succeeded() == (r.error.has_value() && !*r.error), "succeeded() agrees with `error`");
  if (r.message) QM_FUZZ_CHECK(lenient.message() == *r.message, "message() agrees with `message`");
}

bool sameLogs(const qm::Logs& a, const qm::Logs& b) {
  return a.id == b.id && a.phone_id == b.phone_id && a.check_in == b.check_in && a.check_out == b.check_out &&
         a.durations == b.durations;
}

// The reply cut into parts reads as the whole (the inputs are below the size
// where decodeUserLog itself cuts, so it reads them whole), or not at all.
void checkInParts(QByteArrayView body, const std::optional<qm::UserLog>& whole) {
  for (int parts = 2; parts <= 4; ++parts) {
    const auto cut = qm::decodeUserLogInParts(body, parts);
    if (!cut) continue;
    QM_FUZZ_CHECK(whole.has_value(), "a reply read in parts reads whole");
    QM_FUZZ_CHECK(cut->error == whole->error && cut->message == whole->message, "the parts' envelope is the whole's");
    QM_FUZZ_CHECK(cut->logs.has_value() && whole->logs.has_value() && cut->logs->size() == whole->logs->size(),
                  "the parts hold the whole's sessions");
    for (std::size_t i = 0; i < cut->logs->size(); ++i)
      QM_FUZZ_CHECK(sameLogs((*cut->logs)[i], (*whole->logs)[i]), "each session read in parts is the whole's");
  }
}

template <class Reply>
void checkFailure(const std::optional<Reply>& r, const qm::DecodeError& err) {
  if (!r) QM_FUZZ_CHECK(!err.what.isEmpty(), "a failed decode says why");
}

// The path of the whole reply.
constexpr std::initializer_list<std::string_view> kRoot{};

void checkLenient(const qm::JsonReply& reply) {
  for (const char* member : {"error", "message", "logs", "contacts", "unread", "messages", "support_message"}) {
    const QString text = reply.text(member);
    const QString json = reply.jsonText(member);
    // A scalar reads the same both ways; the rest reads as no text.
    if (!text.isEmpty()) QM_FUZZ_CHECK(json == text, "text() and jsonText() agree on a scalar");
  }
  (void)reply.text({"instance_data", "user", "id"});
  (void)reply.jsonText({"support_message", "sent_at"});
  (void)reply.succeeded();

  // The compact text of the whole reply reads back to itself.
  if (reply.isJson() && reply.text(kRoot).isEmpty()) {
    const QString whole = reply.jsonText(kRoot);
    if (whole.startsWith(u'{') || whole.startsWith(u'[')) {
      const QByteArray utf8 = whole.toUtf8();
      const qm::JsonReply again{QByteArrayView(utf8)};
      QM_FUZZ_CHECK(again.isJson(), "the compact text of a reply is JSON");
      QM_FUZZ_CHECK(again.jsonText(kRoot) == whole, "the compact text of a reply is stable");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qm::fuzz::ensureApplication();
  firstWritable = qm::parseServiceTimestamp("0001-01-02T00:00:00.000Z");
  lastWritable = qm::parseServiceTimestamp("9998-12-30T00:00:00.000Z");
  QM_FUZZ_CHECK(firstWritable && lastWritable, "the bounds parse");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qm::JsonReply lenient(body);
  checkLenient(lenient);
  (void)qm::JsonReply().text("error");

  {
    qm::DecodeError err;
    const auto list = qm::decodeUserList(body, &err);
    checkFailure(list, err);
    if (list) {
      checkEnvelope(*list, lenient);
      if (list->contacts) {
        for (const qm::userList_Model& c : *list->contacts) {
          checkDate(c.last_seen);
          (void)c.isOnline();
        }
      }
    }
  }
  {
    qm::DecodeError err;
    const auto log = qm::decodeUserLog(body, &err);
    checkFailure(log, err);
    checkInParts(body, log);
    if (log) {
      checkEnvelope(*log, lenient);
      if (log->logs) {
        for (const qm::Logs& l : *log->logs) {
          checkDate(l.check_in);
          checkDate(l.check_out);
        }
      }
    }
  }
  {
    qm::DecodeError err;
    const auto conversation = qm::decodeSupportConversation(body, &err);
    checkFailure(conversation, err);
    if (conversation) {
      checkEnvelope(*conversation, lenient);
      if (conversation->unread)
        QM_FUZZ_CHECK(lenient.text("unread") == QString::number(*conversation->unread), "both read `unread` alike");
      if (conversation->messages) {
        for (const qm::SupportMessage& m : *conversation->messages) {
          checkDate(m.sent_at);
          (void)m.isComplete();
          (void)m.isFromSupport();
        }
      }
    }
  }
  {
    qm::DecodeError err;
    const auto reply = qm::decodeSupportReply(body, &err);
    checkFailure(reply, err);
    if (reply) {
      checkEnvelope(*reply, lenient);
      if (reply->unread)
        QM_FUZZ_CHECK(lenient.text("unread") == QString::number(*reply->unread), "both read `unread` alike");
      if (reply->support_message) {
        checkDate(reply->support_message->sent_at);
        if (reply->support_message->text)
          QM_FUZZ_CHECK(lenient.text({"support_message", "text"}) == *reply->support_message->text,
                        "both read the message's text alike");
      }
    }
  }
  return 0;
}
