/*
 * Drives two screens that show the result of a play, and the online records page on which one of
 * them is built. PlayResultScreen copies the session's results in its constructor and counts its
 * numbers up by one step per refresh. RecordsResultScreen extends RecordsScreenBase, which asks
 * the shared record table for a view, follows the request through poll_online and
 * check_completion, and fills its list through RecordsTableSource. Both screens read the same
 * session results object and have fallback values for when there is none. Leaving sets up the
 * action queue first and then dispatches an event. A records screen must be built before it is
 * updated.
 */
#include "frontend/screens/result_screens.h"

#include "ui/controls/ui_time_readout.h"

#include <cstdio>
#include <memory>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "frontend/screens/status_text.h"
#include "core/text/text_copy.h"
#include "core/text/number_format.h"
#include "data/records/player_record_wallet.h"
#include "data/records/progress_tables.h"
#include "frontend/constants.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/menu_object.h"
#include "frontend/flow/action_table.h"
#include "frontend/screens/online_notice.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "game/scoring/play_points.h"
#include "game/scoring/play_results.h"
#include "game/data/data_params.h"
#include "game/play/play_state.h"
#include "game/flow/state_requests.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/animation/stage_transitions.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_stack.h"
#include "ui/widgets/ui_titled_panel.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/animation/ui_animator.h"
#include "ui/elements/ui_double_text.h"
#include "core/network/net_member.h"
#include "ui/widgets/ui_item.h"
#include "ui/elements/ui_animated_icon.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/records/record_table.h"
#include "online/platform/user_queries.h"
#include "online/services/online_services.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_focus_holder.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

constexpr size_t kTextSize = 256;

ActionQueue* queue() { return action_queue_get(); }

UiText* text_at(UiElement* parent, float x, float y, int32_t halign) {
  auto* text = new UiText;
  ui_text_set_halign(text, halign);
  ui_element_set_centre(text, x, y);
  parent->add_child(text);
  return text;
}

void set_caption(UiText* text, int32_t message) {
  char buffer[kTextSize];
  std::snprintf(buffer, sizeof buffer, fc::kResultCaptionFormat, get_message_text(message));
  ui_text_set_string(text, buffer);
}

void set_grouped(UiText* text, uint64_t value) {
  char buffer[kTextSize];
  std::snprintf(buffer, sizeof buffer, fc::kResultValueFormat, format_number_grouped(value));
  ui_text_set_string(text, buffer);
}

int32_t active_allowance() {
  const PlayerRecord* record = active_player_record_get();
  return record != nullptr ? play_allowance(*record) : 0;
}

// One step of a count that only goes up: at or above the target the value comes back unchanged, so
// the subtraction below cannot wrap. kResultSmallTarget must not lie below kResultStepDivisor, or
// a target between them would give a step of 0 and the count would stand still.
template <class T>
T count_step(T shown, T target) {
  if (shown >= target) return shown;
  // With a step of 30 and 20 left to go, the step falls to 1, so the last 20 take 20 calls and the
  // target is met exactly.
  T step = target < T(fc::kResultSmallTarget) ? T(1) : T(target / T(fc::kResultStepDivisor));
  // Near the target the count finishes one by one.
  if (step > target - shown) step = 1;
  return shown + step;
}

}  // namespace

uint64_t result_count_step(uint64_t shown, uint64_t target) { return count_step(shown, target); }
uint32_t result_count_step(uint32_t shown, uint32_t target) { return count_step(shown, target); }

// Caption 355 appears as soon as the rising number passes the old best, so the text can change
// during the count: against a best of 500, a shown 500 still gives 354 and 501 gives 355.
int32_t result_score_caption(uint64_t shown, uint64_t best) { return shown != 0 && shown > best ? 355 : 354; }

// --- The play result screen ---

namespace {
UiText* column_text(UiStack* column, int32_t halign) {
  auto* text = new UiText;
  ui_text_set_font(text, 3);
  ui_text_set_halign(text, halign);
  ui_element_add_child(column, text);
  return text;
}
}  // namespace

// Counts the tiers reached, 0 to 3. Without results it answers 2, the same number of set marks as
// the default flags in TripleSlotIndicator::build.
int32_t results_mark_count() {
  const PlayResults* results = session_object_get();
  if (results == nullptr) return 2;
  return (results->tier_top != 0 ? 1 : 0) + (results->tier_middle != 0 ? 1 : 0) + (results->tier_low != 0 ? 1 : 0);
}

// Gives the threshold of the next mark. The thresholds are read from the far end: 0 marks take
// index 2 and 2 marks take index 0. With all 3 marks, or without a selected item that has a
// descriptor, the answer is 0.
uint64_t results_title_target(int32_t marks) {
  if (marks < 0 || marks > 2) return 0;
  GridItemDescriptor descriptor;
  MenuGridItem* selected = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  if (selected == nullptr || !grid_item_descriptor(selected->record, &descriptor)) return 0;
  return descriptor.thresholds[2 - marks];
}

