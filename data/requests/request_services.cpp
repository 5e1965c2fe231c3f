/*
 * Routes callers of request_services() to the installed object, or to a built-in one while none is
 * set.
 */
#include "data/requests/request_services.h"

#include "platform/threads/timer.h"

namespace vantor {

namespace {
RequestServices g_neutral;
RequestServices* g_installed = nullptr;
}  // namespace

int64_t RequestServices::time_now() { return vantor::time_now(); }
double RequestServices::clock_seconds() { return clock_seconds_since_start(); }

RequestServices& request_services() { return g_installed ? *g_installed : g_neutral; }
// Not owned; null brings the neutral object back.
void request_services_set(RequestServices* services) { g_installed = services; }

}  // namespace vantor
