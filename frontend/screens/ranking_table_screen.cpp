/*
 * Shows one table of online records in three views and pages through it. Views 0 and 1 ask the
 * shared record table for a window of ranks at a time, while view 2 loads the friends together and
 * pages locally with page_start. show_view and the paging methods send a request and raise
 * refresh_pending; update polls until the data is in, and take_column then refills the list, whose
 * rows come from bind_row. The service callbacks swap the table for a status and back. build must
 * run before update, which uses the hint texts without a null check.
 */
#include "frontend/screens/ranking_table_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/menu_object.h"
#include "ui/text/text_panel.h"
#include "frontend/screens/ranking_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "online/platform/friend_ranking.h"
#include "online/platform/ranked_scores.h"
#include "online/platform/system_dialogs.h"
#include "online/services/online_game_services.h"
#include "platform/system/user_slot.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/records/record_table.h"
#include "ui/text/ui_text.h"
#include "render/device/render_state.h"
#include "ui/toolkit/ui_focus_holder.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

UiTableColumn* column() { return ui_table_column_items(get_static_table_columns()); }
size_t record_count() {
  UiTableColumn* c = column();
  return c != nullptr ? c->items.size() : 0;
}

// Asks for one row more than the screen shows, because can_page_down takes that extra row as the
// sign that more ranks follow. With 10 visible rows 11 are requested, and 11 received means there
// is a next page.
void request_page(const RankingRequest& r, int32_t start, int32_t rows) {
  ui_record_table_request_range(get_static_table_columns(), r.value, start, rows + 1, r.table, r.position);
}

void hint_text(UiText* text, int32_t message, const char* format) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, get_message_text(message));
  buffer[127] = '\0';
  ui_text_set_string(text, buffer);
}

}  // namespace

// The value comes from the shared table's stored key in either case;
// RecordsScreenBase::request_records is one place that stores it. The two stored arguments serve
// as the selection when the grid has no selected item.
RankingRequest ranking_request_params() {
  UiRecordTable* t = get_static_table_columns();
  RankingRequest r;
  r.value = t->request_key;
  MenuGridItem* item = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  if (item != nullptr) {
    r.table = menu_object->mode_index;
    r.position = item->element_index;
  } else {
    r.table = t->request_arg_a;
    r.position = t->request_arg_b;
  }
  return r;
}

RankingScreen::RankingScreen(int32_t argument)
    : UiScreen(nullptr, fc::kRankingTableName, ScreenRecord(1, fc::kRankingTableOpenSound).get()) {
  (void)argument;
  // The screen itself takes the pads' paging and view buttons.
  ui_element_set_pointer_target(this, 1);
  // Notifications reach the listeners again while the screen lives.
  if (OnlineServices* services = online_services_existing()) services->notifications_suspended = 0;
}

// The screen must leave the listeners before its memory goes, or the services would call back into
// a deleted object. listening is set together with the add in build, so a screen that was not
// built removes nothing.
RankingScreen::~RankingScreen() {
  if (OnlineServices* services = online_services_existing()) {
    if (listening != 0) online_services_remove_listener(services, this);
    services->notifications_suspended = 1;
  }
}

