#include "ui/widgets/ui_stack.h"

#include <algorithm>

#include "ui/constants.h"

namespace vantor {

namespace uc = ui_constants;

UiStack::UiStack(uint8_t horizontal_) : horizontal(horizontal_) {}

void UiStack::update_bounds() {}

void ui_hstack_arrange(UiStack* stack) {
  float tallest = 0.0f;
  for (UiElement* child : stack->children) {
    float b[4];
    ui_element_get_bounds(b, child);
    tallest = std::max(tallest, b[3] - b[1]);
  }
  float x = 0.0f;
  for (size_t i = 0; i < stack->children.size(); ++i) {
    UiElement* child = stack->children[i];
    float b[4];
    ui_element_get_bounds(b, child);
    const float h = b[3] - b[1];
    const float y = stack->align == 1 ? (tallest - h) * uc::kHalfFactor - b[1] : -b[1];
    ui_element_set_position(child, x - b[0], y, 0.0f);
    x += b[2] - b[0];
    if (i + 1 < stack->children.size()) x += stack->spacing;
  }
  stack->bounds[0] = stack->bounds[1] = 0.0f;
  stack->bounds[2] = x;
  stack->bounds[3] = tallest;
}

void ui_vstack_arrange(UiStack* stack) {
  float widest = 0.0f;
  for (UiElement* child : stack->children) {
    float b[4];
    ui_element_get_bounds(b, child);
    widest = std::max(widest, b[2] - b[0]);
  }
  float y = 0.0f;
  for (size_t i = 0; i < stack->children.size(); ++i) {
    UiElement* child = stack->children[i];
    float b[4];
    ui_element_get_bounds(b, child);
    const float w = b[2] - b[0];
    const float x = stack->align == 2 ? (widest - w) * uc::kHalfFactor - b[0] : -b[0];
    ui_element_set_position(child, x, y - b[1], 0.0f);
    y += b[3] - b[1];
    if (i + 1 < stack->children.size()) y += stack->spacing;
  }
  stack->bounds[0] = stack->bounds[1] = 0.0f;
  stack->bounds[2] = widest;
  stack->bounds[3] = y;
}

UiSpacer::UiSpacer(float w, float h) : width(w), height(h) { update_bounds(); }

void UiSpacer::update_bounds() {
  bounds[0] = bounds[1] = 0.0f;
  bounds[2] = width;
  bounds[3] = height;
}

UiSpacer* ui_spacer_create(float width, float height) { return new UiSpacer(width, height); }

}  // namespace vantor
