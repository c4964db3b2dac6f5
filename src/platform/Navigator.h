#pragma once
// The window's stack of screens, built from the screen registry by identifier.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace qm {

class Navigator {
 public:
  virtual ~Navigator() = default;
  // Discards every screen on show and shows a fresh initial screen (the
  // side-menu container with the contact list).
  virtual void showInitial() = 0;
  // What a screen is handed before it loads (the contact it shows, the page
  // it opens).
  using Prepare = std::function<void(QWidget* screen)>;

  // Creates the screen registered under `identifier`, hands it to `prepare`,
  // then loads and pushes it; returns it (or nullptr for an unknown
  // identifier).
  virtual QWidget* push(const QString& identifier, bool animated, const Prepare& prepare) = 0;
  QWidget* push(const QString& identifier, bool animated) { return push(identifier, animated, {}); }
  // Shows a screen over the current one as a modal sheet (it rises from the
  // bottom); it leaves with pop like any other.
  virtual QWidget* present(const QString& identifier, const Prepare& prepare) {
    return push(identifier, true, prepare);
  }
  QWidget* present(const QString& identifier) { return present(identifier, {}); }
  // Creates the screen registered under `identifier` without showing it,
  // for a screen that embeds another (the side-menu container's content
  // and menu); the caller owns it. nullptr for an unknown identifier.
  virtual QWidget* instantiate(const QString& identifier) = 0;
  // Pops the top screen (never the root, nor the lock screen: it leaves by
  // naming itself).
  virtual void pop(bool animated) = 0;
  // Takes `screen` out of the stack wherever it is: on top it leaves as pop
  // does; below the top it goes without anything else changing. Nothing
  // for the root or a screen that is not in the stack.
  virtual void pop(QWidget* screen, bool animated) {
    (void)screen;
    pop(animated);
  }
  // Pops every screen above the root, except the lock screen and what it
  // shows over itself.
  virtual void popToRoot(bool animated) {
    // A navigator that does not tell its depth: pop never takes the root,
    // so popping as often as the deepest stack is deep leaves the root.
    constexpr int kDeepestStack = 8;
    for (int i = 0; i < kDeepestStack; ++i) pop(animated);
  }
  // Brings the window to the front.
  virtual void makeKeyAndVisible() = 0;
  // The screens above `screen` in the stack, lowest first (none when it is
  // on top); no list at all when the stack does not hold it (a screen
  // popped or discarded is not held, even before it is deleted).
  virtual std::optional<QList<QWidget*>> screensAbove(const QObject* screen) const {
    (void)screen;
    return std::nullopt;
  }
  bool holds(const QObject* screen) const { return screensAbove(screen).has_value(); }
  // Whether a covering screen (the lock) is in the stack.
  virtual bool isCovered() const { return false; }
};

}  // namespace qm
