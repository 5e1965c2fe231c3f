/*
 * Shows one icon picture through an image child and replaces that child when the wanted kind
 * differs from the shown one. Callers write wanted_kind; the swap waits for update, which then
 * brings shown_kind level.
 */
#include "ui/widgets/ui_image_box.h"

#include "ui/constants.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_manager.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
UiImage* make_icon(int32_t kind, int32_t variant) {
  auto* image = new UiImage;
  // A kind outside the table gets no picture: the image draws nothing.
  if (const char* name = ui_icon_name_lookup(kind, variant)) ui_image_set_texture(image, name, 1);
  return image;
}
}  // namespace

const char* ui_icon_name_lookup(int32_t kind, int32_t variant) {
  // The variant is only tested against zero, so 1 and 5 pick the same row of names.
  if (kind < 0 || kind >= uc::kIconKinds) return nullptr;
  return uc::kIconNames[variant != 0 ? 1 : 0][kind];
}

UiImageBox::UiImageBox(int32_t kind, int32_t variant_) : shown_kind(kind), wanted_kind(kind), variant(variant_) {
  image = make_icon(kind, variant);
  ui_element_add_child(this, image);
}

void UiImageBox::update(float dt) {
  UiElement::update(dt);
  // Only the kind is compared: changing variant alone swaps nothing until the kind changes too.
  // The replacement is a new image with default colours, so an alpha set on the old one has to be
  // set again.
  if (wanted_kind == shown_kind) return;
  if (image != nullptr) ui_element_release(image);
  shown_kind = wanted_kind;
  image = make_icon(shown_kind, variant);
  add_child(image);
}

void UiImageBox::update_bounds() {
  if (image == nullptr) {
    ui_element_clear_bounds(this);
    return;
  }
  ui_element_get_bounds(bounds, image);
}

void UiImageBox::draw() {}

void ui_image_box_set_alpha(UiImageBox* box, float alpha) {
  if (box->image != nullptr) ui_image_set_alpha(box->image, alpha);
}

}  // namespace vantor
