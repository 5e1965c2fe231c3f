// One of the HUD's five screen regions: an element with a stage of its own
// on which it shows one content element, sliding it in from outside the
// screen edge of its kind.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

struct UiStageRef;

class UiHudSlot : public UiElement {
 public:
  // ui_hud_slot_construct: a stage of its own, the slot as its owner.
  explicit UiHudSlot(int32_t kind);
  // ui_hud_slot_destruct: gives the stage reference back.
  ~UiHudSlot() override;

  int32_t kind;
  UiElement* content = nullptr;  // not owned once shown: it joins the layer's tree
  uint8_t content_placed = 0;    // 1 once a showing put the content in a layer
  UiStageRef* stage_ref = nullptr;
};

// The deleting form.
void ui_hud_slot_delete(UiHudSlot* slot, uint32_t flags);
void ui_hud_slot_set_content(UiHudSlot* slot, UiElement* element);
UiElement* ui_hud_slot_get_content(const UiHudSlot* slot);
// The start offset of a kind (x, y, z, w) at the viewport's size now; false
// for a kind outside 0 to 4.
bool ui_hud_slot_start_offset(int32_t kind, Vec4* out);
// Puts the content on the slot's stage in a new layer: it slides in from the
// kind's start offset (a kind outside 0 to 4 cuts). Nothing without content.
void ui_hud_slot_show(UiHudSlot* slot);

}  // namespace vantor