// Copies what it needs from the session results, so the counts do not depend on them later. The
// rows of the two columns pair up by the order of adding alone: score, count, then the allowance.
PlayResultScreen::PlayResultScreen(int32_t page_id, ElementParams* record)
    : ItemRankingScreen(page_id, 0, uint32_t(selected_item_get()), uint32_t(results_mark_count()), fc::kPlayResultName,
                        record) {
  allowance_copy = active_allowance();
  if (const PlayResults* results = session_object_get()) {
    target_score = uint64_t(results->final_score);
    target_count = uint32_t(play_team_scan(play_state(), -1));
    session_value = uint32_t(results->points);
    session_flag = results->extra_flag;
    // The best the play was committed against, before it counted; the
    // commit itself sent a new best to the item's online board.
    best_score = uint64_t(results->progress_score);
    // The play's time: a time of its own where the play gave one, else the
    // time it ran (the script's clock stands still without its camera).
    play_time = results->time_value > 0.0f ? results->time_value : results->play_seconds;
  } else {
    target_score = fc::kResultFallbackScore;
    target_count = fc::kResultFallbackCount;
    session_value = fc::kResultFallbackValue;
    session_flag = 1;
  }
  char buffer[kTextSize];
  title_text = new UiText;
  ui_text_set_halign(title_text, 2);
  ui_text_set_font(title_text, 3);
  const int32_t marks = int32_t(awards_earned);
  if (marks <= 2)
    std::snprintf(buffer, sizeof buffer, fc::kResultTitleFormat, get_message_text(fc::kResultTitleMessage),
                  format_number_grouped(results_title_target(marks)));
  else
    std::snprintf(buffer, sizeof buffer, fc::kResultTitleAllFormat, get_message_text(fc::kResultTitleMessage));
  ui_text_set_string(title_text, buffer);
  ui_element_add_child(title_content, title_text);
  ui_element_add_child(title_content, ui_spacer_create(0.0f, gap_height));

  row_stack = new UiStack(1);
  left_stack = new UiStack(0);
  right_stack = new UiStack(0);
  left_stack->align = 1;
  // A text's measured box is shorter than its glyphs: the rows keep a line
  // apart and the values clear of their captions.
  left_stack->spacing = fc::kResultRowGap;
  right_stack->spacing = fc::kResultRowGap;
  row_stack->spacing = fc::kResultColumnGap;
  ui_element_add_child(row_stack, left_stack);
  ui_element_add_child(row_stack, right_stack);
  score_caption = column_text(left_stack, 1);
  count_caption = column_text(left_stack, 1);
  score_value = column_text(right_stack, 0);
  count_value = column_text(right_stack, 0);
  // Created even when the allowance row has no caption, because result_screen_on_event writes to
  // it without a null check.
  replay_count_text = column_text(right_stack, 0);
  if (session_flag == 0) {
    // The third row: the play allowance left.
    refill_caption = column_text(left_stack, 1);
    std::snprintf(buffer, sizeof buffer, fc::kResultCaptionFormat, get_message_text(fc::kResultRefillMessage));
    ui_text_set_string(refill_caption, buffer);
    std::snprintf(buffer, sizeof buffer, fc::kResultAllowanceFormat, allowance_copy);
    ui_text_set_string(replay_count_text, buffer);
  }
  ui_element_add_child(title_content, row_stack);
  ui_element_add_child(title_content, ui_spacer_create(0.0f, gap_height));
  time_readout = new UiTimeReadout;
  ui_time_readout_build(time_readout, fc::kResultTimeReadoutWidth);
  ui_time_readout_set_value(time_readout, play_time);
  ui_element_add_child(title_content, time_readout);
  ui_element_add_child(title_content, ui_spacer_create(0.0f, gap_height));
  message_text = new UiText;
  ui_text_set_halign(message_text, 2);
  ui_text_set_font(message_text, 0);
  ui_text_set_string(message_text,
                     get_message_text(session_flag != 0 ? fc::kResultFlagMessage : fc::kResultPlainMessage));
  ui_element_add_child(title_content, message_text);
  // First the leave, then the replay.
  back_button = item_ranking_screen_add_button(
      this,
      ui_button_a_create(get_message_text(session_flag != 0 ? fc::kResultFlagLeaveMessage : fc::kResultLeaveMessage)),
      &result_screen_on_event);
  replay_button = item_ranking_screen_add_button(
      this,
      ui_button_a_create(get_message_text(session_flag != 0 ? fc::kResultFlagReplayMessage : fc::kResultReplayMessage)),
      &result_screen_on_event);
  // Reads both button pointers, so it has to come after they are made. Inside a constructor the
  // call could not reach a derived class's override, and the qualified name makes that plain.
  PlayResultScreen::place_buttons();
}

void PlayResultScreen::place_buttons() {
  item_ranking_screen_stack_buttons({back_button, replay_button}, fc::kScreenCentreX, fc::kItemButtonsTop,
                                    fc::kItemButtonsStep);
}

uint32_t PlayResultScreen::item() { return uint32_t(selected_item_get()); }

// Each call moves both counts on by one step, so their speed follows the number of refreshes and
// not the elapsed time.
void PlayResultScreen::refresh() {
  ItemRankingScreen::refresh();
  ui_vstack_arrange(title_content);
  float b[4];
  ui_element_get_bounds(b, title_panel);
  ui_element_set_centre(title_content, (b[2] - b[0]) * fc::kCentring, (b[3] - b[1]) * fc::kCentring);
  ui_vstack_arrange(left_stack);
  ui_vstack_arrange(right_stack);
  ui_hstack_arrange(row_stack);
  shown_score = result_count_step(shown_score, target_score);
  set_caption(score_caption, result_score_caption(shown_score, best_score));
  set_grouped(score_value, shown_score);
  shown_count = result_count_step(shown_count, target_count);
  set_caption(count_caption, 44);
  set_grouped(count_value, shown_count);
}

// Shared by the leave button and on_back, so both ways out end alike. The queue gets its main menu
// entry before event 61 goes out.
int32_t results_screen_leave() {
  action_queue_restart(queue(), fc::kActionMainMenu, -1);
  action_dispatch_event(&action_state, 61);
  return 1;
}

