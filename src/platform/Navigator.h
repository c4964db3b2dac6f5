#pragma once
// The window's stack of screens, built from the screen registry by identifier.
#include <QString>

class QWidget;

namespace qm {

class Navigator {
 public:
  virtual ~Navigator() = default;
  // Discards every screen on show and shows a fresh initial screen (the
  // side-menu container with the contact list).
  virtual void showInitial() = 0;
  // Creates the screen registered under `identifier` and pushes it; returns
  // it (or nullptr for an unknown identifier).
  virtual QWidget* push(const QString& identifier, bool animated) = 0;
  // Pops the top screen (never the root).
  virtual void pop(bool animated) = 0;
  // Brings the window to the front.
  virtual void makeKeyAndVisible() = 0;
};

}  // namespace qm
