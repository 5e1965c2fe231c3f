// Elements that stand for things drawn outside the flat widgets: an effect
// instance kept glued to an element (its world matrix, visibility and a draw
// group from the element's layer), and the model view, the element of one
// 3-D model view of the front end's model-view list. Both reach their
// instances through the toolkit's game services.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

// The draw group of an element's effective layer: 2 gives 3, 7 gives 8,
// 9 gives 10, every other layer 6.
int32_t ui_draw_group_for_layer(int32_t layer);
// Visible once the element was made at least two UI frames ago and is
// visible: nothing shows in its creation frame nor in the next.
uint8_t ui_element_shows_instance(const UiElement* element);

class UiEffectElement : public UiElement {
 public:
  UiEffectElement();
  // ui_effect_element_destruct: an owned instance is released.
  ~UiEffectElement() override;
  void update(float dt) override;                        // ui_effect_element_update
  void on_stage_leave_end(UiStageRef* stage) override;  // ui_effect_element_leave

  UiEffectHandle effect = 0;
  uint8_t owns_effect = 1;
};

// An instance of the named definition with the value, the element's world
// matrix, hidden, its flag byte set.
void ui_effect_element_create_effect(UiEffectElement* element, const char* definition, float value, uint8_t flag);
// Drives an instance someone else owns: it is never released here.
void ui_effect_element_attach(UiEffectElement* element, UiEffectHandle effect);

class UiModelView : public UiElement {
 public:
  UiModelView();  // ui_model_view_construct
  // An owned instance is removed from the list (once).
  ~UiModelView() override;
  void update(float dt) override;  // the instance's transform, visibility and layer
  void update_bounds() override;   // (0, 0, 0, 0): no room in layouts
  // The children first, then an owned instance is removed and forgotten, so
  // the destruction that follows removes nothing twice.
  void on_stage_leave_end(UiStageRef* stage) override;

  ModelView* instance = nullptr;
  uint8_t owns_instance = 1;
};

ModelView* ui_model_view_instance(const UiModelView* view);
// A new model view of the model in the list, owned by the element.
void ui_model_view_create_instance(UiModelView* view, const char* model, uint8_t flag);
void ui_model_view_attach_instance(UiModelView* view, ModelView* instance);

}  // namespace vantor