// The screen arrives as a void pointer and the cast checks nothing, so only buttons of a
// PlayResultScreen may use this routine. Its own two buttons are handled here; presses on other
// elements, such as the sign-in button, go on to the base routine.
int32_t result_screen_on_event(void* target, UiElement* item, int32_t kind, const UiInputEvent* event) {
  auto* screen = static_cast<PlayResultScreen*>(target);
  if (kind != kRankingPressEvent || item == nullptr) return 1;
  if (item == screen->back_button) {
    screen->on_back();
    return 1;
  }
  if (item != screen->replay_button) return item_ranking_screen_on_event(screen, item, kind, event);
  // Tests the copy made in the constructor, or at the last press without allowance, and not the
  // current record. Nothing is taken off the allowance here.
  if (screen->allowance_copy > 0) {
    spdlog::info("play result: replay of item {}", screen->play_item);
    play_request_item(int32_t(screen->play_item));
    return 1;
  }
  // Without allowance the press only opens the dialog and shows what is left now.
  allowance_dialog_open("");
  screen->allowance_copy = active_allowance();
  char buffer[kTextSize];
  std::snprintf(buffer, sizeof buffer, fc::kResultAllowanceFormat, screen->allowance_copy);
  ui_text_set_string(screen->replay_count_text, buffer);
  return 1;
}

bool PlayResultScreen::on_back() { return results_screen_leave() != 0; }

PlayResultScreen* result_screen_create(int32_t argument) {
  auto* screen = screen_from_record<PlayResultScreen>(fc::kPlainPageHeaderMode, fc::kPlayResultOpenSound, argument);
  screen->layout();
  screen->refresh();
  return screen;
}

void result_screen_open(int32_t argument) {
  if (ui_stage_current() == nullptr) return;
  const Vec4 start{fc::kScreenWidth, 0.0f, 0.0f, 0.0f};
  ui_stage_show(result_screen_create(argument), ui_new_element_d(&start, 0));
}

// --- The records screen base ---

RecordsScreenBase::RecordsScreenBase(int32_t page_id, const char* name, ElementParams* record)
    : UiScreen(nullptr, name, record), page_id(page_id) {}

// A screen that was not built, or found no services, was not added and returns at once. Otherwise
// the services must forget the screen before its memory goes.
RecordsScreenBase::~RecordsScreenBase() {
  if (listening == 0) return;
  if (OnlineServices* services = online_services_existing()) online_services_remove_listener(services, this);
}

namespace {
void size_panel(UiElement* panel) {
  if (panel == nullptr) return;
  panel->set_size(fc::kRecordsPanelWidth, fc::kRecordsPanelHeight);
  if (auto* item = dynamic_cast<UiItem*>(panel)) item->refresh();
}
}  // namespace

// Kept apart from the constructor because create_content is virtual: called from the base
// constructor it would run the base version. A derived build calls this first and then adds its
// own parts to content.
void RecordsScreenBase::build() {
  ui_screen_prepare(this);
  // The page polls the services itself: their listeners stay quiet meanwhile.
  if (OnlineServices* services = online_services_existing()) services->notifications_suspended = 1;
  content = create_content();
  caption_frame = new UiFramedLabel(get_message_text(86), 3, fc::kRecordsCaptionFrameName, 2);
  size_panel(content);
  size_panel(caption_frame);
  if (content != nullptr) add_child(content);
  add_child(caption_frame);
  // The view icons and the image box beside the caption.
  icon_group = new UiElement(fc::kRecordsIconGroupName);
  for (int i = 0; i < 3; ++i) {
    view_icons[i] = new UiImage(fc::kRecordsViewIconName);
    ui_image_set_texture(view_icons[i], fc::kRecordsViewIconImages[i], 1);
    ui_element_set_visible(view_icons[i], i == 0 ? 1 : 0);
    icon_group->add_child(view_icons[i]);
  }
  ui_framed_label_add_side(caption_frame, icon_group);
  image_box = new UiImageBox(fc::kRecordsImageBoxKind, fc::kRecordsImageBoxVariant);
  icon_group->add_child(image_box);
  status_panel = new UiListView(this, this, fc::kRecordsListRows, 0);
  // Two names for one list: RecordsTableSource works through records_list, the page itself through
  // status_panel.
  records_list = status_panel;
  caption_frame->add_child(status_panel);
  if (OnlineServices* services = get_online_services()) {
    online_services_add_listener(services, this);
    listening = 1;
  }
  update_caption();
  ui_element_set_pointer_target(this, 1);
  char status[1024];
  params.name = format_status_text(status, sizeof status);
  auto header = std::make_unique<UiHeaderDescription>();
  str_copy_trunc128(header->first, get_message_text(id_table_lookup(page_id)));
  header->kind = 2;
  params.header_description = std::move(header);
}

