/*
 * Runs the shared frame of an in-play HUD. build makes the slots and the two marker texts as
 * children; update then polls the game services, turns a change of the suspended state into a hook
 * call, shows or hides the top slots and places the labels. bottom_limit and labels_update forward
 * to free functions, so a derived HUD can replace the step while the plain version stays callable.
 * play_hud_current is set by the constructor and cleared by the destructor.
 */
#include "ui/hud/play_hud.h"

#include <cstdio>
#include <new>

#include "ui/hud/hud_slot.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {

namespace hc = hud_constants;

PlayHud* play_hud_current = nullptr;

namespace {

// Both texts start hidden; play_hud_update_target_labels shows them once there is a target. The
// raised depth offset goes to the value label alone.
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
  // A newer HUD may have become current before this one is destroyed; the test keeps the newer one
  // in place.
  if (play_hud_current == this) play_hud_current = nullptr;
}

void PlayHud::build() {
  for (int32_t i = 0; i < hc::kSlotCount; ++i) {
    slots[i] = new UiHudSlot(i);
    // The layer goes to slots 0 to 2, the same three that update hides behind an open panel.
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
  // play_suspended starts at 0, so a HUD built while play is suspended gets on_suspend in its
  // first update. The field is stored before the hook runs and before labels_update reads it.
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
  // A top slot hidden or shown by other code is put back here on the next update.
  for (int32_t i = 0; i < 3; ++i)
    if (slots[i] != nullptr && slots[i]->visible != shown) ui_element_set_visible(slots[i], shown);
  labels_update();
}

float PlayHud::bottom_limit() { return play_hud_bottom_limit(this); }
void PlayHud::labels_update() { play_hud_update_target_labels(this); }

void PlayHud::close_panels() {
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_close(host, 0);
}

uint8_t ui_hud_flag_get(const PlayHud* hud) { return hud->flag_b; }

PlayHud* play_hud_construct(void* memory) { return new (memory) PlayHud; }
void play_hud_build(PlayHud* hud) { hud->build(); }
void play_hud_update(PlayHud* hud, float dt) { hud->update(dt); }
void play_hud_destruct(PlayHud* hud) { hud->~PlayHud(); }

void play_hud_delete(PlayHud* hud, uint32_t flags) {
  if (hud != nullptr) hud->destroy(flags);
}

float play_hud_bottom_limit(PlayHud* hud) {
  const float base = ui_game_services().layout_float();
  float h = 0.0f;
  // Slot 4 wins over slot 3, and the loop stops at the first visible content, so the heights are
  // not added up. With a layout float of 720 and slot 4's content from 600 to 690 the result is
  // 720 - 90 = 630.
  for (int32_t i : {4, 3}) {
    UiElement* content = hud->slots[i] != nullptr ? ui_hud_slot_get_content(hud->slots[i]) : nullptr;
    if (content == nullptr || !ui_element_is_visible(content)) continue;
    float b[4];
    ui_element_get_bounds(b, content);
    h = b[3] - b[1];
    break;
  }
  // A NaN height fails the test too.
  if (!(h > 0.0f)) h = 0.0f;
  return base - h;
}

void play_hud_update_target_labels(PlayHud* hud) {
  UiGameServices& game = ui_game_services();
  if (!game.script_target_labels_flag()) return;
  UiText* value = hud->value_label;
  UiText* totals = hud->totals_label;
  Vec4 target;
  int32_t team = 0;
  if (!game.target_find_lowest(&target, &team)) {
    if (value != nullptr) ui_element_set_visible(value, 0);
    if (totals != nullptr) ui_element_set_visible(totals, 0);
    return;
  }
  // The zero and the white stay in force where own_record_label leaves them unwritten.
  int32_t label_value = 0;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  game.own_record_label(&label_value, &colour);
  Vec4 screen;
  ui_project_to_screen(&screen, &target);
  const uint8_t shown = hud->play_suspended ? 0 : 1;
  char text[hc::kLabelTextSize];
  if (game.script_totals_flag() && totals != nullptr) {
    std::snprintf(text, sizeof text, hc::kTotalsLabelFormat, game.play_team_total(team));
    ui_element_set_visible(totals, shown);
    ui_text_set_string(totals, text);
    ui_text_set_colour2(totals, &colour);
    ui_element_set_position(totals, screen.x + hc::kLabelOffsetX, screen.y + hc::kLabelOffsetY, 0.0f);
  }
  if (value == nullptr) return;
  std::snprintf(text, sizeof text, hc::kValueLabelFormat, label_value);
  ui_text_set_halign(value, hc::kValueLabelAlign);
  ui_element_set_visible(value, shown);
  ui_text_set_string(value, text);
  ui_element_set_position(value, screen.x, screen.y + hc::kLabelOffsetY, 0.0f);
}

}  // namespace vantor
