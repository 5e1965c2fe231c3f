/*
 * Builds a page with a scrolling list of leaderboard rows beside a column of award icons, and
 * moves a pad focus over its buttons. The member ranking_state steers the list: signed in, the
 * first refresh asks for the board, the page waits on the shared catalogue, and the state turns to
 * shown when the list asks for rows after the read is done. A confirm press is held until its
 * blink ends, then update sends it to the button. Derived screens add their own buttons, and the
 * order of adding gives each its focus number.
 */
#include "frontend/screens/ranking_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "frontend/constants.h"
#include "frontend/model/item_descriptor.h"
#include "data/records/progress_tables.h"
#include "frontend/model/menu_object.h"
#include "frontend/model/play_item_handle.h"
#include "frontend/screens/profile_entry_screen.h"
#include "game/flow/state_requests.h"
#include "online/catalogue/record_catalogue.h"
#include "online/leaderboards/leaderboard_tasks.h"
#include "online/platform/system_dialogs.h"
#include "online/platform/platform_services.h"
#include "online/platform/user_queries.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_player_card.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_stack.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/item_cells.h"
#include "ui/widgets/ui_titled_panel.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// The play item's board: the record set its records pages list (the grid
// selection's, else the play item's), which its commit sends a new best to.
uint32_t play_item_board() {
  // The grid's selection wins; the selected play item's handle is tried only when there is no
  // selection or it gives no descriptor. The result is 0 when neither source yields one.
  GridItemDescriptor d;
  const MenuGridItem* item = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  if (item != nullptr && grid_item_descriptor(item->record, &d)) return d.value_word;
  DataHandle handle;
  const void* record = data_handle_resolve(*selected_play_item_handle(&handle));
  return record != nullptr && grid_item_descriptor(record, &d) ? d.value_word : 0;
}

UiStack* stack(uint8_t horizontal, int32_t align) {
  auto* s = new UiStack(horizontal);
  s->align = align;
  return s;
}

void centre_on(UiElement* element, float x, float y) { ui_element_set_centre(element, x, y); }

// The rows the board read delivered.
const CatalogueRecord* catalogue_record(int32_t index) {
  // Null without a catalogue or for an index outside the delivered rows. The pointer leads into
  // the catalogue's own vector, so use it at once or copy the record, as the rows do; a later read
  // may replace what it points to.
  RecordCatalogue* catalogue = get_record_catalogue();
  if (!catalogue || index < 0 || size_t(index) >= catalogue->primary_results.records.size()) return nullptr;
  return &catalogue->primary_results.records[size_t(index)];
}

// List indexes start at 0 and shown positions at 1, so index 0 prints as 1 and index 9 as 10.
void position_string(char* out, size_t size, const char* format, int32_t index) {
  std::snprintf(out, size, format, index + 1);
}

}  // namespace

// --- Ranking rows ---

RankingRow::RankingRow(float width_, float height_, int32_t index_, UiListView* table)
    : UiValueRow(fc::kRankingRowMode, fc::kRankingRowParts, width_, height_, index_, table) {}

void RankingRow::update_bounds() {
  // A table row is the value row's own size.
  if (lines == nullptr) {
    UiValueRow::update_bounds();
    return;
  }
  // A row from ranking_row_create was constructed with height 0, so its height comes from the
  // bottom edge of its stack. The width stays the one given by the list, even where the texts are
  // narrower.
  float b[4];
  ui_element_get_bounds(b, lines);
  ui_element_set_bounds_size(this, row_width, b[3]);
}

