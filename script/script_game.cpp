/*
 * Keeps one process-wide services pointer that is never null, so callers use the returned
 * reference without a check.
 */
#include "script/script_game.h"

#include "script/script_game_absent.h"

namespace vantor {

namespace {

AbsentScriptGameServices g_none;
ScriptGameServices* g_services = &g_none;

}  // namespace

ScriptGameServices& script_game_services() { return *g_services; }

void script_game_services_set(ScriptGameServices* services) { g_services = services ? services : &g_none; }

}  // namespace vantor
