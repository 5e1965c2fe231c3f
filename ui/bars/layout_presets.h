// The layout values of the bar panels and the screens that share them: every
// preset exists twice and the game object's display flag (the layout
// variant) picks which one is used. The table is filled by a row of the
// start-up table.
#pragma once

#include <cstdint>

namespace vantor {

struct UiPresetPair {
  float value[2];  // [0]: display flag clear, [1]: set
};

struct UiLayoutPresets {
  UiPresetPair a_first;  // the bars' inset from the safe area
  float a_second;
  UiPresetPair b;  // a bar panel's height
  UiPresetPair c;  // the subtitle panel's width
  UiPresetPair d;  // the gap between the title and the subtitle panels
  UiPresetPair panel_height;
  UiPresetPair kind_panel_width;
  UiPresetPair info_panel_width;
  UiPresetPair panel_gap;
  UiPresetPair margin_first;
  UiPresetPair margin_second;
};

UiLayoutPresets& ui_layout_presets();
// The start-up row: the table from the title's values.
void ui_layout_presets_init();

void ui_layout_preset_a(float* out);
float ui_layout_preset_b();
float ui_layout_preset_c();
float ui_layout_preset_d();
float ui_bar_panel_preset();  // ui_layout_preset_b
// The toolkit's pair selection; returns out.
float* ui_preset_pair_select_keep(float* out);
// The second pair: the bars' inset preset and its fixed second value.
float* ui_preset_pair_b_select(float* out);

// The panel metrics.
float ui_panel_height_metric();
float ui_kind_panel_width_metric();
float ui_info_panel_width();
float ui_panel_gap_metric();
void ui_panel_margin_pair(float* out);

// The left and top edges of the game object's third screen rectangle (the
// safe area) the panels place themselves from.
float* ui_screen_anchor_get(float* out);
// Third rectangle's left + first rectangle's left + margin + gap.
float ui_panel_left_inset();
// Where the header's panels end on the right: the subtitle panel's right
// edge (the title, the gap and the subtitle from the left inset).
float ui_header_panels_right();
// The width a bar panel between the safe area's edges may take.
float ui_bar_panel_layout_width();
float ui_bar_panel_layout_top();

}  // namespace vantor
