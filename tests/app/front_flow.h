// What the running title's front-end flow tests wait for before each press:
// the screen on the stage, the queue idle, the grid and the main menu
// standing, play running; and a run that plays one sample level through the
// front end as a player does (the main menu's first entry, the level's cell
// on the grid, the item play screen, play). Called on the title thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "core/text/action_queue.h"
#include "entities/world/world_object.h"
#include "frontend/flow/action_table.h"
#include "frontend/flow/play_session_state.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/front_end_state.h"
#include "frontend/model/front_state.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/front_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "title_boot.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host::test {

inline bool idle() { return front_idle(); }
inline bool playing() {
  return dynamic_cast<PlaySessionState*>(state_manager ? state_manager->current : nullptr) != nullptr;
}
inline int32_t phase() { return play_phase_block().play_phase.load(); }

// The main menu stands: action 2 current, the front end idle in state 2,
// the drum spinning in scene mode 2, the menu screen up, not busy.
inline bool main_menu_ready() {
  return front_end() && action_state.current_id == 2 && front_state_record.state == 2 && menu_scene != nullptr &&
         menu_scene->mode == 2 && on_stage<MainMenuScreen>() != nullptr && idle();
}

// The challenge grid stands: the open item info screen over it, in grid
// mode 3, with its callout shown and an item selected.
bool challenge_grid_ready();
// One step across the grid toward the element's cell: true once it is the
// selected one, else the direction to press (along the row to its column,
// then up or down to its row) in *press, 0 while the cell is not found.
bool grid_toward(int32_t element, uint16_t* press);

// One sample level played through the front end. At the main menu every
// level is opened (no points needed, the player's reached level the last).
// At the first frame of running play at_start runs; after
// `frames_in_play` frames of it, in_play runs and the title is asked to quit.
struct LevelPlay {
  int level = 0;
  // When not 0, the key of a played item of the data whose field the level
  // plays on (its field kind copied into the level's record at the main
  // menu).
  uint32_t field_item = 0;
  int frames_in_play = 30;
  std::function<void()> at_start;
  std::function<void()> in_play;
  // Filled by the run.
  std::vector<std::string> reached;
  int running_frames = 0;
};

// Starts a run (boots again); before_frame of the title script.
void level_play_begin(LevelPlay* run);
void level_play_frame(int frame);
// Starts a run and gives the headless script that plays it: level_play_frame
// before each of up to 3,000 frames, nothing read back.
TitleScript level_play_script(LevelPlay* run);

// How far one more settle on the field, from the face the object keeps,
// moves it (0 for one that stands on it), and the object's place with
// that distance, for a message.
float settle_moves(ShapedKind* field, const WorldObject& object);
std::string place_moved(const WorldObject& object, float moved);

}  // namespace vantor::host::test
