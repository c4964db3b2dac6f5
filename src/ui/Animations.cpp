#include "ui/Animations.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/ViewStyle.h"

namespace qm {

// ---------------------------------------------------------------------------
// The layer

ViewLayer::ViewLayer(QWidget* view) : QGraphicsEffect(view), view_(view) {}

// A view holds one graphics effect, so installing the layer deletes an effect of another kind that
// was there. The view owns the layer from then on.
ViewLayer* ViewLayer::of(QWidget* view) {
  if (auto* existing = find(view)) return existing;
  auto* layer = new ViewLayer(view);
  view->setGraphicsEffect(layer);
  return layer;
}

// The cast gives null both for a view without an effect and for one whose effect is not a layer.
ViewLayer* ViewLayer::find(const QWidget* view) { return qobject_cast<ViewLayer*>(view->graphicsEffect()); }

// Qt still reports a widget in a minimized window as visible, so the window is asked as well.
bool ViewLayer::onScreen(const QWidget* view) {
  if (!view->isVisible()) return false;
  const QWidget* window = view->window();
  return !window->isMinimized() && !window->isHidden();
}

// Repaints what the layer covers now: the view's picture as transformed
// (the repaint manager asks the effect for that rectangle), not its parent.
// A view off screen is not repainted; it is painted through its layer
// when it is shown again.
void ViewLayer::changed() {
  if (!onScreen(view_)) return;
  update();
  // The view's own update covers the view only; where the moved picture
  // lies outside it, the parent repaints (else its edge leaves a trail).
  if (QWidget* parent = view_->parentWidget())
    parent->update(boundingRectFor(QRectF(view_->rect())).toAlignedRect().translated(view_->pos()));
}

// Qt keeps the picture it renders of the view in its pixmap cache and drops
// it there whenever the view or a child of it asks to be repainted (not when
// the layer does). So while the cache still shares our copy, the view looks
// as it did: a moving or fading layer renders its view once, not each frame.
QPixmap ViewLayer::picture(QPoint* offset) {
  // Empty on the first use, and again after draw() has dropped the picture of a layer at rest.
  if (picture_.isNull() || picture_.isDetached())
    picture_ = sourcePixmap(Qt::LogicalCoordinates, &pictureOffset_, QGraphicsEffect::NoPad);
  *offset = pictureOffset_;
  return picture_;
}

// The repaint request covers the place the layer has at that moment, hence one before and one
// after the change. With only the second, a picture moved away could leave its old pixels behind.
void ViewLayer::setTransform(const LayerTransform& t) {
  if (t == transform_) return;
  changed();  // where the picture was
  transform_ = t;
  changed();  // where it is now
}

// An overshooting spring may ask for 1.1 and gets 1. The clamp comes before the comparison, so
// repeated overshoots cause no repaints.
void ViewLayer::setOpacity(double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == opacity_) return;
  opacity_ = alpha;
  changed();
}

// Nothing sets the colour back to none, so once a view has one, draw() no longer takes its direct
// path.
void ViewLayer::setBackgroundColor(const QColor& c) {
  background_ = c;
  changed();
}

namespace {

// Points pass through these steps from the last to the first: centre to origin, scale, turn, then
// back with the translation added, which is therefore neither scaled nor turned. For a 100 by 40
// rectangle at the origin with scale 0.5 and tx 10, the corner (0, 0) becomes (-50, -20), (-25,
// -10) and finally (35, 10).
QTransform matrixFor(const LayerTransform& t, const QRectF& r) {
  const QPointF c = r.center();
  QTransform m;
  m.translate(c.x() + t.tx, c.y() + t.ty);
  m.rotateRadians(t.rotation);
  m.scale(t.sx, t.sy);
  m.translate(-c.x(), -c.y());
  return m;
}

}  // namespace

// The resting place stays included: a 100 wide view moved right by 30 covers 0 to 130, not 30 to
// 130.
QRectF ViewLayer::boundingRectFor(const QRectF& rect) const {
  return matrixFor(transform_, rect).mapRect(rect).united(rect);
}

