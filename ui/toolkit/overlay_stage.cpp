#include "ui/toolkit/overlay_stage.h"

namespace vantor {

namespace {
uint32_t g_overlay_stage_word = 0;
}  // namespace

void ui_overlay_stage_word_set(uint32_t word) { g_overlay_stage_word = word; }
uint8_t ui_overlay_stage_active() { return g_overlay_stage_word != 0 ? 1 : 0; }
// The overlay stage itself arrives with the UI manager's layers.
void ui_overlay_stage_reset() { g_overlay_stage_word = 0; }

}  // namespace vantor
