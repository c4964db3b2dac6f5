// reminders.json as the scheduler and the command line read it: any bytes
// decode or are refused with a reason, and what is written from a decoded
// list decodes to the same list.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/linux/ReminderStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::fuzz::ensureApplication();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString why;
  const auto list = qm::decodeReminders(bytes, &why);
  if (!list) {
    QM_FUZZ_CHECK(!why.isEmpty(), "a refusal says why");
    return 0;
  }
  const QByteArray written = qm::encodeReminders(*list);
  QString whyAgain;
  const auto again = qm::decodeReminders(written, &whyAgain);
  QM_FUZZ_CHECK(again.has_value(), "what is written decodes");
  QM_FUZZ_CHECK(*again == *list, "what is written decodes to the same list");
  QM_FUZZ_CHECK(qm::encodeReminders(*again) == written, "writing is stable");
  return 0;
}