// Creates the whole tree first and sends the request last, when the table and the busy icon that
// show_view switches are already there. The answer is show_view's.
bool RankingScreen::build() {
  ui_screen_prepare(this);
  UiMenuColumn* list = ui_list_widget_create(this);
  view_switch_entry = ui_list_widget_add_text_item(list, get_message_text(88));
  ui_screen_attach_root(this, list);
  content_stack = ui_vstack_construct();
  add_child(content_stack);
  caption_label = new UiFramedLabel(get_message_text(76), 3, fc::kRankingTableLabelName, 2);
  caption_label->set_size(fc::kRankingTableWidth, fc::kRankingTableHeight);
  caption_label->refresh();
  content_stack->add_child(caption_label);
  table = new UiListView(this, this, fc::kRankingTableRows, 1);
  ui_element_set_position(table, 0.0f, caption_label->top_offset(), 0.0f);
  caption_label->add_child(table);
  busy_icon = new UiImage(fc::kRankingBusyName);
  ui_image_set_texture(busy_icon, fc::kRankingBusyImage, 0);
  caption_label->add_child(busy_icon);
  hints = new UiElement(fc::kRankingHintsName);
  content_stack->add_child(hints);
  upper_frame = new UiFrame(fc::kRankingFrameName);
  ui_element_set_depth_offset(upper_frame, fc::kRankingUpperFrameState);
  RenderState* upper = ui_frame_render_state(upper_frame);
  render_state_set_program(upper, ui_image_program_one());
  render_state_set_blend_bits(upper, fc::kRankingUpperFrameBlend);
  ui_frame_set_images(upper_frame, fc::kRankingUpperFrameImages);
  hints->add_child(upper_frame);
  ui_frame_set_colour(upper_frame, &ui_colour_palette[fc::kRankingUpperFrameColour]);
  lower_frame = new UiFrame(fc::kRankingFrameName);
  ui_element_set_depth_offset(lower_frame, fc::kRankingLowerFrameState);
  RenderState* lower = ui_frame_render_state(lower_frame);
  render_state_set_depth_bits(lower, fc::kRankingLowerFrameDepth);
  render_state_set_cull_bits(lower, fc::kRankingLowerFrameCull);
  // Eight parts: the centre is left without an image.
  ui_frame_set_images(lower_frame, fc::kRankingLowerFrameImages);
  hints->add_child(lower_frame);
  ui_frame_set_colour(lower_frame, &ui_colour_palette[fc::kRankingLowerFrameColour]);
  page_up_hint = new UiText;
  ui_text_set_valign(page_up_hint, 2);
  ui_element_set_depth_offset(page_up_hint, fc::kRankingHintState);
  hint_text(page_up_hint, 78, fc::kRankingHintFormat);
  page_down_hint = new UiText;
  ui_text_set_valign(page_down_hint, 2);
  ui_text_set_halign(page_down_hint, 1);
  ui_element_set_depth_offset(page_down_hint, fc::kRankingHintState);
  hint_text(page_down_hint, 79, fc::kRankingHintFormat);
  upper_frame->add_child(page_up_hint);
  upper_frame->add_child(page_down_hint);
  standing = new UiText;
  ui_text_set_valign(standing, 2);
  ui_element_set_visible(standing, 0);
  hints->add_child(standing);
  ui_vstack_arrange(content_stack);
  if (OnlineServices* services = get_online_services()) {
    online_services_add_listener(services, this);
    listening = 1;
  }
  return show_view();
}

int32_t RankingScreen::visible_rows() const { return table != nullptr ? table->row_slots : fc::kRankingTableRows; }

// Starts the request for the current view and leaves the rest to update; refresh_pending stays set
// until take_column or show_status clears it. Views 0 and 1 ask for one row beyond the visible
// ones, so can_page_down also works on the first answer.
bool RankingScreen::show_view() {
  UiRecordTable* t = get_static_table_columns();
  refresh_pending = 1;
  if (busy_icon != nullptr) ui_element_set_visible(busy_icon, 1);
  if (table != nullptr) ui_status_panel_set_mode(table, 0);
  const RankingRequest r = ranking_request_params();
  const int32_t rows = visible_rows();
  switch (view) {
    case 0: ui_record_table_request_range(t, r.value, 1, rows + 1, r.table, r.position); break;
    case 1: ui_record_table_request_query(t, 0, r.value, rows + 1, r.table, r.position); break;
    case 2:
      ui_record_table_request_friends(t, 0, r.value, r.table, r.position);
      // The player against the friends on the statistics boards, unless a
      // reading is under way.
      if (friend_ranking.state != 1 && friend_ranking.state != 2)
        friend_ranking_read(&friend_ranking, online_game_services().active_user_slot());
      break;
    default: return false;
  }
  if (caption_label != nullptr) ui_framed_label_set_title(caption_label, get_message_text(fc::kRankingViewCaptions[view]));
  return true;
}

