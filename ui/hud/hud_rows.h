// The HUD's row elements (small framed images of a stored size) and the row
// panel that stacks up to three of them from top to bottom with fixed sizes
// and gaps, all scaled by the HUD scale.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiImage;

class UiHudRowElement : public UiElement {
 public:
  // Binds the named image to its image (argument 0).
  explicit UiHudRowElement(const char* image_name);
  void update_bounds() override;  // (0, 0, width, height)
  void set_size(float w, float h) override;  // stored
  void set_colour(const Vec4* colour) override;  // the image's colour
  // The y on which row content is vertically centred.
  virtual float anchor_y();
  // The stored size on the image: at the origin, width x height.
  virtual void apply_size();

  float width = 0.0f;
  float height = 0.0f;
  UiImage* image = nullptr;
};

class UiHudRowPanel : public UiElement {
 public:
  UiHudRowPanel();
  // ui_hud_row_panel_update_bounds.
  void update_bounds() override;

  UiHudRowElement* rows[3] = {};  // null: an empty row
  int32_t first_row_kind = 0;     // 2 gives row 0 the tall height
  int32_t variant = 0;            // the icon factories' kind
};

// Kind 0, 1 or 2: one of the three icon rows; any other kind null.
UiHudRowElement* ui_hud_row_icon_create(int32_t kind);
// The same for the second family of icons.
UiHudRowElement* ui_hud_row_icon_create_b(int32_t kind);
UiHudRowElement* ui_hud_row_element_create_c();
// Hidden until shown: nothing fills it.
UiHudRowElement* ui_hud_row_element_create_d();
// Stores the variant and first-row kind, makes each row of a kind 0 to 4
// (0 the icon of the variant, 1 and 2 the second icon family, 3 and 4 the
// two further elements), state -6 on each, attached 0, 1, 2; then the layout.
void ui_hud_row_panel_set_rows(UiHudRowPanel* panel, int32_t variant, int32_t first_kind, int32_t row1_kind,
                               int32_t row2_kind);
// Sizes and stacks the rows, then the panel's bounds.
void ui_hud_row_panel_layout(UiHudRowPanel* panel);
// The y on which content of row n is centred, in the row's space; 0 for a
// missing row.
float ui_hud_row_anchor_y(const UiHudRowPanel* panel, int32_t row);

}  // namespace vantor
