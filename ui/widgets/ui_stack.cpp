/*
 * Places children in rows, in columns or evenly down a fixed height, and gives each container the
 * resulting size as its bounds. The arranging functions first measure the children for the largest
 * extent across, then walk them with a running position; the spread column needs only its stored
 * size and the child count. Rows and columns keep their last result until arranged again, while a
 * spread column arranges itself whenever its bounds are updated. ui_hstack_is_arranged and
 * ui_hstack_arrange_measured_once share row_places, which repeats the arithmetic of
 * ui_hstack_arrange.
 */
#include "ui/widgets/ui_stack.h"

#include <algorithm>
#include <cstring>

#include "ui/constants.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
constexpr const char kStackName[] = "ui_stack";
constexpr const char kSpacerName[] = "ui_spacer";
constexpr const char kFixedBoxName[] = "ui_fixed_box";
constexpr const char kSpreadColumnName[] = "ui_spread_column";
}  // namespace

UiStack::UiStack(uint8_t horizontal_) : UiElement(kStackName), horizontal(horizontal_) {}

// Does nothing, so the bounds of the last arrange stand; after a child is added or resized they
// are out of date until the next one.
void UiStack::update_bounds() {}

void ui_hstack_arrange(UiStack* stack) {
  const float k = uc::kHalfFactor;
  float row_height = 0.0f;
  for (UiElement* child : stack->children) {
    float b[4];
    ui_element_get_bounds(b, child);
    row_height = std::max(row_height, b[3] - b[1]);
  }
  float cursor = stack->align == 1 ? stack->spacing * k : 0.0f;
  for (size_t i = 0; i < stack->children.size(); ++i) {
    UiElement* child = stack->children[i];
    float b[4];
    ui_element_get_bounds(b, child);
    // A child's origin need not be its left edge: with b[0] at -5 and the cursor at 20, x is 25
    // and the edge lands on 20.
    const float x = cursor - b[0];
    // With a factor of 0.5, a row 40 high and a child from -5 to 15, y is 20 + 5 - 10 = 15; the
    // child then covers 10 to 30, the middle of the row.
    const float y = stack->align == 1 ? (k * row_height - b[1]) - k * (b[3] - b[1]) : -b[1];
    ui_element_set_position(child, x, y, 0.0f);
    cursor += b[2] - b[0];
    // No spacing follows the last child, so the cursor ends as the row's width.
    if (i + 1 < stack->children.size()) cursor += stack->spacing;
  }
  ui_element_set_bounds_size(stack, cursor, row_height);
}

namespace {
constexpr size_t kMostMeasuredChildren = 8;

// Where ui_hstack_arrange would put each child, each child's bounds read
// once, and the row's size; false for a row of more than eight children.
struct RowPlaces {
  float at[kMostMeasuredChildren][3];
  float width;
  float height;
};
// Keep each expression the same as in ui_hstack_arrange: ui_hstack_is_arranged compares the
// results bit by bit, and a different rounding would make an arranged row look moved.
bool row_places(UiStack* stack, RowPlaces* out) {
  const size_t n = stack->children.size();
  // Has to precede the loops, since both arrays hold eight entries.
  if (n > kMostMeasuredChildren) return false;
  const float k = uc::kHalfFactor;
  float b[kMostMeasuredChildren][4];
  float row_height = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    ui_element_get_bounds(b[i], stack->children[i]);
    row_height = std::max(row_height, b[i][3] - b[i][1]);
  }
  float cursor = stack->align == 1 ? stack->spacing * k : 0.0f;
  for (size_t i = 0; i < n; ++i) {
    out->at[i][0] = cursor - b[i][0];
    out->at[i][1] = stack->align == 1 ? (k * row_height - b[i][1]) - k * (b[i][3] - b[i][1]) : -b[i][1];
    out->at[i][2] = 0.0f;
    cursor += b[i][2] - b[i][0];
    if (i + 1 < n) cursor += stack->spacing;
  }
  out->width = cursor;
  out->height = row_height;
  return true;
}
}  // namespace

