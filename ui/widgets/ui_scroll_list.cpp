#include "ui/widgets/ui_scroll_list.h"

#include "ui/toolkit/ui_manager.h"

namespace vantor {

UiScrollList::UiScrollList(float w, float h, UiRowSource* s) : source(s), width(w), height(h) {
  update_bounds();
}

void UiScrollList::update_bounds() {
  bounds[0] = bounds[1] = 0.0f;
  bounds[2] = width;
  bounds[3] = height;
}

UiScrollList* ui_scroll_list_create(float x, float y, float width, float height, UiRowSource* source) {
  auto* list = new UiScrollList(width, height, source);
  ui_element_set_position(list, x, y, 0.0f);
  return list;
}

void ui_scroll_list_set_size(UiScrollList* list, float width, float height) {
  list->width = width;
  list->height = height;
  const float rect[4] = {0.0f, 0.0f, width, height};
  ui_element_set_hit_rect(list, rect);
  if (ui_element_is_clip_scope(list) != 0) ui_element_set_clip_rect(list, rect);
}

void ui_scroll_list_set_clip(UiScrollList* list, const float* corner_a, const float* corner_b) {
  const float rect[4] = {corner_a[0], corner_a[1], corner_b[0], corner_b[1]};
  ui_element_set_clip_rect(list, rect);
  ui_element_set_clip_scope(list, 1);
}

void ui_scroll_list_reload(UiScrollList* list) {
  if (list == nullptr || list->source == nullptr) return;
  const int32_t count = list->source->source_item_count();
  size_t kept = 0;
  float y = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    UiElement* row = nullptr;
    if (size_t(i) < list->rows.size()) {
      if (list->source->update_row(list->rows[size_t(i)], i) == 0) break;
      row = list->rows[size_t(i)];
    } else {
      row = list->source->create_row(i);
      if (row == nullptr) break;
      ui_element_add_child(list, row);
      list->rows.push_back(row);
    }
    float b[4];
    ui_element_get_bounds(b, row);
    ui_element_set_position(row, -b[0], y - b[1], 0.0f);
    y += b[3] - b[1];
    kept = size_t(i) + 1;
  }
  while (list->rows.size() > kept) {
    UiElement* row = list->rows.back();
    list->rows.pop_back();
    ui_element_detach(row);
    ui_element_release(row);
  }
}

}  // namespace vantor
