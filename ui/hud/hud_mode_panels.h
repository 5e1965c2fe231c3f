// The top-centre panels of the HUD's slot 1: in game modes 5 and 6 a bar
// with an icon and the count left to a goal; in every other mode the general
// panel with its bar, clock text and gauge images (and the side bars of a
// single-record play).
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiDialGauge;
class UiImage;
class UiStack;
class UiText;

// The shape both play-mode panels share.
class UiHudModePanel : public UiElement {
 public:
  UiHudModePanel(const char* bar_image, const char* icon_image);

  UiElement* frame = nullptr;
  UiImage* backdrop = nullptr;
  UiImage* icon = nullptr;
  UiText* count_text = nullptr;
  UiStack* stack = nullptr;
};

class UiHudMode6Panel : public UiHudModePanel {
 public:
  UiHudMode6Panel();                // ui_hud_mode6_panel_construct
  void update(float dt) override;   // ui_hud_mode6_panel_update
};

class UiHudMode5Panel : public UiHudModePanel {
 public:
  UiHudMode5Panel();                // ui_hud_mode5_panel_construct
  void update(float dt) override;   // ui_hud_mode5_panel_update
  int32_t mode5_word = 0;
};

UiHudMode6Panel* ui_hud_mode6_panel_create();
UiHudMode5Panel* ui_hud_mode5_panel_create();
// The count text shows n (never below 0) and the stack is centred on the bar.
void ui_hud_mode_panel_show(UiHudModePanel* panel, const char* format, int64_t n);

class UiHudGeneralPanel : public UiElement {
 public:
  UiHudGeneralPanel();              // ui_hud_general_panel_construct
  void update_bounds() override;    // the frame image's size
  void update(float dt) override;   // ui_hud_general_panel_update

  UiImage* bar = nullptr;
  UiImage* gauge_image = nullptr;  // the target bar's fill
  UiImage* frame_image = nullptr;  // and its back
  float gauge_scale = 1.0f;        // the bar's share at the last update
  float gauge_a = 0.0f;            // the flash's phase after a drop
  uint8_t gauge_flags[3] = {};
  float gauge_b = 0.0f, gauge_c = 0.0f, gauge_d = 0.0f;
  UiElement* clock_text = nullptr;
  UiText* clock_parts[3] = {};  // minutes, separator, seconds
  // Beside the clock: the round's time left as the dial's share of it.
  UiDialGauge* dial = nullptr;
  int32_t minute_digits = 2;
  UiImage* side_fill[2] = {};
  UiImage* side_back[2] = {};
  UiImage* marker = nullptr;
  float fill_anchor_x = 0.0f;
  float fill_anchor_y = 0.0f;
  uint8_t calm = 1;  // 0 while the clock warns: the bar leaves its colours
};

void ui_hud_general_panel_hide_gauge(UiHudGeneralPanel* panel);
// The match clock: minutes and seconds left, warning colours and a beep a
// second in the last ten seconds, each beep raising the render pulse.
void ui_hud_general_panel_update_clock(UiHudGeneralPanel* panel);
// Game mode 4 of a single-record play: each side's fill shrinks with its
// share, side 0's ending at the anchor.
void ui_hud_general_panel_update_sides(UiHudGeneralPanel* panel);
// Game mode 4 of an ordinary play: the tracked target's bar (the gauge
// image over the frame image, below the bar) at its share, flashing when it
// drops and pulsing while the target's alert runs; unchanged without a
// target.
void ui_hud_general_panel_update_gauge(UiHudGeneralPanel* panel, float dt);
// current / maximum, unclamped; 0 (an empty bar) for a maximum of 0.
float hud_target_ratio(int32_t current, int32_t maximum);
// Seconds until the clock may beep again (one for every HUD).
extern float hud_clock_beep_timer;
// The seconds the match clock shows; false in the modes without a clock.
// The clock's whole time goes to total (0 where it counts something else).
bool hud_match_clock_seconds(int32_t* seconds, float* total = nullptr);
// floor(v) as an integer, saturating; NaN gives the smallest integer.
int32_t hud_clock_whole_seconds(float v);

}  // namespace vantor
