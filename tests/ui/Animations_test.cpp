// View animations: their arithmetic on its own (curves, springs, key-frame
// paths, the frames of shake and hop), then the animator on views.
#include "ui/Animations.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>

#include "support/Fakes.h"
#include "ui/AnimationTiming.h"
#include "ui/ViewStyle.h"

namespace qm {
namespace {

// --- The arithmetic alone: no widget, no window. ---

TEST(AnimationTiming, CurvesRunFromZeroToOneWithTheirShapes) {
  const struct {
    AnimationCurve curve;
    double atQuarter;  // about where the curve stands at t = 0.25
  } cases[] = {{AnimationCurve::linear, 0.25},
               {AnimationCurve::easeIn, 0.093},
               {AnimationCurve::easeOut, 0.378},
               {AnimationCurve::easeInOut, 0.129}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.curve));
    // Times outside 0 to 1 are clamped: -1 gives the start value and 2 the end value. The
    // comparisons are exact, so a finished animation leaves no rounding remainder.
    EXPECT_EQ(curveValue(c.curve, -1), 0.0);
    EXPECT_EQ(curveValue(c.curve, 0), 0.0);
    EXPECT_EQ(curveValue(c.curve, 1), 1.0);
    EXPECT_EQ(curveValue(c.curve, 2), 1.0);
    EXPECT_NEAR(curveValue(c.curve, 0.25), c.atQuarter, 0.002);
    double last = 0;
    for (int i = 1; i <= 100; ++i) {
      const double v = curveValue(c.curve, i / 100.0);
      EXPECT_GE(v, last) << "never goes back, at " << i;
      last = v;
    }
  }
  // Both curves are symmetric about their middle, so the values at t and 1 - t add up to 1. With
  // easeInOut near 0.129 at 0.25, it must stand near 0.871 at 0.75.
  for (double t : {0.1, 0.3, 0.45}) {
    EXPECT_NEAR(curveValue(AnimationCurve::easeInOut, t) + curveValue(AnimationCurve::easeInOut, 1 - t), 1.0, 1e-9);
    EXPECT_NEAR(easeInOutSine(t) + easeInOutSine(1 - t), 1.0, 1e-12);
  }
  EXPECT_EQ(easeInOutSine(0), 0.0);
  EXPECT_DOUBLE_EQ(easeInOutSine(0.5), 0.5);
  EXPECT_EQ(easeInOutSine(3), 1.0);
}

TEST(AnimationTiming, SpringsSettleByTheEndAndOnlyLooseOnesOvershoot) {
  const struct {
    Spring spring;
    bool overshoots;
  } cases[] = {{{0.55, 3}, true}, {{0.58, 7}, true}, {{1.0, 2}, false}};
  // Damping below 1 must carry the value past its target, and damping of exactly 1 must not. The
  // end is still exactly 1.0 in both cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spring.damping);
    const double duration = 0.5;
    EXPECT_EQ(springValue(c.spring, duration, 0), 0.0);
    EXPECT_EQ(springValue(c.spring, duration, duration), 1.0);
    double peak = 0;
    // Only the 99 inner samples count, 5 ms apart over the half second; the two ends are checked
    // above. A peak above 1.0 means the spring went past its target.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, springValue(c.spring, duration, duration * i / 100.0));
    EXPECT_EQ(peak > 1.0, c.overshoots) << peak;
    // At 0.495 s the spring must be within 0.01 of the target, so the step to exactly 1.0 at the
    // end is too small to see.
    EXPECT_NEAR(springValue(c.spring, duration, duration * 0.99), 1.0, 0.01) << "settled near the end";
  }
  // Time 0 is both start and end here, and the end wins. A positive duration gives 0.0 at the same
  // time.
  EXPECT_EQ(springValue({0.5, 0}, 0, 0), 1.0) << "no duration: already there";
}