// Ends the wait as well as showing the reason: with refresh_pending cleared, update no longer
// comes here each frame and takes no column.
void RankingScreen::show_status() {
  if (table != nullptr) ui_status_panel_set_mode(table, fc::kRankingOfflineMode);
  if (busy_icon != nullptr) ui_element_set_visible(busy_icon, 0);
  refresh_pending = 0;
  if (table != nullptr) ui_element_set_visible(table, 1);
  // Offline there is no other view to switch to.
  if (view_switch_entry != nullptr) ui_element_set_enabled(view_switch_entry, 0);
}

// From the initial view 2 the entry goes to 0, then 1, then 2 again. The base class sees the event
// first, and the answer is true even when nothing was switched.
bool RankingScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (!UiScreen::on_item_event(item, kind, event) && item != nullptr && item == view_switch_entry) {
    view = (view + 1) % 3;
    show_view();
    refresh_pending = 1;
  }
  return true;
}

// Runs on each update, so the positions follow changed text sizes. The early return covers a
// screen that is not built: build creates content_stack and the hints together, which is why the
// hint texts are used below without tests.
void RankingScreen::arrange() {
  ui_screen_centre_elements(this);
  if (content_stack == nullptr) return;
  ui_element_set_centre(content_stack, fc::kScreenCentreX, fc::kRankingTableCentreY);
  ui_vstack_arrange(content_stack);
  if (busy_icon != nullptr)
    ui_element_set_centre(busy_icon, fc::kRankingTableWidth * fc::kCentring, fc::kRankingTableHeight * fc::kCentring);
  // The frames hold the hints' line, as wide as the table.
  float up[4], down[4];
  ui_element_get_bounds(up, page_up_hint);
  ui_element_get_bounds(down, page_down_hint);
  const float line = std::max(up[3] - up[1], down[3] - down[1]) + 2.0f * fc::kRankingHintY;
  if (upper_frame != nullptr) ui_frame_set_size(upper_frame, fc::kRankingTableWidth, line);
  if (lower_frame != nullptr) ui_frame_set_size(lower_frame, fc::kRankingTableWidth, line);
  ui_element_set_position_vcentred(page_up_hint, 0.0f, fc::kRankingHintY);
  ui_element_set_position_vcentred(page_down_hint, fc::kRankingTableWidth, fc::kRankingHintY);
  if (standing != nullptr) ui_element_set_position_vcentred(standing, 0.0f, fc::kRankingStandingY);
  if (table != nullptr)
    ui_clip_panel_set_size(table, fc::kRankingTableWidth, fc::kRankingTableHeight - caption_label->top_offset());
}

void RankingScreen::update(float dt) {
  arrange();
  UiScreen::update(dt);
  show_standing();
  OnlineServices* services = online_services_existing();
  // Either a network context or a ready session is enough to keep waiting; the services count as
  // unreachable when both are missing or there is no service object.
  const bool unreachable = services == nullptr || (services->net_context == nullptr && !online_services_session_ready(services));
  if (refresh_pending != 0 && unreachable) {
    show_status();
    return;
  }
  if (refresh_pending != 0 && ui_table_threshold_test(get_static_table_columns()) != 0) take_column();
  ui_element_set_visible(page_up_hint, can_page_up() ? 1 : 0);
  ui_element_set_visible(page_down_hint, can_page_down() ? 1 : 0);
}

// Rebuilt on each update from the friend ranking. The player's own entry gives the place: found at
// index 2 of 8, it prints 3 and 8. In another view, without a final board or with no own entry,
// the text stays empty and the line is hidden.
void RankingScreen::show_standing() {
  if (standing == nullptr) return;
  char text[128] = {};
  if (view == 2 && friend_ranking_board_final(&friend_ranking, 0)) {
    // The people stand sorted by their combined score.
    for (uint32_t i = 0; i < friend_ranking.count; ++i) {
      if (friend_ranking.entries[i].user_id != friend_ranking.user_id) continue;
      int n = std::snprintf(text, sizeof text, fc::kRankingStandingFormat, i + 1, friend_ranking.count);
      const RankedScoreTable& best = score_tables.tables[0];
      // n is the length the first part needed, so the score is added only if that part fitted
      // whole; otherwise text + n would lie past the buffer. A negative local_row leaves the score
      // out too.
      if (n > 0 && size_t(n) < sizeof text && score_table_ready(&score_tables, 0) && best.local_row >= 0)
        std::snprintf(text + n, sizeof text - size_t(n), fc::kRankingBestFormat, (long long)best.local_score);
      break;
    }
  }
  ui_text_set_string(standing, text);
  ui_element_set_visible(standing, text[0] != '\0' ? 1 : 0);
}