void ViewLayer::draw(QPainter* painter) {
  // A layer at rest lets the view paint directly and frees the stored picture. The next animation
  // renders it anew.
  if (transform_.isIdentity() && opacity_ >= 1.0 && !background_) {
    picture_ = QPixmap();
    drawSource(painter);
    return;
  }
  // At zero opacity the background colour is not drawn either, and no picture is rendered.
  if (opacity_ <= 0.0) return;
  QPoint offset;
  const QPixmap pm = picture(&offset);
  if (pm.isNull()) return;
  painter->save();
  // Multiplied rather than set, so an opacity already on the painter still counts.
  painter->setOpacity(painter->opacity() * opacity_);
  // The pixmap's size is in device pixels and the painter works in logical ones: 200 by 80 at a
  // ratio of 2 gives a rectangle of 100 by 40.
  const QRectF r(offset, QSizeF(pm.size()) / pm.devicePixelRatio());
  // Combined with the painter's own transform, which already places the view in its window;
  // replacing it would lose that position.
  painter->setTransform(matrixFor(transform_, r), true);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // The colour goes beneath the picture, under the same transform and opacity, so it shows only
  // where the view's own picture is see-through.
  if (background_) {
    const double radius = cornerRadius(view_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(*background_);
    painter->drawRoundedRect(r, radius, radius);
    painter->setRenderHint(QPainter::Antialiasing, false);
  }
  // The picture is filtered but its edges are not antialiased: a turned
  // picture's edges are transparent, and antialiased edges cut every row
  // into many spans, which the raster engine hands to worker threads.
  painter->drawPixmap(offset, pm);
  painter->restore();
}

// Reads through find() and not of(), so that asking for a value never installs an effect.
LayerTransform layerTransform(const QWidget* view) {
  const ViewLayer* l = ViewLayer::find(view);
  return l ? l->transform() : LayerTransform{};
}

double layerOpacity(const QWidget* view) {
  const ViewLayer* l = ViewLayer::find(view);
  return l ? l->opacity() : 1.0;
}

// The geometry is the resting place, which the layer does not alter, so the result is the same in
// the middle of a slide.
QPointF edgeOffset(const QWidget* view, SimpleAnimationEdge edge) {
  const QWidget* parent = view->parentWidget();
  if (!parent) return {};
  return edgeOffset(QRectF(view->geometry()), QSizeF(parent->size()), edge);
}

// ---------------------------------------------------------------------------
// The animator

namespace {

// The channel order must match colorFromVector(), which reads the four numbers by position.
AnimationVector toVector(const QColor& c) { return {c.redF(), c.greenF(), c.blueF(), c.alphaF()}; }
// Interpolation with an overshooting progress can leave the range 0 to 1, so each channel is
// brought back into it.
QColor colorFromVector(const AnimationVector& v) {
  auto c = [](double x) { return float(std::clamp(x, 0.0, 1.0)); };
  return QColor::fromRgbF(c(v[0]), c(v[1]), c(v[2]), c(v[3]));
}

// One property's path through the key frames, from its value at the start;
// none when no key frame moves it.
template <class Get>
std::optional<KeyFrameTrack> trackOf(AnimationVector from, const std::vector<KeyFrame>& frames, Get get) {
  // The starting value is the track's first point, and that alone does not count as a move.
  KeyFrameTrack track(std::move(from));
  for (const KeyFrame& f : frames)
    if (std::optional<AnimationVector> v = get(f.values)) track.add(f.relativeStart, f.relativeDuration, std::move(*v));
  // With no result the caller leaves the property unset, and apply() then does not touch it on the
  // layer.
  if (!track.moves()) return std::nullopt;
  return track;
}

// What an animation starts from: the layer as it is now.
LayerValues currentValues(const QWidget* view) {
  // All three members are filled in, even for a view without a layer; valuesAt() dereferences them
  // without a check.
  const ViewLayer* l = ViewLayer::find(view);
  const QColor background =
      l && l->backgroundColor() ? *l->backgroundColor() : view->palette().color(view->backgroundRole());
  return {layerTransform(view), layerOpacity(view), background};
}

}  // namespace

struct Animator::Animation {
  enum class Kind { plain, spring, keyFrames, flip };
  QPointer<QWidget> view;
  Kind kind = Kind::plain;
  double duration = 0;
  double delay = 0;
  // Even steps over the duration (0: continuous).
  int steps = 0;
  // Elapsed time counts from here, the delay included.
  Date created{};
  // Set once `from` has been read; until then `from` is empty and valuesAt() must not be called.
  bool started = false;
  AnimationCurve curve = AnimationCurve::linear;
  Spring spring{};
  CalculationMode mode = CalculationMode::linear;
  std::vector<KeyFrame> frames;
  std::function<void()> midway{};  // flip only: runs once, when edge-on
  LayerValues from{};
  Completion completion;
};

namespace {

// Calls back when a watched view is shown or its window changes state
// (minimized, restored).
class ShowWatcher final : public QObject {
 public:
  explicit ShowWatcher(std::function<void()> shown) : shown_(std::move(shown)) {}

 protected:
  // Returning false lets the event go on to the widget; the watcher only listens.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange) shown_();
    return false;
  }

 private:
  std::function<void()> shown_;
};

}  // namespace

