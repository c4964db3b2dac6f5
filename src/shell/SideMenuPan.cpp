#include "shell/SideMenuPan.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace qm {

SideMenuPan::Start SideMenuPan::began(double velocity, bool expanded) {
  dragging_ = false;
  if (velocity > 0 && expanded) return Start::cancel;
  if (!((velocity > 0 && !expanded) || (velocity < 0 && expanded))) return Start::none;
  if (std::abs(velocity) > kMenuFlingSpeed) return Start::fling;
  dragging_ = true;
  base_ = expanded ? geometry_.revealWidth : 0;
  return Start::drag;
}

std::optional<SideMenuPan::Frame> SideMenuPan::changed(double translation) const {
  if (!dragging_) return std::nullopt;
  const double w = geometry_.revealWidth;
  const double x = base_ + translation;
  Frame f;
  f.shadeAlpha = std::clamp(x * kMenuShadeFactor / w / w, 0.0, kMenuShadeOpen);
  // Further right than the menu's width leaves it fully open.
  if (x <= w) f.offset = x - w;
  return f;
}

std::optional<bool> SideMenuPan::ended(double offset) {
  if (!dragging_) return std::nullopt;
  dragging_ = false;
  return offset > -geometry_.revealWidth * 0.5;
}

namespace {
constexpr auto kWindow = std::chrono::milliseconds(100);
}

void PointerVelocity::reset(Date at, double x) {
  samples_.clear();
  samples_.push_back({at, x});
}

void PointerVelocity::add(Date at, double x) {
  samples_.push_back({at, x});
  // Older motion never counts; keep the two newest whatever their age.
  while (samples_.size() > 2 && samples_.back().at - samples_.front().at > 10 * kWindow) samples_.pop_front();
}

double PointerVelocity::velocity() const {
  if (samples_.size() < 2) return 0;
  const Sample& last = samples_.back();
  // The oldest sample inside the window, or the one just before the last.
  auto first = samples_.begin();
  while (first + 1 != samples_.end() - 1 && last.at - first->at > kWindow) ++first;
  const double dx = last.x - first->x;
  if (dx == 0) return 0;
  const double seconds = std::chrono::duration<double>(last.at - first->at).count();
  // Motion within one clock tick counts as the fastest there is.
  if (seconds <= 0) return dx > 0 ? 1e6 : -1e6;
  return dx / seconds;
}

}  // namespace qm
