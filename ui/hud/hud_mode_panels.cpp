/*
 * Builds and refreshes the panels at the top centre of the HUD. The two goal panels share one base
 * that lays out a bar, an icon and a count, and their updates only work out the number still to
 * go. The general panel runs its clock first on each update, then shows the side bars for a
 * single-record play, or else the target gauge or nothing below the bar. The clock leaves its
 * result in the panel's calm flag, which the gauge reads before it tints the clock's text, so that
 * order matters. The beep timer is a global shared by all general panels.
 */
#include "ui/hud/hud_mode_panels.h"

#include "ui/controls/ui_dial_gauge.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/maths/float_convert.h"
#include "render/shaders/builtin_shaders.h"
#include "render/device/render_state.h"
#include "render/passes/pass_driver.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/hud/hud_constants.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_stack.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace hc = hud_constants;

namespace {

float frame_top() {
  float r[4];
  ui_game_services().screen_rect(2, r);
  return r[1];
}

// The bar's look: the HUD bar program, blend mode 8.
void bar_look(UiImage* image) {
  RenderState* state = ui_image_render_state(image);
  render_state_set_program(state, hud_bar_shader());
  render_state_set_blend_bits(state, hc::kBarBlendMode);
}

// The image comes back without a parent, so the caller has to attach it to an element or a stack.
UiImage* new_image(const char* name, uint8_t argument) {
  auto* image = new UiImage;
  ui_image_set_texture(image, name, argument);
  return image;
}

}  // namespace

// Everything hangs from the frame element, so placing the frame moves bar, icon and count
// together. The icon and text go through the stack, which sets them side by side; their own
// positions are not set here. The count is still empty at this point, and the stack gets its place
// on the bar only when ui_hud_mode_panel_show first runs.
UiHudModePanel::UiHudModePanel(const char* bar_image, const char* icon_image) {
  frame = new UiElement;
  ui_element_add_child(this, frame);
  backdrop = new_image(bar_image, 0);
  ui_element_add_child(frame, backdrop);
  ui_image_set_size(backdrop, hc::kBarWidth, hc::kRowTallHeight * hc::kHudScale);
  ui_element_set_depth_offset(backdrop, 0);
  bar_look(backdrop);
  icon = new_image(icon_image, 1);
  ui_element_set_depth_offset(icon, 1);
  count_text = new UiText;
  ui_text_set_colour(count_text, &ui_colour_palette[hc::kTextColour]);
  ui_text_set_colour3(count_text, &ui_colour_palette[hc::kTextColour3]);
  ui_text_set_font(count_text, hc::kCountFont);
  ui_text_set_halign(count_text, 0);
  ui_element_set_depth_offset(count_text, 2);
  stack = new UiStack(1);
  ui_hstack_set_align(stack, 1);
  ui_element_add_child(frame, stack);
  stack->add_child(icon);
  stack->add_child(count_text);
  float b[4];
  // The bounds are read only after the size is set, since the frame's x is worked out from the
  // bar's width.
  ui_element_get_bounds(b, backdrop);
  const float w = b[2] - b[0];
  const float x = -std::fma(w, hc::kCentring, -hc::kScreenCentreX);
  ui_element_set_position(frame, x, frame_top(), 0.0f);
}

// The format must take exactly one int, because n is narrowed to int for it. Overshooting a goal
// shows 0: a goal of 20 with 23 done arrives as -3 and is raised to 0. The stack is arranged after
// the text changes and before it is centred, as a new digit count changes its width.
void ui_hud_mode_panel_show(UiHudModePanel* panel, const char* format, int64_t n) {
  if (n < 0) n = 0;
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), format, int(n));
  ui_text_set_string(panel->count_text, buffer);
  ui_hstack_arrange(panel->stack);
  Vec4 half;
  ui_element_get_half_size(&half, panel->backdrop);
  ui_element_set_centre(panel->stack, half.x, half.y);
}

