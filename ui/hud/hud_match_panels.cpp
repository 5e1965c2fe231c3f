/*
 * Builds two HUD panels: two team rows, each an icon followed by a number row, and a status panel
 * with a clock and a target bar. The team rows change when their setters are called, while the
 * status panel reads the match clock and the game services in its own update. There the clock runs
 * before the bar, and label_recolour tells the bar whether it may tint the clock's text.
 */
#include "ui/hud/hud_match_panels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/hud/hud_cards.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_rows.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace hc = hud_constants;

namespace {

void bounds_of(float out[4], UiElement* element) { ui_element_get_bounds(out, element); }

Vec4 with_alpha(const Vec4& c, float alpha) { return Vec4{c.x, c.y, c.z, alpha}; }

}  // namespace

// ---- Team rows.

UiTeamRowsPanel::UiTeamRowsPanel() : UiElement(hc::kTeamRowsName) {
  stack = new UiHudRowPanel;
  ui_element_add_child(this, stack);
  ui_hud_row_panel_set_rows(stack, 0, 1, 1, 4);
  float safe[4];
  ui_game_services().screen_rect(2, safe);
  ui_element_set_position(stack, safe[0], safe[1], 0.0f);
  // Both icons take the height of the first panel row, or 0 when that row does not exist.
  const float part_height = stack->rows[0] != nullptr ? stack->rows[0]->content_height() : 0.0f;
  for (Row& row : rows) {
    row.stack = ui_hstack_construct();
    ui_hstack_set_align(row.stack, 1);
    row.icon = new UiImage;
    ui_image_set_texture(row.icon, hc::kTeamIconImage, 0);
    row.stack->add_child(row.icon);
    ui_image_set_size(row.icon, hc::kTeamIconWidth, part_height);
    float b[4];
    bounds_of(b, row.icon);
    // An icon wider than the inset leaves no gap rather than a negative one.
    row.stack->add_child(ui_spacer_create(std::max(0.0f, hc::kHudInset - (b[2] - b[0])), 0.0f));
    // Arranged with only the icon and the gap in it, so that the measurement below gives the width
    // already used. In a panel 400 wide with 60 used, the number row gets 340.
    ui_hstack_arrange(row.stack);
    float whole[4], own[4];
    bounds_of(whole, stack);
    bounds_of(own, row.stack);
    row.values = ui_number_row_create(hc::kHudFont, (whole[2] - whole[0]) - (own[2] - own[0]));
    row.stack->add_child(row.values);
    ui_hstack_arrange(row.stack);
  }
  for (int32_t r = 0; r < 2; ++r) {
    UiHudRowElement* part = stack->rows[r];
    // A missing panel row leaves this stack without a parent, but its icon and values exist, so
    // the setters still work on them.
    if (part == nullptr) continue;
    part->add_child(rows[r].stack);
    ui_element_set_position_vcentred(rows[r].stack, 0.0f, part->anchor_y());
  }
}

UiTeamRowsPanel* ui_team_rows_create() { return new UiTeamRowsPanel; }

void ui_team_rows_set_colour(UiTeamRowsPanel* panel, int32_t row, const Vec4* colour) {
  // Other indices are ignored, which keeps the access below inside the two rows.
  if (row != 0 && row != 1) return;
  ui_image_set_colour(panel->rows[row].icon, *colour);
  ui_number_row_set_colour(panel->rows[row].values, colour);
}

void ui_team_rows_set_value(UiTeamRowsPanel* panel, int32_t row, int64_t value) {
  if (row != 0 && row != 1) return;
  ui_number_row_set_value(panel->rows[row].values, value);
  ui_hstack_arrange(panel->rows[row].stack);
}

void ui_team_rows_set_count(UiTeamRowsPanel* panel, int32_t row, int32_t count) {
  if (row != 0 && row != 1) return;
  ui_number_row_set_caption(panel->rows[row].values, count);
  ui_hstack_arrange(panel->rows[row].stack);
}

// ---- The play status panel.

