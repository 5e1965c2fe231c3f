// The play's front end with nothing installed: nothing is posted, shown or
// opened. What tests derive their front ends from, overriding what they use.
#pragma once

#include "game/play/play_phase.h"

namespace vantor {

class AbsentPlayFrontEnd : public PlayFrontEnd {
 public:
  void front_end_pause_open() override {}
  void action_dispatch_event(int32_t event) override {}
  void resume_panel_open() override {}
  uint8_t ui_overlay_stage_active() override { return 0; }
  void ui_overlay_stage_reset() override {}
  void ui_input_handler_set(void* object, UiHandlerRoutine routine) override {}
  void text_panel_create_empty() override {}
  void play_intro_panel_show(int32_t entry_id, uint8_t flag, float duration) override {}
  void play_notice_show() override {}
  void end_screen_open() override {}
  void online_alone_notice() override {}
  void online_team_empty_notice() override {}
  void script_failure_notice_open() override {}
  void script_failure_notice_close() override {}
  void action_callbacks_register() override {}
  void action_table_invoke(int32_t action, int32_t argument) override {}
  void action_state_word_clear() override {}
  void ui_overlay_show(int32_t kind) override {}
  void frontend_header_show() override {}
};

}  // namespace vantor
