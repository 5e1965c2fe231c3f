// The UI toolkit's manager objects and its fixed-step hooks.
#pragma once

#include <cstdint>

namespace vantor {

void ui_toolkit_init();
void ui_toolkit_shutdown();
void ui_step_begin();
void ui_step_end();
void ui_frame_counter_step(float dt);
uint32_t ui_frame_counter();

}  // namespace vantor
