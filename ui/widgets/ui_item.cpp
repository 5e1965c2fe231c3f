/*
 * Stores an explicit size and reports it as the bounds; both setters only store the two values,
 * and the base refresh does nothing to the children.
 */
#include "ui/widgets/ui_item.h"

namespace vantor {

UiItem::UiItem(const char* name) : UiElement(name) {}
UiItem::~UiItem() = default;

void UiItem::update_bounds() {
  ui_element_set_bounds_size(this, width, height);
}

void UiItem::set_size(float w, float h) { ui_item_set_size(this, w, h); }
void UiItem::refresh() {}

void ui_item_delete(UiItem* item, uint32_t flags) { item->destroy(flags); }

void ui_item_set_size(UiItem* item, float width, float height) {
  item->width = width;
  item->height = height;
}

}  // namespace vantor
