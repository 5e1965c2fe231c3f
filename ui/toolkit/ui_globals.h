// The toolkit's program-wide values: the UI frame counter, the persistent
// overlay, the front-end panel host and the screen rectangles.
#pragma once

#include <cstdint>

namespace vantor {

class UiElement;
struct UiPanelHost;

// One block per screen rectangle of the game object.
struct UiScreenRect {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float width = 0.0f;   // right - left
  float height = 0.0f;  // bottom - top
};

struct UiScreenRects {
  UiScreenRect rects[3];
};

// Advanced once per UI update (32-bit wrap); every element records it.
uint32_t ui_frame_counter_get();
const uint32_t* ui_frame_counter_address();
void ui_frame_counter_advance();
void ui_frame_counter_set(uint32_t value);

// Null until the front-end panel host exists.
UiPanelHost* ui_panel_host_get();
void ui_panel_host_set(UiPanelHost* host);
// The panel host's per-frame hook: nothing to do.
void ui_panel_host_update(UiPanelHost* host, float dt);

// Null until the front end's loading state has made it.
UiElement* ui_persistent_element_get();
void ui_persistent_element_set(UiElement* element);

UiScreenRects* ui_screen_rects_get();

// The close callback of the UI state: what a press of a close marker calls
// with its argument and the record (-1, 0). None is installed by default.
using UiCloseCallback = void (*)(const void* argument, const int32_t* record);
void ui_close_callback_set(UiCloseCallback callback);
// With a callback installed: the back sound (26), then the callback.
void ui_close_callback_invoke(const void* argument);

}  // namespace vantor
