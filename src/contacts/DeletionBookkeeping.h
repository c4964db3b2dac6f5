#pragma once
// The bookkeeping behind the add-contact rule, read and written in one
// place: the times of the latest deletions (`DeleteTime`, newest first, at
// most three), the times of the contacts added (`AddDeleteTime`, newest
// first) and whether three contacts have ever been added (`3ContactAdded`).
// The screens keep their own copy of a list: a list never stored leaves
// the copy as it is.
#include <vector>

#include "base/Timestamp.h"
#include "platform/KeyValueStores.h"

namespace qm {

class DeletionBookkeeping {
 public:
  explicit DeletionBookkeeping(SettingsStore& settings) : settings_(settings) {}

  // The stored deletion times into `times` (unchanged when none are stored).
  void loadDeletions(std::vector<Date>& times) const;
  // A deletion at `now`: the stored list (into `times`) with `now` first,
  // stored and flushed.
  void recordDeletion(std::vector<Date>& times, Date now);

  bool threeContactsAdded() const;
  // A contact added at `now`, counted until three have been added: the
  // stored list (into `times`) with `now` first, stored and flushed.
  void recordAddition(std::vector<Date>& times, Date now);

 private:
  SettingsStore& settings_;
};

}  // namespace qm
