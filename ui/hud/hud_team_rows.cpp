/*
 * Puts two rows of icon, gap and counter pair onto the first two parts of a three-part stack. The
 * constructor works from the outside in: the stack is built first because its part height sizes
 * the icons and its width, less icon and gap, sizes the counters. The setters address a row by
 * index and arrange it again after a number changes.
 */
#include "ui/hud/hud_team_rows.h"

#include <algorithm>

#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_rows.h"
#include "ui/hud/hud_three_part.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace hc = hud_constants;

namespace {

void bounds_of(float out[4], UiElement* element) { ui_element_get_bounds(out, element); }

}  // namespace

// ---- Team rows.

UiTeamRowsPanel::UiTeamRowsPanel() : UiElement(hc::kTeamRowsName) {
  stack = new UiThreePartStack;
  ui_element_add_child(this, stack);
  // Parts 0 and 1 are icons of the second family in variant 0; part 2 is the hidden element, which
  // adds no height.
  ui_three_part_init(stack, 0, 1, 1, 4);
  float safe[4];
  ui_game_services().screen_rect(2, safe);
  ui_element_set_position(stack, safe[0], safe[1], 0.0f);
  const float part_height = stack->parts[0] != nullptr ? stack->parts[0]->content_height() : 0.0f;
  for (Row& row : rows) {
    row.stack = ui_hstack_construct();
    ui_hstack_set_align(row.stack, 1);
    row.icon = new UiImage;
    ui_image_set_texture(row.icon, hc::kTeamIconImage, 0);
    row.stack->add_child(row.icon);
    // Has to come before the icon is measured below, since the spacer's width is derived from the
    // icon's.
    ui_image_set_size(row.icon, hc::kTeamIconWidth, part_height);
    float b[4];
    bounds_of(b, row.icon);
    // Icon and gap together are one inset wide; a wider icon gives a negative gap.
    row.stack->add_child(ui_spacer_create(hc::kHudInset - (b[2] - b[0]), 0.0f));
    // This first pass gives the stack the width of icon and gap, which the next step subtracts: a
    // whole of 300 and an inset of 50 leave 250 for the counters.
    ui_hstack_arrange(row.stack);
    float whole[4], own[4];
    bounds_of(whole, stack);
    bounds_of(own, row.stack);
    row.values = ui_hud_counter_pair_create(hc::kHudFont, (whole[2] - whole[0]) - (own[2] - own[0]));
    row.stack->add_child(row.values);
    // A second pass is needed to place the counters just added.
    ui_hstack_arrange(row.stack);
  }
  for (int32_t r = 0; r < 2; ++r) {
    UiHudRowElement* part = stack->parts[r];
    // Without its part a row hangs nowhere, but its icon and counters exist, so the setters still
    // work on it.
    if (part == nullptr) continue;
    part->add_child(rows[r].stack);
    ui_element_set_position_vcentred(rows[r].stack, 0.0f, part->anchor_y());
  }
}

UiTeamRowsPanel* ui_team_rows_create() { return new UiTeamRowsPanel; }

void ui_team_rows_set_colour(UiTeamRowsPanel* panel, int32_t row, const Vec4* colour) {
  // Guards the two-element rows array; the other setters do the same.
  if (row != 0 && row != 1) return;
  ui_image_set_colour(panel->rows[row].icon, *colour);
  ui_hud_counter_pair_set_colour2(panel->rows[row].values, colour);
}

void ui_team_rows_set_value(UiTeamRowsPanel* panel, int32_t row, int64_t value) {
  if (row != 0 && row != 1) return;
  ui_hud_counter_pair_set_number(panel->rows[row].values, value);
  // New digits can change the width of the counters, so the row is laid out again.
  ui_hstack_arrange(panel->rows[row].stack);
}

void ui_team_rows_set_count(UiTeamRowsPanel* panel, int32_t row, int32_t count) {
  if (row != 0 && row != 1) return;
  ui_hud_counter_pair_set_value(panel->rows[row].values, count);
  ui_hstack_arrange(panel->rows[row].stack);
}

}  // namespace vantor
