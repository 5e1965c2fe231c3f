/*
 * Sizes a container to its children by taking the largest width and the largest height separately.
 */
#include "ui/elements/ui_fit_box.h"

#include "ui/constants.h"

namespace vantor {

namespace uc = ui_constants;

UiFitBox::UiFitBox() : UiElement(uc::kFitBoxName) {}
UiFitBox::UiFitBox(const char* name) : UiElement(name) {}

void UiFitBox::update_bounds() { ui_fit_box_update_bounds(this); }

void ui_fit_box_update_bounds(UiFitBox* box) {
  // Starting from zero gives an empty box no extent; children of 30 by 5 and 10 by 20 give 30 by
  // 20.
  float width = 0.0f, height = 0.0f;
  for (size_t i = 0; i < box->children.size(); ++i) {
    float b[4];
    ui_element_get_bounds(b, box->children[i]);
    if (b[3] - b[1] > height) height = b[3] - b[1];
    if (b[2] - b[0] > width) width = b[2] - b[0];
  }
  ui_element_set_bounds_size(box, width, height);
}

UiFramedTile::UiFramedTile() : UiItem(uc::kFramedTileName) {}

void ui_framed_tile_delete(UiFramedTile* tile, uint32_t flags) { tile->destroy(flags); }

}  // namespace vantor