// The watcher calls into this animator, which owns it; when it is destroyed Qt removes it from the
// views it filters.
Animator::Animator(Scheduler& scheduler, double frameSeconds)
    : scheduler_(scheduler),
      frameSeconds_(frameSeconds),
      showWatcher_(std::make_unique<ShowWatcher>([this] { wakeForScreen(); })),
      alive_(std::make_shared<bool>(true)) {}

// A callback run by frame() may delete the animator. The flag outlives it through the copy frame()
// holds.
Animator::~Animator() { *alive_ = false; }

std::size_t Animator::running() const { return animations_.size(); }

void Animator::start(Animation a) {
  a.created = scheduler_.now();
  if (a.view) {
    // A sleeping animator wakes when the view comes on screen.
    a.view->installEventFilter(showWatcher_.get());
    a.view->window()->installEventFilter(showWatcher_.get());
  }
  animations_.push_back(std::move(a));
  // An animation without delay takes its starting values now: those of
  // the view's animations whose time is up are their end values, though
  // their last frame (a step, or a frame due at this moment) is yet to come.
  Animation& added = animations_.back();
  if (added.delay <= 0 && added.view) {
    const Date now = scheduler_.now();
    for (std::size_t i = 0; i + 1 < animations_.size(); ++i) {
      Animation& other = animations_[i];
      if (other.view == added.view && other.started &&
          double((now - other.created).count()) / 1000.0 >= other.delay + other.duration)
        apply(other, 1.0);
    }
  }
  if (added.delay <= 0 && added.view) {
    added.started = true;
    added.from = currentValues(added.view);
  }
  if (!frameTimer_.isActive()) {
    frameAfter(frameSeconds_);
  } else if (added.view && ViewLayer::onScreen(added.view)) {
    wakeForScreen();
  }
}

void Animator::frameAfter(double seconds, bool fromFrame) {
  const auto gap = static_cast<std::int64_t>(seconds * 1000.0 + 0.5);
  nextFrame_ = scheduler_.now() + std::chrono::milliseconds(gap);
  // Called from a frame, a repeating timer with this gap fires just then.
  if (fromFrame && frameTimer_.isActive() && gap == frameGapMs_) return;
  frameGapMs_ = gap;
  frameTimer_.start(scheduler_, double(gap) / 1000.0, true, [this] { frame(); });
}

// Only ever shortens a wait: with 300 ms left the frame moves to one frame from now, with 10 ms
// left it stays. An idle timer is left alone, so showing a view with nothing to animate costs no
// frame.
void Animator::wakeForScreen() {
  // Waiting longer than a frame: frame now.
  if (frameTimer_.isActive() && double((nextFrame_ - scheduler_.now()).count()) / 1000.0 > frameSeconds_)
    frameAfter(frameSeconds_);
}