// Nests three stacks: the outer one runs down through gap, line, gap and separator, the line runs
// across through gap, position, gap and texts, and the texts put the name over the value. They are
// arranged from the inside out, so that each outer stack works with finished inner ones.
RankingRow* ranking_row_create(int32_t index, const CatalogueRecord& record, float width) {
  auto* row = new RankingRow(width, 0.0f, index, nullptr);
  row->record = record;
  row->lines = stack(0, 0);
  ui_element_add_child(row, row->lines);
  // Both texts at the font's own size: a scale of the row width would not fit.
  row->name_text = new UiText(fc::kRankingNameElement);
  row->value_text = new UiText(fc::kRankingValueElement);
  char position[32];
  position_string(position, sizeof position, fc::kRankingCreatePositionFormat, index);
  ui_text_set_string(row->name_text, catalogue_record_name(record).c_str());
  ui_text_set_string(row->value_text, format_number_grouped(record.value));
  UiStack* line = stack(1, 0);
  row->position_text = new UiText(fc::kRankingPositionElement);
  ui_text_set_string(row->position_text, position);
  ui_text_set_colour(row->position_text, &ui_colour_palette[fc::kRankingColourEntry]);
  ui_element_add_child(line, ui_spacer_create(fc::kRankingGap, 0.0f));
  ui_element_add_child(line, row->position_text);
  ui_element_add_child(line, ui_spacer_create(fc::kRankingGap, 0.0f));
  UiStack* texts = stack(0, 0);
  ui_element_add_child(texts, row->name_text);
  ui_element_add_child(texts, row->value_text);
  ui_vstack_arrange(texts);
  ui_element_add_child(line, texts);
  ui_hstack_arrange(line);
  auto* separator = new UiImage(fc::kRankingSeparatorElement);
  ui_image_set_texture(separator, fc::kRankingSeparatorImage, 0);
  ui_image_set_size(separator, width, fc::kRankingLineHeight);
  ui_image_set_colour(separator, ui_colour_palette[fc::kRankingColourEntry]);
  ui_element_add_child(row->lines, ui_spacer_create(0.0f, fc::kRankingGap));
  ui_element_add_child(row->lines, line);
  ui_element_add_child(row->lines, ui_spacer_create(0.0f, fc::kRankingGap));
  ui_element_add_child(row->lines, separator);
  ui_vstack_arrange(row->lines);
  row->row_width = width;
  return row;
}

// Serves rows in the value row's table form, through the base row's own parts; list rows go
// through ranking_row_fill instead. The object record is filled from the row's copy of the record,
// not from the caller's.
void ranking_row_set_record(RankingRow* row, const CatalogueRecord& record) {
  row->record = record;
  ui_value_row_set_text(row, int32_t(uint32_t(record.position)));
  UiObjectRecord blob;
  ui_object_record_fill(&blob, row->record.data, row->record.data_length, row->record.name.c_str());
  ui_value_row_rebuild(row, &blob, 0);
  ui_value_row_set_number(row, int64_t(record.value));
  if (row->content != nullptr) ui_element_set_visible(row->content, 1);
}

// Gives an existing row another record by rewriting its three texts, while stacks, colours and
// separator stay as they were. It needs a row from ranking_row_create, since that is where these
// texts are made. The answer is 1 each time and reuse_item passes it on to the list.
int32_t ranking_row_fill(RankingRow* row, int32_t index, const CatalogueRecord& record) {
  row->record = record;
  char position[32];
  position_string(position, sizeof position, fc::kRankingFillPositionFormat, index);
  ui_text_set_string(row->name_text, catalogue_record_name(record).c_str());
  ui_text_set_string(row->value_text, format_number_grouped(record.value));
  ui_text_set_string(row->position_text, position);
  return 1;
}

// --- The screen base ---

