/*
 * Runs a modal list of rows with check boxes, where the source's flags, one byte per item, are the
 * lasting record of what is ticked. A row starts from its flag, and a change of its check box
 * travels through the row back to the source. Select-all works the other way: it writes the flags
 * and then reloads the list so that the rows follow. Done calls the dialog's own on_done, which
 * can walk the flags, and then takes the dialog off the modal stack.
 */
#include "frontend/selection/selection_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"
#include "ui/widgets/ui_titled_panel.h"

namespace vantor {

namespace fc = frontend_constants;

// ---- The source's flags.

void SelectionItemSource::resize_flags(uint32_t count) {
  // Earlier ticks are not carried over: the array is replaced and starts at zero. A count of 0 is
  // allowed and makes every index out of range.
  flags = std::make_unique<uint8_t[]>(count);
  std::memset(flags.get(), 0, count);
  flag_count = count;
}

void SelectionItemSource::reset_flags() {
  const int32_t n = item_count();
  resize_flags(n > 0 ? uint32_t(n) : 0u);
}

// The flags keep the size of the last reset while item_count may grow later, so an index outside
// them is ignored here and reads as 0 in flag.
void SelectionItemSource::set_flag(int32_t index, int32_t value) {
  if (index < 0 || uint32_t(index) >= flag_count) return;
  flags[size_t(index)] = uint8_t(value);
}

void SelectionItemSource::set_all_flags(int32_t value) {
  for (int32_t i = 0; i < item_count(); ++i) set_flag(i, value);
}

// Goes in index order and ignores what the routine returns. The count is asked for again on each
// round, so the walk ends early if the list shrinks meanwhile.
void SelectionItemSource::walk_flagged(int32_t (*routine)(int32_t index)) {
  for (int32_t i = 0; i < item_count(); ++i)
    if (flag(i) != 0) routine(i);
}

uint8_t SelectionItemSource::flag(int32_t index) const {
  return index >= 0 && uint32_t(index) < flag_count ? flags[size_t(index)] : 0;
}

// ---- Rows.

void SelectionRow::update_bounds() {
  // The row keeps its given width and takes only its height from the content.
  if (content == nullptr) return;
  float content_bounds[4];
  ui_element_get_bounds(content_bounds, content);
  ui_element_set_bounds_size(this, width, content_bounds[3]);
}

void SelectionRow::on_toggle(uint32_t index, uint8_t state) {
  if (owner != nullptr) owner->set_flag(int32_t(index), state);
}

// The toggle takes the new state first, then the row passes it to the source. Changes made by code
// through set_checked take this path too, so they also write the flag.
void RowToggle::set_state(uint8_t value) {
  UiToggle::set_state(value);
  if (row != nullptr) row->on_toggle(item_index, value);
}

void CheckRow::set_checked(uint8_t state) {
  if (toggle != nullptr) toggle->set_state(state);
}

// A null text, or a part the row was built without, is skipped and leaves what is shown as it was.
void check_row_set_texts(CheckRow* row, const char* title_text, const char* detail_text) {
  if (row->title != nullptr && title_text != nullptr) ui_text_set_string(row->title, title_text);
  if (row->detail != nullptr && detail_text != nullptr) ui_text_set_string(row->detail, detail_text);
}

namespace {

UiSpacer* gap_across() { return ui_spacer_create(fc::kSelectionRowGap, 0.0f); }
UiSpacer* gap_down() { return ui_spacer_create(0.0f, fc::kSelectionRowGap); }

// The steps both forms share once the line holds its parts: the divider,
// the check box, the column, the texts, the arrangement and the check box
// centred on the row's right end.
CheckRow* finish_row(CheckRow* row, UiStack* line, uint32_t item_index, uint8_t initial_state, const char* title_text,
                     const char* detail_text, float width) {
  auto* divider = new UiImage(fc::kSelectionRowDividerImage);
  ui_image_set_texture(divider, fc::kSelectionRowDividerImage, 0);
  ui_image_set_size(divider, width, fc::kSelectionRowDivider);
  ui_image_set_colour(divider, ui_colour_palette[fc::kSelectionDividerColour]);
  // The item index given here is the one under which this check box writes its flag.
  row->toggle = new RowToggle(item_index, row);
  ui_toggle_init_default(row->toggle, initial_state);
  row->content->add_child(gap_down());
  row->content->add_child(line);
  row->content->add_child(gap_down());
  row->content->add_child(divider);
  // The check box hangs on the row itself, outside the column, so the stacks do not arrange it and
  // it is placed by hand below.
  row->add_child(row->toggle);
  // The texts go in before the arranging, so that the stacks work with the final strings. The line
  // is arranged before the column that holds it.
  check_row_set_texts(row, title_text, detail_text);
  ui_hstack_arrange(line);
  ui_vstack_arrange(row->content);
  float toggle_bounds[4];
  float row_bounds[4];
  ui_element_get_bounds(toggle_bounds, row->toggle);
  ui_element_get_bounds(row_bounds, row);
  // For a row 400 wide and a check box 40 wide, the x given is 400 - 40 = 360. The y is a share of
  // the row's height, which is why the bounds are read after the arranging.
  ui_element_set_centre(row->toggle, width - (toggle_bounds[2] - toggle_bounds[0]),
                        (row_bounds[3] - row_bounds[1]) * fc::kSelectionToggleCentring);
  row->width = width;
  return row;
}

CheckRow* start_row(SelectionItemSource* owner) {
  auto* row = new CheckRow(owner);
  row->content = ui_vstack_construct();
  row->add_child(row->content);
  // The title is only made here; each builder adds it to its line at the place it needs.
  row->title = new UiText(fc::kSelectionRowTitleName);
  return row;
}

}  // namespace

CheckRow* check_row_build_double(SelectionItemSource* owner, uint32_t item_index, uint8_t initial_state,
                                 const char* title_text, const char* detail_text, Texture* icon, float width) {
  CheckRow* row = start_row(owner);
  row->detail = new UiText(fc::kSelectionRowDetailName);
  UiStack* line = ui_hstack_construct();
  line->add_child(gap_across());
  // Without an icon the gaps on both sides of it remain, so the title then stands two gaps in.
  if (icon != nullptr) {
    auto* image = new UiImage;
    ui_image_set_texture_keep_state(image, icon);
    line->add_child(image);
  }
  line->add_child(gap_across());
  line->add_child(row->title);
  line->add_child(gap_across());
  line->add_child(row->detail);
  return finish_row(row, line, item_index, initial_state, title_text, detail_text, width);
}

CheckRow* check_row_build_single(SelectionItemSource* owner, uint32_t item_index, uint8_t initial_state,
                                 const char* title_text, float width) {
  CheckRow* row = start_row(owner);
  UiStack* line = ui_hstack_construct();
  line->add_child(gap_across());
  line->add_child(row->title);
  return finish_row(row, line, item_index, initial_state, title_text, nullptr, width);
}

// ---- The dialog.

SelectionListDialog::SelectionListDialog(SelectionItemSource* source_, const char* caption)
    : UiMessageDialog(0, 1, caption), source(source_) {
  scroll_list = ui_scroll_list_create(0.0f, 0.0f, fc::kSelectionListWidth, fc::kSelectionListHeight, source_);
  const float corner_a[2] = {0.0f, 0.0f};
  const float corner_b[2] = {fc::kSelectionListWidth, fc::kSelectionListHeight};
  ui_scroll_list_set_clip(scroll_list, corner_a, corner_b);
  // An empty spacer holds the list's place in the dialog body. The list itself is a child of the
  // dialog, added after the finish call and laid over the spacer.
  list_room = ui_spacer_create(fc::kSelectionListWidth, fc::kSelectionBodyHeight);
  ui_message_dialog_set_extra(this, list_room);
  select_all_button = static_cast<UiButtonA*>(ui_message_dialog_add_button(
      this, get_message_text(fc::kSelectAllMessage), new UiHandlerAdaptor(this, &ui_dialog_route_event)));
  done_button = static_cast<UiButtonA*>(ui_message_dialog_add_button(
      this, get_message_text(fc::kSelectionDoneMessage), new UiHandlerAdaptor(this, &ui_dialog_route_event)));
  ui_titled_panel_set_extra_height(panel, fc::kSelectionExtraHeight);
  ui_message_dialog_finish(this);
  ui_element_add_child(this, scroll_list);
  // The list covers the room the body keeps for it.
  Vec4 body_at;
  Vec4 room_at;
  ui_element_get_position(&body_at, body);
  ui_element_get_position(&room_at, list_room);
  // The room's position counts from the body, so the two are added: a body at (100, 50) with the
  // room at (20, 30) puts the list at (120, 80).
  ui_element_set_position(scroll_list, body_at.x + room_at.x, body_at.y + room_at.y, 0.0f);
}

// The list and its rows never read the source once they are released.
SelectionListDialog::~SelectionListDialog() { spare_list.clear(); }

// A pad moves the focus round the two buttons and the shown rows' check
// boxes (down: select-all, done, then the rows in order); A on a check box
// flips it as a press would.
bool SelectionListDialog::handle_input(int32_t kind, const UiInputEvent* event) {
  const uint32_t keys = event != nullptr ? event->reserved_word : 0;
  if (kind != kUiInputList) return UiMessageDialog::handle_input(kind, event);
  // The stops are gathered afresh on each call, because the rows in the list change as it scrolls
  // or reloads.
  std::vector<UiElement*> stops = {select_all_button, done_button};
  for (UiElement* e : scroll_list->placed)
    if (auto* row = dynamic_cast<CheckRow*>(e); row != nullptr && row->toggle != nullptr) stops.push_back(row->toggle);
  const auto at = std::find(stops.begin(), stops.end(), focused);
  if ((keys & (kUiKeyUp | kUiKeyDown)) != 0) {
    const size_t n = stops.size();
    // Both directions wrap. With two buttons and three rows n is 5: down from 4 gives 5 % 5 = 0,
    // and up from 0 gives (0 + 5 - 1) % 5 = 4. Adding n first keeps the unsigned value from going
    // below zero. A focus outside the stops counts as 0, so down then goes to done.
    const size_t i = at == stops.end() ? 0 : size_t(at - stops.begin());
    ui_dialog_focus(this, stops[(keys & kUiKeyDown) != 0 ? (i + 1) % n : (i + n - 1) % n]);
    sound_trigger(ui_constants::kSoundMove);
    return true;
  }
  // The focus must be among the current stops before it is cast, so a row no longer in the list is
  // not touched. Confirm on one of the two buttons falls through to the base dialog.
  if ((keys & kUiKeyConfirm) != 0 && at != stops.end() && dynamic_cast<RowToggle*>(focused) != nullptr) {
    focused->handle_input(kUiPointerReleaseInside, event);
    return true;
  }
  return UiMessageDialog::handle_input(kind, event);
}

int32_t SelectionListDialog::on_child_event(UiElement* element, int32_t code, const void* param) {
  UiMessageDialog::on_child_event(element, code, param);
  if (code != kUiPointerReleaseInside || element == nullptr) return 1;
  if (element == select_all_button) {
    // all_state holds the value the next press will write. With 1, every flag is set, the state
    // becomes 0 and the button offers select-none; the next press clears them and offers
    // select-all again.
    const uint8_t old = all_state;
    source->set_all_flags(old);
    all_state = uint8_t(1 - old);
    ui_button_a_set_text(select_all_button, get_message_text(old == 1 ? fc::kSelectNoneMessage : fc::kSelectAllMessage));
    // The flags were written behind the rows' backs, so the rows have to be filled again to show
    // them. The focus then returns to the button.
    selection_dialog_reload(this);
    ui_dialog_focus(this, select_all_button);
  } else if (element == done_button) {
    // on_done runs while the dialog is still on the stack and its source is there to read. Nothing
    // after the pop uses a member, so keep further work before it.
    on_done();
    ui_modal_pop(this);
  }
  return 1;
}

void selection_dialog_reload(SelectionListDialog* dialog) {
  // Emptying comes first, so that the refill asks the source for rows and these pick up the
  // current flags.
  ui_scroll_list_clear(dialog->scroll_list);
  ui_scroll_list_refill(dialog->scroll_list);
}

}  // namespace vantor
