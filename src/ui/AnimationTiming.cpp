/*
 * Computes animation values as pure functions of time: easing curves, a spring, a flip, key-frame
 * tracks and the offsets for slides, shakes and hops. Progress runs from 0 to 1, and the spring
 * alone takes seconds. Transforms are flattened to number vectors so that a track can blend them
 * component by component. A track is filled with add() in time order and then sampled with at().
 */
#include "ui/AnimationTiming.h"

#include <algorithm>
#include <cmath>

namespace qm {

// ---------------------------------------------------------------------------
// Timing

namespace {

// Cubic Bézier timing function through (0,0), (x1,y1), (x2,y2), (1,1).
double bezier(double x1, double y1, double x2, double y2, double x) {
  auto coord = [](double a, double b, double s) {
    const double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
  };
  // The curve gives x and y in terms of s, so s is first found for the wanted x. Halving works
  // because x grows with s when x1 and x2 lie in 0 to 1; 40 halvings narrow s to less than 1e-12.
  double lo = 0, hi = 1, s = x;
  for (int i = 0; i < 40; ++i) {
    s = (lo + hi) / 2;
    if (coord(x1, x2, s) < x)
      lo = s;
    else
      hi = s;
  }
  return coord(y1, y2, s);
}

}  // namespace

double curveValue(AnimationCurve curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (t == 0.0 || t == 1.0) return t;
  switch (curve) {
    case AnimationCurve::linear:
      return t;
    case AnimationCurve::easeIn:
      return bezier(0.42, 0, 1, 1, t);
    case AnimationCurve::easeOut:
      return bezier(0, 0, 0.58, 1, t);
    case AnimationCurve::easeInOut:
      return bezier(0.42, 0, 0.58, 1, t);
  }
  return t;
}

FlipPose flipPose(double p) {
  p = std::clamp(p, 0.0, 1.0);
  // At p = 0.25 the height is 0.707 and the second value 0.854. At 0.5 the height reaches 0, and
  // there the flag turns true, so the switch happens while nothing is visible edge-on.
  const double height = std::abs(std::cos(M_PI * p));
  return {height, 0.5 + 0.5 * height, p >= 0.5};
}

double springValue(const Spring& spring, double duration, double seconds) {
  if (duration <= 0 || seconds >= duration) return 1.0;
  if (seconds <= 0) return 0.0;
  // The floor keeps the division by z below from dividing by zero.
  const double z = std::max(spring.damping, 0.01);
  const double v0 = spring.initialVelocity;
  if (z >= 1.0) {
    // Critically (or over-) damped: settled to a thousandth by the end.
    const double w = 9.0 / duration;
    // With no initial velocity the remainder at the end is exp(-9) * 10, about 0.0012; the early
    // return above then snaps it to exactly 1.
    return 1.0 - std::exp(-w * seconds) * (1.0 + (w - v0) * seconds);
  }
  // The envelope has shrunk to a thousandth by the end of the duration.
  const double w = std::log(1000.0) / (z * duration);
  // Real and above zero because z is below 1 here. The sine factor below makes the starting slope
  // equal v0.
  const double wd = w * std::sqrt(1.0 - z * z);
  return 1.0 - std::exp(-z * w * seconds) * (std::cos(wd * seconds) + ((z * w - v0) / wd) * std::sin(wd * seconds));
}

double easeInOutSine(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return -(std::cos(M_PI * t) - 1.0) / 2.0;
}

// ---------------------------------------------------------------------------
// Key frames

AnimationVector toVector(const LayerTransform& t) { return {t.tx, t.ty, t.sx, t.sy, t.rotation}; }
// Needs at least five numbers, in the order toVector() writes them.
LayerTransform transformFromVector(const AnimationVector& v) { return {v[0], v[1], v[2], v[3], v[4]}; }

// b must be at least as long as a. p is not clamped, so values outside 0 to 1 extrapolate.
AnimationVector lerp(const AnimationVector& a, const AnimationVector& b, double p) {
  AnimationVector out(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i] + (b[i] - a[i]) * p;
  return out;
}

namespace {

AnimationVector catmullRom(const AnimationVector& p0, const AnimationVector& p1, const AnimationVector& p2,
                           const AnimationVector& p3, double s) {
  AnimationVector out(p1.size());
  const double s2 = s * s, s3 = s2 * s;
  for (std::size_t i = 0; i < p1.size(); ++i) {
    // A value held over a segment stays flat: no tangent where it is held.
    const double m1 = (p1[i] == p0[i] || p1[i] == p2[i]) ? 0.0 : (p2[i] - p0[i]) / 2;
    // With p0 = p1 = 0 and p2 = p3 = 10 both tangents are 0, so the value eases without overshoot:
    // 1.56 at s = 0.25 and 5 at 0.5.
    const double m2 = (p2[i] == p1[i] || p2[i] == p3[i]) ? 0.0 : (p3[i] - p1[i]) / 2;
    out[i] = (2 * s3 - 3 * s2 + 1) * p1[i] + (s3 - 2 * s2 + s) * m1 + (-2 * s3 + 3 * s2) * p2[i] + (s3 - s2) * m2;
  }
  return out;
}

}  // namespace

// This first point means the track is never empty, which front() and back() rely on.
KeyFrameTrack::KeyFrameTrack(AnimationVector from) { points_.push_back({0.0, std::move(from)}); }

void KeyFrameTrack::add(double relativeStart, double relativeDuration, AnimationVector value) {
  const double start = std::clamp(relativeStart, 0.0, 1.0);
  const double end = std::clamp(relativeStart + relativeDuration, start, 1.0);
  // A gap holds the last value: from A, add(0.2, 0.3, B) gives A at 0, A at 0.2 and B at 0.5.
  if (start > points_.back().first) points_.push_back({start, points_.back().second});
  points_.push_back({end, std::move(value)});
}

AnimationVector KeyFrameTrack::at(double t, CalculationMode mode) const {
  if (t <= points_.front().first) return points_.front().second;
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const auto& [t1, v1] = points_[i];
    const auto& [t2, v2] = points_[i + 1];
    if (t > t2) continue;
    const double s = t2 > t1 ? (t - t1) / (t2 - t1) : 1.0;
    if (mode == CalculationMode::linear) return lerp(v1, v2, s);
    // Past either end the end point stands in for its missing neighbour, which makes the tangent
    // there zero.
    const AnimationVector& v0 = points_[i == 0 ? 0 : i - 1].second;
    const AnimationVector& v3 = points_[std::min(i + 2, points_.size() - 1)].second;
    return catmullRom(v0, v1, v2, v3, s);
  }
  return points_.back().second;
}

