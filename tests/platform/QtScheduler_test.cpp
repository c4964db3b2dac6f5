// The main loop's timers: work re-armed step after step makes no new timer
// object, and an action may cancel or re-arm timers, its own included,
// while it runs. Every timer here is due at once: the tests wait for the
// events they expect, never for time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <string>

#include "platform/linux/QtScheduler.h"

namespace qm {
namespace {

TEST(QtScheduler, AStepRearmedFromItsOwnActionReusesOneTimer) {
  QtScheduler scheduler;
  ScopedTimer step;
  int steps = 0;
  std::function<void()> next = [&] {
    if (++steps < 50) step.start(scheduler, 0.0, false, next);
  };
  step.start(scheduler, 0.0, false, next);
  ASSERT_TRUE(QTest::qWaitFor([&] { return steps == 50; }));
  EXPECT_EQ(scheduler.timersMade(), 1u);
  // Posted work in a row takes the same object again.
  int posted = 0;
  for (int i = 0; i < 3; ++i) scheduler.post([&] { ++posted; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return posted == 3; }));
  EXPECT_EQ(scheduler.timersMade(), 3u) << "three at once need three";
}

TEST(QtScheduler, ActionsCancelAndRearmWhileTheyRun) {
  QtScheduler scheduler;
  std::string log;
  // A repeating timer that cancels itself on its third turn, and schedules
  // a one-shot as it does: the one-shot runs, the repeating one stops.
  TimerId repeating = 0;
  int turns = 0;
  repeating = scheduler.schedule(0.0, true, [&] {
    log += 'r';
    if (++turns == 3) {
      scheduler.cancel(repeating);
      scheduler.schedule(0.0, false, [&] { log += 'o'; });
    }
  });
  // One cancelled before it is due never runs; its id stays dead even once
  // its object serves another timer.
  const TimerId never = scheduler.schedule(0.0, false, [&] { log += 'x'; });
  scheduler.cancel(never);
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.find('o') != std::string::npos; }));
  int more = 0;
  scheduler.schedule(0.0, false, [&] { ++more; });
  scheduler.cancel(never);
  ASSERT_TRUE(QTest::qWaitFor([&] { return more == 1; }));
  EXPECT_EQ(log, "rrro");
  EXPECT_LE(scheduler.timersMade(), 3u);
}

}  // namespace
}  // namespace qm
