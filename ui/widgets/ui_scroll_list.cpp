/*
 * Scrolls a window over a sequence of items by shifting one content element and recycling items
 * through a pool. Each update turns the drag or the coasting speed into a new scroll_offset, then
 * prepend or append brings items in on the side moved towards while trim_end or trim_front pools
 * those left behind. The placed list, first_index, last_index, top and last_top describe one run
 * of items and have to change together. Input only records the pointer's movement; the scrolling
 * itself happens in update.
 */
#include "ui/widgets/ui_scroll_list.h"

#include <bit>
#include <cmath>

#include "ui/constants.h"
#include "ui/toolkit/ui_manager.h"

namespace vantor {

namespace uc = ui_constants;

double ui_scroll_decay(double base, float dt) {
  // A list scrolls by steps of one length, frame after frame: the last
  // answer stands for the next ask of the same pair.
  thread_local uint64_t kept_base = 0;
  thread_local uint32_t kept_dt = 0;
  thread_local double kept = 0.0;
  // Without this flag a first ask for (0.0, 0.0f) would match the zeroed keys and return 0.0,
  // where std::pow gives 1.0.
  thread_local bool held = false;
  // Comparing bits makes the match exact: a NaN equals itself, and 0.0 and -0.0 count as
  // different.
  const uint64_t b = std::bit_cast<uint64_t>(base);
  const uint32_t d = std::bit_cast<uint32_t>(dt);
  if (held && b == kept_base && d == kept_dt) return kept;
  kept = std::pow(base, double(dt));
  kept_base = b;
  kept_dt = d;
  held = true;
  return kept;
}

namespace {

// The list's bounds are a copy of its clip rectangle, so this is the height of the visible window.
float window_height(UiScrollList* list) { return ui_element_bounds_height(list); }

// An item leaves the window: detached and pooled.
void to_pool(UiScrollList* list, UiElement* item) {
  // Only the parent link and the pool change here; the caller takes the item out of placed and
  // corrects the indices and tops.
  ui_element_remove_child(list->content, item);
  list->pool.push_back(item);
}

void place(UiScrollList* list, UiElement* item, float y) {
  ui_element_set_position(item, 0.0f, y, 0.0f);
  list->content->add_child(item);
}

// Items scroll in before the first placed one until the window's top is
// covered, or the first item of the sequence holds the offset.
void prepend(UiScrollList* list) {
  // With first_index 3, top 100, offset 90 and an item 40 high, item 2 is placed at 60 and the
  // loop ends, as 90 is past 60.
  while (list->scroll_offset <= list->top) {
    if (list->first_index == 0) {
      list->scroll_offset = list->top;
      return;
    }
    // Taken before first_index and top change, so a null leaves both describing the items that are
    // really placed.
    UiElement* item = ui_scroll_list_take_item(list, list->first_index - 1);
    if (item == nullptr) {
      // A source without an element for an earlier index ends the items there.
      list->scroll_offset = list->top;
      return;
    }
    list->first_index -= 1;
    list->top -= ui_element_bounds_height(item);
    place(list, item, list->top);
    list->placed.push_front(item);
  }
}

void trim_end(UiScrollList* list, float window_bottom) {
  // One item always stays, because the new last_top is worked out from the item that becomes the
  // last.
  while (list->placed.size() > 1 && list->last_top > window_bottom) {
    UiElement* item = list->placed.back();
    list->placed.pop_back();
    to_pool(list, item);
    list->last_index -= 1;
    list->last_top -= ui_element_bounds_height(list->placed.back());
  }
}

// prev is the offset from before this frame's movement, to which a list with stop_at_end can fall
// back at its last item.
void append(UiScrollList* list, float prev) {
  bool keep_going = true;
  while (!list->placed.empty()) {
    const float window_bottom = list->scroll_offset + window_height(list);
    if (list->last_top + ui_element_bounds_height(list->placed.back()) > window_bottom) return;
    if (!keep_going) return;
    if (list->last_index < list->source->item_count() - 1) {
      UiElement* item = ui_scroll_list_take_item(list, list->last_index + 1);
      if (item == nullptr) {
        // A source without an element for a later index ends the items there.
        keep_going = false;
        continue;
      }
      // Has to run before the push: the height added is that of the item that is still last.
      list->last_top += ui_element_bounds_height(list->placed.back());
      list->last_index += 1;
      place(list, item, list->last_top);
      list->placed.push_back(item);
    } else {
      if (list->stop_at_end != 0) {
        const float end = (list->last_top + ui_element_bounds_height(list->placed.back())) - window_height(list);
        list->scroll_offset = end > list->scroll_offset ? end : prev;
      }
      keep_going = false;
    }
  }
}

void trim_front(UiScrollList* list) {
  // With top 0, a first item 40 high and an offset of 50, the item is pooled and top becomes 40.
  // An item whose bottom lies exactly on the offset stays.
  while (!list->placed.empty() && list->scroll_offset > list->top + ui_element_bounds_height(list->placed.front())) {
    UiElement* item = list->placed.front();
    list->placed.pop_front();
    to_pool(list, item);
    list->first_index += 1;
    list->top += ui_element_bounds_height(item);
  }
  if (list->placed.empty()) list->scroll_offset = list->last_top - window_height(list);
}

}  // namespace

UiScrollList::UiScrollList(UiScrollListSource* source_)
    : UiElement(uc::kScrollListName), content(new UiElement(uc::kScrollListContentName)), source(source_) {
  ui_element_add_child(this, content);
  ui_element_set_clip_scope(this, 1);
}

UiScrollList::~UiScrollList() {
  // Pooled items were detached from the content, so no parent holds them and they are released
  // here. Placed items are still its children, and clearing that list only drops pointers.
  for (UiElement* item : pool) ui_element_release(item);
  pool.clear();
  placed.clear();
}

void UiScrollList::update_bounds() {
  for (int i = 0; i < 4; ++i) bounds[i] = clip_rect[i];
}

UiScrollList* ui_scroll_list_create(float x, float y, float width, float height, UiScrollListSource* source) {
  auto* list = new UiScrollList(source);
  ui_element_set_position(list, x, y, 0.0f);
  ui_element_set_clip_scope(list, 1);
  ui_element_set_pointer_target(list, 1);
  // clip_enabled is still 0 at this point, so this sets the hit rectangle alone.
  ui_scroll_list_set_size(list, width, height);
  return list;
}

void ui_scroll_list_set_clip(UiScrollList* list, const float* corner_a, const float* corner_b) {
  list->clip_enabled = 1;
  const float rect[4] = {corner_a[0], corner_a[1], corner_b[0], corner_b[1]};
  ui_element_set_clip_rect(list, rect);
}

void ui_scroll_list_set_size(UiScrollList* list, float width, float height) {
  const float rect[4] = {0.0f, 0.0f, width, height};
  ui_element_set_hit_rect(list, rect);
  // Replaces any window chosen before, so a visible height given to ui_scroll_list_setup has to be
  // given again after a resize.
  if (list->clip_enabled != 0) ui_element_set_clip_rect(list, rect);
}

void ui_scroll_list_setup(UiScrollList* list, float visible_height) {
  const float a[2] = {0.0f, 0.0f};
  // The width is read from the hit rectangle, so the size must be set first.
  const float b[2] = {list->hit_rect[2], visible_height};
  ui_scroll_list_set_clip(list, a, b);
}

UiElement* ui_scroll_list_take_item(UiScrollList* list, int32_t index) {
  // Past the source's items nothing is taken, from the pool either.
  if (index < 0 || index >= list->source->item_count()) return nullptr;
  if (!list->pool.empty()) {
    UiElement* element = list->pool.back();
    // A refusal returns null without trying create_item, and the element stays in the pool;
    // callers take the null as the end of the items.
    if (list->source->reuse_item(index, element) == 0) return nullptr;
    list->pool.pop_back();
    return element;
  }
  return list->source->create_item(index);
}

void ui_scroll_list_clear(UiScrollList* list) {
  while (!list->placed.empty()) {
    UiElement* item = list->placed.front();
    list->placed.pop_front();
    to_pool(list, item);
  }
}

void ui_scroll_list_fill(UiScrollList* list, int32_t start, uint8_t rebuild, float offset) {
  list->first_index = start;
  if (rebuild == 0) return;
  // Clearing first puts the old items in the pool, where the takes below can reuse them.
  ui_scroll_list_clear(list);
  list->scroll_offset = 0.0f;
  list->top = offset;
  list->last_top = offset;
  float pos = offset;
  UiElement* item = ui_scroll_list_take_item(list, start);
  for (int32_t i = 0; item != nullptr; ++i) {
    const int32_t count = list->source->item_count();
    if (i >= count || start + i >= count) break;
    // In a window 100 high, items 40 high without spacing go to 0, 40 and 80; at 120 the loop
    // stops with the fourth item taken but not placed.
    if (pos > window_height(list) && list->measure_all == 0) break;
    list->last_top = pos;
    list->last_index = start + i;
    place(list, item, pos);
    pos = float(pos + float(list->spacing + ui_element_bounds_height(item)));
    list->placed.push_back(item);
    item = ui_scroll_list_take_item(list, start + 1 + i);
  }
  // The element taken for the first index that was not placed waits in the
  // pool rather than hanging nowhere.
  if (item != nullptr) list->pool.push_back(item);
  // The offset moves to the end of the items: 200 of content in a window of 100 gives 100.
  if (list->measure_all != 0) list->scroll_offset = float(-(window_height(list) - pos));
}

void ui_scroll_list_refill(UiScrollList* list) { ui_scroll_list_fill(list, list->first_index, 1, 0.0f); }

bool UiScrollList::handle_input(int32_t kind, const UiInputEvent* event) {
  if (ui_element_notify_handler(this, kind, event) != 0) return true;
  drag_delta = 0.0f;
  bool result = false;
  if (event->has_focus_marker != 0) {
    result = true;
  } else if (int32_t(event->marker_count) <= 0) {
    dragging = 0;
    return false;
  } else {
    // The first press only stores the pointer, so the list does not jump. Moving from y 100 to 90
    // gives -10, which update turns into 10 more offset.
    if (dragging == 1) drag_delta = event->last_marker_position[1] - last_pointer[1];
    dragging = 1;
    result = true;
  }
  for (int i = 0; i < 3; ++i) last_pointer[i] = event->last_marker_position[i];
  return result;
}

void UiScrollList::update(float dt) {
  UiElement::update(dt);
  if (placed.empty() && pool.empty() && source->item_count() >= 1) ui_scroll_list_fill(this, first_index, 1, 0.0f);
  // Read after the fill, which may itself set scroll_offset.
  const float prev = scroll_offset;
  float moved = 0.0f;
  bool coast = dragging == 0;
  if (dragging == 1) {
    scroll_offset -= drag_delta;
    moved = -drag_delta;
    if (dt > 0.0f) {
      const float drag_speed = moved / dt;
      // The fastest drag speed is kept while it decays, so slowing just before release does not at
      // once cancel the fling. The dt test avoids a division by zero.
      if (std::fabs(drag_speed) >= std::fabs(velocity)) velocity = drag_speed;
    }
    if (constant_speed == 0)
      velocity *= float(ui_scroll_decay(uc::kScrollDragDecay, dt));
    else
      coast = true;
  }
  if (coast) {
    // Raising the base to dt makes the decay independent of the frame length: two steps of 0.5
    // shrink the speed as much as one of 1.0.
    if (constant_speed == 0) velocity *= float(ui_scroll_decay(uc::kScrollCoastDecay, dt));
    const float step = dt * velocity;
    scroll_offset += step;
    moved = step;
  }
  if (std::fabs(velocity) < uc::kScrollStopSpeed) velocity = 0.0f;
  if (moved < 0.0f) {
    prepend(this);
    // The window's bottom is worked out after prepend, which may have pulled the offset back to
    // the first item.
    trim_end(this, scroll_offset + window_height(this));
  } else if (moved > 0.0f) {
    // Runs before trim_front, because a long step could empty placed and append needs a last item
    // to continue from.
    append(this, prev);
    trim_front(this);
  }
  ui_element_set_position(content, 0.0f, -scroll_offset, 0.0f);
}

}  // namespace vantor
