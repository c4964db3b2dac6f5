#include "ui/Animations.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "ui/ViewStyle.h"

namespace qm {

// ---------------------------------------------------------------------------
// The layer

ViewLayer::ViewLayer(QWidget* view) : QGraphicsEffect(view), view_(view) {}

ViewLayer* ViewLayer::of(QWidget* view) {
  if (auto* existing = find(view)) return existing;
  auto* layer = new ViewLayer(view);
  view->setGraphicsEffect(layer);
  return layer;
}

ViewLayer* ViewLayer::find(const QWidget* view) { return qobject_cast<ViewLayer*>(view->graphicsEffect()); }

void ViewLayer::changed() {
  updateBoundingRect();
  update();
}

void ViewLayer::setTransform(const LayerTransform& t) {
  if (t == transform_) return;
  transform_ = t;
  changed();
}

void ViewLayer::setOpacity(double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == opacity_) return;
  opacity_ = alpha;
  changed();
}

void ViewLayer::setBackgroundColor(const QColor& c) {
  background_ = c;
  changed();
}

namespace {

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

QRectF ViewLayer::boundingRectFor(const QRectF& rect) const {
  return matrixFor(transform_, rect).mapRect(rect).united(rect);
}

void ViewLayer::draw(QPainter* painter) {
  if (transform_.isIdentity() && opacity_ >= 1.0 && !background_) {
    drawSource(painter);
    return;
  }
  if (opacity_ <= 0.0) return;
  QPoint offset;
  const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  if (pm.isNull()) return;
  painter->save();
  painter->setOpacity(painter->opacity() * opacity_);
  const QRectF r(offset, QSizeF(pm.size()) / pm.devicePixelRatio());
  painter->setTransform(matrixFor(transform_, r), true);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setRenderHint(QPainter::Antialiasing);
  if (background_) {
    const double radius = cornerRadius(view_);
    painter->setPen(Qt::NoPen);
    painter->setBrush(*background_);
    painter->drawRoundedRect(r, radius, radius);
  }
  painter->drawPixmap(offset, pm);
  painter->restore();
}

LayerTransform layerTransform(const QWidget* view) {
  const ViewLayer* l = ViewLayer::find(view);
  return l ? l->transform() : LayerTransform{};
}

double layerOpacity(const QWidget* view) {
  const ViewLayer* l = ViewLayer::find(view);
  return l ? l->opacity() : 1.0;
}

QPointF edgeOffset(const QWidget* view, SimpleAnimationEdge edge) {
  const QWidget* parent = view->parentWidget();
  if (!parent) return {};
  const QRect g = view->geometry();
  switch (edge) {
    case SimpleAnimationEdge::none: return {};
    case SimpleAnimationEdge::top: return {0, -double(g.y() + g.height())};
    case SimpleAnimationEdge::bottom: return {0, double(parent->height() - g.y())};
    case SimpleAnimationEdge::left: return {-double(g.x() + g.width()), 0};
    case SimpleAnimationEdge::right: return {double(parent->width() - g.x()), 0};
  }
  return {};
}

// ---------------------------------------------------------------------------
// Timing

namespace {

// Cubic Bézier timing function through (0,0), (x1,y1), (x2,y2), (1,1).
double bezier(double x1, double y1, double x2, double y2, double x) {
  auto coord = [](double a, double b, double s) {
    const double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
  };
  double lo = 0, hi = 1, s = x;
  for (int i = 0; i < 40; ++i) {
    s = (lo + hi) / 2;
    if (coord(x1, x2, s) < x) lo = s;
    else hi = s;
  }
  return coord(y1, y2, s);
}

}  // namespace

double curveValue(AnimationCurve curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (t == 0.0 || t == 1.0) return t;
  switch (curve) {
    case AnimationCurve::linear: return t;
    case AnimationCurve::easeIn: return bezier(0.42, 0, 1, 1, t);
    case AnimationCurve::easeOut: return bezier(0, 0, 0.58, 1, t);
    case AnimationCurve::easeInOut: return bezier(0.42, 0, 0.58, 1, t);
  }
  return t;
}

double springValue(const Spring& spring, double duration, double seconds) {
  if (duration <= 0 || seconds >= duration) return 1.0;
  if (seconds <= 0) return 0.0;
  const double z = std::max(spring.damping, 0.01);
  const double v0 = spring.initialVelocity;
  if (z >= 1.0) {
    // Critically (or over-) damped: settled to a thousandth by the end.
    const double w = 9.0 / duration;
    return 1.0 - std::exp(-w * seconds) * (1.0 + (w - v0) * seconds);
  }
  // The envelope has shrunk to a thousandth by the end of the duration.
  const double w = std::log(1000.0) / (z * duration);
  const double wd = w * std::sqrt(1.0 - z * z);
  return 1.0 - std::exp(-z * w * seconds) * (std::cos(wd * seconds) + ((z * w - v0) / wd) * std::sin(wd * seconds));
}

// ---------------------------------------------------------------------------
// The animator

namespace {

using Vec = std::vector<double>;

Vec toVec(const LayerTransform& t) { return {t.tx, t.ty, t.sx, t.sy, t.rotation}; }
LayerTransform toTransform(const Vec& v) { return {v[0], v[1], v[2], v[3], v[4]}; }
Vec toVec(const QColor& c) { return {c.redF(), c.greenF(), c.blueF(), c.alphaF()}; }
QColor toColor(const Vec& v) {
  auto c = [](double x) { return float(std::clamp(x, 0.0, 1.0)); };
  return QColor::fromRgbF(c(v[0]), c(v[1]), c(v[2]), c(v[3]));
}

Vec lerp(const Vec& a, const Vec& b, double p) {
  Vec out(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i] + (b[i] - a[i]) * p;
  return out;
}

Vec catmullRom(const Vec& p0, const Vec& p1, const Vec& p2, const Vec& p3, double s) {
  Vec out(p1.size());
  const double s2 = s * s, s3 = s2 * s;
  for (std::size_t i = 0; i < p1.size(); ++i) {
    // A value held over a segment stays flat: no tangent where it is held.
    const double m1 = (p1[i] == p0[i] || p1[i] == p2[i]) ? 0.0 : (p2[i] - p0[i]) / 2;
    const double m2 = (p2[i] == p1[i] || p2[i] == p3[i]) ? 0.0 : (p3[i] - p1[i]) / 2;
    out[i] = (2 * s3 - 3 * s2 + 1) * p1[i] + (s3 - 2 * s2 + s) * m1 + (-2 * s3 + 3 * s2) * p2[i] + (s3 - s2) * m2;
  }
  return out;
}

struct Track {
  std::vector<std::pair<double, Vec>> points;