// Sizes both panels first, since the list takes its size from the caption frame's body measured
// afterwards. show_busy and check_completion call it again, so it has to cope with parts that do
// not exist yet.
void RecordsScreenBase::layout() {
  ui_screen_centre_elements(this);
  if (caption_frame == nullptr) return;
  size_panel(content);
  size_panel(caption_frame);
  // The table fills the caption frame's body.
  float inner[4] = {};
  // Without a body rim the frame itself is measured, and body_at stays zero, so the list starts at
  // the frame's own origin.
  UiElement* body = caption_frame->body_rim != nullptr ? static_cast<UiElement*>(caption_frame->body_rim) : caption_frame;
  ui_element_get_bounds(inner, body);
  Vec4 body_at{};
  if (body != caption_frame) ui_element_get_position(&body_at, body);
  const float inner_w = inner[2] - inner[0], inner_h = inner[3] - inner[1];
  if (status_panel != nullptr) {
    ui_clip_panel_set_size(status_panel, inner_w, inner_h);
    ui_element_set_position(status_panel, 0.0f, body_at.y, 0.0f);
  }
  float content_bounds[4] = {};
  if (content != nullptr) {
    ui_element_get_bounds(content_bounds, content);
    ui_element_set_position(content, fc::kRecordsPanelRight - (content_bounds[2] - content_bounds[0]),
                            fc::kRecordsPanelTop, 0.0f);
  }
  ui_element_set_position(caption_frame, fc::kRecordsPanelLeft, fc::kRecordsPanelTop, 0.0f);
  if (auto* item = dynamic_cast<UiItem*>(content)) item->refresh();
  caption_frame->refresh();
  if (busy_icon != nullptr) ui_element_set_centre(busy_icon, inner_w * fc::kRecordsIconFactor, busy_icon->title_centre());
  if (icon_group == nullptr) return;
  // View icons 0, 2 and 1 share one point; the image box stands beside them.
  float text[4] = {}, icon[4], box[4];
  if (UiText* title = ui_framed_label_get_title(caption_frame)) ui_element_get_bounds(text, title);
  ui_element_get_bounds(icon, view_icons[0]);
  ui_element_get_bounds(box, image_box);
  const float icon_w = icon[2] - icon[0], box_w = box[2] - box[0], y = (text[3] - text[1]) * fc::kRecordsIconFactor;
  for (int i : {0, 2, 1}) ui_element_set_centre(view_icons[i], icon_w * fc::kRecordsIconFactor, y);
  ui_element_set_centre(image_box, icon_w + box_w * fc::kRecordsIconFactor, y);
}

void RecordsScreenBase::show_icons(uint8_t shown) {
  if (icon_group != nullptr) ui_element_set_visible(icon_group, shown);
  if (image_box != nullptr) ui_element_set_visible(image_box, shown);
}

UiElement* RecordsScreenBase::create_content() {
  return new UiFramedLabel(get_message_text(134), 3, fc::kRecordsContentFrameName, 2);
}

void RecordsScreenBase::update_caption() {
  // The icon of the view the button turns to.
  const int32_t next = (view + 1) % 3;
  // The icons and the caption differ on purpose: in view 1 icon 2 is visible and in view 2 icon 0,
  // while the caption below names the current view.
  for (int32_t i = 0; i < 3; ++i)
    if (view_icons[i] != nullptr) ui_element_set_visible(view_icons[i], i == next ? 1 : 0);
  if (caption_frame == nullptr) return;
  char buffer[kTextSize];
  std::snprintf(buffer, 255, fc::kRecordsCaptionFormat, get_message_text(86),
                get_message_text(fc::kRecordsViewMessages[view >= 0 && view < 3 ? view : 2]));
  buffer[255] = '\0';
  ui_framed_label_set_caption(caption_frame, buffer);
}

// shown runs once the stage's entrance has ended; RecordsResultScreen waits for it before it opens
// notices over the page.
void RecordsScreenBase::on_stage_enter_end(UiStageRef* stage) {
  UiScreen::on_stage_enter_end(stage);
  shown();
}

// Asks more than a service object: the network member inside it must be ready as well.
// start_online uses the difference to tell services that are starting up from an offline state.
bool records_services_ready() {
  const OnlineServices* services = online_services_existing();
  return services != nullptr && net_member_state_ready(&services->record.network);
}

void RecordsScreenBase::set_status_mode(int32_t mode) {
  if (status_panel != nullptr) ui_status_panel_set_mode(status_panel, mode);
}

int32_t RecordsScreenBase::status_mode() const { return status_panel != nullptr ? status_panel->status_mode : 3; }

// Answers a pointer into the screen itself, so it lives as long as the screen and its content is
// overwritten by the next call. Callers must expect null, which comes when the selected item has
// no record or the record gives no descriptor.
const RecordsEntryRecord* RecordsScreenBase::entry_record() {
  DataHandle handle;
  params_table_handle_at(&handle, 0, selected_item_get());
  const void* record = data_handle_resolve(handle);
  GridItemDescriptor d;
  if (record == nullptr || !grid_item_descriptor(record, &d)) return nullptr;
  default_entry = RecordsEntryRecord{d.name_key, d.kind, {d.thresholds[0], d.thresholds[1], d.thresholds[2]}};
  return &default_entry;
}

// Sends the request for the current view and raises request_running, the flag check_completion
// waits on. Answers false, with nothing sent, when no grid item is selected, its descriptor cannot
// be read or the view is out of range.
bool RecordsScreenBase::request_records() {
  MenuGridItem* item = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  if (item == nullptr) return false;
  GridItemDescriptor d;
  if (!grid_item_descriptor(item->record, &d)) return false;
  UiRecordTable* table = get_static_table_columns();
  const int32_t list = int32_t(d.value_word);
  const int32_t context = menu_object->mode_index;
  const int32_t entry = item->element_index;
  // One row more than the list shows, as in the ranking table screen, which pages through the same
  // shared table and reads the extra row as a sign of more.
  const int32_t size = int32_t(fc::kRecordsListRows) + 1;
  // Stored in the shared table as well as passed on: ranking_request_params takes its value from
  // here, and the two arguments when nothing is selected in the grid.
  table->request_key = d.value_word;
  table->request_arg_a = context;
  table->request_arg_b = entry;
  switch (view) {
    case 0: ui_record_table_request_range(table, list, 1, size, context, entry); break;
    case 1: ui_record_table_request_query(table, 0, list, size, context, entry); break;
    case 2: ui_record_table_request_friends(table, 0, list, context, entry); break;
    default: return false;
  }
  request_running = 1;
  return true;
}

