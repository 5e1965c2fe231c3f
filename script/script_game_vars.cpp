/*
 * Gives the extern declaration its one object, constant-initialised before any dynamic initialiser
 * runs.
 */
#include "script/script_game_vars.h"

namespace vantor {

ScriptGameVars script_game_vars;

}  // namespace vantor