  Vec at(double t, CalculationMode mode) const {
    if (t <= points.front().first) return points.front().second;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const auto& [t1, v1] = points[i];
      const auto& [t2, v2] = points[i + 1];
      if (t > t2) continue;
      const double s = t2 > t1 ? (t - t1) / (t2 - t1) : 1.0;
      if (mode == CalculationMode::linear) return lerp(v1, v2, s);
      const Vec& v0 = points[i == 0 ? 0 : i - 1].second;
      const Vec& v3 = points[std::min(i + 2, points.size() - 1)].second;
      return catmullRom(v0, v1, v2, v3, s);
    }
    return points.back().second;
  }
};

// One property's path through the key frames, from its value at the start.
template <class Get>
std::optional<Track> trackOf(const Vec& from, const std::vector<KeyFrame>& frames, Get get) {
  Track track;
  track.points.push_back({0.0, from});
  bool any = false;
  for (const KeyFrame& f : frames) {
    std::optional<Vec> v = get(f.values);
    if (!v) continue;
    any = true;
    const double start = std::clamp(f.relativeStart, 0.0, 1.0);
    const double end = std::clamp(f.relativeStart + f.relativeDuration, start, 1.0);
    if (start > track.points.back().first) track.points.push_back({start, track.points.back().second});
    track.points.push_back({end, *v});
  }
  if (!any) return std::nullopt;
  return track;
}

// What an animation starts from: the layer as it is now.
LayerValues currentValues(const QWidget* view) {
  const ViewLayer* l = ViewLayer::find(view);
  const QColor background = l && l->backgroundColor() ? *l->backgroundColor()
                                                       : view->palette().color(view->backgroundRole());
  return {layerTransform(view), layerOpacity(view), background};
}

}  // namespace

