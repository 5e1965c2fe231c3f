// The after-game outcome of an online team game: two team tiles side by
// side, the winning one highlighted by the game's result mode and the
// local member's team, and the outcome's message; after the display time
// the front end moves on (event 36), once.
#pragma once

#include <cstdint>

#include "frontend/screens/front_screen.h"
#include "ui/elements/ui_composite.h"

namespace vantor {

class UiFramedWidgetA;
class UiText;

class OutcomeTile : public UiCompositeE {
 public:
  OutcomeTile(float value, uint8_t highlighted);
  // The highlight's spin restarts only on the highlighted tile.
  void restart_highlight();            // outcome_tile_restart_highlight
  float value() const { return tile_value; }
  bool is_plain() const { return highlighted == 0; }

  float tile_value;
  uint8_t highlighted;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};  // the team's palette colour
};

// Which tile is highlighted (0 first, 1 second, -1 none) and the message,
// by the result mode n and the local member's team t.
struct TileOutcome {
  int32_t highlighted;
  int32_t message;
};
TileOutcome outcome_tiles_pick(int32_t result_mode, int32_t team);

class OutcomeTilesScreen : public FrontScreen {
 public:
  explicit OutcomeTilesScreen(int32_t argument);  // outcome_tiles_screen_construct
  bool build() override;
  void arrange() override;
  void on_stage_enter_end(UiStageRef* stage) override;  // the show: the tiles and the message
  void show();
  void step(float dt) override;
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;

  UiFramedWidgetA* frame = nullptr;
  UiText* message_label = nullptr;
  OutcomeTile* first_tile = nullptr;
  OutcomeTile* second_tile = nullptr;
  float elapsed = 0.0f;
  uint8_t continued = 0;
};
OutcomeTilesScreen* outcome_tiles_screen_create(int32_t argument);
void outcome_tiles_screen_open(int32_t argument);

}  // namespace vantor
