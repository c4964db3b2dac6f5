/*
 * Starts animations on a widget, moves a virtual clock by hand and reads back the layer's
 * transform and opacity at chosen moments. No real time passes, so a test can stop exactly at a
 * key frame, at the end of a delay or at the end of a run, where the transform is mostly expected
 * to be the identity again. Completion callbacks tell a finished animation from one that was cut
 * off. The catalogue tests play the listed examples by way of their display texts and types, and
 * the last tests cover style properties kept on widgets and a label that copies its text.
 */
#include "ui/Animations.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include "support/Fakes.h"
#include "ui/ViewStyle.h"

namespace qm {
namespace {

// The expected distances in the tests come from this geometry: a view of 100 by 50 at (20, 0) in a
// parent of 300 by 600. Changing it changes nearly all the numbers below.
class AnimationTest : public ::testing::Test {
 protected:
  // A frame every millisecond: key frames and ends fall on frames.
  AnimationTest() : animator(clock, 0.001) {
    parent.resize(300, 600);
    view = new QWidget(&parent);
    view->setGeometry(20, 0, 100, 50);  // at the top of its parent
  }
  // Stands before the animator because members are built in this order and the animator's
  // constructor takes the clock.
  test::VirtualScheduler clock;
  Animator animator;
  QWidget parent;
  // Owned by the parent, which deletes it; the fixture must not.
  QWidget* view;
};

// The first peak, at 0.28 s, scales by 1 + 0.4 / 2 = 1.2.
TEST_F(AnimationTest, HopWithoutEdgeGrowsByHalfTheAmountWithoutMoving) {
  animator.hop(view, SimpleAnimationEdge::none, 0.4, 1.0, 0);
  clock.advance(0.28);
  const LayerTransform top = layerTransform(view);
  EXPECT_NEAR(top.sx, 1.2, 0.02);
  EXPECT_EQ(top.tx, 0);
  EXPECT_EQ(top.ty, 0);
  // Moves on by 0.56 s to the second peak at 0.84 s, where the growth is half the first: 1.1.
  clock.advance(0.56 + 0.28 - 0.28);
  EXPECT_NEAR(layerTransform(view).sx, 1.1, 0.02) << "the second, smaller hop";
  // Now at 1.04 s, past the duration of 1 s.
  clock.advance(0.2);
  EXPECT_TRUE(layerTransform(view).isIdentity());
}

// The amount is a share of the view's size along the axis of the move: 0.4 of the height 50 is 20,
// 0.4 of the width 100 is 40. Up and left are negative.
TEST_F(AnimationTest, HopTowardAnEdgeMovesByTheAmountOfTheViewsSize) {
  const struct {
    SimpleAnimationEdge edge;
    double tx, ty;
  } cases[] = {{SimpleAnimationEdge::top, 0, -20},
               {SimpleAnimationEdge::bottom, 0, 20},
               {SimpleAnimationEdge::left, -40, 0},
               {SimpleAnimationEdge::right, 40, 0}};
  for (const auto& c : cases) {
    animator.hop(view, c.edge, 0.4, 1.0, 0);
    clock.advance(0.28);
    EXPECT_NEAR(layerTransform(view).tx, c.tx, 1.0);
    EXPECT_NEAR(layerTransform(view).ty, c.ty, 1.0);
    EXPECT_DOUBLE_EQ(layerTransform(view).sx, 1.0);
    // Runs past the end, so the next edge starts from an untouched layer.
    clock.advance(1.0);
    EXPECT_TRUE(layerTransform(view).isIdentity());
  }
}

// The hidden view is shown by the call itself and already stands at its start offset before the
// clock moves, so it never appears at its final place first.
TEST_F(AnimationTest, SlideInFromTopStartsJustAboveTheParent) {
  view->hide();
  bool finished = false;
  animator.slideIn(view, SimpleAnimationEdge::top, 0, 0, 0.4, 0, [&](bool f) { finished = f; });
  EXPECT_FALSE(view->isHidden());
  EXPECT_EQ(layerTransform(view).ty, -50.0) << "the view's bottom edge on the parent's top edge";
  clock.advance(0.4);
  EXPECT_TRUE(layerTransform(view).isIdentity());
  EXPECT_TRUE(finished);
}

// Each offset takes the view just out of the parent: down by 600 - 0, left by 20 + 100 = 120,
// right by 300 - 20 = 280. Without a parent there is nothing to leave, and the offset is zero.
TEST_F(AnimationTest, EdgeOffsetsAgainstTheParent) {
  EXPECT_EQ(edgeOffset(view, SimpleAnimationEdge::bottom), QPointF(0, 600));
  EXPECT_EQ(edgeOffset(view, SimpleAnimationEdge::left), QPointF(-120, 0));
  EXPECT_EQ(edgeOffset(view, SimpleAnimationEdge::right), QPointF(280, 0));
  QWidget orphan;
  EXPECT_EQ(edgeOffset(&orphan, SimpleAnimationEdge::right), QPointF(0, 0));
}

// With no amount the shake still takes its 0.8 s and calls back at the end. The loop looks at the
// layer after each tenth of a second.
TEST_F(AnimationTest, ShakeWithoutAmountStaysStillAndEndsAtIdentity) {
  bool done = false;
  animator.shake(view, SimpleAnimationEdge::none, 0.0, 0.8, 0, [&](bool) { done = true; });
  for (int i = 0; i < 8; ++i) {
    clock.advance(0.1);
    EXPECT_TRUE(layerTransform(view).isIdentity());
  }
  EXPECT_TRUE(done);
}

// The first step is 0.2 of the height 50, so 10. The second reuses that 10 on the other axis, 10 *
// -0.85 = -8.5; the width 100 plays no part, or it would be -17.
TEST_F(AnimationTest, ShakeWithoutEdgeAlternatesBetweenTheAxes) {
  animator.shake(view, SimpleAnimationEdge::none, 0.2, 0.8, 0);
  clock.advance(0.1);  // end of the first key frame: down by 10
  EXPECT_NEAR(layerTransform(view).ty, 10, 0.5);
  EXPECT_NEAR(layerTransform(view).tx, 0, 0.5);
  clock.advance(0.1);  // second: the components swapped, then times -0.85
  EXPECT_NEAR(layerTransform(view).tx, -8.5, 0.5);
  EXPECT_NEAR(layerTransform(view).ty, 0, 0.5);
}

// Three animations follow one another on the same view, each starting from what the last one left
// behind.
TEST_F(AnimationTest, FadesPopsAndDelays) {
  animator.fadeIn(view, 0.5, 0.5);
  // The start value applies at once, not after the delay, so the view does not flash up while it
  // waits.
  EXPECT_EQ(layerOpacity(view), 0.0);
  clock.advance(0.5);
  EXPECT_EQ(layerOpacity(view), 0.0) << "still waiting for its delay";
  clock.advance(0.5);
  EXPECT_EQ(layerOpacity(view), 1.0);

  animator.popOut(view, 0.3, 1.0, 0);
  clock.advance(0.35);
  EXPECT_NEAR(layerTransform(view).sx, 1.1, 0.01) << "held at 1.1";
  clock.advance(0.7);
  // A pop-out keeps its small scale and zero opacity after it ends; the pop-in below has to undo
  // both.
  EXPECT_NEAR(layerTransform(view).sx, 0.3, 1e-9);
  EXPECT_EQ(layerOpacity(view), 0.0);

  animator.popIn(view, 0.5, 0.5, 0);
  clock.advance(0.5);
  EXPECT_TRUE(layerTransform(view).isIdentity());
  EXPECT_EQ(layerOpacity(view), 1.0);
}

// An optional tells a callback that never came from one that came with false. The deletion is
// noticed on a later frame, and the animation then leaves the running list.
TEST_F(AnimationTest, AnAnimationOfAViewThatIsGoneEndsUnfinished) {
  auto* doomed = new QWidget(&parent);
  std::optional<bool> finished;
  animator.fadeOut(doomed, 1.0, 0, [&](bool f) { finished = f; });
  delete doomed;
  clock.advance(0.1);
  ASSERT_TRUE(finished.has_value());
  EXPECT_FALSE(*finished);
  EXPECT_EQ(animator.running(), 0u);
}

// Texts and types must map both ways. The lookup is exact: a different case, or an edge the
// catalogue does not list, finds nothing.
TEST(AnimationCatalogue, DisplayTextsNameTheCalls) {
  for (AnimationExampleType t : Utilities::AllExamples) EXPECT_EQ(animationExample(displayText(t)), t);
  EXPECT_EQ(Utilities::AllExamples.front(), AnimationExampleType::fadeIn);
  EXPECT_EQ(Utilities::AllExamples.back(), AnimationExampleType::hopTowardRight);
  EXPECT_EQ(displayText(AnimationExampleType::fadeColor), QStringLiteral("fadeColor(toColor: .blue)"));
  EXPECT_EQ(displayText(AnimationExampleType::bounceOutToLeft), QStringLiteral("bounceOut(to: .left)"));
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
  for (AnimationExampleType t : Utilities::AllExamples) {
    // Adds 1 only for a run that reports true, so the total matches the catalogue's size only if
    // no example was cut off.
    playExample(animator, t, v, [&](bool f) { finished += f; });
    clock.advance(1.0);
  }
  EXPECT_EQ(finished, int(Utilities::AllExamples.size()));
  // The colour example leaves its target colour on the layer, and the examples played after it do
  // not take it away.
  EXPECT_EQ(ViewLayer::find(v)->backgroundColor(), QColor(Qt::blue));
}

TEST(ViewStyle, LayerPropertiesReadBackWhatWasSet) {
  QWidget w;
  // The style block selects the widget by its object name, so the name has to be set before the
  // radius and the width.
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
  b.setBordercolor(Qt::red);
  EXPECT_EQ(borderColor(&b), QColor(Qt::red));
}

TEST(ViewStyle, ShrinkingButtonTitles) {
  QPushButton b(QStringLiteral("A rather long title for a small button"));
  EXPECT_FALSE(adjustFontSizeToWidth(&b));
  QFont f = b.font();
  // Set in pixels because pixelSize() gives -1 for a font sized in points.
  f.setPixelSize(20);
  b.setFont(f);
  b.resize(80, 30);
  setAdjustFontSizeToWidth(&b, true);
  EXPECT_TRUE(adjustFontSizeToWidth(&b));
  EXPECT_EQ(b.font().pixelSize(), 10) << "never below half the size";
  b.setText(QStringLiteral("Ok"));
  // Switching the adjustment off brings back the 20 px the font had before it was shrunk.
  setAdjustFontSizeToWidth(&b, false);
  EXPECT_EQ(b.font().pixelSize(), 20);
}

// Copying an empty label still replaces what the clipboard held, and copying closes the edit menu.
// The second copy shows that no long press is needed first.
TEST(CopyableLabel, CopyPutsTheTextOnTheClipboard) {
  CopyableLabel label;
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