UiHudMode6Panel::UiHudMode6Panel() : UiHudModePanel(hc::kMode6BarImage, hc::kMode6IconImage) {}

void UiHudMode6Panel::update(float dt) {
  UiElement::update(dt);
  UiGameServices& game = ui_game_services();
  // Both operands are widened before the subtraction, so extreme values cannot overflow 32 bits.
  ui_hud_mode_panel_show(this, hc::kMode6Format,
                         int64_t(game.script_mode6_goal()) - int64_t(game.script_mode6_progress()));
}

UiHudMode5Panel::UiHudMode5Panel() : UiHudModePanel(hc::kMode5BarImage, hc::kMode5IconImage) {}

void UiHudMode5Panel::update(float dt) {
  UiElement::update(dt);
  UiGameServices& game = ui_game_services();
  ui_hud_mode_panel_show(this, hc::kMode5Format,
                         int64_t(game.script_mode5_goal()) - int64_t(game.own_mode5_progress()));
}

UiHudMode6Panel* ui_hud_mode6_panel_create() { return new UiHudMode6Panel; }
UiHudMode5Panel* ui_hud_mode5_panel_create() { return new UiHudMode5Panel; }

// ---- The general panel.

UiHudGeneralPanel::UiHudGeneralPanel() {
  const float c = hc::kCentring;
  gauge_image = new_image(hc::kGaugeImage, 1);
  ui_element_set_depth_offset(gauge_image, 1);
  // Both gauge images start hidden; only ui_hud_general_panel_update_gauge shows them, once there
  // is a target.
  ui_element_set_visible(gauge_image, 0);
  ui_element_add_child(this, gauge_image);
  frame_image = new_image(hc::kGaugeFrameImage, 1);
  ui_element_set_visible(frame_image, 0);
  ui_element_add_child(this, frame_image);
  bar = new_image(hc::kGeneralBarImage, 0);
  ui_image_set_size(bar, hc::kBarWidth, std::fma(hc::kBarHeight1, hc::kHudScale, hc::kBarHeight0));
  ui_element_set_depth_offset(bar, 0);
  bar_look(bar);
  ui_element_set_visible(bar, 0);
  ui_element_add_child(this, bar);
  // Matches the length of the initial minutes text as the clock update tracks it; a different
  // length there triggers a new centring.
  minute_digits = 2;

  // The clock: minutes, separator and seconds in a row.
  auto* clock = new UiStack(1);
  clock_text = clock;
  const char* initial[3] = {hc::kClockMinutesInitial, ":", hc::kClockSecondsInitial};
  for (int32_t i = 0; i < 3; ++i) {
    clock_parts[i] = new UiText;
    ui_text_set_font(clock_parts[i], hc::kClockTextStyle);
    ui_text_set_colour(clock_parts[i], &ui_colour_palette[hc::kTextColour]);
    ui_text_set_string(clock_parts[i], initial[i]);
    clock->add_child(clock_parts[i]);
  }
  ui_hstack_arrange(clock);
  ui_element_set_depth_offset(clock_text, 1);
  bar->add_child(clock_text);
  float b[4], bb[4];
  ui_element_get_bounds(b, clock_text);
  ui_element_get_bounds(bb, bar);
  // The centre's x is taken from the clock's own width, not the bar's, so it has to be worked out
  // again whenever the text grows or shrinks. centre_clock repeats this formula.
  ui_element_set_centre(clock_text, c * (b[2] - b[0]), std::fma(c, bb[3] - bb[1], -c));
  dial = new UiDialGauge;
  ui_element_set_visible(dial, 0);
  bar->add_child(dial);
  float d[4];
  ui_element_get_bounds(d, dial);
  ui_element_set_centre(dial, -c * (d[2] - d[0]) - hc::kClockDialGap, c * (bb[3] - bb[1]));

  UiGameServices& game = ui_game_services();
  // The side images and the marker exist only in a panel built during a single-record play. In any
  // other panel these pointers stay null, which ui_hud_general_panel_update_sides checks for.
  if (game.play_single_record()) {
    // White unless the parameter block gives the sides their colours.
    Vec4 colours[2] = {Vec4{1.0f, 1.0f, 1.0f, 1.0f}, Vec4{1.0f, 1.0f, 1.0f, 1.0f}};
    game.params_read_colours(&colours[0], &colours[1]);
    fill_anchor_y = hc::kSideLineY;
    // The anchor is the shared inner end of the two side bars, measured along the bar's width.
    fill_anchor_x = c * (bb[2] - bb[0]);
    const Vec4& p = ui_colour_palette[hc::kSideBackColour];
    const Vec4 back_colour{p.x, p.y, p.z, hc::kSideBackAlpha};
    for (int32_t side = 0; side < 2; ++side) {
      UiImage* back = new_image(hc::kSideBackImage, 1);
      side_back[side] = back;
      ui_element_set_depth_offset(back, 0);
      ui_element_set_visible(back, 0);
      ui_image_set_vec4_a(back, back_colour);
      ui_image_set_colour_only(back, back_colour);
      ui_element_set_scale_x(back, hc::kSideBackScale);
      float r[4];
      ui_element_get_bounds(r, back);
      // Side 0 starts its scaled width left of the anchor and so ends on it; side 1 starts at the
      // anchor and runs right. With an anchor of 200, a width of 100 and a scale of 0.6, side 0
      // starts at 140.
      const float x = side == 0 ? fill_anchor_x - (r[2] - r[0]) * hc::kSideBackScale : fill_anchor_x;
      ui_element_set_position(back, x, std::fma(-c, r[3] - r[1], fill_anchor_y), 0.0f);
      ui_element_add_child(this, back);
      UiImage* fill = new_image(hc::kSideFillImage, 1);
      side_fill[side] = fill;
      ui_element_set_depth_offset(fill, 1);
      ui_element_set_visible(fill, 0);
      ui_image_set_vec4_a(fill, colours[side]);
      ui_image_set_colour_only(fill, colours[side]);
      ui_element_get_bounds(r, fill);
      ui_element_set_position(fill, x, std::fma(-c, r[3] - r[1], fill_anchor_y), 0.0f);
      ui_element_add_child(this, fill);
    }
    marker = new_image(hc::kSideMarkerImage, 0);
    ui_element_set_visible(marker, 0);
    ui_element_set_depth_offset(marker, 2);
    render_state_set_blend_bits(ui_image_render_state(marker), hc::kMarkerBlendMode);
    ui_element_set_centre(marker, fill_anchor_x, fill_anchor_y);
    ui_image_set_colour_only(marker, Vec4{1.0f, 1.0f, 1.0f, hc::kSideBackScale});
    ui_element_add_child(this, marker);
  }
  // Measured last, once the child images are in place, because the panel is centred by its own
  // width.
  ui_element_get_bounds(b, this);
  ui_element_set_position(this, std::fma(-c, b[2] - b[0], hc::kScreenCentreX), frame_top(), 0.0f);
}

