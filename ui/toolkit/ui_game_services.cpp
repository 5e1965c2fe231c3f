/*
 * Keeps the services pointer non-null by swapping null for g_none, so the accessor can return a
 * reference.
 */
#include "ui/toolkit/ui_game_services.h"

#include "ui/toolkit/ui_game_services_absent.h"

namespace vantor {

namespace {
AbsentUiGameServices g_none;
UiGameServices* g_services = &g_none;
}  // namespace

UiGameServices& ui_game_services() { return *g_services; }
void ui_game_services_set(UiGameServices* services) { g_services = services ? services : &g_none; }

}  // namespace vantor
