/*
 * Holds the program's one services pointer, which is never null, so flow_services() can
 * dereference it without a check.
 */
#include "game/flow/flow_services.h"

#include "game/flow/flow_services_absent.h"

namespace vantor {

namespace {
AbsentFlowServices g_nothing_connected;
FlowServices* g_services = &g_nothing_connected;
}  // namespace

FlowServices& flow_services() { return *g_services; }

void flow_services_set(FlowServices* services) {
  g_services = services ? services : &g_nothing_connected;
}

}  // namespace vantor