// The frame image alone decides the panel's size, whatever the bar or the side images measure.
// Without a frame image the size is 0 by 0.
void UiHudGeneralPanel::update_bounds() {
  ui_element_set_bounds_size(this, frame_image != nullptr ? frame_image->width : 0.0f,
                             frame_image != nullptr ? frame_image->height : 0.0f);
}

void UiHudGeneralPanel::update(float dt) {
  UiElement::update(dt);
  // Reset before the clock runs, because the clock may return early without touching the flag. The
  // gauge update further down must see this frame's value.
  calm = 1;
  ui_hud_general_panel_update_clock(this);
  UiGameServices& game = ui_game_services();
  if (game.play_single_record())
    ui_hud_general_panel_update_sides(this);
  else if (game.script_game_mode() == hc::kModeSides)
    ui_hud_general_panel_update_gauge(this, dt);
  else
    ui_hud_general_panel_hide_gauge(this);
}

float hud_clock_beep_timer = 0.0f;

// Rounding goes down, not toward zero: 59.9 gives 59, and -0.2 gives -1. The clock update relies
// on that to tell the last second from time already run out.
int32_t hud_clock_whole_seconds(float v) { return float_to_int32_saturating(std::floor(v)); }

namespace {

void centre_clock(UiHudGeneralPanel* panel) {
  const float c = hc::kCentring;
  float t[4], b[4];
  ui_element_get_bounds(t, panel->clock_text);
  ui_element_get_bounds(b, panel->bar);
  ui_element_set_centre(panel->clock_text, c * (t[2] - t[0]), std::fma(c, b[3] - b[1], -c));
}

void clock_colours(UiHudGeneralPanel* panel, int32_t colour, int32_t colour2) {
  for (UiText* part : panel->clock_parts) {
    ui_text_set_colour(part, &ui_colour_palette[colour]);
    ui_text_set_colour2(part, &ui_colour_palette[colour2]);
  }
}

}  // namespace

