/*
 * Keeps at most one current play notice, with a stage that is made at the first show and reused
 * until shutdown. Showing builds the notice in a fresh layer and installs it; hiding forgets the
 * notice and installs empty content, so the old one can still be leaving when a new one is shown.
 * The notice ends itself through the same hide call, from its timer or from a player's input. The
 * two game-flow dialogs at the end share none of this state and go to the modal stack.
 */
#include "ui/dialogs/play_notice.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/text/message_texts.h"
#include "platform/system/user_slot.h"
#include "sound/sound_layer.h"
#include "ui/animation/stage_transitions.h"
#include "ui/bars/layout_presets.h"
#include "ui/constants.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/widgets/ui_list_row.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
UiStageRef* g_stage = nullptr;
// Points to the current notice only; it is null from the hide on, even while the old notice is
// still leaving the stage.
UiPlayNotice* g_notice = nullptr;
uint8_t g_dismissed = 0;
}  // namespace

UiPlayNotice::UiPlayNotice() : UiElement(uc::kPlayNoticeName) {
  frame = new UiFramedWidgetB(uc::kPlayNoticeFrameName, uc::kStyleFirstBackground);
  ui_element_add_child(this, frame);
  row = ui_hstack_construct();
  ui_hstack_set_align(row, 1);
  text = new UiText(uc::kPlayNoticeTextName);
  ui_text_set_string(text, get_message_text(uc::kPlayNoticeMessage));
  icon = new UiImageBox(uc::kPlayNoticeIconKind, 1);
  float p[2], q[2];
  ui_preset_pair_select(p);
  ui_preset_pair_b_select(q);
  // The same spacer at both ends pads the row inside the frame; the one from the second preset
  // separates icon and text.
  row->add_child(ui_spacer_create(p[0], 0.0f));
  row->add_child(icon);
  row->add_child(ui_spacer_create(q[0], 0.0f));
  row->add_child(text);
  row->add_child(ui_spacer_create(p[0], 0.0f));
  ui_hstack_arrange(row);
  float b[4];
  ui_element_get_bounds(b, row);
  // The frame takes the arranged row's size, so this has to follow the arranging: bounds from 0, 0
  // to 300, 40 give a frame of 300 x 40.
  frame->set_size(b[2] - b[0], b[3] - b[1]);
  frame->add_child(row);
  ui_element_set_pointer_target(this, 1);
}

void UiPlayNotice::on_stage_enter_begin(UiStageRef* stage) {
  UiElement::on_stage_enter_begin(stage);
  sound_trigger(uc::kSoundPlayNotice);
  time_left = uc::kPlayNoticeTime;
}

void UiPlayNotice::on_stage_leave_begin(UiStageRef* stage) {
  UiElement::on_stage_leave_begin(stage);
  // A notice whose time ran out, or that was hidden from outside, leaves without this sound.
  if (dismissed != 0) sound_trigger(uc::kSoundAccept);
}

void UiPlayNotice::update(float dt) {
  UiElement::update(dt);
  // A finished notice may still be updated while it leaves. Hiding again would act on the current
  // notice, which may by then be a newer one.
  if (done != 0) return;
  if (time_left > 0.0f) {
    // The hide comes one update after the time runs out: with 0.01 left and a step of 0.03 the
    // value becomes -0.02, and the next update hides the notice.
    time_left -= dt;
    return;
  }
  done = 1;
  ui_play_notice_hide();
}

bool UiPlayNotice::handle_input(int32_t, const UiInputEvent*) {
  UiGameServices& game = ui_game_services();
  if (game.play_is_suspended() != 0) return false;
  // The held control is asked for directly, not read from the event, so the dismissed flag is what
  // stops a control still held from dismissing twice.
  if (dismissed != 0 || !input_control_held_by_any(uc::kPlayNoticeDismissControl)) return false;
  // Both flags are set before the hide: the leave callback reads dismissed to choose its sound,
  // and done keeps the timer from hiding again.
  dismissed = 1;
  done = 1;
  g_dismissed = 1;
  game.frontend_notice_dismissed();
  ui_play_notice_hide();
  game.game_flow_notice_dismissed();
  return true;
}

void UiPlayNotice::update_bounds() {
  ui_element_bounds_from(this, frame);
}

void ui_play_notice_show() {
  if (g_notice != nullptr) return;
  if (g_stage == nullptr) g_stage = ui_stage_create();
  g_dismissed = 0;
  ui_stage_ref_set_value(g_stage, ui_manager_word_get());
  UiLayer* layer = ui_layer_create(uc::kPlayNoticeLayerName);
  g_notice = new UiPlayNotice;
  layer->add_child(g_notice);
  // Its bottom edge on the safe area's bottom, at the safe area's left.
  const UiScreenRect& safe = ui_screen_rects_get()->rects[2];
  float b[4];
  ui_element_get_bounds(b, g_notice);
  // With a safe bottom of 680 and a notice 40 high, the top edge goes to 640.
  ui_element_set_position(g_notice, safe.left, safe.bottom - (b[3] - b[1]), 0.0f);
  ui_stage_set_content(g_stage, layer, ui_new_element_c());
}

void ui_play_notice_hide() {
  g_notice = nullptr;
  if (g_stage == nullptr) return;
  ui_stage_ref_set_value(g_stage, ui_manager_word_get());
  ui_stage_new_content(g_stage, ui_new_element_c());
}

uint8_t ui_play_notice_is_shown() { return g_notice != nullptr ? 1 : 0; }
uint8_t ui_play_notice_dismissed() { return g_dismissed; }
UiPlayNotice* ui_play_notice_current() { return g_notice; }

void ui_play_notice_shutdown() {
  g_notice = nullptr;
  g_dismissed = 0;
  UiStageRef* stage = g_stage;
  // The global is cleared before the release, so a hide that comes later finds no stage and
  // returns.
  g_stage = nullptr;
  ui_stage_release(stage);
}

namespace {
// The player closes it with its one button (or back): the round it tells of
// ends by itself behind it.
class NoticeDialog final : public UiListRow {
 public:
  explicit NoticeDialog(int32_t kind) : UiListRow(kind, 0, nullptr, uc::kPlayNoticeDialogId, uc::kPlayNoticeDialogY) {}
  int32_t confirm() override { return ui_modal_close_with_sound(this); }
  int32_t cancel() override { return confirm(); }
};

void notice_dialog_push(int32_t kind, int32_t message) {
  auto* row = new NoticeDialog(kind);
  row->row_set_title(get_message_text(uc::kPlayNoticeDialogTitle));
  row->row_set_text(get_message_text(message));
  ui_list_row_build(row, uc::kNoticeDialogButtonText, 0);
  // Texts and button are in place before the row is prepared, and it is prepared before it becomes
  // a modal page.
  row->prepare();
  ui_modal_push(row, 0);
  spdlog::info("play: notice shown: {}", get_message_text(message));
}
}  // namespace

void ui_notice_dialog_a_push() { notice_dialog_push(1, uc::kNoticeDialogAText); }
void ui_notice_dialog_b_push() { notice_dialog_push(0, uc::kNoticeDialogBText); }

}  // namespace vantor
