#pragma once
// View animations addressed by edge (fade, slide, bounce, pop, shake, hop),
// driven by the scheduler's clock so that a virtual clock runs them in
// tests. Their arithmetic (curves, springs, key-frame paths, offsets) is in
// ui/AnimationTiming.h; this is the widget side.
//
// Every view has a layer: a transform (translation, scale, rotation about
// the view's centre), an opacity and an optional background colour, drawn
// by a graphics effect installed on first use. The widget's geometry and
// its place in a layout never change; only its picture moves.
#include <QColor>
#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Scheduler.h"
#include "ui/AnimationCatalogue.h"
#include "ui/AnimationTiming.h"

namespace qm {

// The graphics effect that draws a view through its layer.
class ViewLayer final : public QGraphicsEffect {
  Q_OBJECT
 public:
  // The layer of `view`, installed on first use.
  static ViewLayer* of(QWidget* view);
  // The layer of `view` if it has one.
  static ViewLayer* find(const QWidget* view);

  // Whether `view` is drawn: shown, in a window that is shown and not
  // minimized.
  static bool onScreen(const QWidget* view);

  LayerTransform transform() const { return transform_; }
  void setTransform(const LayerTransform& t);
  double opacity() const { return opacity_; }
  void setOpacity(double alpha);
  std::optional<QColor> backgroundColor() const { return background_; }
  void setBackgroundColor(const QColor& c);

  QRectF boundingRectFor(const QRectF& rect) const override;

 protected:
  void draw(QPainter* painter) override;

 private:
  explicit ViewLayer(QWidget* view);
  void changed();
  QPixmap picture(QPoint* offset);

  QWidget* view_;
  LayerTransform transform_;
  double opacity_ = 1.0;
  std::optional<QColor> background_;
  QPixmap picture_;
  QPoint pictureOffset_;
};

// Convenience readers (identity, 1 and none for a view without a layer).
LayerTransform layerTransform(const QWidget* view);
double layerOpacity(const QWidget* view);

// The offset that moves a view just past the edge of its parent (none for
// a view without a parent).
QPointF edgeOffset(const QWidget* view, SimpleAnimationEdge edge);

// Values an animation moves the layer to; unset members stay as they are.
struct LayerValues {
  std::optional<LayerTransform> transform;
  std::optional<double> opacity;
  std::optional<QColor> background;
};

struct KeyFrame {
  double relativeStart = 0;
  double relativeDuration = 1;
  LayerValues values;
};

class Animator {
 public:
  using Completion = std::function<void(bool finished)>;

  // Frames are drawn at most every `frameSeconds`, and only as often as
  // what animates on screen visibly changes.
  explicit Animator(Scheduler& scheduler, double frameSeconds = kFrameSeconds);
  ~Animator();
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  // The building blocks.
  QWidget* animate(QWidget* view, double duration, double delay, AnimationCurve curve, LayerValues to,
                   Completion completion = {});
  QWidget* animateSpring(QWidget* view, double duration, double delay, Spring spring, LayerValues to,
                         Completion completion = {});
  QWidget* animateKeyFrames(QWidget* view, double duration, double delay, CalculationMode mode,
                            std::vector<KeyFrame> frames, Completion completion = {});
  // As animate(), but the layer moves in `stepsPerSecond` even steps (a
  // whole number of them over `duration`), and a frame is drawn only when
  // it takes the next one: a small indicator that turns for minutes shows
  // as smooth at a dozen pictures a second as at the frame rate.
  QWidget* animateInSteps(QWidget* view, double duration, double stepsPerSecond, AnimationCurve curve, LayerValues to,
                          Completion completion = {});
  QWidget* springInFrom(QWidget* view, SimpleAnimationEdge from, double x, double y, double duration, double delay,
                        Spring spring, Completion completion = {});
  // Turns the view over about its horizontal middle, bottom edge first:
  // it folds flat, `midway` swaps what it shows while it is edge-on, and
  // it unfolds. The curve runs over the whole turn.
  QWidget* flipFromBottom(QWidget* view, double duration, AnimationCurve curve, std::function<void()> midway,
                          Completion completion = {});

  // The catalogue.
  QWidget* fadeIn(QWidget* view, double duration = 0.25, double delay = 0, Completion completion = {});
  QWidget* fadeOut(QWidget* view, double duration = 0.25, double delay = 0, Completion completion = {});
  QWidget* fadeColor(QWidget* view, const QColor& color, double duration = 0.3, double delay = 0,
                     Completion completion = {});
  QWidget* popIn(QWidget* view, double fromScale = 0.5, double duration = 0.5, double delay = 0,
                 Completion completion = {});
  QWidget* popOut(QWidget* view, double toScale = 0.5, double duration = 0.3, double delay = 0,
                  Completion completion = {});
  QWidget* slideIn(QWidget* view, SimpleAnimationEdge from = SimpleAnimationEdge::none, double x = 0, double y = 0,
                   double duration = 0.4, double delay = 0, Completion completion = {});
  QWidget* slideOut(QWidget* view, SimpleAnimationEdge to = SimpleAnimationEdge::none, double x = 0, double y = 0,
                    double duration = 0.25, double delay = 0, Completion completion = {});
  QWidget* bounceIn(QWidget* view, SimpleAnimationEdge from = SimpleAnimationEdge::none, double x = 0, double y = 0,
                    double duration = 0.5, double delay = 0, Completion completion = {});
  QWidget* bounceOut(QWidget* view, SimpleAnimationEdge to = SimpleAnimationEdge::none, double x = 0, double y = 0,
                     double duration = 0.35, double delay = 0, Completion completion = {});
  QWidget* shake(QWidget* view, SimpleAnimationEdge toward = SimpleAnimationEdge::none, double amount = 0.05,
                 double duration = 0.7, double delay = 0, Completion completion = {});
  QWidget* hop(QWidget* view, SimpleAnimationEdge toward = SimpleAnimationEdge::none, double amount = 0.1,
               double duration = 0.6, double delay = 0, Completion completion = {});

  // Animations running or waiting for their delay.
  std::size_t running() const;
  Scheduler& scheduler() const { return scheduler_; }

 private:
  struct Animation;
  void start(Animation a);
  // The next frame in `seconds`. The frame timer repeats: a frame that
  // asks for the same gap as the last one keeps it, so a steady animation
  // makes no timer per frame.
  void frameAfter(double seconds, bool fromFrame = false);
  // A view came on screen: frames at once if the animator was waiting.
  void wakeForScreen();
  void scheduleNextFrame(Date now);
  double secondsToNextChange(const Animation& a, double elapsed) const;
  // The progress (0 to 1) shown `elapsed` seconds after the start.
  double progressAt(const Animation& a, double elapsed) const;
  LayerValues valuesAt(const Animation& a, double t) const;
  void frame();
  void apply(Animation& a, double t);

  Scheduler& scheduler_;
  double frameSeconds_;
  std::vector<Animation> animations_;
  ScopedTimer frameTimer_;
  Date nextFrame_{};
  std::int64_t frameGapMs_ = 0;
  std::unique_ptr<QObject> showWatcher_;
  std::shared_ptr<bool> alive_;
};

// Plays a catalogue entry on `view` with the catalogue's arguments.
QWidget* playExample(Animator& animator, AnimationExampleType type, QWidget* view,
                     Animator::Completion completion = {});

}  // namespace qm