TEST(AnimationTiming, KeyFramePathsHoldBetweenFramesAndPassThroughThem) {
  // The path of pop out's scale: up to 1.1, held, down to 0.3.
  KeyFrameTrack track({1.0});
  // A track that holds only its start value has nothing to play; it moves once frames are added.
  EXPECT_FALSE(track.moves());
  // Each frame gives a relative start, a relative duration and the value it reaches. The second
  // one runs from 0.2 to 0.5 towards the value already reached, which makes the hold; the third
  // covers 0.5 to 1.0.
  track.add(0.0, 0.2, {1.1});
  track.add(0.2, 0.3, {1.1});
  track.add(0.5, 0.5, {0.3});
  ASSERT_TRUE(track.moves());
  // Cubic mode is held to the same values as linear. A smooth curve through 1.0, 1.1, 1.1 and 0.3
  // could bulge above 1.1 between the two equal frames, and the held samples rule that out.
  for (CalculationMode mode : {CalculationMode::linear, CalculationMode::cubic}) {
    SCOPED_TRACE(int(mode));
    EXPECT_EQ(track.at(0, mode)[0], 1.0);
    EXPECT_DOUBLE_EQ(track.at(0.2, mode)[0], 1.1);
    for (double held : {0.25, 0.35, 0.5}) EXPECT_DOUBLE_EQ(track.at(held, mode)[0], 1.1) << held;
    EXPECT_DOUBLE_EQ(track.at(1.0, mode)[0], 0.3);
  }
  // Half way through the first frame, linear mode stands half way between 1.0 and 1.1. Cubic mode
  // may differ between frames, so it is not checked here.
  EXPECT_DOUBLE_EQ(track.at(0.1, CalculationMode::linear)[0], 1.05);

  // A frame that starts late: the value waits, then moves, then stays.
  KeyFrameTrack late({0.0, 10.0});
  // The frame runs from 0.5 to 0.75, so 0.625 is its middle and the first component is at 1.0. The
  // second component has equal start and end values and must stay at 10 throughout.
  late.add(0.5, 0.25, {2.0, 10.0});
  EXPECT_EQ(late.at(0.4, CalculationMode::linear), (AnimationVector{0.0, 10.0}));
  EXPECT_EQ(late.at(0.625, CalculationMode::linear), (AnimationVector{1.0, 10.0}));
  EXPECT_EQ(late.at(0.9, CalculationMode::linear), (AnimationVector{2.0, 10.0}));
}

TEST(AnimationTiming, EdgeOffsetsOfAFrameInItsParent) {
  const QRectF frame(20, 10, 100, 50);
  const QSizeF parent(300, 600);
  // Each offset moves the frame just outside its parent on that side. Top is -(10 + 50) = -60,
  // bottom is 600 - 10 = 590, left is -(20 + 100) = -120 and right is 300 - 20 = 280.
  const std::pair<SimpleAnimationEdge, QPointF> cases[] = {{SimpleAnimationEdge::none, {0, 0}},
                                                           {SimpleAnimationEdge::top, {0, -60}},
                                                           {SimpleAnimationEdge::bottom, {0, 590}},
                                                           {SimpleAnimationEdge::left, {-120, 0}},
                                                           {SimpleAnimationEdge::right, {280, 0}}};
  for (const auto& [edge, offset] : cases) EXPECT_EQ(edgeOffset(frame, parent, edge), offset) << int(edge);
}

TEST(AnimationTiming, ShakeDecaysAndWithoutAnEdgeTurnsBetweenTheAxes) {
  const QSizeF size(100, 50);
  const std::vector<TransformKeyFrame> toward = shakeKeyFrames(size, SimpleAnimationEdge::left, 0.2);
  const std::vector<TransformKeyFrame> around = shakeKeyFrames(size, SimpleAnimationEdge::none, 0.2);
  // Seven swings and one last frame that returns to rest, each an eighth of the whole.
  ASSERT_EQ(toward.size(), 8u);
  ASSERT_EQ(around.size(), 8u);
  double amplitude = 20;  // 0.2 of the width
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(toward[i].relativeStart, 0.125 * double(i));
    EXPECT_DOUBLE_EQ(toward[i].relativeDuration, 0.125);
    // Even frames go towards the left edge, which is negative x, and odd frames go away from it:
    // -20, 17, -14.45 and so on.
    EXPECT_NEAR(toward[i].transform.tx, (i % 2 == 0 ? -1 : 1) * amplitude, 1e-9) << "back and forth";
    EXPECT_EQ(toward[i].transform.ty, 0);
    amplitude *= 0.85;
    // Without an edge: vertical, horizontal, horizontal, vertical, ...
    const bool vertical = (i % 4 == 0) || (i % 4 == 3);
    // Exactly one component is zero in each swing. Comparing both with the expected axis also
    // proves that the other one really moves.
    EXPECT_EQ(around[i].transform.tx == 0, vertical);
    EXPECT_EQ(around[i].transform.ty == 0, !vertical);
  }
  EXPECT_TRUE(toward[7].transform.isIdentity());
  EXPECT_TRUE(around[7].transform.isIdentity());
  // An amount of zero keeps all the frames but makes each of them the identity, so nothing moves.
  for (const TransformKeyFrame& f : shakeKeyFrames(size, SimpleAnimationEdge::top, 0))
    EXPECT_TRUE(f.transform.isIdentity());
}

