// The real title on the sample game root, headless, with the exit-thunk log
// on: start-up walks the title's table, the front end starts a play of the
// sample item, the title is asked to quit during the play, and after main
// returns every registered exit thunk runs exactly once, last registered
// first; a window close during the play ends the title the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/host_entry.h"
#include "app/vantor_app.h"
#include "data/records/player_record_services.h"
#include "game/data/data_params.h"
#include "game/flow/frame.h"
#include "gl_title_capture.h"
#include "game/play/play_session.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "generated/default/function_table.h"
#include "kiln/cvar/cvar.h"
#include "kiln/logging/logging.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/window.h"
#include "kiln/ui/windowed_app_context.h"
#include "platform/system/exit_table.h"
#include "platform/system/service_registry.h"
#include "render/device/shader_object.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "data/records/player_record.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFramesBeforeQuit = 5;

// Frames the title may take before the test gives up on it.
constexpr int kFrameLimit = 6000;
// Frames of play before the quit.
constexpr int kPlayFrames = 30;

// Boots to the front end, asks for a play of the first item, lets it run,
// then asks the title to end.
class QuittingClock : public test::SteppedClock {
 private:
  void step() override {
    ++frames;
    if (frames == kFramesBeforeQuit) {
      shaders_live_in_play = built_in_shader_object_live(0) && built_in_shader_object_live(85);
      play_request_item(0);
    }
    if (frames > kFramesBeforeQuit && play_session_current() != nullptr) ++play_frames;
    if (play_frames == kPlayFrames || frames == kFrameLimit) state_manager_request_quit();
  }

 public:
  int frames = 0;
  int play_frames = 0;
  bool shaders_live_in_play = false;
};

int play_frames_of(const QuittingClock& clock) { return clock.play_frames; }

std::vector<std::string> exit_thunk_lines(const std::filesystem::path& log) {
  std::vector<std::string> out;
  std::ifstream in(log);
  const std::string marker = "exit thunk: ";
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find(marker);
    if (at != std::string::npos) out.push_back(line.substr(at + marker.size()));
  }
  return out;
}

// The thunks registered at start-up, in the reverse of the table's order.
std::vector<std::string> start_up_thunks() {
  std::vector<std::string> start_up = {"hit_wave_list", "kind48_list", "kind8_segment_list", "kind6_list",
                                       "listed_entity_list", "teleporter_list", "kind43_list", "large_object_list",
                                       "spawner_list", "collectible_list", "kind3_list", "kind28_list", "kind47_list",
                                       "kind7_list", "tracker_list", "participant_bound_list", "pickups",
                                       "direction_markers", "script_zone_list", "kind16_list", "reward_list",
                                       "entity_list", "fade_object_list", "type14_list", "chain_head_list",
                                       "world_object_list", "scripted_entity_list", "capture_zone_list",
                                       "replicator_list", "listed_object_list", "ring_list",
                                       "owning_list_4", "owning_list_3", "owning_list_2", "target_list",
                                       "last_play_results", "handler_registry", "spawn_patterns", "formation_images",
                                       "pending_result_lines", "script_file_cache", "request_empty_text", "request_hash_map", "request_session_text", "play_state",
                                       "sound_analysers", "data_store",
                                       "frame_timer", "entity_grid_cells", "entity_worker_thread"};
  for (const char* ui : {"ui_overlay_listener", "ui_notice_queue", "front_online_listener"}) start_up.push_back(ui);
  for (int k = 20; k >= 0; --k) start_up.push_back("batch_name " + std::to_string(k));
  for (const char* global : {"effect_time_and_palette", "shatter_worker", "shatter_pool", "particle_system",
                             "effect_request_vector", "front_preview_mesh", "block_menu", "document_lines", "front_action_table", "front_state_record", "mesh_item_grid",
                             "render_pass_threads", "render_pass_control", "mesh_pass_params", "falloff_records", "texture_code_table",
                             "wave_box_pulses", "screen_grid_globals", "hub_node_pool", "global_record_pool",
                             "ribbon_texture_cache", "ribbon_path_table", "effect_objects_release", "effect_objects", "effect_template_table",
                             "render_objects_release", "render_object_pending_removals", "render_object_live_list",
                             "render_batch_table", "sim_settings", "instanced_meshes", "sim_mesh_list", "sim_mesh_third", "sim_mesh_scene", "sim_job_mesh", "shape_resource_cache",
                             "ui_stage_list", "model_view_lists", "radial_wipe_last_draw", "element_registry", "content_entry_vector", "storage_request_queue",
                             "session_request_queue", "controller_slots", "friends_list", "match_awards", "replicated_call_list", "user_picture_cache", "picture_cache", "picture_retry_list", "record_catalogue",
                             "shader_reload_state", "grid_font", "immediate_builder", "matrix_record_pool", "strip_point_pool", "draw_command_pools", "render_state_default_second",
                             "render_state_default_first", "fade_quad", "shared_render_view"})
    start_up.push_back(global);
  start_up.push_back("pixel_constant_map");
  start_up.push_back("vertex_constant_map");
  for (int k = kBuiltInShaderCount - 1; k >= 0; --k) start_up.push_back("shader_object_exit_thunk " + std::to_string(k));
  for (const char* list : {"live_index_buffers", "live_vertex_buffers", "live_depth_surfaces", "live_textures",
                           "live_colour_surfaces", "render_record_stack", "render_state_cache", "gpu_frame_ring",
                           "gpu_heap", "program_clock", "work_node_pool", "session_context",
                           "net_alloc_mutex"})
    start_up.push_back(list);
  return start_up;
}

