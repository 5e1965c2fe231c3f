// The game's side of the script host's services: the play's suspension,
// the script camera's step and return, and the spawn operations.
#pragma once

#include "core/session/session_manager.h"
#include "script/script_game.h"

namespace vantor {

ScriptGameServices& game_script_services();

// The anchor an anchored scripted entity stands at: the local slot's
// (remainder by 4, a negative slot giving the zero position) while a session
// is attached, else 0.
int32_t scripted_anchor_index(const SessionManager* manager);

}  // namespace vantor
