// Neutral services of the script host's and the scripted entities' game
// side, for fixtures to derive from: every operation answers as a game with
// no play, entities or participants would. A fixture overrides what it
// looks at.
#pragma once

#include <vector>

#include "entities/scripted/scripted_services_absent.h"
#include "script/script_game.h"
#include "script/script_game_absent.h"

namespace vantor::test {

using NullScriptGameServices = AbsentScriptGameServices;

using NullScriptedEntityServices = AbsentScriptedServices;

}  // namespace vantor::test
