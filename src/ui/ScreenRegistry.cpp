/*
 * Builds a screen by calling the factory stored under its identifier, then names the screen with
 * that identifier.
 */
#include "ui/ScreenRegistry.h"

#include "ui/Screen.h"

namespace qm {

Screen* ScreenRegistry::create(const QString& identifier, AppContext& ctx) const {
  auto it = factories_.constFind(identifier);
  if (it == factories_.cend()) return nullptr;
  Screen* s = (*it)(ctx);
  if (s) s->setObjectName(identifier);
  return s;
}

}  // namespace qm