namespace {

// How much a view's picture changes from one set of layer values to
// another, in steps a viewer can see: device pixels that a corner moves,
// 64ths of opacity, 64ths of a colour channel.
double visibleChange(const QWidget* view, const LayerValues& a, const LayerValues& b) {
  // The largest single change counts, not the sum, so several changes below one step each do not
  // add up to a frame.
  double change = 0;
  if (a.transform && b.transform) {
    const QRectF r(QPointF(0, 0), QSizeF(view->size()));
    const QTransform ma = matrixFor(*a.transform, r), mb = matrixFor(*b.transform, r);
    // Under an affine transform no point of the rectangle moves farther than the corner that moves
    // most, so four points are enough.
    for (const QPointF& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
      const QPointF d = ma.map(corner) - mb.map(corner);
      // Half a logical pixel on a screen with a ratio of 2 is one device pixel, a full step.
      change = std::max(change, std::hypot(d.x(), d.y()) * view->devicePixelRatioF());
    }
  }
  // From 0.50 to 0.52 is 1.28 steps, enough for a frame; to 0.51 is 0.64, not enough.
  if (a.opacity && b.opacity) change = std::max(change, std::abs(*a.opacity - *b.opacity) * 64);
  if (a.background && b.background) {
    const AnimationVector ca = toVector(*a.background), cb = toVector(*b.background);
    for (std::size_t i = 0; i < ca.size() && i < cb.size(); ++i)
      change = std::max(change, std::abs(ca[i] - cb[i]) * 64);
  }
  return change;
}

// The slowest frame rate while something on screen moves, in frames.
constexpr int kLongestFrameGap = 6;

}  // namespace

double Animator::progressAt(const Animation& a, double elapsed) const {
  const double t = a.duration > 0 ? std::clamp((elapsed - a.delay) / a.duration, 0.0, 1.0) : 1.0;
  if (a.steps <= 0 || t >= 1.0) return t;
  // A step is taken at its moment, not a millisecond later.
  return std::floor(t * a.steps + 1e-6) / a.steps;
}

double Animator::secondsToNextChange(const Animation& a, double elapsed) const {
  if (elapsed < a.delay) return a.delay - elapsed;
  const double end = a.delay + a.duration;
  if (!a.view || !ViewLayer::onScreen(a.view)) return end - elapsed;
  if (a.steps > 0) {
    const double step = a.duration / a.steps;
    const double next = a.delay + (std::floor((elapsed - a.delay) / step + 1e-6) + 1) * step;
    return std::min(next, end) - elapsed;
  }
  const auto progress = [&](double at) { return progressAt(a, at); };
  const LayerValues shown = valuesAt(a, progress(elapsed));
  for (int k = 1; k <= kLongestFrameGap; ++k) {
    const double at = elapsed + k * frameSeconds_;
    if (at >= end) return end - elapsed;
    if (visibleChange(a.view, shown, valuesAt(a, progress(at))) >= 1.0) return k * frameSeconds_;
    // A flip swaps what it shows at the first frame past its middle.
    if (a.midway && flipPose(curveValue(a.curve, progress(at))).pastMiddle) return k * frameSeconds_;
  }
  return kLongestFrameGap * frameSeconds_;
}

// One frame whenever something on screen has changed by a step a viewer can
// see (a pixel, a 64th of opacity or colour), at most at the frame rate: a
// small or slow motion is drawn less often than a large or fast one. A view
// off screen is not drawn at all; its animation is woken only to start and
// to end, with the values of that moment.
void Animator::scheduleNextFrame(Date now) {
  if (animations_.empty()) {
    frameTimer_.stop();
    return;
  }
  double wait = std::numeric_limits<double>::infinity();
  for (const Animation& a : animations_)
    wait = std::min(wait, secondsToNextChange(a, double((now - a.created).count()) / 1000.0));
  frameAfter(std::max(wait, frameSeconds_), true);
}

