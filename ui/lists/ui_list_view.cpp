/*
 * Shows an adapter's items in a fixed set of reused rows and lets the player move a selection over
 * them. Input events arrive through input_target and change the selection at once, while update
 * refills the rows when refresh_needed is set and then puts the highlight over the selected row.
 * The focus holder decides whether the highlight is placed, so the list compares itself with the
 * holder's current target. The status functions share the same viewport and swap the row container
 * for a centred block, with status_mode recording which of the two is up.
 */
#include "ui/lists/ui_list_view.h"

#include <cmath>

#include "core/text/message_texts.h"
#include "render/device/render_state.h"
#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/lists/ui_value_row.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

bool holds_focus(const UiListView* list) { return ui_focus_holder.current == &list->input_target; }

// Gives null for a selection of -1 and for any index before the first fill, when rows is still
// empty.
UiValueRow* slot_row(const UiListView* list, int32_t index) {
  if (index < 0 || size_t(index) >= list->rows.size()) return nullptr;
  return list->rows[size_t(index)];
}

}  // namespace

UiListView::UiListView(UiListAdapter* adapter_, UiListListener* listener_, uint16_t slots, uint8_t side)
    : UiElement(uc::kListViewName), adapter(adapter_), listener(listener_), row_slots(slots), side_input(side) {
  ui_colour_fade_init(&highlight_fade, 0);
  container = new UiElement(uc::kListViewContainerName);
  ui_element_add_child(this, container);
  highlight_frame = new UiFrame(uc::kListViewName);
  ui_element_set_depth_offset(highlight_frame, uc::kListViewHighlightState);
  ui_frame_set_images(highlight_frame, uc::kListViewHighlightPictures.names);
  ui_frame_set_colour(highlight_frame, &ui_colour_palette[uc::kListViewHighlightColour]);
  render_state_set_blend_bits(ui_frame_render_state(highlight_frame), uc::kListViewHighlightBlend);
  // The highlight pieces hang in the container with the rows, so hiding the container for a status
  // block hides them too.
  container->add_child(highlight_frame);
  highlight_image = new UiImage(uc::kListViewName);
  ui_image_set_texture(highlight_image, uc::kListViewHighlightImage, 0);
  render_state_set_blend_bits(ui_image_render_state(highlight_image), uc::kListViewHighlightBlend);
  ui_image_set_colour(highlight_image, ui_colour_palette[uc::kListViewHighlightColour]);
  ui_element_set_depth_offset(highlight_image, uc::kListViewHighlightState);
  container->add_child(highlight_image);
  ui_element_set_visible(highlight_frame, 0);
  ui_element_set_visible(highlight_image, 0);
  // The text has no parent until a status block is built; the list keeps it across blocks and
  // releases it in the destructor.
  status_text = new UiText(uc::kListViewStatusName);
  ui_text_set_halign(status_text, 2);
}

UiListView::~UiListView() {
  // Cleared first, so that a focus_lost caused by the teardown does not call back into the owner.
  listener = nullptr;
  // The holder must not keep pointing at the list once it is gone.
  if (holds_focus(this)) ui_resource_ref_move(&ui_focus_holder);
  // Still being the holder's target means the move found nowhere to go; the reset then drops the
  // list.
  if (holds_focus(this)) ui_focus_reset(&ui_focus_holder);
  if (ui_focus_holder.previous == &input_target) ui_focus_holder.previous = nullptr;
  // This drops the pointers only; the rows themselves are children of the container.
  rows.clear();
  ui_element_release(status_text);
  status_text = nullptr;
  // The spacer and the image hang in the status stack, which goes with the
  // tree; a spacer never built into it is the list's own.
  ui_colour_fade_destruct(&highlight_fade);
}

void UiListView::update_bounds() {
  ui_element_set_bounds_size(this, viewport_width, viewport_height);
}

