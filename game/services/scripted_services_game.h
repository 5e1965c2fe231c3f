// The game's side of the scripted entities' services: the play session's
// current entity and side rows, game flow's team events and the play
// state's sides.
#pragma once

#include "entities/scripted/scripted_services.h"

namespace vantor {

ScriptedEntityServices& game_scripted_services();

}  // namespace vantor
