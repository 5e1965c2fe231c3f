// The animated icon: a looping twelve-step animation from one sheet of
// square cells in rows of four, the step advancing once a period.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

struct Texture;

class UiAnimatedIcon : public UiElement {
 public:
  // ui_icon_construct: no image, step 0, size 0.
  explicit UiAnimatedIcon(const char* name = nullptr);
  // ui_icon_destruct: gives back the sheet.
  ~UiAnimatedIcon() override;
  // At most one step per update: a time above the period moves one step on
  // and starts the period again.
  void update(float dt) override;
  void draw() override;           // ui_icon_draw: one quad of the step's cell
  void update_bounds() override;  // (0, 0, width, height)

  Texture* image = nullptr;  // one use held
  int32_t step = 0;
  float step_time = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// Requests the sheet; the icon's side comes from the sheet's height.
void ui_icon_load_image(UiAnimatedIcon* icon);
// The texture rectangle of one cell: row = cell / 4, column = cell % 4.
void ui_icon_cell_uv(const UiAnimatedIcon* icon, float* uv0, float* uv1, int32_t cell);

}  // namespace vantor
