// The game's side of the script host's services: the play's suspension,
// the script camera's step and return, and the spawn operations.
#pragma once

#include "script/script_game.h"

namespace vantor {

ScriptGameServices& game_script_services();

}  // namespace vantor