ItemRankingScreen::ItemRankingScreen(int32_t, uint8_t close_flag, uint32_t item_id, uint32_t awards,
                                     const char* name, ElementParams* record)
    : UiContentPage(nullptr, name, record),
      play_item(item_id),
      awards_earned(awards),
      gap_height(fc::kItemScreenGapHeight) {
  ui_colour_blink_init(&press_blink, 0);
  // The root panel only carries the close marker over into the title panel.
  root_panel = ui_titled_panel_b_construct(close_flag != 0 ? 1 : 0, fc::kRankingRootCaption,
                                           new MemberHandlerAdaptor(this, &item_ranking_screen_on_event));
  ui_content_page_set_content(this, root_panel, fc::kRankingPanelWidth, fc::kRankingPanelHeight);
  close_control = ui_titled_panel_get_marker(root_panel);
  // The root panel is hidden just below, and a marker left inside would vanish with it. Clearing
  // the panel's marker field drops its link to a control that is about to stand in title_panel.
  // Later code tests close_control for null, as there may be no marker at all.
  if (close_control != nullptr) {
    ui_element_detach(close_control);
    root_panel->marker = nullptr;
    ui_element_set_pointer_target(close_control, 1);
  }
  ui_element_set_visible(root_panel, 0);
  GridItemDescriptor descriptor;
  MenuGridItem* selected = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  grid_item_descriptor(selected != nullptr ? selected->record : nullptr, &descriptor);

  main_stack = stack(0, 2);
  ui_element_add_child(this, main_stack);
  columns_row = stack(1, 1);
  ui_element_add_child(main_stack, columns_row);
  list_panel = ui_titled_panel_b_construct(0, get_message_text(fc::kRankingListCaption), nullptr);
  list_panel->set_size(fc::kRankingPanelWidth, fc::kRankingPanelHeight);
  ui_element_add_child(columns_row, list_panel);
  ui_element_add_child(columns_row, ui_spacer_create(fc::kRankingColumnGap, 0.0f));
  right_column = stack(0, 2);
  ui_element_add_child(columns_row, right_column);

  char caption[128];
  std::snprintf(caption, sizeof caption, fc::kItemCaptionFormat, item_kind_name(descriptor.kind),
                text_lookup_by_key(descriptor.name_key));
  title_panel = ui_titled_panel_b_construct(0, caption, nullptr);
  title_panel->set_size(fc::kRankingPanelWidth, fc::kRankingPanelHeight);
  ui_element_add_child(right_column, title_panel);
  title_content = stack(0, 2);
  ui_element_add_child(title_panel, title_content);
  if (close_control != nullptr) {
    // On the title line at the panel's left edge, clear of the centred caption.
    float m[4];
    // Centring needs the middle of the control, while the inset gives its left edge, so a share of
    // the measured width is added to the inset.
    ui_element_get_bounds(m, close_control);
    centre_on(close_control, fc::kRankingCloseInset + fc::kCentring * (m[2] - m[0]), title_panel->frame->title_centre());
    ui_element_add_child(title_panel, close_control);
  }
  award_row = stack(1, 1);

  ranking_list = ui_scroll_list_create(0.0f, list_panel->frame->top_offset(), fc::kRankingListWidth,
                                       fc::kRankingListHeight, this);
  // The rows show only inside the list's window.
  const float corner_a[2] = {0.0f, 0.0f};
  const float corner_b[2] = {fc::kRankingListWidth, fc::kRankingListHeight};
  ui_scroll_list_set_clip(ranking_list, corner_a, corner_b);
  ui_element_add_child(list_panel, ranking_list);
  ui_vstack_arrange(right_column);
  ui_hstack_arrange(columns_row);
  title_panel->set_size(title_panel->width, title_panel->height);
  ui_vstack_arrange(main_stack);

  // Decides the list's whole course: from kRankingNotAsked the first refresh sends the board read,
  // while in kRankingSignedOut no read goes out and the list stays without rows under the notice.
  if (user_signin_level(active_user_index_or_zero()) == fc::kSignedInOnline) {
    ranking_state = kRankingNotAsked;
  } else {
    ranking_state = kRankingSignedOut;
    // On the page; each refresh puts it under the notice in the list panel.
    signin_button = ui_button_a_create(get_message_text(fc::kSigninButtonMessage));
    item_ranking_screen_add_button(this, signin_button, &item_ranking_screen_on_event);
  }

  status_text = new UiText(fc::kRankingStatusElement);
  float b[4];
  ui_element_get_bounds(b, ranking_list);
  ui_element_set_position(status_text, (b[2] - b[0]) * fc::kCentring, list_panel->frame->top_offset() + (b[3] - b[1]) * fc::kCentring,
                          0.0f);
  ui_text_set_halign(status_text, 2);
  ui_element_add_child(list_panel, status_text);

  ui_element_add_child(title_content, ui_spacer_create(0.0f, gap_height));
  ui_element_add_child(award_row, ui_spacer_create(fc::kAwardIconGap, 0.0f));
  // The icons fill from the left: with awards_earned at 2, icons 0 and 1 get the earned image and
  // icon 2 the open one.
  for (int i = 0; i < 3; ++i) {
    auto* icon = new UiImage(fc::kAwardIconElement);
    ui_image_set_texture(icon, int32_t(i) < int32_t(awards_earned) ? fc::kAwardEarnedImage : fc::kAwardOpenImage, 0);
    ui_element_add_child(award_row, ui_spacer_create(fc::kAwardIconGap, 0.0f));
    ui_element_add_child(award_row, icon);
    award_icons[i] = icon;
  }
  ui_hstack_arrange(award_row);
  ui_element_add_child(title_content, award_row);
  ui_element_add_child(title_content, ui_spacer_create(0.0f, fc::kAwardSpacerFactor * gap_height));
  ui_vstack_arrange(title_content);
  centre_on(main_stack, fc::kScreenCentreX, fc::kItemScreenCentreY);
  // The page takes the pads' list input: no list of its own stands in front.
  ui_element_set_pointer_target(this, 1);
  // The derived screen places its buttons once it has made them.
  layout_panels();
}