// Called by update once the threshold test passes. page_start has to be settled before the list is
// refilled, because bind_row adds it to the row index. Clearing refresh_pending at the end opens
// paging again in handle_input.
void RankingScreen::take_column() {
  UiRecordTable* t = get_static_table_columns();
  if (!ui_table_column_is_empty(t)) {
    if (view == 2) {
      // The last own entry wins.
      const std::vector<CatalogueRecord>& items = column()->items;
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].is_own_entry != 0) {
          // Puts the own entry in the middle of the page where it can: with 10 visible rows, own
          // index 12 gives start 7, while index 3 gives -2, which is held at 0.
          const int32_t start = int32_t(i) - visible_rows() / 2;
          page_start = uint16_t(start > 0 ? start : 0);
        }
    }
    // handle_input hides the caption when the focus moves into the table, so a page that arrives
    // while something holds the focus must not bring it back.
    if (ui_focus_is_none()) ui_caption_show(caption_label, 1);
    ui_status_panel_set_mode(table, 1);
  } else {
    ui_status_panel_set_mode(table, fc::kRankingEmptyMode);
    ui_caption_show(caption_label, 0);
  }
  table->refresh_needed = 1;
  ui_list_view_fill_rows(table);
  if (busy_icon != nullptr) ui_element_set_visible(busy_icon, 0);
  ui_element_set_visible(table, 1);
  refresh_pending = 0;
}

// The base class goes first; after it, input counts only while the action queue's flag is clear.
// The bits are tested in order, so B wins when several are set at once.
bool RankingScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (UiScreen::handle_input(kind, event)) return true;
  if (action_queue_flag(action_queue_get()) != 0 || kind != 1 || event == nullptr) return false;
  const uint32_t bits = event->reserved_word;
  // B steps back to the page it came from, as every page of the flow does.
  if ((bits & kUiKeyBack) != 0) {
    on_back();
    return true;
  }
  if ((bits & fc::kRankingFocusTableBit) != 0) {
    if (ui_table_column_is_empty(get_static_table_columns())) return false;
    if (table != nullptr) ui_focus_switch(&ui_focus_holder, &table->input_target);
    ui_caption_show(caption_label, 0);
    return false;
  }
  // Y: another entry's records, chosen through the command menu's lists.
  if ((bits & fc::kRankingChooseEntryBit) != 0) {
    action_dispatch_event(&action_state, fc::kActionCommandMenu);
    return true;
  }
  // While a request is open the && stops before page_up, so paging is refused without a sound. A
  // second page is thus not worked out from rows that are about to be replaced.
  if ((bits & kListSideFirst) != 0) return refresh_pending == 0 && page_up();
  if ((bits & kListSideSecond) != 0) return refresh_pending == 0 && page_down();
  return false;
}

// --- The table's rows and paging ---

int32_t RankingScreen::row_count() { return int32_t(uint16_t(record_count())); }

UiValueRow* RankingScreen::create_row(float width, float height, int32_t index) {
  return ui_value_row_built(new RankingRow(width, height, index, table));
}

// Friends rows are shifted by page_start; the other views' rows are not, as each of their pages is
// a request of its own. With page_start 7 and 10 records, index 2 shows record 9 and index 3 is
// blanked.
void RankingScreen::bind_row(UiValueRow* view_row, int32_t index) {
  auto* row = dynamic_cast<RankingRow*>(view_row);
  if (row == nullptr) return;
  const size_t at = size_t(index) + (view == 2 ? page_start : 0);
  // A slot past the data is rebuilt and cleared, so a reused row does not keep an earlier record
  // on show.
  if (index < 0 || at >= record_count()) {
    ui_composite_g_build(row);
    row->clear_content();
    return;
  }
  row->build();
  const CatalogueRecord copy(column()->items[at]);
  ranking_row_set_record(row, copy);
  if (copy.is_own_entry != 0) {
    own_row = int16_t(index);
    if (table != nullptr) table->selection = int16_t(index);
  }
}

