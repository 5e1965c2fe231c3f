/*
 * Builds notices and runs each one's life on its own stage. The stage callbacks move the state
 * forward as the notice enters, and update counts the display time once it is fully shown. A close
 * request is only recorded; update acts on it when the time is up, by replacing the stage's
 * content. Leaving the stage takes the notice out of the queue, which lets the next one start.
 */
#include "ui/dialogs/ui_notice.h"

#include <algorithm>
#include <new>

#include "core/text/message_texts.h"
#include "ui/animation/stage_transitions.h"
#include "ui/bars/layout_presets.h"
#include "ui/constants.h"
#include "ui/dialogs/notice_queue.h"
#include "ui/elements/ui_animated_icon.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
const UiScreenRect& safe_area() { return ui_screen_rects_get()->rects[2]; }

// Placed at the safe area's top right; the notice takes its bounds.
void place_top_right(UiNotice* notice, UiElement* part) {
  float b[4];
  ui_element_get_bounds(b, part);
  // A part 200 wide and 50 high, with the safe area's right at 1200 and top at 40, is placed at
  // 1000, 40; the notice's bounds become 1000, 40 to 1200, 90.
  ui_element_set_position(part, safe_area().right - (b[2] - b[0]), safe_area().top, 0.0f);
  Vec4 p;
  ui_element_get_position(&p, part);
  notice->bounds[0] = b[0] + p.x;
  notice->bounds[1] = b[1] + p.y;
  notice->bounds[2] = b[2] + p.x;
  notice->bounds[3] = b[3] + p.y;
}
}  // namespace

Vec4 ui_notice_slide_offset() {
  // With a safe right edge of 1200 and a screen 1280 wide, half the width gives an offset of 1840,
  // well past the screen's edge.
  return Vec4{safe_area().right + ui_screen_rects_get()->rects[0].width * uc::kHalfFactor, 0.0f, 0.0f, 0.0f};
}

UiNotice::UiNotice(int32_t kind_, float time)
    : UiElement(uc::kNoticeName), stage(ui_stage_create()), display_time(time), remaining_time(time), kind(kind_) {
  ui_stage_ref_set_value(stage, ui_manager_word_get());
  ui_notice_live_add(this);
}

UiNotice::~UiNotice() {
  // Both lists hold plain pointers, so the notice leaves them before its stage goes and nothing
  // can find it half destroyed.
  ui_notice_live_remove(this);
  ui_notice_queue_remove(this);
  ui_stage_release(stage);
}

void UiNotice::update(float dt) {
  UiElement::update(dt);
  // A close request made while the notice waits or enters is kept until it is shown.
  if (state != kNoticeShown) return;
  if (remaining_time > 0.0f) {
    remaining_time -= dt;
    return;
  }
  // With its time up but no request, the notice stays on screen for as long as nobody closes it.
  if (close_requested == 0) return;
  // Leaving is set before the content changes: from here ui_notice_extend refuses, and this update
  // cannot start a second transition.
  state = kNoticeLeaving;
  close_requested = 0;
  const Vec4 offset = ui_notice_slide_offset();
  UiStageTransition* transition =
      slide_out != 0 ? static_cast<UiStageTransition*>(ui_new_element_d(&offset, 1)) : ui_new_element_c();
  ui_stage_new_content(stage, transition);
}

void UiNotice::on_stage_enter_begin(UiStageRef* s) {
  ui_element_broadcast_stage_enter_begin(this, s);
  state = kNoticeEntering;
}

void UiNotice::on_stage_enter_end(UiStageRef* s) {
  ui_element_broadcast_stage_enter_end(this, s);
  // The display time starts counting here, so the slide-in takes nothing from it.
  state = kNoticeShown;
}

void UiNotice::on_stage_leave_begin(UiStageRef* s) { ui_element_broadcast_stage_leave_begin(this, s); }

void UiNotice::on_stage_leave_end(UiStageRef* s) {
  ui_element_broadcast_stage_leave_end(this, s);
  // Done here and not left to the destructor alone, so the queue is free as soon as the notice is
  // off its stage.
  ui_notice_queue_remove(this);
}

