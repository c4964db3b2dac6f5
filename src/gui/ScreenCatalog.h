#pragma once
#include "ui/ScreenRegistry.h"

namespace qm {

// Every screen of the application under its identifier; the initial screen
// is the side-menu container.
ScreenRegistry makeScreenRegistry();

}  // namespace qm