// Changes nothing, so secondsToNextChange() can use it to look ahead. Members left unset in the
// result are those the animation does not drive.
LayerValues Animator::valuesAt(const Animation& a, double t) const {
  LayerValues out;
  if (a.kind == Animation::Kind::keyFrames) {
    using Vector = std::optional<AnimationVector>;
    // Each property gets its own track, so a key frame that sets only the opacity does not pin the
    // transform.
    if (auto tr = trackOf(toVector(*a.from.transform), a.frames, [](const LayerValues& v) {
          return v.transform ? Vector(toVector(*v.transform)) : std::nullopt;
        }))
      out.transform = transformFromVector(tr->at(t, a.mode));
    if (auto tr = trackOf({*a.from.opacity}, a.frames, [](const LayerValues& v) {
          return v.opacity ? Vector(AnimationVector{*v.opacity}) : std::nullopt;
        }))
      out.opacity = tr->at(t, a.mode)[0];
    if (auto tr = trackOf(toVector(*a.from.background), a.frames, [](const LayerValues& v) {
          return v.background ? Vector(toVector(*v.background)) : std::nullopt;
        }))
      out.background = colorFromVector(tr->at(t, a.mode));
    return out;
  }
  if (a.kind == Animation::Kind::flip) {
    const FlipPose pose = flipPose(curveValue(a.curve, t));
    // A flip does not build on the starting values: any earlier translation, scale or rotation of
    // the layer is replaced.
    out.transform = LayerTransform{0, 0, 1, pose.scaleY, 0};
    out.opacity = pose.opacity;
    return out;
  }
  // The spring is asked in seconds, the curve in progress, hence the multiplication. A spring's
  // result may pass 1 on the way.
  const double p =
      a.kind == Animation::Kind::spring ? springValue(a.spring, a.duration, t * a.duration) : curveValue(a.curve, t);
  const LayerValues& to = a.frames.front().values;
  if (to.transform) out.transform = transformFromVector(lerp(toVector(*a.from.transform), toVector(*to.transform), p));
  // From 0.2 to 1.0 at half progress this gives 0.6. Overshoot is not cut here but in
  // setOpacity().
  if (to.opacity) out.opacity = *a.from.opacity + (*to.opacity - *a.from.opacity) * p;
  if (to.background) out.background = colorFromVector(lerp(toVector(*a.from.background), toVector(*to.background), p));
  return out;
}

void Animator::apply(Animation& a, double t) {
  const LayerValues v = valuesAt(a, t);
  ViewLayer* layer = ViewLayer::find(a.view);
  if (!layer) {
    // A view without a layer is drawn as these values say: it gets one (and
    // is painted anew through it) once it moves.
    if ((!v.transform || v.transform->isIdentity()) && (!v.opacity || *v.opacity >= 1.0) && !v.background) return;
    layer = ViewLayer::of(a.view);
  }
  if (v.transform) layer->setTransform(*v.transform);
  if (v.opacity) layer->setOpacity(*v.opacity);
  if (v.background) layer->setBackgroundColor(*v.background);
}