// Leaves both outputs untouched when it returns false. The seconds may be negative once time has
// run out, so callers clamp them for display.
bool hud_match_clock_seconds(int32_t* seconds, float* total) {
  UiGameServices& game = ui_game_services();
  const int32_t mode = game.script_game_mode();
  if ((mode != hc::kModeClock && mode != hc::kModeSides) || (mode == hc::kModeSides && game.side_game_enabled() == 0))
    return false;
  UiClockWords w;
  game.script_clock_words(&w);
  int32_t n;
  if (game.play_single_record()) {
    // The time left is the start plus the whole time minus the session clock, capped at the whole
    // time. With 300 seconds from a start at 1000, a session clock of 1100.5 leaves 199.5 and
    // shows 199; at 990 the sum is 310 and the cap holds it at 300.
    n = hud_clock_whole_seconds(std::min(w.time, w.time + w.start - game.session_clock_seconds()));
  } else if (mode == hc::kModeClock) {
    n = hud_clock_whole_seconds(std::min(w.time, w.time - w.elapsed));
  } else {
    // This branch shows a counter instead of time left, limited to kClockCounterCap.
    n = std::min(hud_clock_whole_seconds(w.counter), hc::kClockCounterCap);
  }
  *seconds = n;
  if (total != nullptr) *total = mode == hc::kModeClock || game.play_single_record() ? w.time : 0.0f;
  return true;
}

