/*
 * Keeps one file-local copy of each shared toolkit value and reaches it through plain accessors.
 * The setters for pointers only store them: replacing one frees nothing, so ownership stays with
 * the caller.
 */
#include "ui/toolkit/ui_globals.h"

#include "sound/sound_layer.h"
#include "ui/constants.h"

namespace vantor {

namespace {
uint32_t g_frame_counter = 0;
UiPanelHost* g_panel_host = nullptr;
UiElement* g_persistent_element = nullptr;
UiScreenRects g_screen_rects;
UiCloseCallback g_close_callback = nullptr;
}  // namespace

uint32_t ui_frame_counter_get() { return g_frame_counter; }
const uint32_t* ui_frame_counter_address() { return &g_frame_counter; }
void ui_frame_counter_advance() { ++g_frame_counter; }
// The manager's frame pass stamps elements with this count as an int32_t, and drawing skips
// negative stamps, so keep values below 0x80000000.
void ui_frame_counter_set(uint32_t value) { g_frame_counter = value; }

UiPanelHost* ui_panel_host_get() { return g_panel_host; }
void ui_panel_host_set(UiPanelHost* host) { g_panel_host = host; }
void ui_panel_host_update(UiPanelHost*, float) {}

UiElement* ui_persistent_element_get() { return g_persistent_element; }
void ui_persistent_element_set(UiElement* element) { g_persistent_element = element; }

UiScreenRects* ui_screen_rects_get() { return &g_screen_rects; }

void ui_close_callback_set(UiCloseCallback callback) { g_close_callback = callback; }

void ui_close_callback_invoke(const void* argument) {
  if (g_close_callback == nullptr) return;
  sound_trigger(ui_constants::kSoundBack);
  const int32_t record[2] = {-1, 0};
  // The record lives on this stack frame; a callback that needs it later must copy it.
  g_close_callback(argument, record);
}

}  // namespace vantor