void Animator::frame() {
  const Date now = scheduler_.now();
  std::vector<std::pair<Completion, bool>> done;
  std::vector<std::function<void()>> midways;
  for (std::size_t i = 0; i < animations_.size();) {
    Animation& a = animations_[i];
    if (!a.view) {
      done.emplace_back(std::move(a.completion), false);
      animations_.erase(animations_.begin() + std::ptrdiff_t(i));
      continue;
    }
    const double elapsed = double((now - a.created).count()) / 1000.0 - a.delay;
    if (elapsed < 0) {
      ++i;
      continue;
    }
    if (!a.started) {
      a.started = true;
      a.from = currentValues(a.view);
    }
    const double t = progressAt(a, elapsed + a.delay);
    apply(a, t);
    // A flip's swap runs with the completions, after this pass over the
    // list: it may start animations of its own.
    if (a.midway && flipPose(curveValue(a.curve, t)).pastMiddle) midways.push_back(std::exchange(a.midway, {}));
    if (t >= 1.0) {
      done.emplace_back(std::move(a.completion), true);
      animations_.erase(animations_.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
  scheduleNextFrame(now);
  const std::shared_ptr<bool> alive = alive_;
  for (auto& midway : midways) {
    midway();
    if (!*alive) return;
  }
  for (auto& [completion, finished] : done) {
    if (completion) completion(finished);
    if (!*alive) return;
  }
}

QWidget* Animator::flipFromBottom(QWidget* view, double duration, AnimationCurve curve, std::function<void()> midway,
                                  Completion completion) {
  // The flip branch of valuesAt() does not read the key frame. There is no delay, so the starting
  // values are read at once.
  start({.view = view,
         .kind = Animation::Kind::flip,
         .duration = duration,
         .curve = curve,
         .frames = {KeyFrame{}},
         .midway = std::move(midway),
         .completion = std::move(completion)});
  return view;
}

QWidget* Animator::animate(QWidget* view, double duration, double delay, AnimationCurve curve, LayerValues to,
                           Completion completion) {
  // The target travels as one key frame over the whole duration; plain and spring entries use its
  // values only and not its times.
  start({.view = view,
         .kind = Animation::Kind::plain,
         .duration = duration,
         .delay = delay,
         .curve = curve,
         .frames = {KeyFrame{0, 1, std::move(to)}},
         .completion = std::move(completion)});
  return view;
}

QWidget* Animator::animateInSteps(QWidget* view, double duration, double stepsPerSecond, AnimationCurve curve,
                                  LayerValues to, Completion completion) {
  start({.view = view,
         .kind = Animation::Kind::plain,
         .duration = duration,
         .steps = std::max(1, static_cast<int>(std::lround(duration * stepsPerSecond))),
         .curve = curve,
         .frames = {KeyFrame{0, 1, std::move(to)}},
         .completion = std::move(completion)});
  return view;
}

QWidget* Animator::animateSpring(QWidget* view, double duration, double delay, Spring spring, LayerValues to,
                                 Completion completion) {
  start({.view = view,
         .kind = Animation::Kind::spring,
         .duration = duration,
         .delay = delay,
         .spring = spring,
         .frames = {KeyFrame{0, 1, std::move(to)}},
         .completion = std::move(completion)});
  return view;
}

QWidget* Animator::animateKeyFrames(QWidget* view, double duration, double delay, CalculationMode mode,
                                    std::vector<KeyFrame> frames, Completion completion) {
  // The relative times are shares of the duration, with the delay not counted.
  start({.view = view,
         .kind = Animation::Kind::keyFrames,
         .duration = duration,
         .delay = delay,
         .mode = mode,
         .frames = std::move(frames),
         .completion = std::move(completion)});
  return view;
}

// ---------------------------------------------------------------------------
// The catalogue

namespace {

// Opacity and colour stay unset, so an animation to this target leaves them alone.
LayerValues transformTo(const LayerTransform& t) { return {t, std::nullopt, std::nullopt}; }

LayerTransform offsetTransform(const QWidget* view, SimpleAnimationEdge edge, double x, double y) {
  const QPointF o = edgeOffset(view, edge);
  // The extra x and y add to the edge offset: -120 from the edge and x = 10 give -110.
  return LayerTransform::translation(o.x() + x, o.y() + y);
}

// The key frames of shake and hop, as transforms of the layer.
std::vector<KeyFrame> layerKeyFrames(const std::vector<TransformKeyFrame>& frames) {
  std::vector<KeyFrame> out;
  out.reserve(frames.size());
  for (const TransformKeyFrame& f : frames)
    out.push_back({f.relativeStart, f.relativeDuration, transformTo(f.transform)});
  return out;
}

}  // namespace

QWidget* Animator::fadeIn(QWidget* view, double duration, double delay, Completion completion) {
  view->setHidden(false);
  // Must precede animate(), which without a delay reads the starting opacity at once. With a delay
  // the view is already shown but transparent while it waits.
  ViewLayer::of(view)->setOpacity(0);
  return animate(view, duration, delay, AnimationCurve::easeInOut, {std::nullopt, 1.0, std::nullopt},
                 std::move(completion));
}

QWidget* Animator::fadeOut(QWidget* view, double duration, double delay, Completion completion) {
  // The view ends transparent but not hidden: it keeps its place in the layout, and a caller who
  // wants it hidden does so in the completion.
  return animate(view, duration, delay, AnimationCurve::easeOut, {std::nullopt, 0.0, std::nullopt},
                 std::move(completion));
}

QWidget* Animator::fadeColor(QWidget* view, const QColor& color, double duration, double delay, Completion completion) {
  // The start is the layer's colour or, failing that, the palette's. The new colour stays on the
  // layer afterwards.
  return animate(view, duration, delay, AnimationCurve::easeIn, {std::nullopt, std::nullopt, color},
                 std::move(completion));
}

QWidget* Animator::popIn(QWidget* view, double fromScale, double duration, double delay, Completion completion) {
  view->setHidden(false);
  ViewLayer* layer = ViewLayer::of(view);
  layer->setOpacity(0);
  layer->setTransform(LayerTransform::scale(fromScale));
  // Damping below 1 lets the scale swing past full size before it settles, while the opacity stops
  // at 1.
  return animateSpring(view, duration, delay, Spring{0.55, 3}, {LayerTransform::identity(), 1.0, std::nullopt},
                       std::move(completion));
}

QWidget* Animator::popOut(QWidget* view, double toScale, double duration, double delay, Completion completion) {
  // The repeated 1.1 is a hold. Over 0.3 seconds the view grows until 0.06, waits until 0.15, then
  // shrinks and fades until 0.3. Only the last frame sets the opacity, so it keeps its starting
  // value until then.
  return animateKeyFrames(view, duration, delay, CalculationMode::cubic,
                          {KeyFrame{0.0, 0.2, transformTo(LayerTransform::scale(1.1))},
                           KeyFrame{0.2, 0.3, transformTo(LayerTransform::scale(1.1))},
                           KeyFrame{0.5, 0.5, {LayerTransform::scale(toScale), 0.0, std::nullopt}}},
                          std::move(completion));
}

// Shows the view offset towards `from` and springs it back into place.
QWidget* Animator::springInFrom(QWidget* view, SimpleAnimationEdge from, double x, double y, double duration,
                                double delay, Spring spring, Completion completion) {
  view->setHidden(false);
  // Set before the spring starts, which would otherwise begin from the old place. The target also
  // holds opacity 1, so a view faded out earlier becomes visible again.
  ViewLayer::of(view)->setTransform(offsetTransform(view, from, x, y));
  return animateSpring(view, duration, delay, spring, {LayerTransform::identity(), 1.0, std::nullopt},
                       std::move(completion));
}

QWidget* Animator::slideIn(QWidget* view, SimpleAnimationEdge from, double x, double y, double duration, double delay,
                           Completion completion) {
  // At critical damping the spring settles without swinging back and forth, which sets this apart
  // from bounceIn().
  return springInFrom(view, from, x, y, duration, delay, Spring{1.0, 2}, std::move(completion));
}

QWidget* Animator::slideOut(QWidget* view, SimpleAnimationEdge to, double x, double y, double duration, double delay,
                            Completion completion) {
  // The offset is computed at the call, so a resize during the delay is not taken into account.
  // The view stays out there, not hidden.
  return animate(view, duration, delay, AnimationCurve::easeOut, transformTo(offsetTransform(view, to, x, y)),
                 std::move(completion));
}

QWidget* Animator::bounceIn(QWidget* view, SimpleAnimationEdge from, double x, double y, double duration, double delay,
                            Completion completion) {
  return springInFrom(view, from, x, y, duration, delay, Spring{0.58, 7}, std::move(completion));
}

QWidget* Animator::bounceOut(QWidget* view, SimpleAnimationEdge to, double x, double y, double duration, double delay,
                             Completion completion) {
  const LayerTransform target = offsetTransform(view, to, x, y);
  // A fifth of the way in the opposite direction: for a target of -200 the view first moves to 40.
  // It gets there at 0.2 of the duration, holds until 0.4 and then leaves.
  const LayerTransform back = LayerTransform::translation(-0.2 * target.tx, -0.2 * target.ty);
  return animateKeyFrames(view, duration, delay, CalculationMode::cubic,
                          {KeyFrame{0.0, 0.2, transformTo(back)}, KeyFrame{0.2, 0.2, transformTo(back)},
                           KeyFrame{0.4, 0.6, transformTo(target)}},
                          std::move(completion));
}

QWidget* Animator::shake(QWidget* view, SimpleAnimationEdge toward, double amount, double duration, double delay,
                         Completion completion) {
  // The distances come from the size at the call. The last key frame is identity, so an offset the
  // layer had before is gone afterwards.
  return animateKeyFrames(view, duration, delay, CalculationMode::cubic,
                          layerKeyFrames(shakeKeyFrames(QSizeF(view->size()), toward, amount)), std::move(completion));
}

QWidget* Animator::hop(QWidget* view, SimpleAnimationEdge toward, double amount, double duration, double delay,
                       Completion completion) {
  return animateKeyFrames(view, duration, delay, CalculationMode::linear,
                          layerKeyFrames(hopKeyFrames(QSizeF(view->size()), toward, amount)), std::move(completion));
}

QWidget* playExample(Animator& a, AnimationExampleType type, QWidget* view, Animator::Completion c) {
  using E = SimpleAnimationEdge;
  using T = AnimationExampleType;
  // There is no default case, so compilers can warn when a new entry is not handled. The
  // completion is moved in one branch only, as each returns.
  switch (type) {
    case T::fadeIn:
      return a.fadeIn(view, 0.25, 0, std::move(c));
    case T::fadeOut:
      return a.fadeOut(view, 0.25, 0, std::move(c));
    case T::fadeColor:
      return a.fadeColor(view, QColor(Qt::blue), 0.3, 0, std::move(c));
    case T::popIn:
      return a.popIn(view, 0.5, 0.5, 0, std::move(c));
    case T::popOut:
      return a.popOut(view, 0.5, 0.3, 0, std::move(c));
    case T::slideInFromTop:
      return a.slideIn(view, E::top, 0, 0, 0.4, 0, std::move(c));
    case T::slideInFromBottom:
      return a.slideIn(view, E::bottom, 0, 0, 0.4, 0, std::move(c));
    case T::slideInFromLeft:
      return a.slideIn(view, E::left, 0, 0, 0.4, 0, std::move(c));
    case T::slideInFromRight:
      return a.slideIn(view, E::right, 0, 0, 0.4, 0, std::move(c));
    case T::slideOutToTop:
      return a.slideOut(view, E::top, 0, 0, 0.25, 0, std::move(c));
    case T::slideOutToBottom:
      return a.slideOut(view, E::bottom, 0, 0, 0.25, 0, std::move(c));
    case T::slideOutToLeft:
      return a.slideOut(view, E::left, 0, 0, 0.25, 0, std::move(c));
    case T::slideOutToRight:
      return a.slideOut(view, E::right, 0, 0, 0.25, 0, std::move(c));
    case T::bounceInFromTop:
      return a.bounceIn(view, E::top, 0, 0, 0.5, 0, std::move(c));
    case T::bounceInFromBottom:
      return a.bounceIn(view, E::bottom, 0, 0, 0.5, 0, std::move(c));
    case T::bounceInFromLeft:
      return a.bounceIn(view, E::left, 0, 0, 0.5, 0, std::move(c));
    case T::bounceInFromRight:
      return a.bounceIn(view, E::right, 0, 0, 0.5, 0, std::move(c));
    case T::bounceOutToTop:
      return a.bounceOut(view, E::top, 0, 0, 0.35, 0, std::move(c));
    case T::bounceOutToBottom:
      return a.bounceOut(view, E::bottom, 0, 0, 0.35, 0, std::move(c));
    case T::bounceOutToLeft:
      return a.bounceOut(view, E::left, 0, 0, 0.35, 0, std::move(c));
    case T::bounceOutToRight:
      return a.bounceOut(view, E::right, 0, 0, 0.35, 0, std::move(c));
    case T::shake:
      return a.shake(view, E::none, 0.05, 0.7, 0, std::move(c));
    case T::shakeTowardLeft:
      // The amount is a share of the view's size: 0.05 of a 200 wide view is a first move of 10
      // pixels.
      return a.shake(view, E::left, 0.05, 0.7, 0, std::move(c));
    case T::shakeTowardTop:
      return a.shake(view, E::top, 0.05, 0.7, 0, std::move(c));
    case T::hop:
      return a.hop(view, E::none, 0.1, 0.6, 0, std::move(c));
    case T::hopTowardTop:
      return a.hop(view, E::top, 0.1, 0.6, 0, std::move(c));
    case T::hopTowardBottom:
      return a.hop(view, E::bottom, 0.1, 0.6, 0, std::move(c));
    case T::hopTowardLeft:
      return a.hop(view, E::left, 0.1, 0.6, 0, std::move(c));
    case T::hopTowardRight:
      return a.hop(view, E::right, 0.1, 0.6, 0, std::move(c));
  }
  // Reached only with a value outside the listed ones: nothing is played and the completion is not
  // called.
  return view;
}

}  // namespace qm
