/*
 * Records the display size, sets up the batches and services, publishes the hub, and last makes
 * the font stack and text context, which are entered in the service registry and linked. The two
 * font globals own what they point to, while the registry is handed the same pointers. One release
 * routine serves both a repeated font set-up and the program's exit.
 */
#include "render/drawing_hub.h"

#include <new>

#include "core/font_stack.h"
#include "core/text_layout.h"
#include "platform/service_registry.h"
#include "render/api/device_setup.h"
#include "render/batches/primitive_batches.h"
#include "render/frame_passes.h"
#include "render/hub_services.h"

namespace vantor {

namespace {
uint32_t g_draw_mode = 0;

// Does nothing without a registry or when the slot lies past its end.
void registry_enter(uint32_t slot, void* service) {
  if (service_registry && slot < service_registry->slots.size()) service_registry->slots[slot] = service;
}

void fonts_release() {
  if (font_name_stack) {
    // The stack was constructed in raw memory, so it is destroyed by hand and its block freed
    // separately.
    name_stack_destroy(font_name_stack);
    font_name_stack->~NameStack();
    ::operator delete(font_name_stack);
    font_name_stack = nullptr;
  }
  if (text_layout_service) {
    delete *text_layout_service;
    delete text_layout_service;
    text_layout_service = nullptr;
  }
}

// The stack and the context live until the program ends.
struct FontsAtExit {
  ~FontsAtExit() { fonts_release(); }
} g_fonts_at_exit;
}  // namespace

DisplayDescriptor display_descriptor;
NameStack* font_name_stack = nullptr;
TextRenderContext** text_layout_service = nullptr;

void drawing_hub_fonts_setup() {
  fonts_release();
  void* memory = ::operator new(sizeof(NameStack), std::nothrow);
  if (memory) font_name_stack = name_stack_construct(memory);
  // Entered even when null, so after a second run the slot no longer holds the released stack.
  registry_enter(font_stack_slot, font_name_stack);
  font_stack_hook();
  text_layout_service = new (std::nothrow) TextRenderContext*(nullptr);
  if (text_layout_service) text_context_create(text_layout_service);
  registry_enter(text_context_slot, text_layout_service);
  text_context_attach_font_stack(text_layout_service);
}

DrawingHub* drawing_hub = nullptr;

void drawing_hub_init(uint32_t draw_mode) {
  display_descriptor = DisplayDescriptor{display_info.width, display_info.height, 1.0f};
  primitive_batches_setup();
  static DrawingHub hub;
  g_draw_mode = draw_mode;
  hub_services_create();
  drawing_hub = &hub;
  drawing_hub_fonts_setup();
}
void drawing_hub_step() {}
// pending: the worker passes; the frame's own passes run here meanwhile.
void render_pass_driver_run(uint32_t draw_mode, const void* game) { frame_render_all(); }

// No render worker runs yet.
void render_worker_wait_idle() {}

}  // namespace vantor
