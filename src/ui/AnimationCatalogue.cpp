/*
 * Translates between animation types and their display texts by searching one table from the top,
 * in either direction. The public list of all examples is filled from the same table, so its order
 * is the table's order and a new row reaches all three uses at once.
 */
#include "ui/AnimationCatalogue.h"

namespace qm {

namespace {

struct ExampleEntry {
  AnimationExampleType type;
  const char* text;
};

// A new enum value needs a row here: without one displayText() returns a null string and the list
// omits it. Texts must differ from each other, as the reverse lookup stops at the first match.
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

// The whole text must match, case included: "hop()" finds hop, while "hop" or "Hop()" gives
// nullopt.
std::optional<AnimationExampleType> animationExample(const QString& text) {
  for (const ExampleEntry& e : kExamples)
    if (text == QLatin1String(e.text)) return e.type;
  return std::nullopt;
}

// Filled during static initialisation. The table is constexpr and so is ready by then, but static
// initialisers in other source files cannot rely on this list being filled yet.
const std::vector<AnimationExampleType> Utilities::AllExamples = [] {
  std::vector<AnimationExampleType> all;
  for (const ExampleEntry& e : kExamples) all.push_back(e.type);
  return all;
}();

}  // namespace qm
