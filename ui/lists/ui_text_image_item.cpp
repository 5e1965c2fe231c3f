/*
 * Joins a text and an image into one vertical stack and positions that stack as a single menu
 * entry. The constructor only keeps the two parts; the build stacks them and sets the target.
 * Until then the bounds are zeros, centring does nothing and both anchors return 0. The anchors
 * read the stack's position back through its transform to an ancestor, so they describe the last
 * placement.
 */
#include "ui/lists/ui_text_image_item.h"

#include "ui/constants.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constexpr float c = uc::kHalfFactor;

float stack_y(UiTextImageItem* item, UiElement* ancestor) {
  Mat44 m;
  ui_element_transform_to_ancestor(&m, item->target, ancestor);
  return m.m[3][1];
}

}  // namespace

UiTextImageItem::UiTextImageItem(UiText* text_, UiImage* image_) : text(text_), image(image_) {
  first_part = text_;
  kind = 1;
  prompt = 0;
}

// Parts never stacked hang nowhere: the item lets them go.
UiTextImageItem::~UiTextImageItem() {
  for (UiElement* part : {static_cast<UiElement*>(text), static_cast<UiElement*>(image)})
    if (part != nullptr && part->parent == nullptr) ui_element_release(part);
}

void UiTextImageItem::content_bounds(float* out) {
  if (target == nullptr) {
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    return;
  }
  ui_element_get_bounds(out, target);
}

void UiTextImageItem::place(float x, float y) {
  placed_y = y;
  ui_text_image_item_centre_at(this, x, y);
}

void ui_text_image_item_build(UiTextImageItem* item) {
  // A second build stops here, so the two parts are never added to another stack.
  if (item->target != nullptr) return;
  UiStack* stack = ui_vstack_construct();
  ui_vstack_set_align(stack, 2);
  stack->add_child(item->text);
  stack->add_child(item->image);
  ui_vstack_arrange(stack);
  item->add_child(stack);
  item->target = stack;
}

void ui_text_image_item_centre_at(UiTextImageItem* item, float x, float y) {
  if (item->target == nullptr) return;
  float r[4];
  item->content_bounds(r);
  const float w = r[2] - r[0], h = r[3] - r[1];
  // Subtracting r[0] and r[1] allows for bounds that do not start at zero. With x = 100 and bounds
  // from 10 to 50, the position is 100 - 20 - 10 = 70, and the block spans 80 to 120.
  ui_element_set_position(item->target, x - c * w - r[0], y - c * h - r[1] - uc::kTextImageItemLift, 0.0f);
}

float ui_text_image_item_anchor_y(UiTextImageItem* item, UiElement* ancestor) {
  if (item->target == nullptr) return 0.0f;
  const float ty = stack_y(item, ancestor);
  const float ht = ui_element_bounds_height(item->text), hi = ui_element_bounds_height(item->image);
  // The centring took the lift off the stack's y, so adding it back gives the line from before the
  // lift.
  const float first = (ty + uc::kTextImageItemLift) - c * ht;
  return first + c * hi;
}

float ui_text_image_item_image_top(UiTextImageItem* item, UiElement* ancestor) {
  if (item->target == nullptr) return 0.0f;
  return stack_y(item, ancestor) - c * ui_element_bounds_height(item->image);
}

}  // namespace vantor
