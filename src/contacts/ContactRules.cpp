#include "contacts/ContactRules.h"

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <cmath>
#include <memory>

#include "base/DeviceEnv.h"
#include "base/Localization.h"

namespace qm {

AddContactVerdict addContactRule(std::size_t listedContacts, bool threeContactsAdded,
                                 const std::vector<Date>& deletionTimes, Date now) {
  if (listedContacts >= kMaxContacts) return {AddContactVerdict::limitReached, 0};
  if (!threeContactsAdded || deletionTimes.empty()) return {AddContactVerdict::open, 0};
  const double elapsed = double((now - deletionTimes.front()).count()) / 1000.0;
  const auto minutes = static_cast<std::int64_t>(std::trunc(elapsed / 60.0));
  const auto hours = static_cast<std::int64_t>(std::trunc(elapsed / 3600.0));
  if (hours < 1) return {AddContactVerdict::cooling, (60 - minutes) * 60};
  return {AddContactVerdict::open, 0};
}

QString remainingTimeText(std::int64_t seconds, const std::string& locale) {
  const std::int64_t h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
  UErrorCode status = U_ZERO_ERROR;
  icu::MeasureFormat format(icu::Locale(locale.c_str()), UMEASFMT_WIDTH_WIDE, status);
  if (U_FAILURE(status)) return QString::number(seconds);
  std::vector<icu::Measure> measures;
  auto add = [&](std::int64_t value, icu::MeasureUnit* unit) {
    std::unique_ptr<icu::MeasureUnit> owned(unit);
    if (value == 0 || U_FAILURE(status)) return;
    measures.emplace_back(icu::Formattable(static_cast<int64_t>(value)), owned.release(), status);
  };
  add(h, icu::MeasureUnit::createHour(status));
  add(m, icu::MeasureUnit::createMinute(status));
  add(s, icu::MeasureUnit::createSecond(status));
  if (measures.empty())
    measures.emplace_back(icu::Formattable(static_cast<int64_t>(0)), icu::MeasureUnit::createSecond(status), status);
  if (U_FAILURE(status)) return QString::number(seconds);
  icu::UnicodeString out;
  icu::FieldPosition pos;
  format.formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), out, pos, status);
  if (U_FAILURE(status)) return QString::number(seconds);
  return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

QString coolingAlertTitle(std::int64_t remainingSeconds) {
  return Tr::L("you are in cooling mode will be able to add new contact after") + u' ' +
         remainingTimeText(remainingSeconds, DeviceEnv::current().locale);
}

QString deleteConfirmationMessage(std::size_t storedDeletionTimes) {
  const QString first = storedDeletionTimes < 2 ? Tr::L("Want to delete this Number.")
                                                : Tr::L("Once deleted you can add a new number after 1 hour!");
  return first + u' ' + Tr::L("Its history on this device is deleted too.");
}

std::vector<Date> recordDeletion(std::vector<Date> times, Date now) {
  times.insert(times.begin(), now);
  if (times.size() > kDeletionTimesKept) times.resize(kDeletionTimesKept);
  return times;
}

}  // namespace qm
