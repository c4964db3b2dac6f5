// The state file under concurrent use: reads that neither wait for the
// writer nor see half of a change, and read transactions that cannot write.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "DevServiceFixture.h"
#include "qmdev/Store.h"

namespace qmdev::test {
namespace {

// Drives the store from several threads, through a whole DevService in the first test and through
// a Store in a temporary directory in the others. Changes go through `transact` and lookups
// through `read`. The first test holds a writer inside its transaction with two promises:
// `entered` reports that it is open, and `answered` releases it once all three replies are in. The
// second compares two keys that are written together, and the third tries a write inside a read
// and then uses the store again.
TEST(Store, RepliesThatOnlyReadAreServedWhileAWriteIsOpen) {
  DevService svc;
  ASSERT_EQ(svc.login("3F2504E0-4F89-11D3-9A0C-0305E82C3301", "tok").status, 200);
  std::promise<void> entered;
  std::promise<void> answered;
  auto answeredFuture = answered.get_future();
  std::atomic<bool> answeredWhileOpen{false};
  std::thread writer([&] {
    svc.service().store().transact([&](Db& db) {
      metaSet(db, "held", "1");
      // Signalled after `metaSet`, so the requests start while a change is made but not yet
      // committed.
      entered.set_value();
      // Bounded only so that a reader that does wait fails the test instead
      // of hanging it.
      answeredWhileOpen = answeredFuture.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    });
  });
  entered.get_future().wait();
  const Reply contacts = svc.call("GET", "/api/contact", "tok");
  const Reply logs = svc.call("POST", "/api/logs", "tok", R"({"contact_id":1})");
  const Reply unread = svc.call("GET", "/api/support/unread", "tok");
  answered.set_value();
  writer.join();
  EXPECT_TRUE(answeredWhileOpen);
  EXPECT_EQ(contacts.status, 200) << contacts.body;
  EXPECT_EQ(logs.status, 404) << logs.body;  // no such contact: still read, not written
  EXPECT_EQ(unread.status, 200) << unread.body;
}

TEST(Store, ReadsSeeEachCommittedChangeWholeOrNotAtAll) {
  TempDir dir;
  Store store(dir.path() / "state.sqlite3");
  constexpr int kChanges = 300;
  std::atomic<bool> done{false};
  std::atomic<int> torn{0}, reads{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      // The body runs before `done` is tested, so each of the four readers reads at least once
      // even if the writer has already finished; `reads >= 4` rests on that.
      do {
        store.read([&](Db& db) {
          const auto a = metaGet(db, "a");
          const auto b = metaGet(db, "b");
          // Before the first commit both keys are absent and so equal; seeing a=7 with b=6 would
          // count as torn.
          if (a != b) ++torn;
        });
        ++reads;
      } while (!done);
    });
  }
  for (int i = 1; i <= kChanges; ++i) {
    store.transact([&](Db& db) {
      metaSet(db, "a", std::to_string(i));
      metaSet(db, "b", std::to_string(i));
    });
  }
  done = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GE(reads, 4);
  EXPECT_EQ(store.read([](Db& db) { return metaGet(db, "a"); }), std::to_string(kChanges));
}

TEST(Store, AReadCannotChangeTheStateAndLeavesItsConnectionUsable) {
  TempDir dir;
  Store store(dir.path() / "state.sqlite3");
  EXPECT_THROW(store.read([](Db& db) { metaSet(db, "a", "1"); }), StoreError);
  EXPECT_EQ(store.read([](Db& db) { return metaGet(db, "a"); }), std::nullopt);
  store.transact([](Db& db) { metaSet(db, "a", "2"); });
  EXPECT_EQ(store.read([](Db& db) { return metaGet(db, "a"); }), "2");
}

}  // namespace
}  // namespace qmdev::test
