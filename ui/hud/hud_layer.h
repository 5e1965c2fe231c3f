// The layer that carries the HUD during play. It hangs under the UI
// manager's screen parent; while it is on a stage it is the current HUD
// layer, and while it is fully switched in the HUD counts as shown.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_layer.h"

namespace vantor {

class PlayHud;

class UiHudLayer : public UiLayer {
 public:
  // ui_hud_layer_construct: the HUD of the current play, made and built
  // once, as the layer's child.
  UiHudLayer();

  // Enter: children first, then the current HUD layer.
  void on_stage_enter_begin(UiStageRef* stage) override;
  // Leave: the current HUD layer cleared, then the children.
  void on_stage_leave_end(UiStageRef* stage) override;
  // Activate: children first, then the HUD counts as shown.
  void on_stage_enter_end(UiStageRef* stage) override;
  // ui_hud_layer_deactivate.
  void on_stage_leave_begin(UiStageRef* stage) override;
  // The children, then the front-end panel host is emptied and closed.
  void focus_gained() override;

  PlayHud* display_root = nullptr;
};

extern UiHudLayer* hud_layer_current;
extern uint8_t hud_shown;

// The HUD the layer shows for the current play: the online HUD in a
// single-record play, else the participants HUD in game flow 6, else the
// local HUD.
PlayHud* ui_hud_layer_make_hud();

}  // namespace vantor
