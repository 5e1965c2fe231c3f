// The HUD's corner panels: the own score (who plays, the score, the team
// count), the progress towards the three award thresholds, and the next
// catalogue record above the own score. Each shows a row panel into whose
// rows it puts its texts, counters and images.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class PlayHud;
class UserRowElement;
class UiHudLabelCounter;
class UiHudPlainCounter;
class UiHudRowPanel;
class UiImage;
class UiText;

class UiHudScorePanel : public UiElement {
 public:
  UiHudScorePanel();
  void update(float dt) override;  // ui_hud_score_panel_update

  PlayHud* owner = nullptr;
  UiHudRowPanel* row_panel = nullptr;
  UiElement* identity = nullptr;  // a caption in flow 6, else the player card
  UiHudPlainCounter* score_counter = nullptr;
  UiHudLabelCounter* team_counter = nullptr;
};

class UiHudAwardPanel : public UiElement {
 public:
  UiHudAwardPanel();
  void update(float dt) override;  // ui_hud_award_panel_update
  // The row panel's bounds, as the rival panel's: the status counters hang
  // below whichever of the two holds the corner.
  void update_bounds() override;

  PlayHud* owner = nullptr;
  UiHudRowPanel* row_panel = nullptr;
  UiText* upper_text = nullptr;
  UiText* lower_text = nullptr;
  UiImage* bar_body[3] = {};  // back, middle, front
  UiImage* bar = nullptr;     // the fill
  UiImage* reached_marks[3] = {};
  UiImage* pending_marks[3] = {};
};

class UiHudRivalPanel : public UiElement {
 public:
  UiHudRivalPanel();
  void update(float dt) override;  // ui_hud_rival_panel_update
  void update_bounds() override;   // the row panel's bounds

  UiHudRowPanel* row_panel = nullptr;
  uint32_t shown_record_hash;
  UserRowElement* rival_card = nullptr;
  UiHudPlainCounter* record_counter = nullptr;
  // Shown in the name row while the panel stands with no record to chase.
  UiText* empty_text = nullptr;
  float pulse_phase = 0.0f;
  // What the last refresh found: whether a record, and its score.
  uint8_t found = 0;
  int64_t found_score = 0;
};

UiHudScorePanel* ui_hud_score_panel_create(PlayHud* owner);
void ui_hud_score_panel_build(UiHudScorePanel* panel, PlayHud* owner);
void ui_hud_score_panel_update(UiHudScorePanel* panel, float dt);

UiHudAwardPanel* ui_hud_award_panel_create(PlayHud* owner);
void ui_hud_award_panel_build(UiHudAwardPanel* panel, PlayHud* owner);
void ui_hud_award_panel_build_texts(UiHudAwardPanel* panel);
void ui_hud_award_panel_update(UiHudAwardPanel* panel, float dt);
void ui_hud_award_panel_update_texts(UiHudAwardPanel* panel);
void ui_hud_award_panel_layout(UiHudAwardPanel* panel);

UiHudRivalPanel* ui_hud_rival_panel_create(PlayHud* owner);
void ui_hud_rival_panel_refresh(UiHudRivalPanel* panel);
void ui_hud_rival_panel_update(UiHudRivalPanel* panel, float dt);
// The chase time after one update: it grows while the score's ratio to the
// record lies strictly inside the band, and is 0 outside it.
float hud_chase_time_step(float chase, int64_t score, int64_t record, float dt);
// The goal the award panel shows for a score (the lowest, middle and
// highest goal): the next one not reached; all_reached at the highest.
int64_t hud_goal_shown(int64_t score, const uint32_t goals[3], bool* all_reached);
// h = h * 31 + b over the bytes, each taken as signed, wrapping.
uint32_t ui_hud_name_hash(const uint8_t* name, int32_t length);

}  // namespace vantor