// Rows are created and placed once, from the list's bounds at that moment, so the viewport has to
// be set before the first fill. Later fills only bind. With 8 slots in a height of 400 a slot is
// 50 high and row 3 stands at y 150.
void ui_list_view_fill_rows(UiListView* list) {
  list->widest_label = 0.0f;
  const uint16_t count = uint16_t(list->adapter->row_count());
  list->shown_rows = list->row_slots < count ? list->row_slots : uint16_t(list->adapter->row_count());
  float b[4];
  ui_element_get_bounds(b, list);
  const float width = b[2] - b[0];
  const float slot_height = list->row_slots != 0 ? (b[3] - b[1]) / float(list->row_slots) : 0.0f;
  list->current_row = nullptr;
  if (!list->rows_made) {
    list->rows_made = true;
    list->rows.assign(list->row_slots, nullptr);
    for (uint16_t i = 0; i < list->row_slots; ++i) {
      UiValueRow* row = list->adapter->create_row(width, slot_height, i);
      list->rows[i] = row;
      if (row == nullptr) continue;
      ui_element_set_position(row, 0.0f, float(i) * slot_height, 0.0f);
      list->container->add_child(row);
    }
  }
  // A slot whose create_row gave null is still bound, so the adapter's bind_row must accept a null
  // row.
  for (uint16_t i = 0; i < list->row_slots; ++i) list->adapter->bind_row(list->rows[i], i);
  // With 3 rows shown a selection of 5 becomes 2; with none shown a selection of 0 becomes -1, the
  // value for no selection.
  if (list->selection >= int32_t(list->shown_rows)) list->selection = int16_t(int32_t(list->shown_rows) - 1);
}

void ui_list_view_place_highlight(UiListView* list) {
  if (list->selection < 0 || list->shown_rows == 0 || !holds_focus(list)) return;
  UiValueRow* row = slot_row(list, list->selection);
  if (row == nullptr) return;
  Vec4 pos;
  ui_element_get_position(&pos, row);
  float l[4], r[4];
  ui_element_get_bounds(l, list);
  ui_element_get_bounds(r, row);
  // The width comes from the list and the height from the row, so the highlight spans the whole
  // viewport even over a narrower row.
  const float w = l[2] - l[0], h = r[3] - r[1];
  const float cx = w * uc::kHalfFactor, cy = std::fma(h, uc::kHalfFactor, pos.y);
  ui_frame_set_size(list->highlight_frame, w, h);
  ui_element_set_centre(list->highlight_frame, cx, cy);
  ui_image_set_size(list->highlight_image, w, h);
  ui_element_set_centre(list->highlight_image, cx, cy);
  const Vec4* colour = ui_colour_fade_colour(&list->highlight_fade);
  ui_frame_set_colour(list->highlight_frame, colour);
  ui_image_set_colour(list->highlight_image, *colour);
  // Repeated on each update, which also covers a selection set by focus_gained or by the clamp in
  // ui_list_view_fill_rows.
  row->set_highlight(1);
}

UiValueRow* ui_list_view_row_at(UiListView* list, uint16_t index) {
  if (index >= list->shown_rows) return nullptr;
  // The lookup has a side effect: update passes 1 to the remembered row's row_update and 0 to the
  // others. An index past the shown rows leaves the remembered row as it was.
  list->current_row = slot_row(list, index);
  return list->current_row;
}

void UiListView::update(float dt) {
  UiElement::update(dt);
  ui_colour_fade_update(&highlight_fade, dt);
  if (refresh_needed != 0) {
    // Cleared before the fill, so a refresh requested by the adapter while binding survives to the
    // next update. The fill comes before the highlight because it may move the selection.
    refresh_needed = 0;
    ui_list_view_fill_rows(this);
  }
  ui_list_view_place_highlight(this);
  for (uint16_t i = 0; i < shown_rows; ++i) {
    UiValueRow* row = slot_row(this, i);
    if (row != nullptr) row->row_update(dt, row == current_row ? 1 : 0);
  }
}

void ui_list_view_set_neighbour(UiListView* list, int32_t direction, UiFocusTarget* target) {
  list->neighbours[direction != 0 ? 1 : 0] = target;
}

