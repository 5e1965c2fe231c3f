// The scrolling item list: a window onto a sequence of items of any length,
// made by an item source that the owner implements. Only the items that
// reach into the window are placed, in index order, as children of one
// content element; items that leave the window wait in a pool, and the
// source is asked to show another index on a pooled element before it is
// asked for a new one. The pointer drags the list; released, it coasts with
// a decaying speed, or, at constant speed, runs on like a ticker. The list
// owns its items: placed ones go with its content, pooled ones with it.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "ui/toolkit/ui_element.h"

namespace vantor {

// Where a scrolling list's items come from.
class UiScrollListSource {
 public:
  virtual ~UiScrollListSource() = default;
  virtual int32_t item_count() = 0;
  // A new element for the index, or null.
  virtual UiElement* create_item(int32_t index) = 0;
  // Non-zero when the pooled element now shows the item of the index.
  virtual uint8_t reuse_item(int32_t index, UiElement* element) = 0;
};

class UiScrollList : public UiElement {
 public:
  // ui_scroll_list_construct: the content element, clipping on.
  explicit UiScrollList(UiScrollListSource* source);
  // ui_scroll_list_destruct: the pooled items released.
  ~UiScrollList() override;
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // ui_scroll_list_handle_input
  void update(float dt) override;                                       // ui_scroll_list_update
  void update_bounds() override;  // the clip rectangle: the window

  uint8_t dragging = 0;
  float drag_delta = 0.0f;
  float velocity = 0.0f;  // content units per unit of dt; positive towards later items
  float last_pointer[3] = {};
  float scroll_offset = 0.0f;  // the content's y at the window's top edge
  std::list<UiElement*> placed;  // first index to last index
  std::vector<UiElement*> pool;  // taken from the back
  UiElement* content;            // child
  UiScrollListSource* source;    // not owned
  int32_t first_index = 0;
  int32_t last_index = 0;
  float top = 0.0f;       // the first placed item's top
  float last_top = 0.0f;  // the last placed item's top
  float spacing = 0.0f;   // after each item the fill places
  uint8_t constant_speed = 0;
  uint8_t stop_at_end = 1;
  uint8_t measure_all = 0;
  uint8_t clip_enabled = 0;
};

// A list at (x, y) that takes pointer input, its hit rectangle width x
// height; its window stays empty until the clip is set.
UiScrollList* ui_scroll_list_create(float x, float y, float width, float height, UiScrollListSource* source);
// Clipping on, the clip rectangle between the two corners.
void ui_scroll_list_set_clip(UiScrollList* list, const float* corner_a, const float* corner_b);
// The hit rectangle (0, 0, width, height), and the clip rectangle while
// clipping is on.
void ui_scroll_list_set_size(UiScrollList* list, float width, float height);
// The window for a visible height: clipping on, the clip rectangle as wide
// as the hit rectangle and that tall.
void ui_scroll_list_setup(UiScrollList* list, float visible_height);
// A pooled element the source shows the index on, else a new one; null past
// the source's items.
UiElement* ui_scroll_list_take_item(UiScrollList* list, int32_t index);
// Every placed item to the pool; the indices and tops stay.
void ui_scroll_list_clear(UiScrollList* list);
// From the start index at the offset, the items that reach into the window
// (all of them with measure_all); rebuild 0 only sets the first index.
void ui_scroll_list_fill(UiScrollList* list, int32_t start, uint8_t rebuild, float offset);
// Filled again from its first index at offset 0.0.
void ui_scroll_list_refill(UiScrollList* list);
// std::pow(base, double(dt)), the last pair's answer kept.
double ui_scroll_decay(double base, float dt);
inline int32_t ui_scroll_list_placed_count(const UiScrollList* list) { return int32_t(list->placed.size()); }

}  // namespace vantor
