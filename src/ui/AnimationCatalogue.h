#pragma once
// The catalogue of view animations: one entry per animation call, each
// named by its display text. QtCore only; playExample() in ui/Animations.h
// plays an entry on a view.
#include <QString>
#include <optional>
#include <vector>

namespace qm {

// The catalogue: each entry's display text is its animation call.
enum class AnimationExampleType {
  fadeIn,
  fadeOut,
  fadeColor,
  popIn,
  popOut,
  slideInFromTop,
  slideInFromBottom,
  slideInFromLeft,
  slideInFromRight,
  slideOutToTop,
  slideOutToBottom,
  slideOutToLeft,
  slideOutToRight,
  bounceInFromTop,
  bounceInFromBottom,
  bounceInFromLeft,
  bounceInFromRight,
  bounceOutToTop,
  bounceOutToBottom,
  bounceOutToLeft,
  bounceOutToRight,
  shake,
  shakeTowardLeft,
  shakeTowardTop,
  hop,
  hopTowardTop,
  hopTowardBottom,
  hopTowardLeft,
  hopTowardRight,
};

QString displayText(AnimationExampleType type);
// The entry whose display text is `text`, if any.
std::optional<AnimationExampleType> animationExample(const QString& text);

struct Utilities {
  static const std::vector<AnimationExampleType> AllExamples;
};

}  // namespace qm