struct Animator::Animation {
  enum class Kind { plain, spring, keyFrames };
  QPointer<QWidget> view;
  Kind kind = Kind::plain;
  double duration = 0;
  double delay = 0;
  Date created{};
  bool started = false;
  AnimationCurve curve = AnimationCurve::linear;
  Spring spring{};
  CalculationMode mode = CalculationMode::linear;
  std::vector<KeyFrame> frames;
  LayerValues from{};
  Completion completion;
};

Animator::Animator(Scheduler& scheduler, double frameSeconds)
    : scheduler_(scheduler), frameSeconds_(frameSeconds), alive_(std::make_shared<bool>(true)) {}

Animator::~Animator() { *alive_ = false; }

std::size_t Animator::running() const { return animations_.size(); }

void Animator::start(Animation a) {
  a.created = scheduler_.now();
  animations_.push_back(std::move(a));
  if (!frameTimer_.isActive()) frameTimer_.start(scheduler_, frameSeconds_, true, [this] { frame(); });
  // An animation without delay takes its starting values now.
  Animation& added = animations_.back();
  if (added.delay <= 0 && added.view) {
    added.started = true;
    added.from = currentValues(added.view);
  }
}

void Animator::apply(Animation& a, double t) {
  ViewLayer* layer = ViewLayer::of(a.view);
  if (a.kind == Animation::Kind::keyFrames) {
    if (auto tr = trackOf(toVec(*a.from.transform), a.frames,
                          [](const LayerValues& v) { return v.transform ? std::optional<Vec>(toVec(*v.transform)) : std::nullopt; }))
      layer->setTransform(toTransform(tr->at(t, a.mode)));
    if (auto tr = trackOf({*a.from.opacity}, a.frames,
                          [](const LayerValues& v) { return v.opacity ? std::optional<Vec>(Vec{*v.opacity}) : std::nullopt; }))
      layer->setOpacity(tr->at(t, a.mode)[0]);
    if (auto tr = trackOf(toVec(*a.from.background), a.frames,
                          [](const LayerValues& v) { return v.background ? std::optional<Vec>(toVec(*v.background)) : std::nullopt; }))
      layer->setBackgroundColor(toColor(tr->at(t, a.mode)));
    return;
  }
  const double p = a.kind == Animation::Kind::spring ? springValue(a.spring, a.duration, t * a.duration)
                                                     : curveValue(a.curve, t);
  const LayerValues& to = a.frames.front().values;
  if (to.transform) layer->setTransform(toTransform(lerp(toVec(*a.from.transform), toVec(*to.transform), p)));
  if (to.opacity) layer->setOpacity(*a.from.opacity + (*to.opacity - *a.from.opacity) * p);
  if (to.background) layer->setBackgroundColor(toColor(lerp(toVec(*a.from.background), toVec(*to.background), p)));
}