UiNotice* ui_notice_new(int32_t kind, const char* text, float time) {
  auto* notice = new (std::nothrow) UiNotice(kind, time);
  if (notice != nullptr) ui_notice_build_icon_text(notice, text);
  return notice;
}

void ui_notice_build_icon_text(UiNotice* notice, const char* text) {
  UiVStack* stack = ui_vstack_construct();
  ui_vstack_set_align(stack, 2);
  auto* icon = new UiAnimatedIcon(uc::kNoticeIconName);
  ui_icon_load_image(icon);
  stack->add_child(icon);
  auto* label = new UiText(uc::kNoticeTextName);
  ui_text_set_string(label, text);
  ui_text_set_font(label, uc::kNoticeFont);
  // The notice shares the top band with the header's panels and is drawn
  // over them: a long text wraps into the room right of the subtitle.
  const float room = safe_area().right - ui_header_panels_right() - ui_panel_gap_metric();
  // With the safe right edge at 1200, the panels ending at 700 and a gap of 20, lines wrap at 480.
  // When no room is left the line width is not set.
  if (room > 0.0f) ui_text_set_line_width(label, room);
  stack->add_child(label);
  ui_vstack_arrange(stack);
  ui_element_add_child(notice, stack);
  notice->body = stack;
  place_top_right(notice, stack);
}

void ui_notice_place(UiNotice* notice) {
  if (notice->body == nullptr) return;
  // Only a column is arranged again, as its text may measure differently now; a body of another
  // type is just placed.
  if (auto* column = dynamic_cast<UiVStack*>(notice->body)) ui_vstack_arrange(column);
  place_top_right(notice, notice->body);
}

UiNotice* ui_notice_framed_new() {
  auto* notice = new (std::nothrow) UiNotice(uc::kFramedNoticeKind, 1.0f);
  if (notice != nullptr) ui_notice_build_framed(notice);
  return notice;
}

void ui_notice_build_framed(UiNotice* notice) {
  auto* frame = new UiFramedWidgetA(uc::kNoticeFrameName, uc::kStyleFirstBackground);
  ui_element_add_child(notice, frame);
  UiHStack* row = ui_hstack_construct();
  frame->add_child(row);
  ui_hstack_set_align(row, 1);
  float pair[2];
  ui_preset_pair_select_keep(pair);
  row->add_child(ui_spacer_create(pair[0], 0.0f));
  auto* image = new UiImage(uc::kNoticeImageName);
  ui_image_set_texture(image, uc::kNoticePicture, 1);
  row->add_child(image);
  row->add_child(ui_spacer_create(pair[0], 0.0f));
  UiVStack* column = ui_vstack_construct();
  ui_vstack_set_align(column, 2);
  auto* label = new UiText(uc::kNoticeTextName);
  ui_text_set_string(label, get_message_text(uc::kFramedNoticeMessage));
  ui_text_set_font(label, uc::kNoticeFont);
  ui_text_set_line_width(label, uc::kNoticeTextSize);
  column->add_child(label);
  ui_vstack_arrange(column);
  row->add_child(column);
  row->add_child(ui_spacer_create(pair[0], 0.0f));
  // Sizes are settled from the inside out: the column first, then the row that holds it, then the
  // frame from the row's bounds. Another order would measure unarranged children.
  ui_hstack_arrange(row);
  float b[4];
  ui_element_get_bounds(b, row);
  frame->set_size(b[2] - b[0], b[3] - b[1]);
  frame->layout();
  notice->body = frame;
  place_top_right(notice, frame);
}

void ui_notice_request_close(UiNotice* notice, uint8_t slide_out) {
  // Used only when the notice leaves, so a later request before then can still change the choice.
  notice->slide_out = slide_out;
  notice->close_requested = 1;
}

int32_t ui_notice_extend(UiNotice* notice) {
  if (notice->state == kNoticeLeaving) return 0;
  // A pending close request is kept: with a display time of 3 and 0.5 left, the notice gets 3
  // again and then closes.
  notice->remaining_time = notice->display_time;
  return 1;
}

}  // namespace vantor
