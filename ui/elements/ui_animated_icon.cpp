/*
 * Animates an icon by drawing one cell of a shared sheet. ui_icon_load_image supplies the sheet
 * and the size, update moves the step on, and draw turns the step into a cell through
 * kIconCellTable and the cell into texture coordinates.
 */
#include "ui/elements/ui_animated_icon.h"

#include "render/api/textures.h"
#include "render/device/render_state.h"
#include "render/device/surfaces.h"
#include "render/loader/draw_pools.h"
#include "render/loader/resource_loader.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_palette.h"

namespace vantor {

namespace uc = ui_constants;

UiAnimatedIcon::UiAnimatedIcon(const char* name) : UiElement(name) {}

UiAnimatedIcon::~UiAnimatedIcon() { texture_release(&image); }

void ui_icon_load_image(UiAnimatedIcon* icon) {
  texture_release(&icon->image);
  icon->image = resource_request(resource_loader_get(), uc::kIconSheetName, uc::kIconSheetOption);
  // A failed request leaves width and height as they were.
  if (icon->image == nullptr) return;
  // This reference is given back by the next load or by the destructor.
  texture_add_ref(icon->image);
  TextureDesc d;
  texture_get_desc(&d, icon->image);
  // Both sides come from the height, so the icon is square whatever the sheet's width.
  icon->width = icon->height = float(surface_size_resolve(d.height)) * uc::kIconScale;
}

void ui_icon_cell_uv(const UiAnimatedIcon* icon, float* uv0, float* uv1, int32_t cell) {
  const int32_t row = cell / uc::kIconSheetColumns, column = cell % uc::kIconSheetColumns;
  // Without an image the divisor stays 1, which keeps the division defined.
  float w = 1.0f, h = 1.0f;
  if (icon->image != nullptr) {
    TextureDesc d;
    texture_get_desc(&d, icon->image);
    w = float(surface_size_resolve(d.width));
    h = float(surface_size_resolve(d.height));
  }
  const float s = uc::kIconCellPixels;
  // With s the cell size and four columns, cell 6 is row 1, column 2: u runs from 2s/w to 3s/w and
  // v from s/h to 2s/h.
  uv0[0] = s * float(column) / w;
  uv0[1] = s * float(row) / h;
  uv1[0] = s * float(column + 1) / w;
  uv1[1] = s * float(row + 1) / h;
}

void UiAnimatedIcon::update(float dt) {
  UiElement::update(dt);
  step_time += dt;
  if (step_time > uc::kIconStepPeriod) {
    // Wrapping keeps the step below kIconSteps, which draw relies on when it indexes the cell
    // table.
    if (++step >= uc::kIconSteps) step = 0;
    // The excess over the period is dropped, so a long frame causes no catch-up steps.
    step_time = 0.0f;
  }
}

void UiAnimatedIcon::draw() {
  UiElement::draw();
  draw_set_transform(ui_element_world_matrix(this));
  float uv0[2], uv1[2];
  ui_icon_cell_uv(this, uv0, uv1, uc::kIconCellTable[step]);
  RenderState state;
  render_state_copy_construct(&state, &render_state_defaults()[0]);
  render_state_set_texture(&state, image);
  draw_pool_append_command(0.0f, 0.0f, width, height, uv0[0], uv0[1], uv1[0], uv1[1], &ui_colour_palette[0],
                           &ui_colour_palette[1], &state);
  // Clears the transform so that later draws do not inherit this icon's.
  draw_set_transform(nullptr);
  render_state_destroy(&state);
}

void UiAnimatedIcon::update_bounds() {
  ui_element_set_bounds_size(this, width, height);
}

}  // namespace vantor
