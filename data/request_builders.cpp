/*
 * Holds two untyped pointers for callers to set and read back, both null until set; the step and
 * shutdown calls do nothing.
 */
#include "data/request_builders.h"

namespace vantor {

namespace {
void* g_slot_a = nullptr;
void* g_slot_b = nullptr;
}  // namespace

void request_params_slot_a_set(void* address) { g_slot_a = address; }
void request_params_slot_b_set(void* address) { g_slot_b = address; }
void* request_params_slot_a() { return g_slot_a; }
void* request_params_slot_b() { return g_slot_b; }
void request_builders_step() {}
void json_request_on_shutdown() {}

}  // namespace vantor