// ---------------------------------------------------------------------------
// Geometry

QPointF edgeOffset(const QRectF& g, const QSizeF& parent, SimpleAnimationEdge edge) {
  // Moves the rectangle just outside the parent. For x 10, y 20, size 100 by 50 in a 300 by 600
  // parent: top -70, bottom 580, left -110, right 290.
  switch (edge) {
    case SimpleAnimationEdge::none:
      return {};
    case SimpleAnimationEdge::top:
      return {0, -(g.y() + g.height())};
    case SimpleAnimationEdge::bottom:
      return {0, parent.height() - g.y()};
    case SimpleAnimationEdge::left:
      return {-(g.x() + g.width()), 0};
    case SimpleAnimationEdge::right:
      return {parent.width() - g.x(), 0};
  }
  return {};
}

std::vector<TransformKeyFrame> shakeKeyFrames(const QSizeF& s, SimpleAnimationEdge toward, double amount) {
  double dx = 0, dy = s.height() * amount;
  if (toward == SimpleAnimationEdge::left)
    dx = -s.width() * amount, dy = 0;
  else if (toward == SimpleAnimationEdge::right)
    dx = s.width() * amount, dy = 0;
  else if (toward == SimpleAnimationEdge::top)
    dy = -s.height() * amount;
  std::vector<TransformKeyFrame> frames;
  for (int i = 0; i < 7; ++i) {
    frames.push_back({i * 0.125, 0.125, LayerTransform::translation(dx, dy)});
    // Without a direction the axis turns after every even step. Starting at (0, 10) the offsets
    // run (0, 10), (-8.5, 0), (7.2, 0), (0, 6.1), each 0.85 of the one before.
    if (toward == SimpleAnimationEdge::none && i % 2 == 0) {
      const double swappedX = dy;
      dy = -dx;
      dx = swappedX;
    }
    dx *= -0.85;
    dy *= -0.85;
  }
  frames.push_back({7 * 0.125, 0.125, LayerTransform::identity()});
  return frames;
}

std::vector<TransformKeyFrame> hopKeyFrames(const QSizeF& s, SimpleAnimationEdge toward, double amount) {
  double dx = 0, dy = 0, g = 0;
  switch (toward) {
    case SimpleAnimationEdge::right:
      dx = s.width() * amount;
      break;
    case SimpleAnimationEdge::left:
      dx = -s.width() * amount;
      break;
    case SimpleAnimationEdge::top:
      dy = -s.height() * amount;
      break;
    case SimpleAnimationEdge::bottom:
      dy = s.height() * amount;
      break;
    case SimpleAnimationEdge::none:
      g = amount * 0.5;
      break;
  }
  // Two hops, the second half as big, filling the time exactly. Toward the top with height 100 and
  // amount 0.2 the offsets are -20, 0, -10, 0; without a direction the scale goes 1.1, 1, 1.05, 1.
  return {{0.0, 0.28, LayerTransform::translationScale(dx, dy, 1 + g)},
          {0.28, 0.28, LayerTransform::identity()},
          {0.56, 0.28, LayerTransform::translationScale(dx / 2, dy / 2, 1 + g / 2)},
          {0.84, 0.16, LayerTransform::identity()}};
}

}  // namespace qm
