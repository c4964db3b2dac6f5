#pragma once
// The arithmetic of the view animations, apart from any widget: timing
// curves, springs, key-frame paths, layer transforms, edge offsets and the
// key frames of shake and hop. QtCore only, so that it is tested without a
// window; ui/Animations.h puts it on views.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <utility>
#include <vector>

namespace qm {

// One frame of the interface: animations step, and bursts of changes are
// shown, at most this often.
inline constexpr double kFrameSeconds = 1.0 / 60;

enum class SimpleAnimationEdge { none, top, bottom, left, right };

// An affine transform kept in parts so that it interpolates like the
// phone's view transforms (a half turn stays a half turn).
struct LayerTransform {
  double tx = 0, ty = 0;
  double sx = 1, sy = 1;
  double rotation = 0;  // radians

  static LayerTransform identity() { return {}; }
  static LayerTransform translation(double x, double y) { return {x, y, 1, 1, 0}; }
  static LayerTransform scale(double s) { return {0, 0, s, s, 0}; }
  static LayerTransform translationScale(double x, double y, double s) { return {x, y, s, s, 0}; }
  bool isIdentity() const { return tx == 0 && ty == 0 && sx == 1 && sy == 1 && rotation == 0; }
  bool operator==(const LayerTransform&) const = default;
};

// --- Timing ---

enum class AnimationCurve { linear, easeIn, easeOut, easeInOut };

struct Spring {
  double damping = 1.0;          // ratio; 1 is critical
  double initialVelocity = 0.0;  // in whole distances per second
};

// Value of the curve at progress t in [0, 1].
double curveValue(AnimationCurve curve, double t);
// A view turned over about its horizontal middle, at progress p of the
// turn: its height as a share of the full one (cos of the angle), a shade
// that deepens as it turns away, and whether the back now faces the viewer.
struct FlipPose {
  double scaleY = 1;
  double opacity = 1;
  bool pastMiddle = false;
};
FlipPose flipPose(double p);

// Progress of a spring animation of `duration` seconds at `seconds`.
double springValue(const Spring& spring, double duration, double seconds);
// Ease in-out sine at t in [0, 1].
double easeInOutSine(double t);

// --- Key frames ---

enum class CalculationMode { linear, cubic };

// The values of one animated property as numbers (a transform's five
// parts, an opacity, a colour's four channels).
using AnimationVector = std::vector<double>;

AnimationVector toVector(const LayerTransform& t);
LayerTransform transformFromVector(const AnimationVector& v);
AnimationVector lerp(const AnimationVector& a, const AnimationVector& b, double p);

// The path of one property through the key frames that set it, starting at
// its value when the animation begins. A frame runs from its relative start
// to its end; between frames the value holds. Cubic paths keep a held value
// flat.
class KeyFrameTrack {
 public:
  explicit KeyFrameTrack(AnimationVector from);
  // A key frame that moves the property to `value`.
  void add(double relativeStart, double relativeDuration, AnimationVector value);
  // Whether any key frame moves the property.
  bool moves() const { return points_.size() > 1; }
  // The value at progress t in [0, 1].
  AnimationVector at(double t, CalculationMode mode) const;

 private:
  std::vector<std::pair<double, AnimationVector>> points_;
};

// --- Geometry of the catalogue's animations ---

// The offset that moves a view with frame `frame` (in its parent) just past
// `edge` of a parent of `parentSize`.
QPointF edgeOffset(const QRectF& frame, const QSizeF& parentSize, SimpleAnimationEdge edge);

struct TransformKeyFrame {
  double relativeStart = 0;
  double relativeDuration = 1;
  LayerTransform transform;
};

// Eight key frames of 0.125: seven moves toward `edge` by `amount` of the
// view's size, each the last one times -0.85 (without an edge the motion
// alternates between the axes), then back to identity.
std::vector<TransformKeyFrame> shakeKeyFrames(const QSizeF& size, SimpleAnimationEdge toward, double amount);
// Four key frames: out by `amount` of the view's size, back, out by half,
// back. Without an edge the view grows by half the amount instead.
std::vector<TransformKeyFrame> hopKeyFrames(const QSizeF& size, SimpleAnimationEdge toward, double amount);

}  // namespace qm
