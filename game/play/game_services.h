// Small services of the play state: the data-record names by code, the
// start-up reset of the play services, the analog dead zone and the
// one-line operations reached through operation tables.
#pragma once

#include <cstdint>

namespace vantor {

// Codes 0..80 have their own name; any other code the empty text.
const char* data_name_for_code(uint32_t code);
void play_services_init();
void text_panel_open_cb();
int32_t fixed_count_get();
const char* fixed_text_get();
uint32_t service_word_set(uint32_t value);
uint32_t service_word_get();
float value_deadzone_clamp(float x);

}  // namespace vantor
