#include <gtest/gtest.h>

#include "support/Fakes.h"

#include "app/UserDefaultsKeys.h"
#include "contacts/DeletionBookkeeping.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

Date at(int minutes) { return Date{} + std::chrono::minutes(minutes); }

TEST(DeletionBookkeeping, KeepsTheThreeNewestDeletionsAndACopyWhenNoneStored) {
  test::MemorySettingsStore store;
  DeletionBookkeeping book(store);
  std::vector<Date> copy{at(1)};
  book.loadDeletions(copy);
  EXPECT_EQ(copy, std::vector<Date>{at(1)});  // nothing stored: the copy stays

  std::vector<Date> times;
  for (int m : {10, 20, 30, 40}) book.recordDeletion(times, at(m));
  const std::vector<Date> newest{at(40), at(30), at(20)};
  EXPECT_EQ(times, newest);
  EXPECT_EQ(store.getDates(K::DeleteTime), newest);
  EXPECT_EQ(store.writesSinceFlush, 0);
}

TEST(DeletionBookkeeping, CountsAdditionsUntilThreeThenStops) {
  test::MemorySettingsStore store;
  DeletionBookkeeping book(store);
  std::vector<Date> times;
  book.recordAddition(times, at(1));
  book.recordAddition(times, at(2));
  EXPECT_FALSE(book.threeContactsAdded());
  book.recordAddition(times, at(3));
  EXPECT_TRUE(book.threeContactsAdded());
  book.recordAddition(times, at(4));
  const std::vector<Date> three{at(3), at(2), at(1)};
  EXPECT_EQ(store.getDates(K::AddDeleteTime), three);
  EXPECT_EQ(store.writesSinceFlush, 0);
}

}  // namespace
}  // namespace qm
