/*
 * Hands out the installed services object, or the built-in default after null; the installer keeps
 * ownership of its object.
 */
#include "core/session/online_session_services.h"

namespace vantor {

namespace {
OnlineSessionServices g_neutral;
OnlineSessionServices* g_services = &g_neutral;
}  // namespace

OnlineSessionServices& online_session_services() { return *g_services; }
void online_session_services_set(OnlineSessionServices* services) { g_services = services ? services : &g_neutral; }

}  // namespace vantor