UiPlayStatusPanel::UiPlayStatusPanel() : UiElement(hc::kStatusPanelName) {
  // The header starts invisible, yet its height places both the clock and the target bar, so it is
  // needed even when it is not seen.
  header = new UiImage;
  ui_image_set_texture(header, hc::kStatusHeaderImage, 1);
  ui_element_set_visible(header, 0);
  ui_element_add_child(this, header);
  back = new UiImage;
  ui_image_set_texture(back, hc::kTargetBackImage, 1);
  ui_element_set_visible(back, 0);
  ui_element_add_child(this, back);
  fill = new UiImage;
  ui_image_set_texture(fill, hc::kTargetFillImage, 1);
  // The fill and the back share one centre and overlap, so the fill gets a depth offset of its
  // own.
  ui_element_set_depth_offset(fill, 1);
  ui_element_set_visible(fill, 0);
  ui_element_add_child(this, fill);
  label = ui_hstack_construct();
  // Part 0 is the minutes, part 1 the colon and part 2 the seconds; the clock update rewrites only
  // 0 and 2.
  const char* initial[3] = {hc::kClockMinutesInitial, ":", hc::kClockSecondsInitial};
  for (int32_t i = 0; i < 3; ++i) {
    label_parts[i] = new UiText;
    ui_text_set_font(label_parts[i], hc::kHudFont);
    ui_text_set_colour(label_parts[i], &ui_colour_palette[hc::kTextColour]);
    ui_text_set_string(label_parts[i], initial[i]);
    label->add_child(label_parts[i]);
  }
  ui_hstack_arrange(label);
  ui_element_set_visible(label, 0);
  ui_element_add_child(this, label);
}

UiPlayStatusPanel* ui_play_status_panel_create() { return new UiPlayStatusPanel; }

void UiPlayStatusPanel::update(float dt) {
  UiElement::update(dt);
  // Set before the clock runs, which clears it during the warning. Otherwise the target bar would
  // overwrite the warning's second colour in the same update.
  label_recolour = 1;
  ui_play_status_panel_update_clock(this, dt);
  UiGameServices& game = ui_game_services();
  // Other modes hide the bar's images, except in single-record play, which leaves them as they
  // are.
  if (game.play_single_record() == 0 && game.play_game_type() == hc::kModeSides) {
    ui_play_status_panel_update_target_bar(this, dt);
  } else if (game.play_single_record() == 0) {
    ui_element_set_visible(fill, 0);
    ui_element_set_visible(back, 0);
  }
}

void ui_play_status_panel_update_clock(UiPlayStatusPanel* panel, float) {
  int32_t n = 0;
  if (!hud_match_clock_seconds(&n)) {
    ui_element_set_visible(panel->label, 0);
    return;
  }
  const bool warning = n <= hc::kClockWarningSeconds;
  // The warning tests the raw count but the display uses the clamped one, so -3 shows as 0 minutes
  // and 0 seconds. A count of 125 gives 2 and 5.
  const int32_t s = std::max(n, 0);
  char mm[16], ss[16];
  std::snprintf(mm, sizeof mm, hc::kClockMinutesFormat, s / 60);
  std::snprintf(ss, sizeof ss, hc::kClockSecondsFormat, s % 60);
  ui_text_set_string(panel->label_parts[0], mm);
  ui_text_set_string(panel->label_parts[2], ss);
  for (UiText* part : panel->label_parts) {
    ui_text_set_colour(part, &ui_colour_palette[warning ? hc::kClockWarningColour : hc::kTextColour]);
    if (warning) ui_text_set_colour2(part, &ui_colour_palette[hc::kClockWarningColour2]);
  }
  if (warning) panel->label_recolour = 0;
  ui_hstack_arrange(panel->label);
  float h[4];
  ui_element_get_bounds(h, panel->header);
  ui_element_set_position(panel->label, 0.0f, -(h[3] - h[1]), 0.0f);
  ui_element_set_visible(panel->label, 1);
}