// The first matching bit group wins, in the order of the tests. Back and accept return 1, a focus
// move or an answered side input returns its own outcome, and a selection move returns 0.
int32_t ui_list_view_handle_input(UiListView* list, const UiInputEvent* event) {
  const uint32_t flags = event->reserved_word;
  if ((flags & kListBack) != 0) {
    if (list->focused != 0) sound_trigger(uc::kSoundBack);
    if (list->listener != nullptr) list->listener->back(event);
    ui_resource_ref_move(&ui_focus_holder);
    return 1;
  }
  if ((flags & (kListFocusBefore | kListFocusAfter)) != 0) {
    const bool moved = ui_focus_move(&ui_focus_holder, (flags & kListFocusBefore) != 0 ? 0 : 1);
    sound_trigger(moved ? uc::kSoundMove : uc::kSoundBack);
    return moved ? 1 : 0;
  }
  // Back and the focus moves are handled above, so they work on an empty list too; the rest needs
  // a row.
  if (list->shown_rows == 0) return 0;
  const int32_t old = list->selection;
  const int32_t shown = list->shown_rows;
  int32_t result = 0;
  if ((flags & kListPrevious) != 0) {
    // The selection stops at the ends instead of wrapping, and the back sound marks the stop. With
    // 8 rows shown, next on row 7 gives 8, which is set back to 7.
    int32_t s = old - 1;
    if (s < 0) {
      s = 0;
      sound_trigger(uc::kSoundBack);
    } else {
      sound_trigger(uc::kSoundMove);
    }
    list->selection = int16_t(s);
  } else if ((flags & kListNext) != 0) {
    int32_t s = old + 1;
    if (s < shown) {
      sound_trigger(uc::kSoundMove);
    } else {
      s = shown - 1;
      sound_trigger(uc::kSoundBack);
    }
    list->selection = int16_t(s);
  } else if ((flags & kListAccept) != 0) {
    UiValueRow* row = old >= 0 ? slot_row(list, old) : nullptr;
    if (row != nullptr) {
      if (list->listener != nullptr) list->listener->row_chosen(row);
      sound_trigger(uc::kSoundAccept);
    }
    return 1;
  } else if (list->side_input != 0 && (flags & kListSideFirst) != 0) {
    result = list->adapter->side_input_first(event);
    sound_trigger(result != 0 ? uc::kSoundMove : uc::kSoundBack);
    return result;
  } else if (list->side_input != 0 && (flags & kListSideSecond) != 0) {
    if (list->adapter->side_input_applies(event) != 0) {
      result = list->adapter->side_input_second(event);
      sound_trigger(result != 0 ? uc::kSoundMove : uc::kSoundBack);
      return result;
    }
    // When the second group does not apply, the selection is unchanged and the function falls
    // through to return 0.
    sound_trigger(uc::kSoundBack);
  } else {
    return 0;
  }
  // The highlight moves from the old row to the new one.
  if (list->selection != old && old >= 0) {
    UiValueRow* now = slot_row(list, list->selection);
    UiValueRow* before = slot_row(list, old);
    if (now != nullptr && before != nullptr) {
      now->set_highlight(1);
      before->set_highlight(0);
    }
  }
  return 0;
}

int32_t UiListInputTarget::handle_event(UiInputEvent* event) { return ui_list_view_handle_input(list, event); }

void UiListInputTarget::focus_gained() {
  // The sound belongs to entering the list; a repeated call while focused stays silent.
  if (list->focused == 0) sound_trigger(uc::kSoundAccept);
  list->focused = 1;
  if (list->selection == -1) {
    if (list->shown_rows != 0) list->selection = 0;
  } else if (list->selection >= int32_t(list->shown_rows)) {
    list->selection = 0;
  }
  ui_element_set_visible(list->highlight_frame, 1);
  ui_element_set_visible(list->highlight_image, 1);
}

void UiListInputTarget::focus_lost() {
  ui_element_set_visible(list->highlight_frame, 0);
  list->focused = 0;
  ui_element_set_visible(list->highlight_image, 0);
  // The row loses its highlight but the selection is kept, so the focus returns to the same row if
  // it is still shown.
  if (list->selection >= 0)
    if (UiValueRow* row = slot_row(list, list->selection)) row->set_highlight(0);
  if (list->listener != nullptr) list->listener->focus_left();
}

// An empty list refuses the focus, and neighbour then passes over it.
bool UiListInputTarget::accepts_focus() { return list->shown_rows != 0; }

UiFocusTarget* UiListInputTarget::neighbour(int32_t direction) {
  UiFocusTarget* n = list->neighbours[direction != 0 ? 1 : 0];
  if (n == nullptr) return nullptr;
  if (n->accepts_focus()) return n;
  // A neighbour that refuses is asked for its own neighbour in the same direction: from A past an
  // empty B to C. The chain has to end in a target that accepts or in null, or the recursion does
  // not stop.
  return n->neighbour(direction);
}

