// Panels of the online HUD: the two team rows (icon, gap, the team's total
// and member count; the leading team on top) and the play status panel
// (the clock label and, in game mode 4, the tracked target's bar, which
// flashes when it drops and pulses while the target's alert runs).
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiHudRowPanel;
class UiImage;
class UiNumberRow;
class UiStack;
class UiText;

class UiTeamRowsPanel : public UiElement {
 public:
  UiTeamRowsPanel();  // ui_team_rows_construct

  struct Row {
    UiStack* stack = nullptr;
    UiImage* icon = nullptr;
    UiNumberRow* values = nullptr;
  };
  UiHudRowPanel* stack = nullptr;
  Row rows[2];
};

UiTeamRowsPanel* ui_team_rows_create();
// Row 0 or 1; any other row is ignored.
void ui_team_rows_set_colour(UiTeamRowsPanel* panel, int32_t row, const Vec4* colour);
void ui_team_rows_set_value(UiTeamRowsPanel* panel, int32_t row, int64_t value);
void ui_team_rows_set_count(UiTeamRowsPanel* panel, int32_t row, int32_t count);

class UiPlayStatusPanel : public UiElement {
 public:
  UiPlayStatusPanel();  // ui_play_status_panel_construct
  void update(float dt) override;  // ui_play_status_panel_update

  UiImage* header = nullptr;
  UiImage* fill = nullptr;
  UiImage* back = nullptr;
  float previous_ratio = 1.0f;
  float flash_time = 0.0f;
  UiStack* label = nullptr;  // minutes, separator, seconds
  UiText* label_parts[3] = {};
  uint8_t label_recolour = 1;
};

UiPlayStatusPanel* ui_play_status_panel_create();
// The label shows the match clock in its warning colours in the last ten
// seconds (and then keeps the bar from recolouring it).
void ui_play_status_panel_update_clock(UiPlayStatusPanel* panel, float dt);
void ui_play_status_panel_update_target_bar(UiPlayStatusPanel* panel, float dt);
// current / maximum, kept within 0..1; 0 for a maximum of 0 or less.
float hud_target_ratio(int32_t current, int32_t maximum);

}  // namespace vantor
