// Neutral services of the widget toolkit's game side, for fixtures (tests
// and benchmarks) to derive from: every operation answers as a front end
// without a game would. A fixture overrides what it looks at.
#pragma once

#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_game_services_absent.h"

namespace vantor::test {

using NullUiGameServices = AbsentUiGameServices;

}  // namespace vantor::test
