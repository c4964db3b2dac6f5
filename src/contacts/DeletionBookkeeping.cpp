#include "contacts/DeletionBookkeeping.h"

#include "app/UserDefaultsKeys.h"
#include "contacts/ContactRules.h"

namespace qm {

using K = UserDefaultsKeys;

void DeletionBookkeeping::loadDeletions(std::vector<Date>& times) const {
  if (auto stored = settings_.getDates(K::DeleteTime)) times = std::move(*stored);
}

void DeletionBookkeeping::recordDeletion(std::vector<Date>& times, Date now) {
  loadDeletions(times);
  times = qm::recordDeletion(std::move(times), now);
  settings_.setDates(K::DeleteTime, times);
  settings_.flush();
}

bool DeletionBookkeeping::threeContactsAdded() const { return settings_.getBool(K::ContactAdded3); }

void DeletionBookkeeping::recordAddition(std::vector<Date>& times, Date now) {
  if (threeContactsAdded()) return;
  if (auto stored = settings_.getDates(K::AddDeleteTime)) times = std::move(*stored);
  times.insert(times.begin(), now);
  if (times.size() >= 3) settings_.setBool(K::ContactAdded3, true);
  settings_.setDates(K::AddDeleteTime, times);
  settings_.flush();
}

}  // namespace qm
