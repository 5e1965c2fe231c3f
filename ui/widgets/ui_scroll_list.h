// The scroll list: a column of rows that it asks a row source for. A reload
// asks the source for its count and then, row by row, for a new row or for
// fresh contents of a row it already holds; a row the source is not ready
// for ends the reload. Rows past the count are released.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/toolkit/ui_element.h"

namespace vantor {

// Where a scroll list's rows come from.
class UiRowSource {
 public:
  virtual ~UiRowSource() = default;
  virtual int32_t source_item_count() = 0;
  // A new row for the index; null while the source is not ready for it.
  virtual UiElement* create_row(int32_t index) = 0;
  // Refills a row the list recycles; 0 while the source is not ready.
  virtual int32_t update_row(UiElement* row, int32_t index) = 0;
};

class UiScrollList : public UiElement {
 public:
  UiScrollList(float width, float height, UiRowSource* source);
  void update_bounds() override;  // (0, 0, width, height)

  UiRowSource* source;  // not owned
  float width;
  float height;
  std::vector<UiElement*> rows;  // children, top first
};

UiScrollList* ui_scroll_list_create(float x, float y, float width, float height, UiRowSource* source);
void ui_scroll_list_reload(UiScrollList* list);
// The rows rebuilt from the source from the top.
inline void ui_scroll_list_refresh(UiScrollList* list) { ui_scroll_list_reload(list); }
// The list's size and hit rectangle (0, 0, width, height), and its clip
// rectangle too while it clips.
void ui_scroll_list_set_size(UiScrollList* list, float width, float height);
// Clips to the rectangle between the two corners.
void ui_scroll_list_set_clip(UiScrollList* list, const float* corner_a, const float* corner_b);
inline int32_t ui_scroll_list_row_count(const UiScrollList* list) { return int32_t(list->rows.size()); }

}  // namespace vantor
