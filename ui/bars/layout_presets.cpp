/*
 * Turns one table of paired layout numbers into the positions and widths that the bar panels use.
 * Each flag-dependent getter asks the game services for the display flag at the moment of the
 * call, so a changed flag counts from the next call on. The functions further down add those picks
 * to screen rectangle edges, which they also read afresh; panels already placed keep their old
 * numbers until they are laid out again.
 */
#include "ui/bars/layout_presets.h"

#include "ui/constants.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constexpr UiPresetPair pair(const float (&v)[2]) { return {{v[0], v[1]}}; }

constexpr UiLayoutPresets title_presets() {
  UiLayoutPresets p{};
  p.a_first = pair(uc::kPresetBarInset);
  p.a_second = uc::kPresetBarInsetSecond;
  p.b = pair(uc::kPresetBarHeight);
  p.c = pair(uc::kPresetSubtitleWidth);
  p.d = pair(uc::kPresetTitleGap);
  p.panel_height = pair(uc::kPresetPanelHeight);
  p.kind_panel_width = pair(uc::kPresetFooterWidth);
  p.info_panel_width = pair(uc::kPresetTitleWidth);
  p.panel_gap = pair(uc::kPresetPanelGap);
  p.margin_first = pair(uc::kPresetMarginX);
  p.margin_second = pair(uc::kPresetMarginY);
  return p;
}

UiLayoutPresets g_presets = title_presets();

float pick(const UiPresetPair& pair) { return pair.value[ui_game_services().display_flag() != 0 ? 1 : 0]; }

const UiScreenRect& rect(int32_t n) { return ui_screen_rects_get()->rects[n]; }

}  // namespace

UiLayoutPresets& ui_layout_presets() { return g_presets; }
// Overwrites the whole table, so changes made through the reference from ui_layout_presets() are
// lost.
void ui_layout_presets_init() { g_presets = title_presets(); }

void ui_layout_preset_a(float* out) {
  out[0] = pick(g_presets.a_first);
  // The second value has no pair, so it stays the same for both layouts.
  out[1] = g_presets.a_second;
}
float ui_layout_preset_b() { return pick(g_presets.b); }
float ui_layout_preset_c() { return pick(g_presets.c); }
float ui_layout_preset_d() { return pick(g_presets.d); }
float ui_bar_panel_preset() { return ui_layout_preset_b(); }

float* ui_preset_pair_select_keep(float* out) {
  ui_preset_pair_select(out);
  return out;
}

float* ui_preset_pair_b_select(float* out) {
  ui_layout_preset_a(out);
  return out;
}

float ui_panel_height_metric() { return pick(g_presets.panel_height); }
float ui_kind_panel_width_metric() { return pick(g_presets.kind_panel_width); }
float ui_info_panel_width() { return pick(g_presets.info_panel_width); }
float ui_panel_gap_metric() { return pick(g_presets.panel_gap); }
void ui_panel_margin_pair(float* out) {
  out[0] = pick(g_presets.margin_first);
  out[1] = pick(g_presets.margin_second);
}

float* ui_screen_anchor_get(float* out) {
  out[0] = rect(2).left;
  out[1] = rect(2).top;
  return out;
}

float ui_panel_left_inset() {
  float anchor[2], margin[2];
  ui_screen_anchor_get(anchor);
  ui_panel_margin_pair(margin);
  return anchor[0] + rect(0).left + margin[0] + ui_panel_gap_metric();
}

float ui_header_panels_right() {
  return ui_panel_left_inset() + ui_info_panel_width() + ui_layout_preset_d() + ui_layout_preset_c();
}

// The anchor and the bars' inset come off both sides, the subtitle width and the title gap once.
// With a first rectangle from 0 to 1920, anchor 64, inset 20, width 300 and gap 10: first is 364,
// second is 1826, and the result is 1826 - 384 = 1442.
float ui_bar_panel_layout_width() {
  float anchor[2], a[2];
  ui_screen_anchor_get(anchor);
  ui_layout_preset_a(a);
  const float first = rect(0).left + anchor[0] + ui_layout_preset_c();
  const float second = (rect(0).right - anchor[0]) - ui_layout_preset_d() - a[0];
  return second - (a[0] + first);
}

float ui_bar_panel_layout_top() {
  float anchor[2];
  return ui_screen_anchor_get(anchor)[1];
}

}  // namespace vantor