float hud_target_ratio(int32_t current, int32_t maximum) {
  // A maximum of 0 or less counts as an empty bar and avoids the division. Otherwise 30 of 120
  // gives 0.25, and 150 of 120 is held at 1.
  if (maximum <= 0) return 0.0f;
  return std::clamp(float(current) / float(maximum), 0.0f, 1.0f);
}

void ui_play_status_panel_update_target_bar(UiPlayStatusPanel* panel, float dt) {
  UiTrackedTarget target;
  if (!ui_game_services().tracked_target(&target)) return;
  const float k = hc::kCentring;
  float h[4], b[4];
  ui_element_set_visible(panel->fill, 1);
  bounds_of(h, panel->header);
  bounds_of(b, panel->back);
  // Uses the size of the back and not of the fill, whose own width varies with the scale set
  // below; both images thus get the same centre.
  ui_element_set_centre(panel->fill, (b[2] - b[0]) * k, (h[3] - h[1]) + (b[3] - b[1]) * k);
  ui_element_set_visible(panel->back, 1);
  bounds_of(h, panel->header);
  bounds_of(b, panel->back);
  ui_element_set_centre(panel->back, (b[2] - b[0]) * k, (h[3] - h[1]) + (b[3] - b[1]) * k);

  const float bar = hud_target_ratio(target.current, target.maximum) * hc::kTargetFullScale;
  // The texture rectangle and the horizontal scale shrink by the same factor, so the fill image is
  // cut off and not squeezed.
  ui_image_set_uv_rect(panel->fill, 0.0f, 0.0f, bar, 1.0f);
  ui_image_set_uv_rect(panel->back, 0.0f, 0.0f, 1.0f, 1.0f);
  ui_element_set_scale_x(panel->fill, bar);

  const Vec4* palette = ui_colour_palette;
  int32_t first, second;
  float s;
  bool red;
  // During an alert neither previous_ratio nor flash_time is touched. If the bar is lower
  // afterwards than before the alert, the flash starts on the first update without one.
  if (target.alert > 0.0f) {
    s = std::sin(target.alert * hc::kTargetAlertRate);
    first = hc::kTargetAlertColour;
    second = hc::kTargetAlertColour2;
    red = true;
  } else {
    // previous_ratio holds the scaled bar, so like is compared with like. A drop restarts the
    // flash; a rise or a steady bar lets it run down.
    if (bar < panel->previous_ratio) {
      panel->flash_time = hc::kTargetFlashStart;
    } else if (panel->flash_time > 0.0f) {
      panel->flash_time -= dt * hc::kTargetFlashRate;
      if (!(panel->flash_time > 0.0f)) panel->flash_time = 0.0f;
    }
    panel->previous_ratio = bar;
    // Once flash_time has reached 0 the sine is 0 too, and the colours rest at their palette
    // values.
    s = std::sin(panel->flash_time);
    first = hc::kTargetColour;
    second = hc::kTargetColour2;
    red = false;
  }
  // Copies, so the pulse does not alter the palette. It moves the red channel during an alert and
  // the green one otherwise, up or down by at most kTargetPulseAmplitude.
  Vec4 a = with_alpha(palette[first], 1.0f);
  Vec4 c = with_alpha(palette[second], 1.0f);
  (red ? a.x : a.y) += s * hc::kTargetPulseAmplitude;
  (red ? c.x : c.y) += s * hc::kTargetPulseAmplitude;
  ui_image_set_colour_only(panel->fill, a);
  ui_image_set_vec4_a(panel->fill, c);
  // Takes the palette entry without the pulse, so the back stays steady behind the moving fill.
  const Vec4 back_colour = with_alpha(palette[red ? first : second], hc::kTargetBackAlpha);
  ui_image_set_colour_only(panel->back, back_colour);
  ui_image_set_vec4_a(panel->back, back_colour);
  if (panel->label_recolour) {
    const Vec4 label_colour = with_alpha(palette[red ? first : second], 1.0f);
    for (UiText* part : panel->label_parts) ui_text_set_colour2(part, &label_colour);
  }
}

}  // namespace vantor
