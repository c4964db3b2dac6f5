/*
 * Checks how a sideways pan becomes a menu movement. began() picks drag, fling, cancel or none
 * from the velocity and the menu's state, changed() turns the translation into an offset and a
 * shade, and ended() decides open or closed from the offset it is given. The calls need that
 * order: without a drag started by began(), the other two yield nothing. An offset is base +
 * translation - 260, where 0 is fully open. PointerVelocity, which measures speed from timed
 * positions, is tested apart.
 */
#include "shell/SideMenuPan.h"

#include <gtest/gtest.h>

#include "support/CaseNames.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using Start = SideMenuPan::Start;

struct BeginCase {
  const char* name;
  double velocity;
  bool expanded;
  Start start;
};

class PanBeginTest : public ::testing::TestWithParam<BeginCase> {};

TEST_P(PanBeginTest, DecidesFromDirectionAndSpeed) {
  const BeginCase& c = GetParam();
  SideMenuPan pan;
  EXPECT_EQ(pan.began(c.velocity, c.expanded), c.start);
  // A fling leaves dragging disabled just as cancel and none do, so later changed() calls move
  // nothing.
  EXPECT_EQ(pan.draggingIsEnabled(), c.start == Start::drag);
}

// The sign is the direction: positive opens a closed menu, negative closes an open one. The fling
// limit is exclusive, so 550 drags and 551 flings. A move the wrong way is cancelled on an open
// menu, even at 2000, but gives none on a closed one.
INSTANTIATE_TEST_SUITE_P(Cases, PanBeginTest,
                         ::testing::Values(BeginCase{"closed slow right drags", 120, false, Start::drag},
                                           BeginCase{"open slow left drags", -120, true, Start::drag},
                                           BeginCase{"open right is cancelled", 120, true, Start::cancel},
                                           BeginCase{"open fast right is cancelled too", 2000, true, Start::cancel},
                                           BeginCase{"closed left moves nothing", -120, false, Start::none},
                                           BeginCase{"no speed starts nothing", 0, false, Start::none},
                                           BeginCase{"exactly 550 still drags", 550, false, Start::drag},
                                           BeginCase{"closed fast right flings", 551, false, Start::fling},
                                           BeginCase{"open fast left flings", -900, true, Start::fling}),
                         test::ByName{});

TEST(SideMenuPanTest, ASlowDragOfAHundredPointsClosesAgain) {
  SideMenuPan pan;
  ASSERT_EQ(pan.began(100, false), Start::drag);
  EXPECT_EQ(pan.panBaseLocation(), 0);
  const auto f = pan.changed(100);
  ASSERT_TRUE(f && f->offset);
  // Base 0 plus 100, less the width of 260.
  EXPECT_DOUBLE_EQ(*f->offset, -160);
  EXPECT_NEAR(f->shadeAlpha, 100.0 * 150 / 260 / 260, 1e-12);
  EXPECT_NEAR(f->shadeAlpha, 0.222, 1e-3);
  EXPECT_EQ(pan.ended(-160), false);  // -160 is not above -130
  EXPECT_FALSE(pan.draggingIsEnabled());
}

TEST(SideMenuPanTest, ADragOfTwoHundredPointsOpens) {
  SideMenuPan pan;
  pan.began(100, false);
  const auto f = pan.changed(200);
  ASSERT_TRUE(f && f->offset);
  EXPECT_DOUBLE_EQ(*f->offset, -60);
  EXPECT_EQ(pan.ended(-60), true);
}

TEST(SideMenuPanTest, DraggingAnOpenMenuStartsFromItsWidth) {
  SideMenuPan pan;
  ASSERT_EQ(pan.began(-100, true), Start::drag);
  EXPECT_EQ(pan.panBaseLocation(), 260);
  // A hundred points back: still more than half showing.
  auto f = pan.changed(-100);
  ASSERT_TRUE(f && f->offset);
  // 260 - 100 - 260 = -100, which is above the halfway mark of -130.
  EXPECT_DOUBLE_EQ(*f->offset, -100);
  EXPECT_EQ(pan.ended(-100), true);
  // Two hundred: less than half.
  pan.began(-100, true);
  f = pan.changed(-200);
  EXPECT_DOUBLE_EQ(*f->offset, -200);
  EXPECT_EQ(pan.ended(-200), false);
}

TEST(SideMenuPanTest, FurtherRightThanTheWidthKeepsTheMenuOpenAndTheShadeCapped) {
  SideMenuPan pan;
  pan.began(100, false);
  const auto f = pan.changed(400);
  ASSERT_TRUE(f);
  // 400 - 260 would be 140, past the open position, so the result carries no offset. The shade
  // would be about 0.888 and stops at 0.6.
  EXPECT_FALSE(f->offset);
  EXPECT_DOUBLE_EQ(f->shadeAlpha, 0.6);
  // Left of the start the shade stays clear rather than going negative.
  EXPECT_DOUBLE_EQ(pan.changed(-30)->shadeAlpha, 0.0);
}

TEST(SideMenuPanTest, WithoutADragNothingMovesAndNothingEnds) {
  SideMenuPan pan;
  EXPECT_FALSE(pan.changed(100));
  // After a drag -60 opens the menu, so this result comes from the missing drag, not from the
  // position.
  EXPECT_FALSE(pan.ended(-60));
  pan.began(900, false);  // a fling moves by itself
  EXPECT_FALSE(pan.changed(100));
  EXPECT_FALSE(pan.ended(-60));
}

TEST(SideMenuPanTest, GeometryOfTheClosedMenu) {
  SideMenuGeometry g;
  EXPECT_EQ(g.closedOffset(), -410);
  EXPECT_EQ(g.offsetFor(true), 0);
}

TEST(PointerVelocityTest, MeasuresTheRecentMotionOnly) {
  const Date t0 = Date(std::chrono::milliseconds(1'000'000));
  PointerVelocity v;
  v.reset(t0, 0);
  EXPECT_EQ(v.velocity(), 0);
  v.add(t0 + 100ms, 10);
  EXPECT_DOUBLE_EQ(v.velocity(), 100);
  // A long slow stretch, then a quick flick: the flick decides.
  v.add(t0 + 2000ms, 20);
  v.add(t0 + 2050ms, 70);
  v.add(t0 + 2100ms, 120);
  // From 20 to 120 in the last 100 ms; averaged since t0 it would be about 57.
  EXPECT_NEAR(v.velocity(), 1000, 1e-9);
  // Standing still is no speed; motion inside one clock tick is a fling.
  PointerVelocity still;
  still.reset(t0, 5);
  still.add(t0 + 50ms, 5);
  EXPECT_EQ(still.velocity(), 0);
  PointerVelocity instant;
  instant.reset(t0, 0);
  instant.add(t0, -12);
  // No time passes between the samples, so distance over time has no finite value here; the
  // direction must still survive.
  EXPECT_LT(instant.velocity(), -kMenuFlingSpeed);
}

}  // namespace
}  // namespace qm