TEST(AnimationTiming, HopGoesOutAndHalfAsFarAgain) {
  const QSizeF size(100, 50);
  const std::vector<TransformKeyFrame> up = hopKeyFrames(size, SimpleAnimationEdge::top, 0.4);
  // Out, back, out half as far, back. Upwards that is 0.4 of the height 50, so -20 first and -10
  // the second time.
  ASSERT_EQ(up.size(), 4u);
  EXPECT_EQ(up[0].transform, LayerTransform::translation(0, -20));
  EXPECT_TRUE(up[1].transform.isIdentity());
  EXPECT_EQ(up[2].transform, LayerTransform::translation(0, -10));
  EXPECT_TRUE(up[3].transform.isIdentity());
  EXPECT_DOUBLE_EQ(up[3].relativeStart + up[3].relativeDuration, 1.0);
  // With no edge the hop scales instead of moving, by half the amount: 1 + 0.4 / 2 = 1.2, then 1 +
  // 0.4 / 4 = 1.1.
  const std::vector<TransformKeyFrame> grow = hopKeyFrames(size, SimpleAnimationEdge::none, 0.4);
  EXPECT_EQ(grow[0].transform, LayerTransform::scale(1.2));
  EXPECT_EQ(grow[2].transform, LayerTransform::scale(1.1));
}

// --- On views. ---

class AnimationTest : public ::testing::Test {
 protected:
  // A frame every millisecond: key frames and ends fall on frames.
  AnimationTest() : animator(clock, 0.001) {
    parent.resize(300, 600);
    view = new QWidget(&parent);
    view->setGeometry(20, 0, 100, 50);  // at the top of its parent
    // The parent has to be shown, since frames run only for a view on screen. Tests that look at
    // values between start and end depend on it.
    parent.show();
  }
  // The order of these members matters. The clock is built before the animator that takes it, and
  // the parent is destroyed first, taking the view with it while the animator and clock still
  // exist.
  test::VirtualScheduler clock;
  Animator animator;
  QWidget parent;
  // Owned by parent, which deletes it.
  QWidget* view;
};

