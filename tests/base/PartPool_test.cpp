#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "base/PartPool.h"

namespace qm {
namespace {

TEST(PartPool, EveryPartRunsOnceAndTheFirstOnTheCaller) {
  for (int parts : {0, 1, 2, 7, 40}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
    std::thread::id first;
    runInParts(parts, [&](int i) {
      ++runs[static_cast<std::size_t>(i)];
      if (i == 0) first = std::this_thread::get_id();
    });
    for (int i = 0; i < parts; ++i) {
      EXPECT_EQ(runs[static_cast<std::size_t>(i)], 1) << parts << " parts, part " << i;
    }
    if (parts > 0) {
      EXPECT_EQ(first, std::this_thread::get_id()) << parts << " parts";
    }
  }
  EXPECT_GE(partsAtOnce(), 1);
}

TEST(PartPool, PartsRunSideBySideWhereThereAreCores) {
  if (partsAtOnce() < 2) GTEST_SKIP() << "one core";
  // Part 0 waits until another part has started: it returns only when some
  // part ran on another thread at the same time.
  std::atomic<bool> otherStarted{false};
  std::mutex m;
  std::set<std::thread::id> threads;
  runInParts(2, [&](int i) {
    {
      std::lock_guard lock(m);
      threads.insert(std::this_thread::get_id());
    }
    if (i == 1) otherStarted = true;
    while (i == 0 && !otherStarted) std::this_thread::yield();
  });
  EXPECT_EQ(threads.size(), 2u);
}

TEST(PartPool, CallsFromSeveralThreadsAtOnceAllFinish) {
  // A call made while another runs runs its own parts; none is lost.
  std::atomic<int> total{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 4; ++c)
    callers.emplace_back([&] {
      for (int round = 0; round < 50; ++round) runInParts(5, [&](int) { ++total; });
    });
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(total, 4 * 50 * 5);
}

}  // namespace
}  // namespace qm