// A button's place in pad_buttons is its focus number, which is also what update stores for a
// later step back, so screens should add their buttons in a steady order. The first button added
// while nothing is focused takes the focus. Without a parent the button stands on the page itself.
UiButtonA* item_ranking_screen_add_button(ItemRankingScreen* screen, UiButtonA* button, UiHandlerRoutine routine,
                                          UiElement* parent) {
  ui_element_set_handler(button, new MemberHandlerAdaptor(screen, routine));
  ui_element_add_child(parent != nullptr ? parent : screen, button);
  screen->pad_buttons.push_back(button);
  if (screen->focus < 0) item_ranking_screen_focus(screen, 0);
  return button;
}

// Takes the highlight off the old button before setting the new one, so that no two buttons are
// lit by the pad. An index outside the list clears the focus: with 2 buttons, index 5 leaves focus
// at -1.
void item_ranking_screen_focus(ItemRankingScreen* screen, int32_t index) {
  const int32_t n = int32_t(screen->pad_buttons.size());
  if (screen->focus >= 0 && screen->focus < n) ui_element_set_pointer_inside(screen->pad_buttons[size_t(screen->focus)], 0);
  screen->focus = index >= 0 && index < n ? index : -1;
  if (screen->focus >= 0) ui_element_set_pointer_inside(screen->pad_buttons[size_t(screen->focus)], 1);
}

// Returns positions in pad_buttons, not the buttons, so that the result can be compared with
// focus. Buttons may have different parents, which makes their local positions useless for
// comparing; the middle of each one's bounds is therefore added to the translation in its world
// matrix.
std::vector<int32_t> item_ranking_screen_screen_order(ItemRankingScreen* screen) {
  struct Place {
    int32_t index;
    float x, y;
  };
  std::vector<Place> places;
  for (size_t i = 0; i < screen->pad_buttons.size(); ++i) {
    UiButtonA* b = screen->pad_buttons[i];
    if (b == nullptr) continue;
    float bounds[4];
    ui_element_get_bounds(bounds, b);
    const Mat44* w = ui_element_world_matrix(b);
    places.push_back({int32_t(i), w->m[3][0] + (bounds[0] + bounds[2]) * 0.5f, w->m[3][1] + (bounds[1] + bounds[3]) * 0.5f});
  }
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    if (std::fabs(a.y - b.y) > fc::kRankingLineTolerance) return a.y < b.y;
    return a.x < b.x;
  });
  std::vector<int32_t> order;
  for (const Place& p : places) order.push_back(p.index);
  return order;
}

UiButtonA* item_ranking_screen_focused(const ItemRankingScreen* screen) {
  const int32_t n = int32_t(screen->pad_buttons.size());
  return screen->focus >= 0 && screen->focus < n ? screen->pad_buttons[size_t(screen->focus)] : nullptr;
}

// A null entry is skipped without using up a step, so optional buttons leave no hole: a button, a
// null and another button from y 100 with step 40 end up at 100 and 140.
void item_ranking_screen_stack_buttons(const std::vector<UiButtonA*>& buttons, float x, float y, float step) {
  for (UiButtonA* button : buttons) {
    if (button == nullptr) continue;
    centre_on(button, x, y);
    y += step;
  }
}

// Kept apart from layout because the base constructor calls it. At that point the derived screen
// has no buttons yet, and a virtual call would not reach its place_buttons anyway.
void ItemRankingScreen::layout_panels() {
  UiContentPage::layout();
  ui_element_set_position(ranking_list, 0.0f, list_panel->frame->top_offset(), 0.0f);
}

void ItemRankingScreen::layout() {
  layout_panels();
  place_buttons();
}