bool RecordsScreenBase::is_busy() {
  return (busy_icon != nullptr && ui_element_get_visible_flag(busy_icon) != 0) ||
         (status_panel != nullptr && status_panel->container != nullptr && status_panel->status_mode == 3);
}

// The icon is made on first use, and the layout that follows gives it its place. That layout is
// virtual, so a derived screen's own layout runs here too and must accept parts that are still
// null.
void RecordsScreenBase::show_busy() {
  if (busy_icon == nullptr) {
    busy_icon = new UiAnimatedIcon(fc::kRankingBusyName);
    ui_icon_load_image(busy_icon);
    if (caption_frame != nullptr) caption_frame->add_child(busy_icon);
    else add_child(busy_icon);
    layout();
  }
  ui_element_set_visible(busy_icon, 1);
  set_status_mode(0);
}

void RecordsScreenBase::hide_busy() {
  if (busy_icon != nullptr) ui_element_set_visible(busy_icon, 0);
}

// The status is asked afresh for each of the statuses that have a mode.
int32_t records_status_mode(uint32_t (*status)()) {
  for (const fc::RecordsStatusMode& m : fc::kRecordsStatusModes)
    if (status() == m.status) return m.mode;
  return fc::kRecordsStatusOtherMode;
}

// Leaves the page usable without records: the list gives the reason, the busy icon and the view
// icons go, and the focus is reset with the root list visible.
void RecordsScreenBase::show_status() {
  set_status_mode(records_status_mode(&user_multiplayer_status));
  hide_busy();
  show_icons(0);
  ui_focus_reset(&ui_focus_holder);
  if (root != nullptr) ui_element_set_visible(root, 1);
}

// Ready while the page waits for them: the request goes out (the wait
// stays, so the poll may ask again once the entry list is empty).
void RecordsScreenBase::on_refresh() {
  if (waiting_for_services == 0) return;
  request_records();
  request_running = 1;
  show_busy();
}

// Clearing request_running keeps check_completion from replacing the status with rows that arrive
// after the connection was lost.
void RecordsScreenBase::on_reset(uint32_t) {
  show_status();
  hide_busy();
  request_running = 0;
}

// The way back from the focus branch of handle_input: the caption, the view icons and the host's
// text that it took away are restored here. While the global list is not empty, the text is
// cleared and the rest stays as it is.
void RecordsScreenBase::table_closed() {
  UiPanelHost* host = ui_panel_host_get();
  if (!global_list_empty()) {
    if (host != nullptr) ui_panel_host_clear_text(host);
    return;
  }
  if (root != nullptr) ui_element_set_visible(root, 1);
  if (host != nullptr) ui_panel_host_set_text(host, get_message_text(fc::kRecordsTableClosedMessage));
  if (caption_frame != nullptr) ui_caption_show(caption_frame, 1);
  show_icons(1);
}

void RecordsScreenBase::row_chosen(UiValueRow* view_row) {
  if (auto* row = dynamic_cast<RecordRow*>(view_row)) catalogue_record_card_show(row->record);
}

// Ready services get the request at once. Services that are still starting up leave
// waiting_for_services set, and poll_online sends the request later. Anything else shows the
// status and clears the wait, so poll_online has nothing to do.
void RecordsScreenBase::start_online() {
  if (records_services_ready()) {
    request_records();
    request_running = 1;
    show_busy();
    waiting_for_services = 0;
  } else if (OnlineServices* services = online_services_existing(); services != nullptr && services->online_mode != 0) {
    // Online play is starting up: the request waits for its network.
    show_busy();
    waiting_for_services = 1;
  } else {
    show_status();
    waiting_for_services = 0;
  }
}

// Ends the wait in one of two ways: the network becomes ready and the request goes out, or
// online_mode is 0 and the status appears. waiting_for_services is cleared in both cases, so
// neither repeats on the next frame; until then nothing changes.
void RecordsScreenBase::poll_online() {
  if (waiting_for_services == 0) return;
  const OnlineServices* services = online_services_existing();
  if (records_services_ready()) {
    waiting_for_services = 0;
    request_records();
    show_busy();
  } else if (services == nullptr || services->online_mode == 0) {
    waiting_for_services = 0;
    show_status();
  }
}

// Acts once per request, because request_running is cleared here and later frames return at the
// first test. The list is refilled before its mode is set: mode 1 with rows, mode 2 for an empty
// column.
void RecordsScreenBase::check_completion() {
  UiRecordTable* table = get_static_table_columns();
  if (request_running == 0 || ui_table_threshold_test(table) == 0) return;
  if (status_panel != nullptr) {
    status_panel->refresh_needed = 1;
    ui_list_view_fill_rows(status_panel);
  }
  hide_busy();
  request_running = 0;
  if (ui_table_column_is_empty(table)) {
    if (caption_frame != nullptr) ui_caption_show(caption_frame, 0);
    set_status_mode(2);
  } else {
    if (caption_frame != nullptr) ui_caption_show(caption_frame, 1);
    set_status_mode(1);
    layout();
  }
}

