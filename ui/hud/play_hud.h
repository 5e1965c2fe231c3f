// The base of every in-play HUD: five screen regions (slots 0 to 4, the
// kinds 0 to 4), two hidden marker texts over the play field, the panels a
// derived build keeps, the cached suspended state and a second flag byte.
// While an instance lives it is the current HUD.
#pragma once

#include <cstdint>

#include "ui/hud/hud_constants.h"
#include "ui/ui_element.h"

namespace vantor {

class UiHudSlot;
class UiText;

class PlayHud : public UiElement {
 public:
  // ui_hud_base_construct: every field cleared, the HUD made current.
  explicit PlayHud(const char* name = nullptr);
  // ui_hud_base_destruct: no longer current when it still is.
  ~PlayHud() override;

  // ui_hud_base_show_slots: the children are told, then slots 0 to 4 show
  // their contents.
  void on_stage_enter_begin(UiStageRef* stage) override;
  // ui_hud_base_stage_entered / ui_hud_base_stage_leaving: the children are
  // told, then a platform hook that does nothing.
  void on_stage_enter_end(UiStageRef* stage) override;
  void on_stage_leave_begin(UiStageRef* stage) override;
  // ui_hud_base_update.
  void update(float dt) override;

  // ui_hud_base_build: the five slots and the two marker texts. Every
  // create function calls it once, right after construction.
  virtual void build();
  // Told when play becomes suspended and when it runs again.
  virtual void on_suspend() {}
  virtual void on_resume() {}
  // ui_hud_close_front_panels: closes what the front-end panel host shows.
  virtual void close_panels();

  UiHudSlot* slots[hud_constants::kSlotCount] = {};
  UiText* value_label = nullptr;   // the first marker text
  UiText* totals_label = nullptr;  // the second marker text
  UiElement* main_panel = nullptr;
  UiElement* status_panel = nullptr;
  uint8_t play_suspended = 0;
  uint8_t flag_b = 0;  // the second flag byte
};

// The live HUD; null when none lives.
extern PlayHud* play_hud_current;

// The HUD's second flag byte.
uint8_t ui_hud_flag_get(const PlayHud* hud);

}  // namespace vantor