bool ItemRankingScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  // The page's own handler comes first, and only the low byte of its answer decides whether the
  // event is used up.
  if ((ui_element_notify_handler(this, kind, event) & 0xFF) != 0) return true;
  if (kind != kUiInputList || event == nullptr) return UiContentPage::handle_input(kind, event);
  // While a press waits for its blink, further list input is swallowed, so neither a second press
  // nor a focus move can come between the flash and its action.
  if (pending_press != nullptr) return true;
  const uint32_t key = event->reserved_word;
  const int32_t n = int32_t(pad_buttons.size());
  // A and B first: a press and a move in one frame count as the press.
  if ((key & kUiKeyConfirm) != 0) {
    UiButtonA* focused = item_ranking_screen_focused(this);
    if (focused == nullptr) return UiContentPage::handle_input(kind, event);
    sound_trigger(ui_constants::kSoundAccept);
    ui_colour_flash_start(&focused->flash);
    ui_colour_blink_start(&press_blink);
    // The action itself follows in update. The event is copied because the caller's pointer need
    // not last until then.
    pending_press = focused;
    pending_event = *event;
    return true;
  }
  if ((key & kUiKeyBack) != 0) {
    // Going back does not wait for a blink. With a close control the event goes to its handler, as
    // if it had been pressed; without one on_back runs directly and its answer picks the sound.
    if (close_control != nullptr) {
      sound_trigger(ui_constants::kSoundBack);
      ui_element_notify_handler(close_control, kRankingPressEvent, event);
    } else {
      sound_trigger(on_back() ? ui_constants::kSoundBack : ui_constants::kSoundMove);
    }
    return true;
  }
  // Up and down step through the buttons as they stand on the screen, top
  // to bottom (left to right on one line), and stop at the first and the
  // last: in the order they were added DOWN went from the play button up to
  // a consumable's.
  if ((key & kUiKeyUp) != 0 || (key & kUiKeyDown) != 0) {
    if (n == 0) return UiContentPage::handle_input(kind, event);
    const std::vector<int32_t> order = item_ranking_screen_screen_order(this);
    const auto at = std::find(order.begin(), order.end(), focus);
    // Works on places in the screen order, not on focus numbers. With order 2, 0, 1 and focus 0, i
    // is 1: up gives j 0 and focuses button 2, down gives j 2 and focuses button 1. From button 2,
    // up gives j -1, so nothing moves or sounds, yet the input counts as used. With no focus,
    // either key takes the first button in the order.
    const ptrdiff_t i = at != order.end() ? at - order.begin() : -1;
    const ptrdiff_t j = (key & kUiKeyUp) != 0 ? i - 1 : i + 1;
    if (i >= 0 && j >= 0 && j < ptrdiff_t(order.size())) {
      item_ranking_screen_focus(this, order[size_t(j)]);
      sound_trigger(ui_constants::kSoundMove);
    } else if (i < 0 && !order.empty()) {
      item_ranking_screen_focus(this, order.front());
      sound_trigger(ui_constants::kSoundMove);
    }
    return true;
  }
  return UiContentPage::handle_input(kind, event);
}

void ItemRankingScreen::page_restore_extra(int32_t extra) {
  // A page that has run an update is the one being left, not the new one.
  if (announced_focus != -1) return;
  // The value is a focus number that update stored with the action queue. One that fits none of
  // the buttons this page has is ignored, and the focus stays where it was.
  if (extra > 0 && extra < int32_t(pad_buttons.size())) item_ranking_screen_focus(this, extra);
}

// Runs from each update, so the texts are touched only when ranking_state differs from
// shown_state, while the panels and columns are laid out again every time.
void ItemRankingScreen::refresh() {
  if (ranking_state != shown_state) {
    switch (ranking_state) {
      case kRankingSignedOut: ui_text_set_string(status_text, get_message_text(fc::kRankingSignedOutMessage)); break;
      case kRankingNotAsked:
        // The board of the play item, from its first rank.
        queue_range_read(play_item_board(), 1, fc::kRankingRowsAsked, get_record_catalogue(), -1, -1);
        // Leaving kRankingNotAsked at once, with shown_state set to the new state after the
        // switch, makes the read go out a single time; the next refresh finds the two equal and
        // skips the switch.
        ranking_state = kRankingWaiting;
        ui_text_set_string(status_text, get_message_text(fc::kRankingWaitingMessage));
        break;
      case kRankingShown:
        ui_text_set_string(status_text, fc::kRankingShownText);
        ui_element_set_visible(status_text, 0);
        break;
      default: break;
    }
    shown_state = ranking_state;
  }
  // The refill makes the list ask this page for rows, and ranking_rows_ready then turns the state
  // to kRankingShown. The switch above has already run by then, so the waiting text is hidden on
  // the next refresh.
  if (ranking_state == kRankingWaiting && record_catalogue_is_done(get_record_catalogue()))
    ui_scroll_list_refill(ranking_list);
  if (signin_button != nullptr) {
    centre_on(signin_button, fc::kRankingSigninX, fc::kRankingSigninY);
    ui_button_b_resize(signin_button, fc::kRankingSigninWidth, fc::kRankingSigninHeight);
  }
  list_panel->set_size(list_panel->width, list_panel->height);
  title_panel->set_size(title_panel->width, title_panel->height);
  ui_vstack_arrange(right_column);
  ui_hstack_arrange(columns_row);
  ui_vstack_arrange(title_content);
  float b[4];
  ui_element_get_bounds(b, title_panel);
  centre_on(title_content, (b[2] - b[0]) * fc::kCentring, title_panel->frame->vertical_centre());
  ui_vstack_arrange(title_content);
}

