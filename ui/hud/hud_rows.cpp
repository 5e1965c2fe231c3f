/*
 * Implements the framed rows and the panel that stacks them, as used by the roster entries and,
 * through the factories, by the three-part stack. A row's size takes two steps: set_size stores
 * it, which is enough for the bounds, and apply_size passes it to the image.
 * ui_hud_row_panel_set_rows creates and attaches the rows and then runs the layout, which sizes,
 * measures and places them. The same gap terms appear in the layout and in the panel's
 * update_bounds, so a change to one has to be made in the other.
 */
#include "ui/hud/hud_rows.h"

#include <algorithm>
#include <cmath>

#include "ui/hud/hud_constants.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace hc = hud_constants;

UiHudRowElement::UiHudRowElement(const char* image_name) {
  image = new UiImage;
  ui_image_set_texture(image, image_name, 0);
  ui_element_add_child(this, image);
}

void UiHudRowElement::update_bounds() {
  ui_element_set_bounds_size(this, width, height);
}

// The image keeps its old size until apply_size runs.
void UiHudRowElement::set_size(float w, float h) {
  width = w;
  height = h;
}

void UiHudRowElement::set_colour(const Vec4* colour) { ui_image_set_colour(image, *colour); }

float UiHudRowElement::anchor_y() { return height * hc::kCentring; }

void UiHudRowElement::apply_size() {
  ui_element_set_position(image, 0.0f, 0.0f, 0.0f);
  ui_image_set_size(image, width, height);
}

UiHudRowPanel::UiHudRowPanel() = default;

// The width is that of the first row present, not the widest. With row heights of 40 and 40 and a
// scaled gap of 6, two rows give 40 + 6 + 40 = 86.
void UiHudRowPanel::update_bounds() {
  float b0[4] = {}, b1[4] = {}, b2[4] = {};
  float width = 0.0f;
  float height = 0.0f;
  if (rows[0] != nullptr) {
    ui_element_get_bounds(b0, rows[0]);
    width = b0[2] - b0[0];
    height = b0[3] - b0[1];
  }
  const float h0 = height;
  float h1 = 0.0f;
  if (rows[1] != nullptr) {
    ui_element_get_bounds(b1, rows[1]);
    h1 = b1[3] - b1[1];
    height = std::fma(hc::kRowGap, hc::kHudScale, h0) + h1;
    if (rows[0] == nullptr) width = b1[2] - b1[0];
  }
  // Row 2 and its gap count only while it shows.
  if (rows[2] != nullptr && ui_element_get_visible_flag(rows[2])) {
    ui_element_get_bounds(b2, rows[2]);
    // Starts again from h0 instead of adding to height: the single gap term here covers both gaps.
    // With three rows of 40 and a term of 12 the result is 40 + 12 + 40 + 40 = 132.
    height = h0 + std::fma(hc::kRowGap, hc::kSecondGapFactor, h1) + (b2[3] - b2[1]);
    if (rows[0] == nullptr && rows[1] == nullptr) width = b2[2] - b2[0];
  }
  ui_element_set_bounds_size(this, width, height);
}

UiHudRowElement* ui_hud_row_icon_create(int32_t kind) {
  // The range check guards the index into the three image names; callers have to accept null.
  if (kind < 0 || kind > 2) return nullptr;
  return new UiHudRowElement(hc::kRowIconImages[kind]);
}

UiHudRowElement* ui_hud_row_icon_create_b(int32_t kind) {
  if (kind < 0 || kind > 2) return nullptr;
  return new UiHudRowElement(hc::kRowIconImagesB[kind]);
}

UiHudRowElement* ui_hud_row_element_create_c() { return new UiHudRowElement(hc::kRowElementImageC); }
// The roster entries' third row: nothing of the participant goes there, so
// it stays hidden and the row panel leaves it out of its bounds.
UiHudRowElement* ui_hud_row_element_create_d() {
  auto* row = new UiHudRowElement(hc::kRowElementImageD);
  ui_element_set_visible(row, 0);
  return row;
}

void ui_hud_row_panel_set_rows(UiHudRowPanel* panel, int32_t variant, int32_t first_kind, int32_t row1_kind,
                               int32_t row2_kind) {
  panel->variant = variant;
  panel->first_row_kind = first_kind;
  const int32_t kinds[3] = {first_kind, row1_kind, row2_kind};
  for (int32_t i = 0; i < 3; ++i) {
    UiHudRowElement* row = nullptr;
    switch (kinds[i]) {
      case 0: row = ui_hud_row_icon_create(variant); break;
      case 1:
      // Kinds 1 and 2 make the same row; they differ only as the first kind, where 2 makes the
      // layout use the tall height.
      case 2: row = ui_hud_row_icon_create_b(variant); break;
      case 3: row = ui_hud_row_element_create_c(); break;
      case 4: row = ui_hud_row_element_create_d(); break;
      // Any other kind leaves the row null, and the layout, bounds and anchor code all cope with
      // that.
      default: break;
    }
    panel->rows[i] = row;
  }
  for (UiHudRowElement* row : panel->rows) {
    if (row == nullptr) continue;
    ui_element_set_depth_offset(row, hc::kRowState);
    ui_element_add_child(panel, row);
  }
  ui_hud_row_panel_layout(panel);
}

void ui_hud_row_panel_layout(UiHudRowPanel* panel) {
  const float w = hc::kRowWidth * hc::kHudScale;
  const float h = hc::kRowHeight * hc::kHudScale;
  float b[4];
  float h0 = 0.0f;
  if (UiHudRowElement* row = panel->rows[0]) {
    // The size is set before the bounds are read, because a row's bounds come from its stored
    // width and height. The measured h0 then pushes the rows below down, so a tall row 0 needs no
    // special case there.
    row->set_size(w, panel->first_row_kind == 2 ? hc::kRowTallHeight * hc::kHudScale : h);
    ui_element_get_bounds(b, row);
    h0 = b[3] - b[1];
    row->apply_size();
  }
  float h1 = 0.0f;
  if (UiHudRowElement* row = panel->rows[1]) {
    row->set_size(w, h);
    ui_element_get_bounds(b, row);
    h1 = b[3] - b[1];
    row->apply_size();
    ui_element_set_position(row, 0.0f, std::fma(hc::kRowGap, hc::kHudScale, h0), 0.0f);
  }
  if (UiHudRowElement* row = panel->rows[2]) {
    row->set_size(w, h);
    // Placed even while hidden, so showing it later needs no new layout, only fresh panel bounds.
    // The gap term again spans both gaps.
    ui_element_set_position(row, 0.0f, h0 + std::fma(hc::kRowGap, hc::kSecondGapFactor, h1), 0.0f);
    row->apply_size();
  }
  panel->update_bounds();
}

float ui_hud_row_anchor_y(const UiHudRowPanel* panel, int32_t row) {
  // The index is tested before it is used, so a bad row number yields 0 just as a missing row
  // does.
  if (row < 0 || row > 2 || panel->rows[row] == nullptr) return 0.0f;
  return panel->rows[row]->anchor_y();
}

}  // namespace vantor