// Every registered exit thunk ran once after main, last registered first:
// those registered at first use during the run before every start-up one.
void expect_the_exit_order(const std::filesystem::path& log) {
  const std::vector<std::string> start_up = start_up_thunks();
  const std::vector<std::string> lines = exit_thunk_lines(log);
  ASSERT_GE(lines.size(), start_up.size());
  // Thunks registered at first use during the run come before all of them.
  const std::vector<std::string> tail(lines.end() - std::ptrdiff_t(start_up.size()), lines.end());
  EXPECT_EQ(tail, start_up);
  // The play's session layer built its method map at first use: released
  // before every start-up global.
  const auto first_use_end = lines.end() - std::ptrdiff_t(start_up.size());
  EXPECT_NE(std::find(lines.begin(), first_use_end, "static_map_get"), first_use_end);
  std::vector<std::string> sorted = lines;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a thunk ran twice";
}

TEST(TitleExitOrderTest, EveryRegisteredThunkRunsOnceInReverseOrderAfterMain) {
  vantor::test::TempDir dir;
  const std::filesystem::path log = dir.path() / "run.log";
  static QuittingClock clock;
  frame_timer_set(&clock);
  size_t pending_after_main = 0;
  test::HeadlessTitle title;
  title.extra_args = {"--log_exit_thunks=true"};
  title.after_entry = [&pending_after_main] {
    pending_after_main = exit_thunks_pending();
    frame_timer_set(nullptr);
  };
  const int result = test::run_headless_title(test::sample_game_root(), dir.path(), title);
  exit_thunk_logging_set(false);

  EXPECT_EQ(result, 0);
  EXPECT_GE(play_frames_of(clock), kPlayFrames);
  EXPECT_TRUE(clock.shaders_live_in_play);
  EXPECT_EQ(pending_after_main, 0u);
  for (int k = 0; k < kBuiltInShaderCount; ++k) EXPECT_FALSE(built_in_shader_object_live(k)) << k;

  expect_the_exit_order(log);
}

// Closing the window while the title plays is a quit: the title ends as its
// exit entry makes it end, so main returns, every exit thunk runs once in
// the start-up table's reverse order, the record changed just before the
// close is saved, and the host entry gives exit code 0.
constexpr int32_t kCreditsAtClose = 4321;

class ClosingClock : public test::SteppedClock {
 private:
  void step() override {
    ++frames;
    if (frames == kFramesBeforeQuit) play_request_item(0);
    if (frames > kFramesBeforeQuit && play_session_current() != nullptr) ++play_frames;
    if (play_frames == kPlayFrames && !closed) {
      closed = true;
      // A change as the game makes one: the record, then its flush.
      if (PlayerRecordSet* set = player_record_set()) {
        set->records[0].set_i32(rec::credits, kCreditsAtClose);
        profile_mark_dirty(*set, 0);
        profile_slot_flush(*set, 0);
      }
      test::request_window_close();
    }
    // Not reached by a close that ends the title.
    if (frames == kFrameLimit) state_manager_request_quit();
  }

 public:
  int frames = 0;
  int play_frames = 0;
  bool closed = false;
};

// The child's own exit once the host entry returned 0: a process that
// ended inside the entry (a hard exit) ends with another code.
constexpr int kEntryReturnedZero = 7;

[[noreturn]] void close_in_a_child(const std::filesystem::path& folder) {
  static ClosingClock clock;
  frame_timer_set(&clock);
  test::HeadlessTitle title;
  title.extra_args = {"--log_exit_thunks=true"};
  title.after_entry = [] { frame_timer_set(nullptr); };
  const int result = test::run_headless_title(test::sample_game_root(), folder, title);
  const bool ended_by_close = clock.closed && clock.frames < kFrameLimit;
  kiln::FlushLogging();
  _exit(result == 0 && ended_by_close ? kEntryReturnedZero : 1);
}

TEST(TitleExitOrderDeathTest, AWindowCloseEndsTheTitleThroughMainWithItsExitOrderAndSave) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // One folder per test process, shared with its death-test child (which runs
  // this body again), so runs side by side never share files.
  const bool child = !GTEST_FLAG_GET(internal_run_death_test).empty();
  const pid_t owner = child ? getppid() : getpid();
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("vantor_exit_order_close_" + std::to_string(owner));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  EXPECT_EXIT(close_in_a_child(folder), ::testing::ExitedWithCode(kEntryReturnedZero), "");

  std::ifstream in(folder / "run.log");
  std::vector<std::string> host_lines;
  for (std::string line; std::getline(in, line);) {
    for (const char* text : {"Window closing, shutting down...", "Title terminated; waiting for its main to return.",
                             "Execution complete", "hard-exiting"})
      if (line.find(text) != std::string::npos) host_lines.push_back(text);
  }
  EXPECT_EQ(host_lines, (std::vector<std::string>{"Window closing, shutting down...",
                                                   "Title terminated; waiting for its main to return.",
                                                   "Execution complete"}));
  expect_the_exit_order(folder / "run.log");
  const std::vector<uint8_t> saved = test::file_bytes(test::saved_record_path(folder / "user"));
  ASSERT_EQ(saved.size(), kRecordSize);
  PlayerRecord record;
  std::copy(saved.begin(), saved.end(), record.bytes.begin());
  EXPECT_EQ(record.i32(rec::credits), kCreditsAtClose);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vantor::host
