/*
 * Sets up the panels of ordinary play on top of PlayHud, and serves as the first stage of a
 * derived build such as UiHudParticipants::build. The flow id decides whether a rival panel exists
 * and which slot takes it, while the game mode picks the mode panel. Slot 2 has to be filled
 * before the status panel is made, because that panel hangs from its content.
 */
#include "ui/hud/hud_root.h"

#include <new>

#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_panels.h"
#include "ui/hud/hud_slot.h"
#include "ui/hud/hud_status.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

namespace hc = hud_constants;

UiHudRoot::UiHudRoot() : PlayHud(hc::kHudName) {}

void UiHudRoot::build() {
  PlayHud::build();
  UiGameServices& game = ui_game_services();
  const uint32_t flow = game.flow_state_id();
  main_panel = ui_hud_score_panel_create(this);

  switch (game.script_game_mode()) {
    case hc::kModeFive: mode_panel = ui_hud_mode5_panel_create(); break;
    case hc::kModeSix: mode_panel = ui_hud_mode6_panel_create(); break;
    default: mode_panel = new (std::nothrow) UiHudGeneralPanel; break;
  }

  // In the roster flow rival_panel stays null, hence the null checks below.
  if (flow != hc::kFlowRosterPlay) rival_panel = ui_hud_rival_panel_create(this);

  float frame[4];
  game.screen_rect(2, frame);
  float b[4];
  if (flow == hc::kFlowRivalTopA || flow == hc::kFlowRivalTopB) {
    ui_hud_slot_set_content(slots[2], rival_panel);
    if (rival_panel != nullptr) {
      ui_element_get_bounds(b, rival_panel);
      // Right-aligned by its width: a frame right of 1240 and a panel 200 wide give x 1040.
      ui_element_set_position(rival_panel, frame[2] - (b[2] - b[0]), frame[1], 0.0f);
    }
  } else {
    ui_hud_slot_set_content(slots[2], ui_hud_award_panel_create(this));
    if (rival_panel != nullptr) {
      ui_hud_slot_set_content(slots[3], rival_panel);
      ui_element_get_bounds(b, rival_panel);
      // Bottom-left corner instead, raised by the panel's own height.
      ui_element_set_position(rival_panel, frame[0], frame[3] - (b[3] - b[1]), 0.0f);
    }
  }
  ui_hud_slot_set_content(slots[0], main_panel);
  ui_hud_slot_set_content(slots[1], mode_panel);
  status_panel = ui_hud_status_create(this, ui_hud_slot_get_content(slots[2]));
}

void UiHudRoot::update(float dt) {
  PlayHud::update(dt);
  // The mode is read again on each update, so a change of mode reaches the flag without a rebuild.
  flag_b = ui_game_services().script_game_mode() == hc::kModeNoSecondFlag ? 0 : 1;
}

UiHudRoot* ui_hud_root_create() {
  auto* root = new UiHudRoot;
  root->build();
  return root;
}

}  // namespace vantor