void ui_hud_general_panel_update_clock(UiHudGeneralPanel* panel) {
  const float c = hc::kCentring;
  UiGameServices& game = ui_game_services();
  ui_element_set_visible(panel->bar, 1);
  float f[4], b[4];
  ui_element_get_bounds(f, panel->frame_image);
  ui_element_get_bounds(b, panel->bar);
  ui_element_set_centre(panel->bar, c * (f[2] - f[0]), std::fma(c, b[3] - b[1], -c));

  // Game mode 0 hides the whole bar again. Other modes without a clock keep the bar and lose only
  // the text and the dial.
  if (game.script_game_mode() == 0) ui_element_set_visible(panel->bar, 0);
  int32_t n = 0;
  float total = 0.0f;
  if (!hud_match_clock_seconds(&n, &total)) {
    ui_element_set_visible(panel->clock_text, 0);
    ui_element_set_visible(panel->dial, 0);
    return;
  }
  // A total of 0 means the number is a counter with no whole to compare against, so the dial is
  // hidden.
  ui_element_set_visible(panel->dial, total > 0.0f ? 1 : 0);
  ui_dial_gauge_set_max(panel->dial, double(total));
  panel->dial->value = double(std::max(n, 0));

  // Negative seconds end the beeps, although the warning colours below stay on after time has run
  // out.
  if (n >= 0 && n <= hc::kClockWarningSeconds) {
    // The timer is raised by 1 rather than set to 1, so any overshoot carries into the next second
    // and the beeps do not drift. With steps of 0.25 it goes 0.75, 0.5, 0.25, 0 and beeps again on
    // the fifth update.
    if (!(hud_clock_beep_timer > 0.0f)) {
      // A suspended play mutes only the sound; the pulse and the timer carry on.
      if (!game.play_is_suspended()) sound_trigger(hc::kClockBeepSound);
      render_pulse_level += hc::kClockPulseStep;
      hud_clock_beep_timer += 1.0f;
    }
    hud_clock_beep_timer -= game.step_length();
  } else {
    // Clearing the timer makes the next warning period beep on its first update.
    hud_clock_beep_timer = 0.0f;
  }

  if (n <= hc::kClockWarningSeconds)
    clock_colours(panel, hc::kClockWarningColour, hc::kClockWarningColour2);
  else
    clock_colours(panel, hc::kTextColour, hc::kTextColour2);
  // While this is 0 the gauge leaves the clock's colours alone.
  panel->calm = n > hc::kClockWarningSeconds ? 1 : 0;

  // Time past the end reads as zero. For 125 seconds the split is 2 minutes and 125 - 120 = 5
  // seconds.
  const int32_t s = std::max(n, 0);
  const int32_t minutes = s / 60;
  char mm[16], ss[16];
  std::snprintf(mm, sizeof mm, hc::kClockMinutesFormat, minutes);
  std::snprintf(ss, sizeof ss, hc::kClockSecondsFormat, s - 60 * minutes);
  ui_text_set_string(panel->clock_parts[0], mm);
  ui_text_set_string(panel->clock_parts[2], ss);
  ui_hstack_arrange(static_cast<UiStack*>(panel->clock_text));
  ui_element_set_visible(panel->clock_text, 1);
  const int32_t digits = int32_t(std::strlen(mm));
  // Centring again only when the minutes change length keeps the clock from shifting as the
  // seconds tick.
  if (digits != panel->minute_digits) {
    panel->minute_digits = digits;
    centre_clock(panel);
  }
}

void ui_hud_general_panel_update_sides(UiHudGeneralPanel* panel) {
  UiGameServices& game = ui_game_services();
  if (game.script_game_mode() != hc::kModeSides) return;
  const float c = hc::kCentring;
  for (int32_t side = 0; side < 2; ++side) {
    UiImage* fill = panel->side_fill[side];
    if (fill == nullptr || panel->side_back[side] == nullptr) return;
    // The fill covers what the side's share leaves over: a share of 0.25 draws 0.75 of
    // kSideFillScale.
    const float scale = (1.0f - game.side_share(side)) * hc::kSideFillScale;
    ui_element_set_visible(panel->side_back[side], 1);
    ui_element_set_scale_x(fill, scale);
    ui_element_set_visible(fill, 1);
    // Side 0 has to be moved on every update, since its left edge depends on the scale while its
    // right edge stays on the anchor. Side 1 grows from the anchor and keeps the position it was
    // built with.
    if (side == 0) {
      float r[4];
      ui_element_get_bounds(r, fill);
      ui_element_set_position(fill, panel->fill_anchor_x - (r[2] - r[0]) * scale,
                              std::fma(-c, r[3] - r[1], panel->fill_anchor_y), 0.0f);
    }
  }
  if (panel->marker != nullptr) ui_element_set_visible(panel->marker, 1);
}

namespace {

Vec4 alpha_of(const Vec4& c, float alpha) { return Vec4{c.x, c.y, c.z, alpha}; }

}  // namespace

float hud_target_ratio(int32_t current, int32_t maximum) {
  // Only a zero maximum would give a non-finite bar; it shows empty. A value
  // past the maximum draws the bar past its frame.
  if (maximum == 0) return 0.0f;
  return float(current) / float(maximum);
}

