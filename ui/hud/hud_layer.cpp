#include "ui/hud/hud_layer.h"

#include "core/text/action_queue.h"
#include "core/objects/element_registry.h"
#include "render/random/random_tables.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_online.h"
#include "ui/hud/hud_participants.h"
#include "ui/hud/hud_root.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/widgets/action_queue_views.h"

namespace vantor {

namespace hc = hud_constants;

UiHudLayer* hud_layer_current = nullptr;
uint8_t hud_shown = 0;

PlayHud* ui_hud_layer_make_hud() {
  UiGameServices& game = ui_game_services();
  if (game.play_single_record()) return ui_match_overlay_create();
  if (game.flow_state_id() == hc::kFlowRosterPlay) return ui_hud_participants_create();
  return ui_hud_root_create();
}

UiHudLayer::UiHudLayer() : UiLayer(hc::kLayerName) {
  display_root = ui_hud_layer_make_hud();
  ui_element_add_child(this, display_root);
}

void UiHudLayer::on_stage_enter_begin(UiStageRef* stage) {
  UiLayer::on_stage_enter_begin(stage);
  hud_layer_current = this;
  // The in-play overlay hands its focus on to the HUD, whose focus closes
  // the front end's panels.
  overlay_handler = this;
}

void UiHudLayer::on_stage_leave_end(UiStageRef* stage) {
  // Cleared whoever is current: a later layer's enter may have replaced it.
  hud_layer_current = nullptr;
  overlay_handler = nullptr;
  UiLayer::on_stage_leave_end(stage);
}

void UiHudLayer::on_stage_enter_end(UiStageRef* stage) {
  UiLayer::on_stage_enter_end(stage);
  hud_shown = 1;
}

void UiHudLayer::on_stage_leave_begin(UiStageRef* stage) {
  random_tables_reset();
  // The queue must exist before the elements are walked.
  action_queue_get();
  element_registry_visit_all();
  UiLayer::on_stage_leave_begin(stage);
  hud_shown = 0;
}

void UiHudLayer::focus_gained() {
  UiLayer::focus_gained();
  UiPanelHost* host = ui_panel_host_get();
  if (host == nullptr || host->header_bar == nullptr) return;
  ui_panel_host_reset_title(host);
  ui_panel_host_clear_description(host);
  ui_panel_host_close(host, 0);
}

}  // namespace vantor
