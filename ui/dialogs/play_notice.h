// The play notice: a one-line framed box with a button icon and message
// text 131 over everything during play, on a stage of its own under the UI
// manager's overlay. It plays a sound when it comes up, goes by itself when
// its time is up or when hidden, and a player's dismiss control while play
// runs dismisses it (sound 27 as it leaves) and tells the front end and the
// game flow. Beside it the two game-flow notice dialogs: list rows with
// fixed message texts pushed as modal pages.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiFramedWidgetB;
class UiImageBox;
class UiStack;
class UiText;

class UiPlayNotice : public UiElement {
 public:
  UiPlayNotice();  // ui_play_notice_construct
  void on_stage_enter_begin(UiStageRef* stage) override;  // sound 44, the timer armed
  void on_stage_leave_begin(UiStageRef* stage) override;  // sound 27 when dismissed
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  void update(float dt) override;
  void update_bounds() override;  // the frame's bounds

  UiFramedWidgetB* frame;  // child
  UiText* text;
  UiImageBox* icon;
  UiStack* row;  // the frame's child
  uint8_t dismissed = 0;
  uint8_t done = 0;
  float time_left = 0.0f;
};

// Shows the notice when none is shown.
void ui_play_notice_show();
void ui_play_notice_hide();
uint8_t ui_play_notice_is_shown();
// 1 after a player dismissed the shown notice, 0 from the next show on.
uint8_t ui_play_notice_dismissed();
UiPlayNotice* ui_play_notice_current();
// The toolkit's teardown, before the stages end.
void ui_play_notice_shutdown();

// The game-flow notice dialogs: kind 1 with message text 388, kind 0 with
// 389, each closed by its one button or back.
void ui_notice_dialog_a_push();
void ui_notice_dialog_b_push();

}  // namespace vantor