void ui_hud_general_panel_update_gauge(UiHudGeneralPanel* panel, float dt) {
  UiTrackedTarget target;
  // With no target nothing is touched, so the gauge stays as last drawn, and so do the flash phase
  // and remembered share.
  if (!ui_game_services().tracked_target(&target)) return;
  const float k = hc::kCentring;
  float h[4], b[4];
  ui_element_set_visible(panel->gauge_image, 1);
  ui_element_get_bounds(h, panel->bar);
  ui_element_get_bounds(b, panel->frame_image);
  ui_element_set_centre(panel->gauge_image, (b[2] - b[0]) * k, (h[3] - h[1]) + (b[3] - b[1]) * k);
  ui_element_set_visible(panel->frame_image, 1);
  ui_element_get_bounds(h, panel->bar);
  ui_element_get_bounds(b, panel->frame_image);
  ui_element_set_centre(panel->frame_image, (b[2] - b[0]) * k, (h[3] - h[1]) + (b[3] - b[1]) * k);

  const float bar = hud_target_ratio(target.current, target.maximum) * hc::kTargetFullScale;
  // The texture is cropped to the same share the image is scaled to, so the picture is cut off
  // rather than squeezed. At 0.4 the first 0.4 of the texture fills 0.4 of the width.
  ui_image_set_uv_rect(panel->gauge_image, 0.0f, 0.0f, bar, 1.0f);
  ui_image_set_uv_rect(panel->frame_image, 0.0f, 0.0f, 1.0f, 1.0f);
  ui_element_set_scale_x(panel->gauge_image, bar);

  const Vec4* palette = ui_colour_palette;
  int32_t first, second;
  float s;
  bool red;
  // During an alert neither the remembered share nor the flash phase changes. A loss taken in that
  // time is therefore noticed, and flashes, on the first update after the alert ends.
  if (target.alert > 0.0f) {
    s = std::sin(target.alert * hc::kTargetAlertRate);
    first = hc::kTargetAlertColour;
    second = hc::kTargetAlertColour2;
    red = true;
  } else {
    // A drop restarts the phase at full even in the middle of a flash; otherwise the phase runs
    // down. The remembered share starts at 1, so a lower first reading counts as a drop too.
    if (bar < panel->gauge_scale) {
      panel->gauge_a = hc::kTargetFlashStart;
    } else if (panel->gauge_a > 0.0f) {
      panel->gauge_a -= dt * hc::kTargetFlashRate;
      // Stopping at exactly 0 makes the sine 0, which leaves the resting colours without any
      // offset.
      if (!(panel->gauge_a > 0.0f)) panel->gauge_a = 0.0f;
    }
    panel->gauge_scale = bar;
    s = std::sin(panel->gauge_a);
    first = hc::kTargetColour;
    second = hc::kTargetColour2;
    red = false;
  }
  // Local copies, so the pulse does not alter the shared palette. The offset goes to the red
  // channel during an alert and to the green one otherwise.
  Vec4 a = alpha_of(palette[first], 1.0f);
  Vec4 c = alpha_of(palette[second], 1.0f);
  (red ? a.x : a.y) += s * hc::kTargetPulseAmplitude;
  (red ? c.x : c.y) += s * hc::kTargetPulseAmplitude;
  ui_image_set_colour_only(panel->gauge_image, a);
  ui_image_set_vec4_a(panel->gauge_image, c);
  const Vec4 back_colour = alpha_of(palette[red ? first : second], hc::kTargetBackAlpha);
  ui_image_set_colour_only(panel->frame_image, back_colour);
  ui_image_set_vec4_a(panel->frame_image, back_colour);
  // The clock update sets this colour anew each frame, so the tint has to be applied again each
  // time, after it.
  if (panel->calm) {
    const Vec4 label_colour = alpha_of(palette[red ? first : second], 1.0f);
    for (UiText* part : panel->clock_parts) ui_text_set_colour2(part, &label_colour);
  }
}

// Only visibility changes here; the remembered share and flash phase carry over to the next time
// the gauge is shown.
void ui_hud_general_panel_hide_gauge(UiHudGeneralPanel* panel) {
  if (panel->gauge_image->visible) ui_element_set_visible(panel->gauge_image, 0);
  if (panel->frame_image->visible) ui_element_set_visible(panel->frame_image, 0);
}

}  // namespace vantor
