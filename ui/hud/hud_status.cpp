/*
 * Creates the status counters under an anchor element and decides on every update which of them
 * show. Build attaches the panel to the anchor, so the counters are placed in the anchor's space,
 * and it makes the third counter only under certain conditions. Each update hides all counters and
 * then shows those whose conditions hold, which means a condition that lapses needs no code of its
 * own.
 */
#include "ui/hud/hud_status.h"

#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/play_hud.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

namespace hc = hud_constants;

UiHudStatusPanel::UiHudStatusPanel() = default;

void UiHudStatusPanel::update(float dt) {
  UiElement::update(dt);
  ui_hud_status_update(this);
}

UiHudStatusPanel* ui_hud_status_create(PlayHud* root, UiElement* anchor) {
  // UiHudRoot::build passes the content of slot 2, so an empty slot 2 means no status panel at
  // all.
  if (anchor == nullptr) return nullptr;
  auto* panel = new UiHudStatusPanel;
  ui_hud_status_build(panel, root, anchor);
  return panel;
}

void ui_hud_status_build(UiHudStatusPanel* panel, PlayHud* root, UiElement* anchor) {
  panel->owner = root;
  anchor->add_child(panel);
  float b[4];
  ui_element_get_bounds(b, anchor);
  // Just below the anchor: a height of 80 and a gap of 10 put all counters at y 90.
  const float y = (b[3] - b[1]) + hc::kStatusGap;
  UiHudIconCounter** fixed[2] = {&panel->counter_a, &panel->counter_b};
  for (int32_t i = 0; i < 2; ++i) {
    UiHudIconCounter* counter = ui_hud_icon_counter_create(hc::kHudFont, hc::kStatusIcons[i], 1);
    ui_element_add_child(panel, counter);
    ui_element_set_position(counter, hc::kStatusX[i], y, 0.0f);
    ui_element_set_visible(counter, 0);
    *fixed[i] = counter;
  }
  panel->status_flag = 0;
  UiGameServices& game = ui_game_services();
  // Read once here; a later change of the icon does not alter counter_c.
  const int32_t icon = game.script_status_icon();
  // An icon word outside the name table names no icon.
  if (game.profile_entry_selected() && icon >= 0 && icon < hc::kStatusIconTableSize) {
    panel->counter_c = ui_hud_icon_counter_create(hc::kHudFont, hc::kStatusIconTable[icon], 1);
    ui_element_add_child(panel, panel->counter_c);
    ui_element_set_position(panel->counter_c, hc::kStatusX[2], y, 0.0f);
  }
}

void ui_hud_status_update(UiHudStatusPanel* panel) {
  UiGameServices& game = ui_game_services();
  int32_t values[3];
  game.own_status_counters(values);
  for (UiHudIconCounter* counter : {panel->counter_a, panel->counter_b, panel->counter_c})
    if (counter != nullptr) ui_element_set_visible(counter, 0);
  if (panel->counter_a != nullptr && panel->owner != nullptr && ui_hud_flag_get(panel->owner)) {
    // Widened before the addition, so that the largest 32-bit value plus one does not overflow.
    ui_hud_counter_set_value(panel->counter_a, int64_t(values[0]) + 1);
    ui_element_set_visible(panel->counter_a, 1);
  }
  // With the game counter flag set, counters b and c both stay hidden from the step above.
  // status_flag is kept, so b returns as soon as the flag clears.
  const bool counted = game.game_counter_flag() == 0;
  if (counted && panel->counter_b != nullptr) {
    ui_hud_counter_set_value(panel->counter_b, values[1]);
    // Once shown it stays, even when the count falls back to 0.
    if (values[1] >= 1 || panel->status_flag) {
      panel->status_flag = 1;
      ui_element_set_visible(panel->counter_b, 1);
    }
  }
  // Unlike b, this counter has no threshold and shows a 0 as well.
  if (counted && game.play_counter_c_flag() == 0 && panel->counter_c != nullptr) {
    ui_hud_counter_set_value(panel->counter_c, values[2]);
    ui_element_set_visible(panel->counter_c, 1);
  }
}

}  // namespace vantor
