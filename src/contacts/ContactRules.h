#pragma once
// The rules of the contact list that need no window: the three-contact
// limit, the one-hour cooling period after a deletion once three contacts
// were added, its remaining-time text, and the deletion record.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Timestamp.h"

namespace qm {

inline constexpr std::size_t kMaxContacts = 3;
// Deletion times kept, newest first.
inline constexpr std::size_t kDeletionTimesKept = 3;

struct AddContactVerdict {
  enum Kind {
    limitReached,  // three contacts listed already
    cooling,       // within the hour after the latest deletion
    open,          // the add-contact screen may open
  };
  Kind kind = open;
  std::int64_t remainingSeconds = 0;  // for cooling
};

// `deletionTimes` newest first (the stored DeleteTime list).
AddContactVerdict addContactRule(std::size_t listedContacts, bool threeContactsAdded,
                                 const std::vector<Date>& deletionTimes, Date now);

// The remaining time written out in full units with hours, minutes and
// seconds ("50 minutes", "1 hour, 5 minutes") in the ICU locale `locale`.
QString remainingTimeText(std::int64_t seconds, const std::string& locale);

// The alert title of the cooling period, localized, in the device's locale.
QString coolingAlertTitle(std::int64_t remainingSeconds);

// The delete confirmation's message for the number of stored deletion times.
QString deleteConfirmationMessage(std::size_t storedDeletionTimes);

// The deletion list after a deletion at `now`: `now` first, at most three.
std::vector<Date> recordDeletion(std::vector<Date> times, Date now);

}  // namespace qm
