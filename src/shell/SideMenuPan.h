#pragma once
// The side menu's motion rules, apart from any widget: where the menu lies
// open and closed, how a drag moves it and the shade, and whether a drag
// that ends or a fling opens or closes it. Positions and speeds are in
// points of the window (one point is one pixel) and points per second.
#include <deque>
#include <optional>

#include "base/Timestamp.h"

namespace qm {

struct SideMenuGeometry {
  double revealWidth = 260;         // the menu's width
  double paddingForRotation = 150;  // how far beyond the left edge the closed menu lies
  double openOffset() const { return 0; }
  double closedOffset() const { return -(revealWidth + paddingForRotation); }
  double offsetFor(bool expanded) const { return expanded ? openOffset() : closedOffset(); }
};

inline constexpr double kMenuShadeOpen = 0.6;
inline constexpr double kMenuAnimationSeconds = 0.5;
inline constexpr double kMenuFlingSpeed = 550;  // points per second
inline constexpr double kMenuShadeFactor = 150;

class SideMenuPan {
 public:
  explicit SideMenuPan(SideMenuGeometry geometry = {}) : geometry_(geometry) {}

  enum class Start {
    none,    // no horizontal speed, or a direction that moves nothing
    cancel,  // a swipe right on an open menu: the gesture is dropped
    drag,    // the menu follows the pointer from now on
    fling,   // fast enough: the menu moves to the other state by itself
  };
  // The gesture began with horizontal `velocity` while the menu is
  // `expanded` or not.
  Start began(double velocity, bool expanded);

  struct Frame {
    std::optional<double> offset;  // none: the menu stays where it is
    double shadeAlpha = 0;
  };
  // The pointer is `translation` points right of where the gesture began.
  // Nothing unless a drag is on.
  std::optional<Frame> changed(double translation) const;
  // The gesture ended with the menu at `offset`: whether it opens (more
  // than half of it showing) or closes. Nothing unless a drag was on.
  std::optional<bool> ended(double offset);

  bool draggingIsEnabled() const { return dragging_; }
  double panBaseLocation() const { return base_; }

 private:
  SideMenuGeometry geometry_;
  bool dragging_ = false;
  double base_ = 0;
};

// The pointer's horizontal speed from its recent motion: the distance
// covered over the last 100 ms (or since the press, when that is sooner).
class PointerVelocity {
 public:
  void reset(Date at, double x);
  void add(Date at, double x);
  // Points per second; 0 before any motion.
  double velocity() const;

 private:
  struct Sample {
    Date at;
    double x;
  };
  std::deque<Sample> samples_;
};

}  // namespace qm
