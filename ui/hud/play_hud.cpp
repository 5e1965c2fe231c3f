#include "ui/hud/play_hud.h"

#include "ui/hud/hud_slot.h"
#include "ui/ui_game_services.h"
#include "ui/ui_globals.h"
#include "ui/ui_palette.h"
#include "ui/ui_panel_host.h"
#include "ui/ui_text.h"

namespace vantor {

namespace hc = hud_constants;

PlayHud* play_hud_current = nullptr;

namespace {

UiText* marker_text(PlayHud* hud, bool first) {
  auto* text = new UiText;
  ui_text_set_colour(text, &ui_colour_palette[hc::kTextColour]);
  ui_text_set_colour3(text, &ui_colour_palette[hc::kTextColour3]);
  ui_text_set_font(text, hc::kMarkerFont);
  ui_text_set_halign(text, 0);
  ui_element_set_visible(text, 0);
  if (first) ui_element_set_depth_offset(text, 2);
  ui_element_add_child(hud, text);
  return text;
}

// The platform's hook after the stage notifications: nothing here.
void platform_stage_hook() {}

}  // namespace

PlayHud::PlayHud(const char* name) : UiElement(name) { play_hud_current = this; }

PlayHud::~PlayHud() {
  if (play_hud_current == this) play_hud_current = nullptr;
}

void PlayHud::build() {
  for (int32_t i = 0; i < hc::kSlotCount; ++i) {
    slots[i] = new UiHudSlot(i);
    if (i < 3) ui_element_set_layer(slots[i], hc::kSlotLayer);
    ui_element_add_child(this, slots[i]);
  }
  value_label = marker_text(this, true);
  totals_label = marker_text(this, false);
  main_panel = nullptr;
  status_panel = nullptr;
  flag_b = 0;
}

void PlayHud::on_stage_enter_begin(UiStageRef* stage) {
  ui_element_broadcast_stage_enter_begin(this, stage);
  for (UiHudSlot* slot : slots)
    if (slot != nullptr) ui_hud_slot_show(slot);
}

void PlayHud::on_stage_enter_end(UiStageRef* stage) {
  ui_element_broadcast_stage_enter_end(this, stage);
  platform_stage_hook();
}

void PlayHud::on_stage_leave_begin(UiStageRef* stage) {
  ui_element_broadcast_stage_leave_begin(this, stage);
  platform_stage_hook();
}

void PlayHud::update(float dt) {
  UiElement::update(dt);
  const uint8_t suspended = ui_game_services().play_is_suspended() ? 1 : 0;
  if (suspended != play_suspended) {
    play_suspended = suspended;
    if (suspended)
      on_suspend();
    else
      on_resume();
  }
  // The top regions give way to an open front-end panel.
  const UiPanelHost* host = ui_panel_host_get();
  const uint8_t shown = host != nullptr && host->open ? 0 : 1;
  for (int32_t i = 0; i < 3; ++i)
    if (slots[i] != nullptr && slots[i]->visible != shown) ui_element_set_visible(slots[i], shown);
}

void PlayHud::close_panels() {
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_close(host, 0);
}

uint8_t ui_hud_flag_get(const PlayHud* hud) { return hud->flag_b; }

}  // namespace vantor