void ItemRankingScreen::update(float dt) {
  UiContentPage::update(dt);
  ui_colour_blink_update(&press_blink, dt);
  if (pending_press != nullptr && ui_colour_blink_is_active(&press_blink) == 0) {
    // The press may switch the stage away; the page only goes at the
    // deferred deletion, after this update.
    UiButtonA* pressed = pending_press;
    // Cleared before the handler runs, so that the press is sent once and the page takes list
    // input again whatever the handler does.
    pending_press = nullptr;
    ui_element_notify_handler(pressed, kRankingPressEvent, &pending_event);
  }
  refresh();
  // Stores the focus with the newest queue entry only when it has changed. It also moves
  // announced_focus off -1, by which page_restore_extra tells a page already in use from a new
  // one.
  if (focus != announced_focus) {
    action_queue_set_newest_extra(action_queue_get(), focus);
    announced_focus = focus;
  }
}

// More than a test: the first call after the read is done moves the state from waiting to shown.
// Signed out or not yet asked, it answers false. The index is checked against the upper end only,
// so with 10 rows 9 passes and 10 fails; catalogue_record turns away negative ones.
bool ranking_rows_ready(ItemRankingScreen* screen, int32_t index) {
  if (screen->ranking_state == kRankingWaiting) {
    if (!record_catalogue_is_done(get_record_catalogue())) return false;
    screen->ranking_state = kRankingShown;
  }
  if (screen->ranking_state == kRankingShown) return index < screen->item_count();
  return false;
}

// Counts what the shared catalogue holds, whatever state this page is in. That is why create_item
// and reuse_item ask ranking_rows_ready first and do not rely on the count.
int32_t ItemRankingScreen::item_count() {
  RecordCatalogue* catalogue = get_record_catalogue();
  return catalogue ? int32_t(catalogue->primary_results.records.size()) : 0;
}

UiElement* ItemRankingScreen::create_item(int32_t index) {
  if (!ranking_rows_ready(this, index)) return nullptr;
  const CatalogueRecord* record = catalogue_record(index);
  return record != nullptr ? ranking_row_create(index, *record, fc::kRankingListWidth) : nullptr;
}

// Answers 0 when the rows are not ready, the index has no record or the element is not a
// RankingRow; the cast also gives null for a null element. In these cases the row keeps its old
// texts.
uint8_t ItemRankingScreen::reuse_item(int32_t index, UiElement* row) {
  if (!ranking_rows_ready(this, index)) return 0;
  auto* ranking_row = dynamic_cast<RankingRow*>(row);
  const CatalogueRecord* record = catalogue_record(index);
  if (ranking_row == nullptr || record == nullptr) return 0;
  return uint8_t(ranking_row_fill(ranking_row, index, *record));
}

// A result of 0 can mean a stored score of 0 or that there is no active record; callers cannot
// tell the two apart.
int64_t level_best_score(int32_t level) {
  PlayerRecord* record = active_player_record_get();
  return record != nullptr ? int64_t(progress_entry_score(*record, 0, level)) : 0;
}

void ranking_platform_forward(int32_t user) { signin_ui_show(user); }

// Shared by the sign-in button and the close control, which are told apart by comparing pointers.
// The target must have been stored as an ItemRankingScreen pointer, since a cast from void checks
// nothing. The answer is 1 even for events it does not act on.
int32_t item_ranking_screen_on_event(void* target, UiElement* source, int32_t code, const UiInputEvent*) {
  auto* screen = static_cast<ItemRankingScreen*>(target);
  if (code != kRankingPressEvent || source == nullptr) return 1;
  if (source == screen->signin_button) ranking_platform_forward(active_user_index_or_zero());
  else if (source == screen->close_control) screen->on_back();
  return 1;
}

// Hands the platform's card display an identity taken from the record's data; for a record without
// data the identity stays as its constructor left it.
void catalogue_record_card_show(const CatalogueRecord& record) {
  UserIdBlob identity;
  if (record.data_length != 0) {
    identity.length = 8;
    std::memcpy(identity.block, record.data, 8);
  }
  show_gamer_card_ui(identity);
}

}  // namespace vantor