// ---- The viewport and the status block.

void ui_clip_panel_set_size(UiListView* list, float width, float height) {
  // The size is stored first because the layout below centres the status block from these fields.
  list->viewport_width = width;
  list->viewport_height = height;
  const float rect[4] = {0.0f, 0.0f, width, height};
  ui_element_set_clip_rect(list, rect);
  ui_clip_panel_layout_content(list);
}

void ui_clip_panel_clear_content(UiListView* list) {
  if (list->status_stack == nullptr) {
    list->status_stack = ui_vstack_construct();
    ui_vstack_set_align(list->status_stack, 2);
    ui_element_set_centre(list->status_stack, list->viewport_width * uc::kHalfFactor,
                          list->viewport_height * uc::kHalfFactor);
    list->add_child(list->status_stack);
  }
  // Removing child 0 until none is left avoids indices that shift during the loop.
  while (ui_element_child_count(list->status_stack) > 0)
    ui_element_remove_child(list->status_stack, ui_element_get_child(list->status_stack, 0));
}

namespace {
void release_status_image(UiListView* list) {
  if (list->status_image == nullptr) return;
  ui_element_release(list->status_image);
  list->status_image = nullptr;
}
}  // namespace

void ui_status_panel_build_content(UiListView* list, const char* image_name, const char* text) {
  ui_clip_panel_clear_content(list);
  // The image is the list's: one detached by the clearing goes now.
  release_status_image(list);
  list->status_image = new UiImage(uc::kListViewStatusName);
  ui_image_set_texture(list->status_image, image_name, 1);
  list->status_stack->add_child(list->status_image);
  // The spacer is made once and reused by later blocks, while the image is new each time. The
  // order of adding gives image, gap, text.
  if (list->status_spacer == nullptr) list->status_spacer = ui_spacer_create(0.0f, uc::kListStatusGap);
  list->status_stack->add_child(list->status_spacer);
  ui_text_set_string(list->status_text, text);
  list->status_stack->add_child(list->status_text);
  // Mode 0 or 1 may have hidden the stack since the last block.
  ui_element_set_visible(list->status_stack, 1);
  ui_clip_panel_layout_content(list);
}

void ui_clip_panel_layout_content(UiListView* list) {
  if (list->status_stack == nullptr) return;
  float p[4] = {};
  // The text's line width follows the parent's width, not the viewport's; without a parent p stays
  // zero and so does the width.
  if (UiElement* parent = ui_element_get_parent(list)) ui_element_get_bounds(p, parent);
  ui_vstack_arrange(list->status_stack);
  ui_text_set_line_width(list->status_text, (p[2] - p[0]) * uc::kListStatusTextShare);
  ui_element_set_centre(list->status_stack, list->viewport_width * uc::kHalfFactor,
                        list->viewport_height * uc::kHalfFactor);
}

void ui_status_panel_set_mode(UiListView* list, int32_t mode) {
  // Setting the same mode again does not rebuild the block, but the container's visibility below
  // is applied either way. For 2 to 8 the mode is also the index into the image and message
  // tables.
  if (mode != list->status_mode) {
    release_status_image(list);
    list->status_mode = mode;
    if (mode == 0 || mode == 1) {
      if (list->status_stack != nullptr) ui_element_set_visible(list->status_stack, 0);
    } else if (mode >= 2 && mode <= 8) {
      ui_status_panel_build_content(list, uc::kListStatusImages[mode], get_message_text(uc::kListStatusMessages[mode]));
    }
  }
  ui_element_set_visible(list->container, list->status_mode == 1 ? 1 : 0);
}

void ui_status_panel_show_message(UiListView* list, int32_t message) {
  release_status_image(list);
  // Storing the custom mode makes a later ui_status_panel_set_mode(list, 1) count as a change,
  // which hides the block and brings the rows back. There is no test for the same message, so each
  // call rebuilds the block.
  list->status_mode = uc::kListStatusCustomMode;
  ui_status_panel_build_content(list, uc::kListStatusCustomImage, get_message_text(message));
  ui_element_set_visible(list->container, 0);
}

}  // namespace vantor