// Off screen nothing is drawn: the animator wakes when an animation starts
// or ends, not at every frame, and runs frames again once the view shows.
TEST_F(AnimationTest, OffScreenOnlyTheEndsAreKeptAndShowingResumesTheFrames) {
  const struct {
    const char* name;
    std::function<void(QWidget&parent, QWidget&view)> hide, show;
  } cases[] = {
      {"hidden view", [](QWidget&, QWidget& v) { v.hide(); }, [](QWidget&, QWidget& v) { v.show(); }},
      {"hidden parent", [](QWidget& p, QWidget&) { p.hide(); }, [](QWidget& p, QWidget&) { p.show(); }},
      {"minimized window", [](QWidget& p, QWidget&) { p.setWindowState(Qt::WindowMinimized); },
       [](QWidget& p, QWidget&) { p.setWindowState(Qt::WindowNoState); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide(parent, *view);
    // The previous case ended with the view faded out, so the opacity is put back before each run.
    ViewLayer::of(view)->setOpacity(1);
    bool finished = false;
    const std::size_t woken = clock.fired();
    // Two equal fades, each waiting 0.5 s and then running 1 s, so both end at 1.5 s. At 1.2 s a
    // visible view would be well into its fade; this one still reads 1.0 because no frame has been
    // drawn.
    animator.fadeOut(view, 1.0, 0.5, [&](bool f) { finished = f; });
    animator.fadeOut(view, 1.0, 0.5);
    clock.advance(1.2);
    EXPECT_EQ(layerOpacity(view), 1.0);
    clock.advance(0.3);
    EXPECT_TRUE(finished);
    EXPECT_EQ(layerOpacity(view), 0.0);
    EXPECT_LE(clock.fired() - woken, 4u) << "a start and an end each, not 1,500 frames";

    ViewLayer::of(view)->setOpacity(1);
    // This fade starts unseen and the view appears after 0.2 s. At 0.3 s the opacity must be below
    // 0.99, so a frame has run, and above 0.5, so the fade has not jumped to its end.
    animator.fadeOut(view, 1.0, 0);
    clock.advance(0.2);
    c.show(parent, *view);
    clock.advance(0.1);
    EXPECT_LT(layerOpacity(view), 0.99) << "frames again at once";
    EXPECT_GT(layerOpacity(view), 0.5);
    clock.advance(1);
    EXPECT_EQ(animator.running(), 0u);
  }
}

// A stepwise animation wakes the app once a step, at the frame rate of an
// ordinary animator, and its steady steps reuse one repeating timer.
TEST_F(AnimationTest, AStepwiseTurnDrawsOnlyItsStepsOnOneTimer) {
  // It shares the clock with the fixture's animator, so the counts below are taken as differences
  // from this point.
  Animator atFrameRate(clock, 1.0 / 60);
  LayerTransform half;
  half.rotation = M_PI;
  const std::size_t scheduled = clock.scheduled(), woken = clock.fired();
  bool finished = false;
  // 12.5 steps a second over 0.8 s make ten steps of 0.08 s, each turning the view by a tenth of
  // the half turn.
  atFrameRate.animateInSteps(view, 0.8, 12.5, AnimationCurve::linear, {half, std::nullopt, std::nullopt},
                             [&](bool f) { finished = f; });
  std::vector<double> shown;
  // Sixty frames cover a full second, past the end at 0.8 s. Only changes of the rotation are
  // recorded, so the list holds the resting value and one entry for each step.
  for (int frame = 0; frame < 60; ++frame) {
    clock.advance(1.0 / 60);
    const double r = layerTransform(view).rotation;
    if (shown.empty() || shown.back() != r) shown.push_back(r);
  }
  EXPECT_TRUE(finished);
  ASSERT_EQ(shown.size(), 11u) << "at rest, then ten steps";
  for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_NEAR(shown[k], M_PI * double(k) / 10, 1e-9) << k;
  // Twelve wakes leave room for the ten steps and two more. The smaller bound on scheduled timers
  // is what proves that the steps share a repeating one.
  EXPECT_LE(clock.fired() - woken, 12u) << "a frame a step, not 48";
  EXPECT_LE(clock.scheduled() - scheduled, 3u) << "not a timer per frame";
}

TEST_F(AnimationTest, HopWithoutEdgeGrowsByHalfTheAmountWithoutMoving) {
  animator.hop(view, SimpleAnimationEdge::none, 0.4, 1.0, 0);
  // The first peak is reached by 0.28 s of the one-second hop.
  clock.advance(0.28);
  const LayerTransform top = layerTransform(view);
  EXPECT_NEAR(top.sx, 1.2, 0.02);
  EXPECT_EQ(top.tx, 0);
  EXPECT_EQ(top.ty, 0);
  // The sum is 0.56, which brings the clock to 0.84 s, at the second peak. The 0.2 s after it
  // passes the end of the hop at 1 s.
  clock.advance(0.56 + 0.28 - 0.28);
  EXPECT_NEAR(layerTransform(view).sx, 1.1, 0.02) << "the second, smaller hop";
  clock.advance(0.2);
  EXPECT_TRUE(layerTransform(view).isIdentity());
}

TEST_F(AnimationTest, HopTowardAnEdgeMovesByTheAmountOfTheViewsSize) {
  const struct {
    SimpleAnimationEdge edge;
    double tx, ty;
  } cases[] = {{SimpleAnimationEdge::top, 0, -20},
               {SimpleAnimationEdge::bottom, 0, 20},
               {SimpleAnimationEdge::left, -40, 0},
               {SimpleAnimationEdge::right, 40, 0}};
  // The amount is taken of the side along the movement: 0.4 of the width 100 is 40, and 0.4 of the
  // height 50 is 20.
  for (const auto& c : cases) {
    animator.hop(view, c.edge, 0.4, 1.0, 0);
    clock.advance(0.28);
    EXPECT_NEAR(layerTransform(view).tx, c.tx, 1.0);
    EXPECT_NEAR(layerTransform(view).ty, c.ty, 1.0);
    EXPECT_DOUBLE_EQ(layerTransform(view).sx, 1.0);
    // Runs past the end, to 1.28 s, so the next edge starts from a view at rest.
    clock.advance(1.0);
    EXPECT_TRUE(layerTransform(view).isIdentity());
  }
}

TEST_F(AnimationTest, SlideInFromTopStartsJustAboveTheParent) {
  view->hide();
  bool finished = false;
  animator.slideIn(view, SimpleAnimationEdge::top, 0, 0, 0.4, 0, [&](bool f) { finished = f; });
  // Checked before the clock moves: the call itself shows the view and puts it at its start.
  // Otherwise the view could appear for a moment in its final place.
  EXPECT_FALSE(view->isHidden());
  EXPECT_EQ(layerTransform(view).ty, -50.0) << "the view's bottom edge on the parent's top edge";
  clock.advance(0.4);
  EXPECT_TRUE(layerTransform(view).isIdentity());
  EXPECT_TRUE(finished);
}

TEST_F(AnimationTest, EdgeOffsetsAgainstTheParent) {
  // This form takes frame and parent size from the widgets. The view sits at y 0, so the bottom
  // offset is the full height of 600.
  EXPECT_EQ(edgeOffset(view, SimpleAnimationEdge::bottom), QPointF(0, 600));
  EXPECT_EQ(edgeOffset(view, SimpleAnimationEdge::left), QPointF(-120, 0));
  EXPECT_EQ(edgeOffset(view, SimpleAnimationEdge::right), QPointF(280, 0));
  // Without a parent there is no edge to measure against, so the offset is zero.
  QWidget orphan;
  EXPECT_EQ(edgeOffset(&orphan, SimpleAnimationEdge::right), QPointF(0, 0));
}

TEST_F(AnimationTest, ShakeWithoutAmountStaysStillAndEndsAtIdentity) {
  bool done = false;
  animator.shake(view, SimpleAnimationEdge::none, 0.0, 0.8, 0, [&](bool) { done = true; });
  // Eight steps of 0.1 s, one for each key frame, cover the whole 0.8 s. The callback must still
  // come although nothing moved.
  for (int i = 0; i < 8; ++i) {
    clock.advance(0.1);
    EXPECT_TRUE(layerTransform(view).isIdentity());
  }
  EXPECT_TRUE(done);
}

TEST_F(AnimationTest, ShakeWithoutEdgeAlternatesBetweenTheAxes) {
  // Without an edge the first swing is 0.2 of the height, 10 pixels. The sideways swing that
  // follows comes from the same 10, not from the width.
  animator.shake(view, SimpleAnimationEdge::none, 0.2, 0.8, 0);
  clock.advance(0.1);  // end of the first key frame: down by 10
  EXPECT_NEAR(layerTransform(view).ty, 10, 0.5);
  EXPECT_NEAR(layerTransform(view).tx, 0, 0.5);
  clock.advance(0.1);  // second: the components swapped, then times -0.85
  EXPECT_NEAR(layerTransform(view).tx, -8.5, 0.5);
  EXPECT_NEAR(layerTransform(view).ty, 0, 0.5);
}

TEST_F(AnimationTest, FadesPopsAndDelays) {
  // Half a second of delay, then half a second of fading. The view turns invisible at the call and
  // not when the delay ends, so it does not flash before fading in.
  animator.fadeIn(view, 0.5, 0.5);
  EXPECT_EQ(layerOpacity(view), 0.0);
  clock.advance(0.5);
  EXPECT_EQ(layerOpacity(view), 0.0) << "still waiting for its delay";
  clock.advance(0.5);
  EXPECT_EQ(layerOpacity(view), 1.0);

  animator.popOut(view, 0.3, 1.0, 0);
  // 0.35 s lies inside the hold, which lasts from 0.2 to 0.5 of the one-second animation.
  clock.advance(0.35);
  EXPECT_NEAR(layerTransform(view).sx, 1.1, 0.01) << "held at 1.1";
  clock.advance(0.7);
  EXPECT_NEAR(layerTransform(view).sx, 0.3, 1e-9);
  EXPECT_EQ(layerOpacity(view), 0.0);

  // It starts on the view as popOut left it, at scale 0.3 and opacity 0, and must bring both back
  // to normal.
  animator.popIn(view, 0.5, 0.5, 0);
  clock.advance(0.5);
  EXPECT_TRUE(layerTransform(view).isIdentity());
  EXPECT_EQ(layerOpacity(view), 1.0);
}

TEST_F(AnimationTest, AnAnimationOfAViewThatIsGoneEndsUnfinished) {
  auto* doomed = new QWidget(&parent);
  // Empty until the callback runs, which tells a callback that never came from one that reported
  // false.
  std::optional<bool> finished;
  animator.fadeOut(doomed, 1.0, 0, [&](bool f) { finished = f; });
  delete doomed;
  clock.advance(0.1);
  ASSERT_TRUE(finished.has_value());
  EXPECT_FALSE(*finished);
  EXPECT_EQ(animator.running(), 0u);
}

TEST(AnimationTiming, AFlipFoldsFlatAtItsMiddleAndUnfolds) {
  struct Case {
    double p, height;
    bool backShown;
  } cases[] = {
      {-0.5, 1, false}, {0, 1, false}, {0.25, std::sqrt(0.5), false}, {0.5, 0, true}, {0.75, std::sqrt(0.5), true},
      {1, 1, true},     {1.5, 1, true}};
  // The height follows the cosine of half a turn: cos 45° = 0.707 at a quarter, nothing at the
  // middle. Opacity falls only to 0.5 there. The back counts as shown from exactly 0.5 on, and
  // progress outside 0 to 1 is clamped.
  for (const Case& c : cases) {
    const FlipPose pose = flipPose(c.p);
    EXPECT_NEAR(pose.scaleY, c.height, 1e-9) << c.p;
    EXPECT_NEAR(pose.opacity, 0.5 + 0.5 * c.height, 1e-9) << c.p;
    EXPECT_EQ(pose.pastMiddle, c.backShown) << c.p;
  }
}

TEST_F(AnimationTest, AFlipSwapsOnceEdgeOnAndEndsAsItBegan) {
  int swaps = 0;
  bool finished = false;
  // The swap must run once, when the view is edge on and the change cannot be seen. It starts
  // eight more animations while the animator is still busy with this one, so the set of running
  // animations has to bear growing during a frame.
  animator.flipFromBottom(
      view, 1.0, AnimationCurve::linear,
      [&] {
        ++swaps;
        // What the swap starts joins the running animations safely.
        for (int i = 0; i < 8; ++i) animator.fadeIn(new QWidget(&parent), 0.1);
      },
      [&](bool f) { finished = f; });
  clock.advance(0.25);
  EXPECT_NEAR(layerTransform(view).sy, std::sqrt(0.5), 0.01);
  EXPECT_EQ(swaps, 0);
  clock.advance(0.25);
  EXPECT_EQ(swaps, 1);
  clock.advance(0.5);
  EXPECT_EQ(swaps, 1);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(layerTransform(view).isIdentity());
  EXPECT_DOUBLE_EQ(layerOpacity(view), 1.0);
}

TEST(AnimationCatalogue, DisplayTextsNameTheCalls) {
  // Going to the text and back also proves that no two entries share a text, since a shared one
  // could lead back to only one of them.
  for (AnimationExampleType t : Utilities::AllExamples) EXPECT_EQ(animationExample(displayText(t)), t);
  EXPECT_EQ(Utilities::AllExamples.front(), AnimationExampleType::fadeIn);
  EXPECT_EQ(Utilities::AllExamples.back(), AnimationExampleType::hopTowardRight);
  EXPECT_EQ(displayText(AnimationExampleType::fadeColor), QStringLiteral("fadeColor(toColor: .blue)"));
  EXPECT_EQ(displayText(AnimationExampleType::bounceOutToLeft), QStringLiteral("bounceOut(to: .left)"));
  // Only the exact texts are found: a hop without an edge has no entry, and letter case counts.
  EXPECT_FALSE(animationExample(QStringLiteral("hop(toward: .none)")).has_value());
  EXPECT_FALSE(animationExample(QStringLiteral("fadein()")).has_value());
}

TEST(AnimationCatalogue, EveryEntryPlaysToItsEnd) {
  test::VirtualScheduler clock;
  Animator animator(clock);
  QWidget parent;
  parent.resize(200, 200);
  auto* v = new QWidget(&parent);
  v->setGeometry(50, 50, 40, 40);
  int finished = 0;
  // All entries play on one view, each starting from what the one before left behind. One second
  // has to be enough for the longest of them.
  for (AnimationExampleType t : Utilities::AllExamples) {
    // Adds one only when the animation ended as finished, so an entry that is cut short makes the
    // total fall short.
    playExample(animator, t, v, [&](bool f) { finished += f; });
    clock.advance(1.0);
  }
  EXPECT_EQ(finished, int(Utilities::AllExamples.size()));
  // The colour fade leaves its blue on the layer, and no entry after it takes it away.
  EXPECT_EQ(ViewLayer::find(v)->backgroundColor(), QColor(Qt::blue));
}

TEST(ViewStyle, LayerPropertiesReadBackWhatWasSet) {
  QWidget w;
  // The name becomes the selector of the style block, which keeps the border to this widget.
  w.setObjectName("card");
  EXPECT_EQ(cornerRadius(&w), 0.0);
  setCornerRadius(&w, 12);
  setBoarderWidth(&w, 2);
  EXPECT_EQ(cornerRadius(&w), 12.0);
  EXPECT_EQ(boarderWidth(&w), 2.0);
  EXPECT_TRUE(w.styleSheet().contains("#card { border-radius: 12px;"));
  setCornerRadius(&w, 4);
  EXPECT_EQ(w.styleSheet().count("border-radius"), 1) << "the block is replaced, not appended";

  buttonStyle b;
  EXPECT_EQ(b.bordercolor(), QColor(Qt::transparent));
  // Set through the member and read through the free function: both must reach the same value.
  b.setBordercolor(Qt::red);
  EXPECT_EQ(borderColor(&b), QColor(Qt::red));
}

TEST(ViewStyle, ShrinkingButtonTitles) {
  QPushButton b(QStringLiteral("A rather long title for a small button"));
  EXPECT_FALSE(adjustFontSizeToWidth(&b));
  QFont f = b.font();
  f.setPixelSize(20);
  b.setFont(f);
  // Too narrow for the title at 20 pixels, so the font shrinks until it meets the lower limit of
  // 10.
  b.resize(80, 30);
  setAdjustFontSizeToWidth(&b, true);
  EXPECT_TRUE(adjustFontSizeToWidth(&b));
  EXPECT_EQ(b.font().pixelSize(), 10) << "never below half the size";
  b.setText(QStringLiteral("Ok"));
  // Switching the adjustment off gives back the original 20 pixels, so the size from before the
  // shrinking must have been kept.
  setAdjustFontSizeToWidth(&b, false);
  EXPECT_EQ(b.font().pixelSize(), 20);
}

TEST(CopyableLabel, CopyPutsTheTextOnTheClipboard) {
  CopyableLabel label;
  // A known text, so that the empty clipboard below can only come from copy(). Copying an empty
  // label replaces what was there.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  label.longPressed();
  label.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString());
  EXPECT_FALSE(label.isEditMenuVisible());
  label.setText(QStringLiteral("+49 155 501"));
  label.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("+49 155 501"));
  EXPECT_EQ(label.editMenu()->actions().size(), 1);
}

}  // namespace
}  // namespace qm
