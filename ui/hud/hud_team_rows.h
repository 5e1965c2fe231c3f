// The online HUD's two team rows: an icon, a gap and the team's total and
// member count in each; the online HUD puts the leading team on top.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiThreePartStack;
class UiHudCounterPair;
class UiImage;
class UiStack;

class UiTeamRowsPanel : public UiElement {
 public:
  UiTeamRowsPanel();  // ui_team_rows_construct

  struct Row {
    UiStack* stack = nullptr;
    UiImage* icon = nullptr;
    UiHudCounterPair* values = nullptr;
  };
  UiThreePartStack* stack = nullptr;
  Row rows[2];
};

UiTeamRowsPanel* ui_team_rows_create();
// Row 0 or 1; any other row is ignored.
void ui_team_rows_set_colour(UiTeamRowsPanel* panel, int32_t row, const Vec4* colour);
void ui_team_rows_set_value(UiTeamRowsPanel* panel, int32_t row, int64_t value);
void ui_team_rows_set_count(UiTeamRowsPanel* panel, int32_t row, int32_t count);

}  // namespace vantor
