// The JSON request builders' parameter slots and per-step service.
#pragma once

namespace vantor {

void request_params_slot_a_set(void* address);
void request_params_slot_b_set(void* address);
void* request_params_slot_a();
void* request_params_slot_b();
void request_builders_step();
void json_request_on_shutdown();

}  // namespace vantor
