/*
 * Checks that a post reaches the handlers registered under its name, in order and with its user
 * info, and that removal takes effect even during a post. The addresses of local ints identify the
 * observers.
 */
#include <gtest/gtest.h>

#include "platform/NotificationCenter.h"

namespace qm {
namespace {

TEST(NotificationCenter, DeliversByNameInRegistrationOrderWithUserInfo) {
  NotificationCenter nc;
  QStringList seen;
  int a = 0, b = 0;
  nc.addObserver(&a, "HomePage_notification",
                 [&](const Notification& n) { seen << "a:" + n.userInfo.value("status").toString(); });
  nc.addObserver(&b, "HomePage_notification", [&](const Notification&) { seen << "b"; });
  nc.addObserver(&b, "UserPage_notification", [&](const Notification&) { seen << "b-user"; });
  nc.post("HomePage_notification", nullptr, {{"status", "Online"}});
  EXPECT_EQ(seen, (QStringList{"a:Online", "b"}));
}

TEST(NotificationCenter, RemovingAnObserverStopsAllItsNames) {
  NotificationCenter nc;
  int calls = 0, o = 0;
  nc.addObserver(&o, "x", [&](const Notification&) { ++calls; });
  nc.addObserver(&o, "y", [&](const Notification&) { ++calls; });
  // One call drops both registrations, since removal goes by the observer's address and not by
  // name.
  nc.removeObserver(&o);
  nc.post("x");
  nc.post("y");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(nc.observerCount("x"), 0);
}

// In the first post the first handler removes itself and the second, which is then skipped
// although its turn had not come. The third still runs, and alone answers the second post: 1, 0
// and 2 calls.
TEST(NotificationCenter, AHandlerMayRemoveItselfOrALaterObserver) {
  NotificationCenter nc;
  int first = 0, second = 0, third = 0;
  nc.addObserver(&first, "n", [&](const Notification&) {
    ++first;
    nc.removeObserver(&first);
    nc.removeObserver(&second);
  });
  nc.addObserver(&second, "n", [&](const Notification&) { ++second; });
  nc.addObserver(&third, "n", [&](const Notification&) { ++third; });
  nc.post("n");
  nc.post("n");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, 2);
}

}  // namespace
}  // namespace qm
