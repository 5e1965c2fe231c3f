// The fit box: a plain container as large as its widest and its tallest
// child (each child's own extent; their places do not count), the container
// of a log line and of the screens' small widgets. The framed tile is a
// sized item of frames, images and texts that screen builders make; here
// only its destruction.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"
#include "ui/widgets/ui_item.h"

namespace vantor {

class UiFitBox : public UiElement {
 public:
  UiFitBox();                     // ui_element_h_construct
  explicit UiFitBox(const char* name);  // the same under a derived widget's name
  void update_bounds() override;  // ui_fit_box_update_bounds
};

inline UiFitBox* ui_element_h_construct() { return new UiFitBox; }
// Its deleting destructor: nothing of its own to destroy.
inline void ui_element_h_delete(UiFitBox* box, uint32_t flags) { box->destroy(flags); }
// Bounds (0, 0, widest child, tallest child); derived widgets call it from
// their own update_bounds and then adjust.
void ui_fit_box_update_bounds(UiFitBox* box);

class UiFramedTile : public UiItem {
 public:
  UiFramedTile();
};

// The deleting destructor: the storage is freed only with bit 0 of flags.
void ui_framed_tile_delete(UiFramedTile* tile, uint32_t flags);

}  // namespace vantor
