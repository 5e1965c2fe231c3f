/*
 * Plays one sample level through the front end by pressing pad 0 as a player would, and offers the
 * grid and settling helpers of the header. level_play_begin stores the run and rewinds the
 * progress; level_play_frame then boots, releases any held button and gives the frame to the
 * current entry of kSteps, moving on only when that step answers true. The progress lives in
 * file-level variables, so one run can be active at a time, and the caller's LevelPlay must
 * outlive it because the steps write into it.
 */
#include "front_flow.h"

#include <cmath>

#include "data/records/player_record.h"
#include "data/records/progress_tables.h"
#include "game/data/data_records.h"
#include "game/play/play_item.h"
#include "kiln/input/input_system.h"
#include "title_boot.h"
#include "tools/sample_core.h"
#include "frontend/info_screens/item_info_screens.h"
#include "ui/dialogs/item_callout.h"

namespace vantor::host::test {

namespace ki = kiln::input;

bool challenge_grid_ready() {
  if (menu_object == nullptr || !idle()) return false;
  OpenItemInfoScreen* s = on_stage<OpenItemInfoScreen>();
  return s != nullptr && menu_object->mode == 3 && s->dialog != nullptr && s->dialog->visible != 0 &&
         s->last_item != nullptr;
}

// Expects menu_object to be set, which challenge_grid_ready checks. A key counts cells row by row:
// with 3 columns, key 7 is column 1, row 2. Rows grow upwards, so a larger row needs up.
bool grid_toward(int32_t element, uint16_t* press) {
  *press = 0;
  const MenuGridItem* item = grid_selected_item(menu_object);
  if (item != nullptr && item->element_index == element) return true;
  const int32_t columns = menu_object->column_count;
  for (const auto& [key, cell] : menu_object->item_map) {
    // Skipping on a column count of zero or less also keeps the division below from failing.
    if (cell.element_index != element || columns <= 0) continue;
    const int32_t c = key % columns, r = key / columns;
    if (menu_object->selected_column != c)
      *press = menu_object->selected_column < c ? ki::X_INPUT_GAMEPAD_DPAD_RIGHT : ki::X_INPUT_GAMEPAD_DPAD_LEFT;
    else
      *press = menu_object->selected_row < r ? ki::X_INPUT_GAMEPAD_DPAD_UP : ki::X_INPUT_GAMEPAD_DPAD_DOWN;
    break;
  }
  return false;
}

namespace {

LevelPlay* g_run = nullptr;
bool g_booted = false;
size_t g_step = 0;
// The frame at which the held button is let go, or -1 when none is held.
int g_release_at = -1;
int g_frame = 0;

void press(uint16_t buttons) {
  pad0(buttons);
  g_release_at = g_frame + 2;
}

// The lookup gives a const record; the cast lets open_levels change the loaded data in place. Null
// passes through, so callers check it. The level indexes kCoreLevels unchecked.
PlayItemRecord* level_record(int level) {
  return const_cast<PlayItemRecord*>(play_item_find(int32_t(tools::kCoreLevels[level])));
}

// Every sample level open to the player, the run's level chosen last.
void open_levels(LevelPlay& run) {
  for (int i = 0; i < 4; ++i)
    if (PlayItemRecord* level = level_record(i)) level->required_points = 0;
  if (run.field_item != 0) {
    const PlayItemRecord* item = play_item_find(int32_t(run.field_item));
    PlayItemRecord* level = level_record(run.level);
    if (item != nullptr && level != nullptr) level->field_kind = item->field_kind;
  }
  // Writes the cursors of all progress tables, so it does not matter which one is in use. Reached
  // level 3 is the last of the four, counted from 0.
  if (PlayerRecord* r = menu_active_player_record())
    for (uint32_t t = 0; t < uint32_t(kProgressTables); ++t) {
      r->set_i32(PlayerRecord::cursor(t) + rec::cursor_reached_level, 3);
      r->set_i32(PlayerRecord::cursor(t) + rec::cursor_selected_level, run.level);
    }
}

// Each step answers true once it is done; a press waits two frames.
using StepFn = bool (*)(LevelPlay& run);

bool at_main_menu(LevelPlay& run) {
  if (!main_menu_ready()) return false;
  open_levels(run);
  run.reached.emplace_back("main menu");
  press(ki::X_INPUT_GAMEPAD_A);
  return true;
}

// Along the row to the level's cell, as a player would, then into it.
bool at_grid(LevelPlay& run) {
  if (!grid_ready()) return false;
  const MenuGridItem* item = grid_selected_item(menu_object);
  if (item == nullptr) return false;
  // One cell per press, and false keeps this step current: from element 0 to level 2 it presses
  // right twice, then confirms on the third visit.
  if (item->element_index != run.level) {
    press(item->element_index < run.level ? ki::X_INPUT_GAMEPAD_DPAD_RIGHT : ki::X_INPUT_GAMEPAD_DPAD_LEFT);
    return false;
  }
  run.reached.emplace_back("grid");
  press(ki::X_INPUT_GAMEPAD_A);
  return true;
}

bool at_item_play(LevelPlay& run) {
  if (on_stage<ItemPlayScreen>() == nullptr || !idle()) return false;
  run.reached.emplace_back("item play");
  press(ki::X_INPUT_GAMEPAD_A);
  return true;
}

bool in_play(LevelPlay& run) {
  if (!playing() || phase() != kPhaseRunning) return false;
  // Counts only frames in the running phase. With frames_in_play at 30, at_start runs on the first
  // such frame and in_play on the thirtieth.
  if (run.running_frames++ == 0) {
    run.reached.emplace_back("play");
    if (run.at_start) run.at_start();
  }
  if (run.running_frames < run.frames_in_play) return false;
  if (run.in_play) run.in_play();
  return true;
}

constexpr StepFn kSteps[] = {at_main_menu, at_grid, at_item_play, in_play};

}  // namespace

void level_play_begin(LevelPlay* run) {
  g_run = run;
  g_booted = false;
  g_step = 0;
  g_release_at = -1;
  run->reached.clear();
  run->running_frames = 0;
  boot_reset();
}

TitleScript level_play_script(LevelPlay* run) {
  level_play_begin(run);
  TitleScript script;
  script.headless = true;
  script.frames = 3000;
  script.before_frame = &level_play_frame;
  script.capture = [](int) { return false; };
  return script;
}

void level_play_frame(int frame) {
  g_frame = frame;
  if (!g_booted) {
    // True while the boot is still going on. The first frame that answers false goes straight on
    // to the steps.
    if (boot_to_front_end(frame)) return;
    g_booted = true;
  }
  // No step runs while a button is held: after a press at frame 100, frame 101 waits, 102 releases
  // and 103 runs the next step.
  if (g_release_at >= 0) {
    if (frame >= g_release_at) {
      pad0(0);
      g_release_at = -1;
    }
    return;
  }
  // All steps are done, so the quit is requested again on each further frame until the run ends.
  if (g_step >= std::size(kSteps)) {
    state_manager_request_quit();
    return;
  }
  if (kSteps[g_step](*g_run)) ++g_step;
}

float settle_moves(ShapedKind* field, const WorldObject& o) {
  // Works on copies, so measuring leaves the object where it is. Only the change of position
  // counts, not that of direction or velocity.
  Vec4 p = o.position, d = o.direction, v = o.velocity;
  int32_t hint = o.surface_index;
  field->place_on_surface(&p, &d, &v, nullptr, &hint, o.surface_param);
  const float x = p.x - o.position.x, y = p.y - o.position.y, z = p.z - o.position.z;
  return std::sqrt(x * x + y * y + z * z);
}

std::string place_moved(const WorldObject& o, float moved) {
  return "type " + std::to_string(o.type_number) + " at " + std::to_string(o.position.x) + ", " +
         std::to_string(o.position.y) + ", " + std::to_string(o.position.z) + " moved " + std::to_string(moved);
}

}  // namespace vantor::host::test
