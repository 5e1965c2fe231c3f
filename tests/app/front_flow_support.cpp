#include "front_flow.h"

#include "data/records/player_record.h"
#include "data/records/progress_tables.h"
#include "game/data/data_records.h"
#include "game/play/play_item.h"
#include "kiln/input/input_system.h"
#include "title_boot.h"
#include "tools/sample_core.h"

namespace vantor::host::test {

namespace {

namespace ki = kiln::input;

LevelPlay* g_run = nullptr;
bool g_booted = false;
int g_step = 0;
int g_release_at = -1;

void press(int frame, uint16_t buttons) {
  pad0(buttons);
  g_release_at = frame + 2;
}

// Every sample level open to the player, the run's level chosen last.
void open_levels(LevelPlay& run) {
  for (int i = 0; i < 4; ++i) {
    auto* level = const_cast<PlayItemRecord*>(play_item_find(int32_t(tools::kCoreLevels[i])));
    if (level == nullptr) continue;
    level->required_points = 0;
    if (i == run.level && !run.field.empty()) level->field_kind = run.field.c_str();
  }
  if (PlayerRecord* r = menu_active_player_record())
    for (uint32_t t = 0; t < uint32_t(kProgressTables); ++t) {
      r->set_i32(PlayerRecord::cursor(t) + rec::cursor_reached_level, 3);
      r->set_i32(PlayerRecord::cursor(t) + rec::cursor_selected_level, run.level);
    }
}

}  // namespace

void level_play_begin(LevelPlay* run) {
  g_run = run;
  g_booted = false;
  g_step = 0;
  g_release_at = -1;
  run->reached.clear();
  run->running_frames = 0;
  run->play_frame = -1;
  boot_reset();
}

void level_play_frame(int frame) {
  LevelPlay& run = *g_run;
  if (!g_booted) {
    if (boot_to_front_end(frame)) return;
    g_booted = true;
  }
  if (g_release_at >= 0) {
    if (frame >= g_release_at) {
      pad0(0);
      g_release_at = -1;
    }
    return;
  }
  switch (g_step) {
    case 0:
      if (!main_menu_ready()) return;
      open_levels(run);
      run.reached.emplace_back("main menu");
      press(frame, ki::X_INPUT_GAMEPAD_A);
      ++g_step;
      return;
    case 1: {
      if (!grid_ready()) return;
      // Along the row to the level's cell, as a player would.
      const MenuGridItem* item = grid_selected_item(menu_object);
      if (item == nullptr) return;
      if (item->element_index != run.level) {
        press(frame, item->element_index < run.level ? ki::X_INPUT_GAMEPAD_DPAD_RIGHT : ki::X_INPUT_GAMEPAD_DPAD_LEFT);
        return;
      }
      run.reached.emplace_back("grid");
      press(frame, ki::X_INPUT_GAMEPAD_A);
      ++g_step;
      return;
    }
    case 2:
      if (on_stage<ItemPlayScreen>() == nullptr || !idle()) return;
      run.reached.emplace_back("item play");
      press(frame, ki::X_INPUT_GAMEPAD_A);
      ++g_step;
      return;
    case 3:
      if (!playing() || phase() != kPhaseRunning) return;
      if (run.running_frames++ == 0) {
        run.reached.emplace_back("play");
        if (run.at_start) run.at_start();
      }
      if (run.running_frames < run.frames_in_play) return;
      run.play_frame = frame;
      if (run.in_play) run.in_play();
      ++g_step;
      return;
    default:
      state_manager_request_quit();
      return;
  }
}

}  // namespace vantor::host::test
