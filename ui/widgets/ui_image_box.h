// The icon box: one button picture chosen by an icon kind and a variant,
// shown through an image child that the box swaps at its next update when
// another kind is asked for. Its bounds are the child's.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiImage;

// The picture of an icon kind (0 to 8) for variant 0 or any other variant;
// null for a kind outside the table.
const char* ui_icon_name_lookup(int32_t kind, int32_t variant);

class UiImageBox : public UiElement {
 public:
  UiImageBox(int32_t kind, int32_t variant);
  void update(float dt) override;  // ui_image_box_refresh
  void update_bounds() override;   // the child's bounds, or all 0.0 without one
  void draw() override;            // nothing of its own: the child draws

  int32_t shown_kind;
  int32_t wanted_kind;
  int32_t variant;
  UiImage* image = nullptr;  // child
};

void ui_image_box_set_alpha(UiImageBox* box, float alpha);

}  // namespace vantor
