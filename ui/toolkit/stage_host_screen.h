// The base of the dialog screens that host five sub-stages: it builds them
// and two hidden texts, shows three of the sub-stages while the front-end
// panel host leaves room for them, and tells the derived screen when play
// becomes suspended or runs again. The newest instance is current.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiSubStage;
class UiText;

class StageHostScreen : public UiElement {
 public:
  // stage_host_construct: every field cleared, the screen made current.
  StageHostScreen();
  // stage_host_destroy: no longer current when it still is.
  ~StageHostScreen() override;

  // stage_host_update.
  void update(float dt) override;
  // stage_host_pass_down: the children are told, then each sub-stage steps.
  void on_stage_enter_begin(UiStageRef* stage) override;
  // stage_host_forward_a/_b/_c: the children are told (b and c then run an
  // empty hook).
  void on_stage_leave_end(UiStageRef* stage) override;
  void on_stage_enter_end(UiStageRef* stage) override;
  void on_stage_leave_begin(UiStageRef* stage) override;

  // stage_host_build: the five sub-stages and the two texts.
  virtual void build();
  // Told when play becomes suspended and when it runs again.
  virtual void on_play_suspended() {}
  virtual void on_play_resumed() {}

  UiSubStage* stages[5] = {};  // children
  UiText* texts[2] = {};       // children
  int32_t selection = 0;
  int32_t reserved = 0;
  uint8_t suspended = 0;
  uint8_t status_byte = 0;
};

// The instance constructed last; null when it is gone.
extern StageHostScreen* stage_host_current;

StageHostScreen* stage_host_construct(void* memory);
void stage_host_build(StageHostScreen* screen);
void stage_host_update(StageHostScreen* screen);
uint8_t stage_host_status_byte(const StageHostScreen* screen);
// The value word of sub-stage 0..4; 0 for any other index or a missing one.
int32_t stage_host_stage_value(const StageHostScreen* screen, int32_t index);
void stage_host_pass_down(StageHostScreen* screen, UiStageRef* stage);
void stage_host_forward_a(StageHostScreen* screen, UiStageRef* stage);
void stage_host_forward_b(StageHostScreen* screen, UiStageRef* stage);
void stage_host_forward_c(StageHostScreen* screen, UiStageRef* stage);
// Closes what the front-end panel host shows.
void stage_host_close_panels(StageHostScreen* screen);
void stage_host_marker_update(StageHostScreen* screen);
void stage_host_destroy(StageHostScreen* screen);
// flags bit 0: also frees the screen.
void stage_host_delete(StageHostScreen* screen, uint32_t flags);
// (v - start) / (end - start), the differences unsigned, the division in
// single precision.
float progress_ratio(uint64_t v, uint64_t start, uint64_t end);
// The two default overrides.
void stage_host_empty_a(StageHostScreen* screen);
void stage_host_empty_b(StageHostScreen* screen);

// The markers over the play's participants; nothing to place yet.
void participant_marker_update();

}  // namespace vantor
