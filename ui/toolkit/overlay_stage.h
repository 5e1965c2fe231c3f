// The UI manager's overlay-stage word.
#pragma once

#include <cstdint>

namespace vantor {

void ui_overlay_stage_word_set(uint32_t word);
uint8_t ui_overlay_stage_active();
// Clears the word; an existing overlay stage is given fresh content.
void ui_overlay_stage_reset();

}  // namespace vantor