bool RankingScreen::can_page_up() {
  if (view == 2) return page_start != 0;
  const UiTableColumn* c = column();
  return c != nullptr && !c->items.empty() && c->items.front().position != 0 && c->items.front().position != 1;
}

// Friends starting at 10 with 10 visible rows and 20 records give 20 < 20, so there is no further
// page. The other views look for the extra row that was requested.
bool RankingScreen::can_page_down() {
  if (view == 2) return size_t(page_start) + size_t(visible_rows()) < record_count();
  return row_count() > visible_rows();
}

bool RankingScreen::page_up() {
  if (!can_page_up()) {
    sound_trigger(fc::kSoundRefused);
    return false;
  }
  const int32_t rows = visible_rows();
  if (view == 2) {
    const int32_t start = int32_t(page_start) - rows;
    page_start = uint16_t(start > 0 ? start : 0);
    if (table != nullptr) {
      table->refresh_needed = 1;
      ui_list_view_fill_rows(table);
    }
  } else {
    // Signed 64-bit arithmetic lets the start fall below zero instead of wrapping: first rank 21
    // with 10 rows gives 11, and first rank 5 gives -5, which is asked for as 1. can_page_up has
    // already made sure that there is a first item.
    const int64_t start = int64_t(column()->items.front().position) - rows;
    request_page(ranking_request_params(), start < 2 ? 1 : int32_t(start), rows);
    if (busy_icon != nullptr) ui_element_set_visible(busy_icon, 1);
    refresh_pending = 1;
    if (table != nullptr) ui_status_panel_set_mode(table, 0);
  }
  sound_trigger(fc::kRankingPageSound);
  return true;
}

bool RankingScreen::page_down() {
  if (!can_page_down()) {
    sound_trigger(fc::kSoundRefused);
    return false;
  }
  const int32_t rows = visible_rows();
  if (view == 2) {
    const size_t next = size_t(page_start) + size_t(rows);
    page_start = uint16_t(next < record_count() ? next : record_count() - 1);
    if (table != nullptr) {
      table->refresh_needed = 1;
      ui_list_view_fill_rows(table);
    }
  } else {
    // The new page starts at the extra row of the old one: first rank 11 with 10 rows asks from
    // 21. View 1 also pages by plain ranges, so it moves away from the player's surroundings while
    // view stays 1.
    request_page(ranking_request_params(), int32_t(column()->items.front().position) + rows, rows);
    if (busy_icon != nullptr) ui_element_set_visible(busy_icon, 1);
    refresh_pending = 1;
    if (table != nullptr) ui_status_panel_set_mode(table, 0);
  }
  sound_trigger(fc::kRankingPageSound);
  return true;
}

void RankingScreen::row_chosen(UiValueRow* view_row) {
  if (auto* row = dynamic_cast<RankingRow*>(view_row)) catalogue_record_card_show(row->record);
}

// Acts only after a status was shown; a connection reported while the table is working starts no
// new request.
void RankingScreen::on_refresh() {
  if (status_shown == 0) return;
  show_view();
  if (table != nullptr) ui_status_panel_set_mode(table, 0);
  if (view_switch_entry != nullptr) ui_element_set_enabled(view_switch_entry, 1);
  status_shown = 0;
}

// Shows the message without ending a running wait. status_shown makes the next on_refresh load the
// view again.
void RankingScreen::on_result(uint8_t, uint32_t message) {
  if (table != nullptr) ui_status_panel_show_message(table, int32_t(message));
  status_shown = 1;
}

// The flag set by on_result stops this too, so a message already on show is not replaced by the
// general status.
void RankingScreen::on_reset(uint32_t) {
  if (status_shown != 0) return;
  show_status();
  status_shown = 1;
}

RankingScreen* ranking_screen_create(int32_t argument) {
  auto* screen = new RankingScreen(argument);
  screen->build();
  screen->arrange();
  return screen;
}

void ranking_screen_open(int32_t argument) { screen_open_swing(&ranking_screen_create, argument); }

}  // namespace vantor