// The element handlers come first; after them, input counts only while the action queue's flag is
// clear. The focus moves into the list only when it is not busy and the column has rows. A view
// change needs ready services, as it sends its request at once, and view must change before
// update_caption and request_records read it.
bool RecordsScreenBase::handle_input(int32_t kind, const UiInputEvent* event) {
  if (ui_element_notify_handler(this, kind, event) != 0) return true;
  if (action_queue_flag(queue()) != 0 || kind != 1 || event == nullptr) return false;
  const uint32_t bits = event->reserved_word;
  if ((bits & fc::kRankingFocusTableBit) != 0) {
    if (is_busy() || ui_table_column_is_empty(get_static_table_columns()) || status_panel == nullptr) return false;
    ui_focus_switch(&ui_focus_holder, &status_panel->input_target);
    if (caption_frame != nullptr) ui_caption_show(caption_frame, 0);
    show_icons(0);
    if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_clear_text(host);
    return true;
  }
  if ((bits & fc::kRecordsNextViewBit) != 0 && records_services_ready()) {
    view = (view + 1) % 3;
    update_caption();
    show_busy();
    request_records();
    sound_trigger(fc::kRecordsViewSound);
    return true;
  }
  return false;
}

// --- The records table's rows ---

RecordRow::RecordRow(int32_t index, UiListView* owner, float width, float height)
    : UiValueRow(fc::kRecordRowMode, fc::kRecordRowStyle, width, height, index, owner) {}

// Keeps a copy of the record in the row. row_chosen later hands that copy to the player card, so
// it need not look into a column that may have been replaced by then.
void RecordRow::fill(const CatalogueRecord& shown) {
  ui_value_row_set_text(this, int32_t(uint32_t(shown.position)));
  UiObjectRecord blob;
  ui_object_record_fill(&blob, shown.data, shown.data_length, shown.name.c_str());
  ui_value_row_rebuild(this, &blob, 0);
  ui_value_row_set_number(this, int64_t(shown.value));
  if (frame != nullptr) style_frame(frame, (index & 1) == 0 ? 1 : 0);
  if (content != nullptr) ui_element_set_visible(content, 1);
  record = shown;
}

// The count is carried in sixteen bits, and a missing column counts as 0. bind_row relies on that
// to turn away every index before it reads the items.
int32_t RecordsTableSource::row_count() {
  UiTableColumn* column = ui_table_column_items(get_static_table_columns());
  return column != nullptr ? int32_t(uint16_t(column->items.size())) : 0;
}

UiValueRow* RecordsTableSource::create_row(float width, float height, int32_t index) {
  return ui_value_row_built(new RecordRow(index, records_list, width, height));
}

void RecordsTableSource::bind_row(UiValueRow* view, int32_t index) {
  auto* row = dynamic_cast<RecordRow*>(view);
  if (row == nullptr) return;
  // With 4 records, indices 0 to 3 are filled and 4 is blanked, so a reused row does not keep an
  // old record. There is no page offset here: the index is both the row's and the record's.
  if (index < 0 || index >= row_count()) {
    ui_composite_g_build(row);
    row->clear_content();
    return;
  }
  row->build();
  // The guarded copy: the block only up to its stored length.
  const CatalogueRecord copy(ui_table_column_items(get_static_table_columns())->items[size_t(index)]);
  row->fill(copy);
  if (copy.is_own_entry != 0 && records_list != nullptr) records_list->selection = int16_t(index);
}

// --- The three-slot indicator ---

TripleSlotIndicator::TripleSlotIndicator(uint8_t show_value, float base_offset)
    : UiElement("triple_slot"), base_offset(base_offset), show_value(show_value) {}

float TripleSlotIndicator::slot_spread() { return fc::kSlotSpread; }
float TripleSlotIndicator::slot_offset_y() { return fc::kSlotOffsetY; }

// Each slot gets both a set and an unset form, and the flags at the end choose which one is
// visible. The outer holder carries the fixed tilt and the animator turns the inner element, so
// the movement does not overwrite the tilt. Build it once: a second call would add another set of
// children and replace the stored pointers.
void TripleSlotIndicator::build(const SlotRecord* record) {
  // The set forms turn on a spin, the unset ones swing.
  for (int i = 0; i < 3; ++i) {
    set_holders[i] = new UiElement(fc::kSlotSetHolderName);
    ui_element_set_rotation_x(set_holders[i], fc::kSlotSetTilt);
    add_child(set_holders[i]);
    auto* inner = new UiElement(fc::kSlotSetInnerName);
    set_holders[i]->add_child(inner);
    auto* spin = new UiSpinAnimator;
    ui_spin_animator_set_target(spin, inner);
    add_child(spin);
    ui_anim_set_mode(spin, kSpinContinuous);
    set_marks[i] = new UiModelView;
    ui_model_view_create_instance(set_marks[i], fc::kSlotSetShape, 1);
    inner->add_child(set_marks[i]);
    if (ModelView* shape = ui_model_view_instance(set_marks[i])) ui_game_services().model_view_set_flag(shape, 1);
  }
  for (int i = 0; i < 3; ++i) {
    unset_holders[i] = new UiElement(fc::kSlotUnsetHolderName);
    ui_element_set_rotation_x(unset_holders[i], fc::kSlotUnsetTilt);
    add_child(unset_holders[i]);
    auto* inner = new UiElement(fc::kSlotUnsetInnerName);
    unset_holders[i]->add_child(inner);
    auto* swing = new UiSwingAnimator;
    ui_swing_animator_set_target(swing, inner);
    add_child(swing);
    unset_marks[i] = new UiModelView;
    ui_model_view_create_instance(unset_marks[i], fc::kSlotUnsetShape, 1);
    inner->add_child(unset_marks[i]);
    if (ModelView* shape = ui_model_view_instance(unset_marks[i])) ui_game_services().model_view_set_flag(shape, 0);
  }
  uint8_t flags[3] = {1, 1, 0};
  uint64_t value = fc::kSlotDefaultValue;
  // A result with only the low tier has the record flags 1, 0, 0, which turn into 0, 0, 1 here, so
  // the third slot is the set one.
  if (record != nullptr) {
    // The record's last byte is slot 0's.
    for (int i = 0; i < 3; ++i) flags[i] = record->flags[2 - i];
    value = record->value;
  }
  if (show_value) {
    char buffer[kTextSize];
    std::snprintf(buffer, sizeof buffer, fc::kSlotValueFormat, get_message_text(354), format_number_grouped(value));
    value_text = new UiText;
    ui_text_set_font(value_text, 0);
    ui_text_set_string(value_text, buffer);
    add_child(value_text);
  }
  for (int i = 0; i < 3; ++i) {
    ui_element_set_visible(set_marks[i], flags[i] != 0 ? 1 : 0);
    ui_element_set_visible(unset_marks[i], flags[i] == 0 ? 1 : 0);
  }
}

