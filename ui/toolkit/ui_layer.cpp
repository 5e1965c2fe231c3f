/*
 * Sends stage notifications down from the layer through the broadcast helpers and leaves focus
 * changes to the base class.
 */
#include "ui/toolkit/ui_layer.h"

namespace vantor {

UiLayer::UiLayer(const char* name) : UiElement(name) {}

void UiLayer::focus_gained() { UiElement::focus_gained(); }
void UiLayer::focus_lost() { UiElement::focus_lost(); }
void UiLayer::on_stage_enter_begin(UiStageRef* s) { ui_element_broadcast_stage_enter_begin(this, s); }
// Clearing comes after the broadcast, so children can still read the layer's stage while they are
// notified.
void UiLayer::on_stage_leave_end(UiStageRef* s) {
  ui_element_broadcast_stage_leave_end(this, s);
  stage = nullptr;
}
void UiLayer::on_stage_enter_end(UiStageRef* s) { ui_element_broadcast_stage_enter_end(this, s); }
void UiLayer::on_stage_leave_begin(UiStageRef* s) { ui_element_broadcast_stage_leave_begin(this, s); }
void UiLayer::update(float) {}

UiLayer* ui_layer_create(const char* name) { return new UiLayer(name); }

}  // namespace vantor
