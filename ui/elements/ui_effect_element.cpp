/*
 * Keeps effect instances and 3-D model views in step with the UI elements that stand for them. An
 * update runs the base update first, then pushes the element's world matrix, visibility and draw
 * group to the instance through the game services. An ownership byte decides whether leaving the
 * stage or being destroyed gives the instance back; an attached one stays with its owner.
 */
#include "ui/elements/ui_effect_element.h"

#include "ui/constants.h"
#include "ui/toolkit/ui_globals.h"

namespace vantor {

namespace uc = ui_constants;

int32_t ui_draw_group_for_layer(int32_t layer) {
  for (const uc::UiLayerGroup& g : uc::kLayerDrawGroups)
    if (g.layer == layer) return g.group;
  return uc::kDefaultDrawGroup;
}

// An element made in frame 10 gives 0 in frames 10 and 11, since 10 + 1 < 11 is false, and can
// first give 1 in frame 12.
uint8_t ui_element_shows_instance(const UiElement* element) {
  return element->created_frame + 1 < ui_frame_counter_get() && ui_element_is_visible(element) ? 1 : 0;
}

// The effect element.

UiEffectElement::UiEffectElement() = default;

namespace {
// Zeroing the handle makes a second call do nothing, so an element that leaves the stage and is
// then destroyed releases its effect once.
void release_owned(UiEffectElement* e) {
  if (e->owns_effect == 0 || e->effect == 0) return;
  ui_game_services().effect_instance_release(e->effect);
  e->effect = 0;
}
}  // namespace

UiEffectElement::~UiEffectElement() { release_owned(this); }

void ui_effect_element_create_effect(UiEffectElement* element, const char* definition, float value, uint8_t flag) {
  UiGameServices& game = ui_game_services();
  element->effect = game.effect_instance_create(definition, 0);
  game.effect_instance_set_value(element->effect, value);
  game.effect_instance_set_transform(element->effect, ui_element_world_matrix(element));
  // Hidden until an update pushes the element's real visibility; the draw group is first set there
  // too.
  game.effect_instance_set_visible(element->effect, 0);
  game.effect_instance_set_flag(element->effect, flag);
}

void ui_effect_element_attach(UiEffectElement* element, UiEffectHandle effect) {
  element->effect = effect;
  element->owns_effect = 0;
}

void UiEffectElement::update(float dt) {
  UiElement::update(dt);
  if (effect == 0) return;
  UiGameServices& game = ui_game_services();
  game.effect_instance_set_transform(effect, ui_element_world_matrix(this));
  game.effect_instance_set_visible(effect, ui_element_shows_instance(this));
  game.effect_instance_set_group(effect, ui_draw_group_for_layer(ui_element_effective_layer(this)));
}

void UiEffectElement::on_stage_leave_end(UiStageRef* stage) {
  UiElement::on_stage_leave_end(stage);
  release_owned(this);
}

// The model view.

UiModelView::UiModelView() = default;

namespace {
void remove_owned(UiModelView* v) {
  if (v->owns_instance == 0 || v->instance == nullptr) return;
  ui_game_services().model_view_remove(v->instance);
  v->instance = nullptr;
}
}  // namespace

UiModelView::~UiModelView() { remove_owned(this); }

ModelView* ui_model_view_instance(const UiModelView* view) { return view->instance; }

void ui_model_view_create_instance(UiModelView* view, const char* model, uint8_t flag) {
  // An owned earlier instance has to go before the pointer is replaced, as its address is lost
  // afterwards.
  remove_owned(view);
  UiGameServices& game = ui_game_services();
  view->instance = game.model_view_add(model, flag);
  // Set even if the add gave null; the null test in remove_owned covers that case.
  view->owns_instance = 1;
  if (view->instance != nullptr)
    game.model_view_configure(view->instance, ui_element_world_matrix(view), 0,
                              ui_draw_group_for_layer(ui_element_effective_layer(view)));
}

void ui_model_view_attach_instance(UiModelView* view, ModelView* instance) {
  remove_owned(view);
  view->instance = instance;
  view->owns_instance = 0;
}

void UiModelView::update(float dt) {
  UiElement::update(dt);
  if (instance == nullptr) return;
  ui_game_services().model_view_configure(instance, ui_element_world_matrix(this), ui_element_shows_instance(this),
                                          ui_draw_group_for_layer(ui_element_effective_layer(this)));
}

void UiModelView::update_bounds() { ui_element_clear_bounds(this); }

void UiModelView::on_stage_leave_end(UiStageRef* stage) {
  UiElement::on_stage_leave_end(stage);
  remove_owned(this);
}

}  // namespace vantor