// Both forms of a slot share one point, so showing one or the other moves nothing. A centre of 200
// and a spread of 60 would give 140, 200 and 260 before slot_offset_x is added. Without a parent
// the bounds are zero and the centre is 0.
void TripleSlotIndicator::layout() {
  float bounds[4] = {};
  if (parent != nullptr) ui_element_get_bounds(bounds, parent);
  const float h = (bounds[2] - bounds[0]) * fc::kSlotCentreFactor;
  const float xs[3] = {h - slot_spread() + slot_offset_x(), h + slot_offset_x(), h + slot_spread() + slot_offset_x()};
  for (int i = 0; i < 3; ++i) {
    const float y = base_offset + slot_offset_y();
    if (set_holders[i] != nullptr) ui_element_set_centre(set_holders[i], xs[i], y);
    if (unset_holders[i] != nullptr) ui_element_set_centre(unset_holders[i], xs[i], y);
  }
  if (value_text != nullptr) {
    value_text->update_bounds();
    ui_element_set_centre(value_text, h, base_offset + (value_text->bounds[3] - value_text->bounds[1]));
  }
}

// --- The records result screen ---

uint64_t value_interpolate(uint64_t start, uint64_t target, float fraction) {
  // The end is answered exactly and not through the double below, which cannot hold every 64-bit
  // value.
  if (fraction >= 1.0f) return target;
  // A fraction below 0 gives the start. A target at or under the start is answered at once, since
  // the unsigned difference below would wrap.
  if (fraction < 0.0f || target <= start) return fraction < 0.0f ? start : target;
  // From 0 to 1000 a fraction of 0.25 gives 250; the minimum below keeps rounding from passing the
  // target.
  const uint64_t step = uint64_t(double(target - start) * double(fraction));
  return std::min(start + step, target);
}

// Stores the flags as low, middle, top, the reverse of the slots' order;
// TripleSlotIndicator::build turns them round. Without results the record keeps its default
// values.
SlotRecord result_slot_record(const PlayResults* results) {
  SlotRecord record;
  if (results == nullptr) return record;
  record.value = uint64_t(results->final_score);
  record.flags[0] = results->tier_low;
  record.flags[1] = results->tier_middle;
  record.flags[2] = results->tier_top;
  return record;
}

RecordsResultScreen::RecordsResultScreen(int32_t page_id, ElementParams* record)
    : RecordsScreenBase(page_id, fc::kRecordsResultName, record) {
  ui_element_set_pointer_target(this, 1);
}

// Called from the base build, before the indicator exists. Besides making the panel it stores
// earned and the totals that update counts to, so it must run before the first update.
UiElement* RecordsResultScreen::create_content() {
  const PlayResults* results = session_object_get();
  const SlotRecord slots = result_slot_record(results);
  earned = 0;
  for (uint8_t flag : slots.flags) earned += flag != 0 ? 1 : 0;
  result_total = slots.value;
  result_count = results != nullptr ? uint64_t(uint32_t(results->points)) : 0;
  char title[kTextSize];
  if (earned == 0)
    std::snprintf(title, 255, fc::kRecordsTitleNone, get_message_text(415));
  else
    std::snprintf(title, 255, fc::kRecordsTitleSome, earned, get_message_text(414));
  title[255] = '\0';
  auto* panel = new UiFramedLabel(title, 3, fc::kRecordsResultFrameName, 2);
  const RecordsEntryRecord* entry = entry_record();
  if (earned > 0) {
    // The threshold of the last mark reached, one index above the next one that
    // results_title_target reads: 1 earned mark takes tiers[2] and 3 take tiers[0]. earned is 1 to
    // 3 here, so the index stays in range.
    tier_value = entry != nullptr ? entry->tiers[3 - earned] : 0;
    value_stack = ui_vstack_construct();
    ui_vstack_set_spacing(value_stack, fc::kRecordsValueSpacing);
    // The lines run target, total, count. update fills them from an array in the same order, so a
    // change here needs the same change there.
    for (int i = 0; i < 3; ++i) {
      char label[kTextSize];
      if (i == 2)
        std::snprintf(label, 255, fc::kRecordsCountFormat, get_message_text(44));
      else
        std::snprintf(label, 255, "%s", get_message_text(i == 0 ? fc::kTargetMessage : 227));
      label[255] = '\0';
      auto* line = new UiDoubleText;
      ui_double_text_build(line, 3, fc::kRecordsValueSize);
      ui_double_text_set_string(line, label, fc::kRecordsValueStart);
      ui_element_add_child(value_stack, line);
      value_lines[i] = line;
    }
    panel->add_child(value_stack);
  } else {
    // value_stack stays null in this branch; layout and update use that to tell the two forms of
    // the panel apart.
    hint_text = new UiText;
    ui_text_set_string(hint_text, entry != nullptr ? text_lookup_by_key(entry->text_key.c_str()) : "");
    ui_text_set_halign(hint_text, 2);
    panel->add_child(hint_text);
  }
  return panel;
}