void Animator::frame() {
  const Date now = scheduler_.now();
  std::vector<std::pair<Completion, bool>> done;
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
    const double t = a.duration > 0 ? std::min(1.0, elapsed / a.duration) : 1.0;
    apply(a, t);
    if (t >= 1.0) {
      done.emplace_back(std::move(a.completion), true);
      animations_.erase(animations_.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
  if (animations_.empty()) frameTimer_.stop();
  const std::shared_ptr<bool> alive = alive_;
  for (auto& [completion, finished] : done) {
    if (completion) completion(finished);
    if (!*alive) return;
  }
}

QWidget* Animator::animate(QWidget* view, double duration, double delay, AnimationCurve curve, LayerValues to,
                           Completion completion) {
  start({.view = view, .kind = Animation::Kind::plain, .duration = duration, .delay = delay, .curve = curve,
         .frames = {KeyFrame{0, 1, std::move(to)}}, .completion = std::move(completion)});
  return view;
}

QWidget* Animator::animateSpring(QWidget* view, double duration, double delay, Spring spring, LayerValues to,
                                 Completion completion) {
  start({.view = view, .kind = Animation::Kind::spring, .duration = duration, .delay = delay, .spring = spring,
         .frames = {KeyFrame{0, 1, std::move(to)}}, .completion = std::move(completion)});
  return view;
}

QWidget* Animator::animateKeyFrames(QWidget* view, double duration, double delay, CalculationMode mode,
                                    std::vector<KeyFrame> frames, Completion completion) {
  start({.view = view, .kind = Animation::Kind::keyFrames, .duration = duration, .delay = delay, .mode = mode,
         .frames = std::move(frames), .completion = std::move(completion)});
  return view;
}

// ---------------------------------------------------------------------------
// The catalogue

namespace {

LayerValues transformTo(const LayerTransform& t) { return {t, std::nullopt, std::nullopt}; }

LayerTransform offsetTransform(const QWidget* view, SimpleAnimationEdge edge, double x, double y) {
  const QPointF o = edgeOffset(view, edge);
  return LayerTransform::translation(o.x() + x, o.y() + y);
}

}  // namespace

QWidget* Animator::fadeIn(QWidget* view, double duration, double delay, Completion completion) {
  view->setHidden(false);
  ViewLayer::of(view)->setOpacity(0);
  return animate(view, duration, delay, AnimationCurve::easeInOut, {std::nullopt, 1.0, std::nullopt},
                 std::move(completion));
}

QWidget* Animator::fadeOut(QWidget* view, double duration, double delay, Completion completion) {
  return animate(view, duration, delay, AnimationCurve::easeOut, {std::nullopt, 0.0, std::nullopt},
                 std::move(completion));
}

QWidget* Animator::fadeColor(QWidget* view, const QColor& color, double duration, double delay,
                             Completion completion) {
  return animate(view, duration, delay, AnimationCurve::easeIn, {std::nullopt, std::nullopt, color},
                 std::move(completion));
}

QWidget* Animator::popIn(QWidget* view, double fromScale, double duration, double delay, Completion completion) {
  view->setHidden(false);
  ViewLayer* layer = ViewLayer::of(view);
  layer->setOpacity(0);
  layer->setTransform(LayerTransform::scale(fromScale));
  return animateSpring(view, duration, delay, Spring{0.55, 3}, {LayerTransform::identity(), 1.0, std::nullopt},
                       std::move(completion));
}

QWidget* Animator::popOut(QWidget* view, double toScale, double duration, double delay, Completion completion) {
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
  ViewLayer::of(view)->setTransform(offsetTransform(view, from, x, y));
  return animateSpring(view, duration, delay, spring, {LayerTransform::identity(), 1.0, std::nullopt},
                       std::move(completion));
}

QWidget* Animator::slideIn(QWidget* view, SimpleAnimationEdge from, double x, double y, double duration,
                           double delay, Completion completion) {
  return springInFrom(view, from, x, y, duration, delay, Spring{1.0, 2}, std::move(completion));
}

QWidget* Animator::slideOut(QWidget* view, SimpleAnimationEdge to, double x, double y, double duration,
                            double delay, Completion completion) {
  return animate(view, duration, delay, AnimationCurve::easeOut, transformTo(offsetTransform(view, to, x, y)),
                 std::move(completion));
}

QWidget* Animator::bounceIn(QWidget* view, SimpleAnimationEdge from, double x, double y, double duration,
                            double delay, Completion completion) {
  return springInFrom(view, from, x, y, duration, delay, Spring{0.58, 7}, std::move(completion));
}

QWidget* Animator::bounceOut(QWidget* view, SimpleAnimationEdge to, double x, double y, double duration,
                             double delay, Completion completion) {
  const LayerTransform target = offsetTransform(view, to, x, y);
  const LayerTransform back = LayerTransform::translation(-0.2 * target.tx, -0.2 * target.ty);
  return animateKeyFrames(view, duration, delay, CalculationMode::cubic,
                          {KeyFrame{0.0, 0.2, transformTo(back)}, KeyFrame{0.2, 0.2, transformTo(back)},
                           KeyFrame{0.4, 0.6, transformTo(target)}},
                          std::move(completion));
}

QWidget* Animator::shake(QWidget* view, SimpleAnimationEdge toward, double amount, double duration, double delay,
                         Completion completion) {
  const QSize s = view->size();
  double dx = 0, dy = s.height() * amount;
  if (toward == SimpleAnimationEdge::left) dx = -s.width() * amount, dy = 0;
  else if (toward == SimpleAnimationEdge::right) dx = s.width() * amount, dy = 0;
  else if (toward == SimpleAnimationEdge::top) dy = -s.height() * amount;
  std::vector<KeyFrame> frames;
  for (int i = 0; i < 7; ++i) {
    frames.push_back({i * 0.125, 0.125, transformTo(LayerTransform::translation(dx, dy))});
    if (toward == SimpleAnimationEdge::none && i % 2 == 0) {
      const double swappedX = dy;
      dy = -dx;
      dx = swappedX;
    }
    dx *= -0.85;
    dy *= -0.85;
  }
  frames.push_back({7 * 0.125, 0.125, transformTo(LayerTransform::identity())});
  return animateKeyFrames(view, duration, delay, CalculationMode::cubic, std::move(frames), std::move(completion));
}

QWidget* Animator::hop(QWidget* view, SimpleAnimationEdge toward, double amount, double duration, double delay,
                       Completion completion) {
  const QSize s = view->size();
  double dx = 0, dy = 0, g = 0;
  switch (toward) {
    case SimpleAnimationEdge::right: dx = s.width() * amount; break;
    case SimpleAnimationEdge::left: dx = -s.width() * amount; break;
    case SimpleAnimationEdge::top: dy = -s.height() * amount; break;
    case SimpleAnimationEdge::bottom: dy = s.height() * amount; break;
    case SimpleAnimationEdge::none: g = amount * 0.5; break;
  }
  return animateKeyFrames(
      view, duration, delay, CalculationMode::linear,
      {KeyFrame{0.0, 0.28, transformTo(LayerTransform::translationScale(dx, dy, 1 + g))},
       KeyFrame{0.28, 0.28, transformTo(LayerTransform::identity())},
       KeyFrame{0.56, 0.28, transformTo(LayerTransform::translationScale(dx / 2, dy / 2, 1 + g / 2))},
       KeyFrame{0.84, 0.16, transformTo(LayerTransform::identity())}},
      std::move(completion));
}

namespace {

struct ExampleEntry {
  AnimationExampleType type;
  const char* text;
};

constexpr ExampleEntry kExamples[] = {
    {AnimationExampleType::fadeIn, "fadeIn()"},
    {AnimationExampleType::fadeOut, "fadeOut()"},
    {AnimationExampleType::fadeColor, "fadeColor(toColor: .blue)"},
    {AnimationExampleType::popIn, "popIn()"},
    {AnimationExampleType::popOut, "popOut()"},
    {AnimationExampleType::slideInFromTop, "slideIn(from: .top)"},
    {AnimationExampleType::slideInFromBottom, "slideIn(from: .bottom)"},
    {AnimationExampleType::slideInFromLeft, "slideIn(from: .left)"},
    {AnimationExampleType::slideInFromRight, "slideIn(from: .right)"},
    {AnimationExampleType::slideOutToTop, "slideOut(to: .top)"},
    {AnimationExampleType::slideOutToBottom, "slideOut(to: .bottom)"},
    {AnimationExampleType::slideOutToLeft, "slideOut(to: .left)"},
    {AnimationExampleType::slideOutToRight, "slideOut(to: .right)"},
    {AnimationExampleType::bounceInFromTop, "bounceIn(from: .top)"},
    {AnimationExampleType::bounceInFromBottom, "bounceIn(from: .bottom)"},
    {AnimationExampleType::bounceInFromLeft, "bounceIn(from: .left)"},
    {AnimationExampleType::bounceInFromRight, "bounceIn(from: .right)"},
    {AnimationExampleType::bounceOutToTop, "bounceOut(to: .top)"},
    {AnimationExampleType::bounceOutToBottom, "bounceOut(to: .bottom)"},
    {AnimationExampleType::bounceOutToLeft, "bounceOut(to: .left)"},
    {AnimationExampleType::bounceOutToRight, "bounceOut(to: .right)"},
    {AnimationExampleType::shake, "shake()"},
    {AnimationExampleType::shakeTowardLeft, "shake(toward: .left)"},
    {AnimationExampleType::shakeTowardTop, "shake(toward: .top)"},
    {AnimationExampleType::hop, "hop()"},
    {AnimationExampleType::hopTowardTop, "hop(toward: .top)"},
    {AnimationExampleType::hopTowardBottom, "hop(toward: .bottom)"},
    {AnimationExampleType::hopTowardLeft, "hop(toward: .left)"},
    {AnimationExampleType::hopTowardRight, "hop(toward: .right)"},
};

}  // namespace

QString displayText(AnimationExampleType type) {
  for (const ExampleEntry& e : kExamples)
    if (e.type == type) return QString::fromLatin1(e.text);
  return {};
}

std::optional<AnimationExampleType> animationExample(const QString& text) {
  for (const ExampleEntry& e : kExamples)
    if (text == QLatin1String(e.text)) return e.type;
  return std::nullopt;
}

const std::vector<AnimationExampleType> Utilities::AllExamples = [] {
  std::vector<AnimationExampleType> all;
  for (const ExampleEntry& e : kExamples) all.push_back(e.type);
  return all;
}();

QWidget* playExample(Animator& a, AnimationExampleType type, QWidget* view, Animator::Completion c) {
  using E = SimpleAnimationEdge;
  using T = AnimationExampleType;
  switch (type) {
    case T::fadeIn: return a.fadeIn(view, 0.25, 0, std::move(c));
    case T::fadeOut: return a.fadeOut(view, 0.25, 0, std::move(c));
    case T::fadeColor: return a.fadeColor(view, QColor(Qt::blue), 0.3, 0, std::move(c));
    case T::popIn: return a.popIn(view, 0.5, 0.5, 0, std::move(c));
    case T::popOut: return a.popOut(view, 0.5, 0.3, 0, std::move(c));
    case T::slideInFromTop: return a.slideIn(view, E::top, 0, 0, 0.4, 0, std::move(c));
    case T::slideInFromBottom: return a.slideIn(view, E::bottom, 0, 0, 0.4, 0, std::move(c));
    case T::slideInFromLeft: return a.slideIn(view, E::left, 0, 0, 0.4, 0, std::move(c));
    case T::slideInFromRight: return a.slideIn(view, E::right, 0, 0, 0.4, 0, std::move(c));
    case T::slideOutToTop: return a.slideOut(view, E::top, 0, 0, 0.25, 0, std::move(c));
    case T::slideOutToBottom: return a.slideOut(view, E::bottom, 0, 0, 0.25, 0, std::move(c));
    case T::slideOutToLeft: return a.slideOut(view, E::left, 0, 0, 0.25, 0, std::move(c));
    case T::slideOutToRight: return a.slideOut(view, E::right, 0, 0, 0.25, 0, std::move(c));
    case T::bounceInFromTop: return a.bounceIn(view, E::top, 0, 0, 0.5, 0, std::move(c));
    case T::bounceInFromBottom: return a.bounceIn(view, E::bottom, 0, 0, 0.5, 0, std::move(c));
    case T::bounceInFromLeft: return a.bounceIn(view, E::left, 0, 0, 0.5, 0, std::move(c));
    case T::bounceInFromRight: return a.bounceIn(view, E::right, 0, 0, 0.5, 0, std::move(c));
    case T::bounceOutToTop: return a.bounceOut(view, E::top, 0, 0, 0.35, 0, std::move(c));
    case T::bounceOutToBottom: return a.bounceOut(view, E::bottom, 0, 0, 0.35, 0, std::move(c));
    case T::bounceOutToLeft: return a.bounceOut(view, E::left, 0, 0, 0.35, 0, std::move(c));
    case T::bounceOutToRight: return a.bounceOut(view, E::right, 0, 0, 0.35, 0, std::move(c));
    case T::shake: return a.shake(view, E::none, 0.05, 0.7, 0, std::move(c));
    case T::shakeTowardLeft: return a.shake(view, E::left, 0.05, 0.7, 0, std::move(c));
    case T::shakeTowardTop: return a.shake(view, E::top, 0.05, 0.7, 0, std::move(c));
    case T::hop: return a.hop(view, E::none, 0.1, 0.6, 0, std::move(c));
    case T::hopTowardTop: return a.hop(view, E::top, 0.1, 0.6, 0, std::move(c));
    case T::hopTowardBottom: return a.hop(view, E::bottom, 0.1, 0.6, 0, std::move(c));
    case T::hopTowardLeft: return a.hop(view, E::left, 0.1, 0.6, 0, std::move(c));
    case T::hopTowardRight: return a.hop(view, E::right, 0.1, 0.6, 0, std::move(c));
  }
  return view;
}

}  // namespace qm
