#include "render/hub/drawing_hub.h"

#include "render/camera/constants.h"

#include <new>

#include "core/text/font_stack.h"
#include "core/text/text_layout.h"
#include "platform/system/service_registry.h"
#include "render/api/device_setup.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/scene_setup.h"
#include "render/api/scene_view.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/strip_batches.h"
#include "render/hub/hub_services.h"
#include "render/passes/frame_passes.h"
#include "render/passes/hub_create.h"
#include "render/loader/resource_loader.h"

namespace vantor {

DisplayDescriptor display_descriptor;

namespace {

void registry_store(uint32_t slot, void* service) {
  if (service_registry != nullptr && slot < service_registry->slots.size()) service_registry->slots[slot] = service;
}

void fonts_release() {
  if (font_name_stack) {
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

NameStack* font_name_stack = nullptr;
TextRenderContext** text_layout_service = nullptr;

void drawing_hub_fonts_setup() {
  fonts_release();
  void* memory = ::operator new(sizeof(NameStack), std::nothrow);
  if (memory) font_name_stack = name_stack_construct(memory);
  registry_store(ui_service_slot_a, font_name_stack);
  font_stack_hook();
  text_layout_service = new (std::nothrow) TextRenderContext*(nullptr);
  if (text_layout_service) text_context_create(text_layout_service);
  registry_store(ui_service_slot_b, text_layout_service);
  text_context_attach_font_stack(text_layout_service);
}

uint32_t drawing_hub_setup(int32_t passes_enabled) {
  display_descriptor = DisplayDescriptor{display_info.width, display_info.height, 1.0f};
  primitive_batches_setup();

  // The named-resource loader, before any UI element binds an image.
  resource_loader_create();
  hub_services_create();
  // The message-text service and its tables: the font stack and the text
  // context.
  drawing_hub_fonts_setup();

  if (passes_enabled == 1) hub_create();
  // Both strip batches exist before the first world update.
  strip_batches_setup();
  return 0;
}

void drawing_hub_release() {
  // What the scene's set-up built for the hub's passes: the effect objects
  // and their templates (a title started again sets them up anew).
  effect_objects_release_all();
  effect_templates_release();
  if (drawing_hub != nullptr) {
    hub_render_release(drawing_hub);
    delete drawing_hub;
    drawing_hub = nullptr;
  }
  resource_loader_release();
}

void drawing_hub_step() {}

void pass_driver_hook(int32_t passes_enabled) {
  if (passes_enabled == 1) frame_render_all();
}

void scene_setup_for_screen() { (void)scene_setup(scene_view()); }

void scalar_to_vec4(Vec4* out, float v) {
  *out = Vec4{v * camera_constants::kVecFactorX, v * camera_constants::kVecFactorY, v, 0.0f};
}

}  // namespace vantor