// The base build comes first, as it creates the content that the indicator joins. start_online
// comes last, because show_busy may run this class's layout, which then finds the indicator in
// place.
void RecordsResultScreen::build() {
  RecordsScreenBase::build();
  list = ui_list_widget_create(this);
  back_row = ui_list_widget_add_text_item(list, get_message_text(89));
  event_row = ui_list_widget_add_text_item(list, get_message_text(fc::kRankingRowMessage));
  screen_menu_attach(this, list);
  if (auto* panel = dynamic_cast<UiItem*>(content)) panel->refresh();
  indicator = new TripleSlotIndicator(0, fc::kResultRowY[0] + fc::kRecordsContentOffset);
  const SlotRecord slots = result_slot_record(session_object_get());
  indicator->build(session_object_get() != nullptr ? &slots : nullptr);
  if (content != nullptr) content->add_child(indicator);
  start_online();
}

void RecordsResultScreen::layout() {
  RecordsScreenBase::layout();
  if (indicator != nullptr) indicator->layout();
  if (content == nullptr) return;
  float bounds[4] = {};
  ui_element_get_bounds(bounds, content);
  const float x = (bounds[2] - bounds[0]) * fc::kRecordsContentK;
  const float y = (bounds[3] - bounds[1]) * fc::kRecordsContentK + fc::kRecordsContentOffset;
  if (value_stack != nullptr) {
    ui_element_set_position(value_stack, x, y, 0.0f);
    ui_vstack_arrange(value_stack);
  } else if (hint_text != nullptr) {
    ui_element_set_scale(hint_text, fc::kRecordsHintScale);
    ui_element_set_position(hint_text, x, y, 0.0f);
  }
}

// progress is the summed dt held at 1, so the count takes one unit of dt at any frame rate, unlike
// the per-call steps of PlayResultScreen.
void RecordsResultScreen::update(float dt) {
  RecordsScreenBase::update(dt);
  // Taken before dt is added, so the closing sound plays on one frame only: from 0.98 a dt of 0.05
  // brings progress to 1 and the sound, and on the next frame was_running is false and nothing
  // plays.
  const bool was_running = progress < 1.0f;
  progress += dt;
  check_completion();
  if (progress > 1.0f) progress = 1.0f;
  if (value_stack != nullptr) {
    const uint64_t targets[3] = {tier_value, result_total, result_count};
    for (int i = 0; i < 3; ++i)
      ui_double_text_set_right_string(value_lines[i], format_number_grouped(value_interpolate(0, targets[i], progress)));
    if (was_running) sound_trigger(progress >= 1.0f ? fc::kSoundCountDone : fc::kSoundCountTick);
  }
  if (shown_flag) show_next_notice();
  poll_online();
}

// Opens one notice per call and waits while a modal dialog is open, so they come one after
// another. The action queue's visit counter is the index of the next notice; it must go up after
// each one, or the same notice would open again.
void RecordsResultScreen::show_next_notice() {
  const PlayResults* results = session_object_get();
  if (results == nullptr) return;
  const int32_t index = action_queue_visit_counter(queue());
  if (index < 0 || size_t(index) >= results->notices.size() || ui_modal_any_open()) return;
  const PlayNotice& notice = results->notices[size_t(index)];
  if (notice.callback != nullptr) {
    notice.callback(index);
  } else {
    auto* dialog = new UiMessageDialog(0, 0, get_message_text(251));
    if (!notice.title.empty()) ui_message_dialog_set_text(dialog, notice.title.c_str());
    if (!notice.text.empty()) ui_message_dialog_set_extra(dialog, ui_dialog_text_create(notice.text.c_str()));
    ui_message_dialog_add_accept_button(dialog, get_message_text(252));
    ui_message_dialog_finish(dialog);
    ui_modal_push(dialog, 0);
  }
  action_queue_visit_counter_increment(queue());
}

bool RecordsResultScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr) return false;
  if (item == event_row) {
    action_dispatch_event(&action_state, 5);
    online_notice_set_global(27, 20, 27);
    return true;
  }
  if (item == back_row) {
    // The queue is emptied and given the main menu before event 23 is sent, so that entry is in
    // place when the event is handled.
    action_queue_clear(queue());
    action_queue_append(queue(), fc::kActionMainMenu, -1);
    action_dispatch_event(&action_state, 23);
    return true;
  }
  return false;
}

// Steps the queue back before restarting it at the main menu, then sends the same event 23 as the
// back row.
bool RecordsResultScreen::on_back() {
  action_queue_go_back();
  action_queue_restart(queue(), fc::kActionMainMenu, -1);
  action_dispatch_event(&action_state, 23);
  return true;
}

void RecordsResultScreen::shown() {
  RecordsScreenBase::shown();
  shown_flag = 1;
}

RecordsResultScreen* play_result_create(int32_t page_id) {
  return screen_built_from_record<RecordsResultScreen>(fc::kPlainPageHeaderMode, fc::kPlayResultOpenSound, page_id);
}

void play_result_open(int32_t page_id) {
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(play_result_create(page_id), ui_new_element_a());
}

}  // namespace vantor
