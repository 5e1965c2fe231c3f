// The after-game level progress: the player's progress points counted up
// on a points line for the level the play started from, the shown level
// stepping up to the one reached, then the reached level and a countdown
// that leaves for the front end's next page (event 36), as the continue
// item does at any time.
#pragma once

#include <cstdint>

#include "frontend/screens/front_screen.h"
#include "platform/threads/timer.h"

namespace vantor {

class UiFramedWidgetA;
class UiListTextEntry;
class UiText;

inline constexpr int32_t kLevelProgressShown = 1;
inline constexpr int32_t kLevelProgressFilling = 2;
inline constexpr int32_t kLevelProgressCountdown = 3;
inline constexpr int32_t kLevelProgressLeft = 4;

class LevelProgressScreen : public FrontScreen {
 public:
  explicit LevelProgressScreen(int32_t argument);  // level_progress_screen_construct
  bool build() override;
  void arrange() override;
  void on_stage_enter_end(UiStageRef* stage) override;  // the show: timer restarted, state 1
  void step(float dt) override;                         // the page update
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;
  void show_time(int32_t seconds, float dt);            // level_progress_screen_show_time

  UiListTextEntry* continue_item = nullptr;
  Timer timer;
  int32_t state = 0;
  UiFramedWidgetA* frame = nullptr;
  UiText* progress_label = nullptr;
  UiText* level_label = nullptr;
  UiText* time_label = nullptr;
  int32_t shown_level = -1;
  float fill = 0.0f;
};
LevelProgressScreen* level_progress_screen_create(int32_t argument);
void level_progress_screen_open(int32_t argument);

// The countdown's tick pulse, one for the whole program.
extern float time_warning_pulse;

}  // namespace vantor
