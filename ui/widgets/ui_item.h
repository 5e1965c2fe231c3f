// The item: an element with an explicit size that answers the sizing
// questions of row, panel and dialog builders (set_size, top_offset,
// vertical_centre, content_height, set_colour, layout) and re-applies its
// size to its children on refresh.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiItem : public UiElement {
 public:
  // ui_item_construct: width and height 0.0.
  explicit UiItem(const char* name = nullptr);
  // ui_item_base_destruct: nothing of its own; its children go with the tree.
  ~UiItem() override;

  void update_bounds() override;                 // (0, 0, width, height)
  void set_size(float width, float height) override;  // stored
  // Re-applies the stored size to the children (after layout in the table).
  virtual void refresh();

  float width = 0.0f;
  float height = 0.0f;
};

// The item family's deleting destructor.
void ui_item_delete(UiItem* item, uint32_t flags);
// The stored answer: both values kept as given; nothing laid out.
void ui_item_set_size(UiItem* item, float width, float height);

}  // namespace vantor
