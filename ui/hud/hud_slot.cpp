#include "ui/hud/hud_slot.h"

#include "ui/hud/hud_constants.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace hc = hud_constants;

UiHudSlot::UiHudSlot(int32_t slot_kind) : UiElement(hc::kSlotName), kind(slot_kind) {
  stage_ref = ui_stage_create();
  ui_stage_ref_set_value(stage_ref, this);
}

UiHudSlot::~UiHudSlot() {
  // Content never shown hangs nowhere: nothing else would delete it.
  if (content != nullptr && !content_placed && ui_element_get_parent(content) == nullptr)
    ui_element_release(content);
  content = nullptr;
  ui_stage_release_for_host(stage_ref, this);
  stage_ref = nullptr;
}

void ui_hud_slot_delete(UiHudSlot* slot, uint32_t flags) { slot->destroy(flags); }

void ui_hud_slot_set_content(UiHudSlot* slot, UiElement* element) {
  slot->content = element;
  slot->content_placed = 0;
}
UiElement* ui_hud_slot_get_content(const UiHudSlot* slot) { return slot->content; }

bool ui_hud_slot_start_offset(int32_t kind, Vec4* out) {
  // The screen size is the first of the viewport's rectangles.
  const UiScreenRect& screen = ui_screen_rects_get()->rects[0];
  const float w = screen.width;
  const float h = screen.height;
  const float f = hc::kSlideFactor;
  switch (kind) {
    case 0: *out = Vec4{-w * f, 0.0f, 0.0f, 0.0f}; return true;
    case 1: *out = Vec4{0.0f, -h * f, 0.0f, 0.0f}; return true;
    case 2: *out = Vec4{w + w * f, 0.0f, 0.0f, 0.0f}; return true;
    case 3: *out = Vec4{-w * f, h, 0.0f, 0.0f}; return true;
    case 4: *out = Vec4{0.0f, h, 0.0f, 0.0f}; return true;
    default: *out = Vec4{}; return false;
  }
}

void ui_hud_slot_show(UiHudSlot* slot) {
  UiElement* content = slot->content;
  if (content == nullptr) return;
  UiLayer* layer = ui_layer_create(hc::kSlotLayerName);
  // From here the content belongs to the layer's tree.
  slot->content_placed = 1;
  // Shown again: the content leaves the layer of the earlier showing.
  if (ui_element_get_parent(content) != nullptr) ui_element_detach(content);
  layer->add_child(content);
  Vec4 offset;
  UiStageTransition* transition = nullptr;
  if (ui_hud_slot_start_offset(slot->kind, &offset)) {
    transition = ui_new_element_d(&offset, 0);
  } else {
    // Without a region there is nothing to slide from: the content cuts in.
    transition = ui_new_element_c();
  }
  ui_stage_set_content(slot->stage_ref, layer, transition);
}

}  // namespace vantor
