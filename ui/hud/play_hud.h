// The base of every in-play HUD: five screen regions (slots 0 to 4, the
// kinds 0 to 4), two hidden marker texts over the play field, the panels a
// derived build keeps, the cached suspended state and a second flag byte.
// While an instance lives it is the current HUD.
#pragma once

#include <cstdint>

#include "ui/hud/hud_constants.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiHudSlot;
class UiText;

class PlayHud : public UiElement {
 public:
  // play_hud_construct: every field cleared, the HUD made current.
  explicit PlayHud(const char* name = nullptr);
  // play_hud_destruct: no longer current when it still is.
  ~PlayHud() override;

  // ui_hud_base_show_slots: the children are told, then slots 0 to 4 show
  // their contents.
  void on_stage_enter_begin(UiStageRef* stage) override;
  // ui_hud_base_stage_entered / ui_hud_base_stage_leaving: the children are
  // told, then a platform hook that does nothing.
  void on_stage_enter_end(UiStageRef* stage) override;
  void on_stage_leave_begin(UiStageRef* stage) override;
  // The children, then play_suspended follows play_is_suspended (telling
  // on_suspend or on_resume on each change), the top regions give way to an
  // open front-end panel and the target labels are placed.
  void update(float dt) override;

  // ui_hud_base_build: the five slots and the two marker texts. Every
  // create function calls it once, right after construction.
  virtual void build();
  // Told when play becomes suspended and when it runs again.
  virtual void on_suspend() {}
  virtual void on_resume() {}
  // ui_hud_close_front_panels: closes what the front-end panel host shows.
  virtual void close_panels();
  // play_hud_bottom_limit.
  virtual float bottom_limit();
  // play_hud_update_target_labels.
  virtual void labels_update();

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

PlayHud* play_hud_construct(void* memory);
void play_hud_build(PlayHud* hud);
void play_hud_update(PlayHud* hud, float dt);
void play_hud_destruct(PlayHud* hud);
// flags bit 0: also frees the HUD.
void play_hud_delete(PlayHud* hud, uint32_t flags);
// The lowest line left to the play field: the game object's layout float
// less the height of slot 4's content while it is visible, else slot 3's.
float play_hud_bottom_limit(PlayHud* hud);
// While the script's target-label flag is set: both labels over the lowest
// target (hidden without one, and kept hidden while play is suspended).
void play_hud_update_target_labels(PlayHud* hud);

}  // namespace vantor