// An exact comparison of bytes, in which 0.0 and -0.0 differ. False can also mean that the row was
// too long to check, so it is a reason to arrange and no proof that something moved.
bool ui_hstack_is_arranged(UiStack* stack) {
  RowPlaces row;
  if (!row_places(stack, &row)) return false;
  for (size_t i = 0; i < stack->children.size(); ++i)
    if (std::memcmp(stack->children[i]->local_transform.m[3], row.at[i], sizeof(row.at[i])) != 0) return false;
  const float rect[4] = {0.0f, 0.0f, row.width, row.height};
  return std::memcmp(stack->bounds, rect, sizeof(rect)) == 0;
}

void ui_hstack_arrange_measured_once(UiStack* stack) {
  RowPlaces row;
  if (!row_places(stack, &row)) {
    ui_hstack_arrange(stack);
    return;
  }
  // The bounds were all read before the first child moves, which is why they must not depend on a
  // sibling's place.
  for (size_t i = 0; i < stack->children.size(); ++i)
    ui_element_set_position(stack->children[i], row.at[i][0], row.at[i][1], row.at[i][2]);
  ui_element_set_bounds_size(stack, row.width, row.height);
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
    bool move = true;
    float x = 0.0f;
    switch (stack->align) {
      case 0: x = -b[0]; break;
      case 1: x = widest; break;
      // With a factor of 0.5, a widest child of 100 and this one 40 wide from 0, x is 30.
      case 2: x = (widest - w) * uc::kHalfFactor - b[0]; break;
      // Any other align sets no position at all, neither x nor y; the heights still add up to the
      // stack's bounds.
      default: move = false; break;
    }
    if (move) ui_element_set_position(child, x, y - b[1], 0.0f);
    // Heights of 10 and 20 with a spacing of 4 put the tops at 0 and 14 and make the total 34.
    y += b[3] - b[1];
    if (i + 1 < stack->children.size()) y += stack->spacing;
  }
  ui_element_set_bounds_size(stack, widest, y);
}

void ui_vstack_delete(UiStack* stack, uint32_t flags) { stack->destroy(flags); }
void ui_hstack_delete(UiStack* stack, uint32_t flags) { stack->destroy(flags); }

UiSpacer::UiSpacer() : UiElement(kSpacerName) {}
UiSpacer::UiSpacer(float w, float h) : UiElement(kSpacerName) { ui_element_set_bounds_size(this, w, h); }
void UiSpacer::update_bounds() {}

UiSpacer* ui_spacer_create(float width, float height) { return new UiSpacer(width, height); }
void ui_spacer_set_size(UiSpacer* spacer, float width, float height) {
  ui_element_set_bounds_size(spacer, width, height);
}
void ui_spacer_delete(UiSpacer* spacer, uint32_t flags) { spacer->destroy(flags); }

UiFixedBox::UiFixedBox() : UiElement(kFixedBoxName) {}
void UiFixedBox::update_bounds() {}

void ui_fixed_box_set_size(UiFixedBox* box, float width, float height) {
  box->width = width;
  box->height = height;
  // The bounds are what a stack measures, so writing width and height alone would not change the
  // room the box takes.
  ui_element_set_bounds_size(box, width, height);
}
void ui_fixed_box_delete(UiFixedBox* box, uint32_t flags) { box->destroy(flags); }

UiSpreadColumn::UiSpreadColumn() : UiElement(kSpreadColumnName) {}
void UiSpreadColumn::update_bounds() { ui_spread_column_arrange(this); }

// Moves no child; they take their new places at the next arrange or bounds update.
void ui_spread_column_set_size(UiSpreadColumn* column, float width, float height) {
  column->width = width;
  column->height = height;
  ui_element_set_bounds_size(column, width, height);
}

void ui_spread_column_arrange(UiSpreadColumn* column) {
  // One more gap than children leaves the same room at both ends: a height of 120 and three
  // children give 30, 60 and 90. It also keeps the divisor at 1 for an empty column.
  const float step = column->height / float(column->children.size() + 1);
  const float x = column->width * uc::kHalfFactor;
  float y = step;
  for (UiElement* child : column->children) {
    if (column->centring == 0)
      ui_element_set_position(child, x, y, 0.0f);
    else
      ui_element_set_centre(child, x, y);
    y += step;
  }
  ui_element_set_bounds_size(column, column->width, column->height);
}

void ui_spread_column_delete(UiSpreadColumn* column, uint32_t flags) { column->destroy(flags); }

}  // namespace vantor
