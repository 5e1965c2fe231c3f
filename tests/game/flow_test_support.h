// Test doubles for the game flow: a fake frame clock and services that
// record every call by name.
#pragma once

#include "game/flow/flow_services.h"
#include "game/flow/flow_services_absent.h"
#include "game/flow/frame.h"

#include <string>
#include <vector>

namespace vantor::testing {

// The time is whatever the test last put in next_elapsed: starting the timer only raises a counter
// and does not set the elapsed time back, so a loop reads the same value each frame until the test
// changes it.
class FakeFrameClock : public FrameClock {
 public:
  double timer_elapsed_seconds() override { return next_elapsed; }
  void timer_start() override { ++starts; }
  double next_elapsed = 0.0;
  int starts = 0;
};

// Stands on AbsentFlowServices, so a service not overridden here gets that class's behaviour and
// leaves no entry. Tests match the entries as exact strings, so a changed name breaks them with no
// help from the compiler.
class RecordingServices : public AbsentFlowServices {
 public:
  // One list for start-up, frame, step and shutdown calls, so the place of a call can be compared
  // across these phases.
  std::vector<std::string> calls;
  uint8_t suspended = 0;
  uint64_t session_id = 0;
  // The names alone would lose the arguments; entry n belongs to the n-th sim_job_post in calls,
  // as both are added together.
  std::vector<float> sim_posts;
  std::vector<float> scene_updates;
  bool render_ok = true;
  // Plain function pointers take only functions and captureless lambdas, so a hook reaches other
  // objects through its argument or through globals.
  void (*after_state_step)(RecordingServices&) = nullptr;
  void (*on_controller_slots_init)(RecordingServices&) = nullptr;

  void log(const char* name) { calls.emplace_back(name); }

  void platform_layer_init(const StartupBlock&) override { log("platform_layer_init"); }
  void work_queue_start() override { log("work_queue_start"); }
  void request_params_slot_a_set(RequestHandler*) override { log("request_params_slot_a_set"); }
  void request_params_slot_b_set(RequestHandler*) override { log("request_params_slot_b_set"); }
  void get_online_services() override { log("get_online_services"); }
  void network_start() override { log("network_start"); }
  void service_registry_create() override { log("service_registry_create"); }
  void message_texts_init() override { log("message_texts_init"); }
  // The low 33 bits are all set, so adding 1 gives 0x200000000, whose lower 32 bits are 0. A seed
  // cut to 32 bits is then 0, while one that skipped the addition would be 0xFFFFFFFF.
  uint64_t time_now() override { log("time_now"); return 0x1FFFFFFFFull; }
  void mt19937_seed(uint32_t seed) override { log("mt19937_seed"); seeds.push_back(seed); }
  // The call is recorded before the result is given, so a refused set-up shows in the list too.
  // The size passed in is not kept.
  bool render_init(uint32_t, uint32_t) override {
    log("render_init");
    return render_ok;
  }
  void data_files_load() override { log("data_files_load"); }
  void save_data_construct() override { log("save_data_construct"); }
  void profile_reset_all() override { log("profile_reset_all"); }
  void profile_store_register() override { log("profile_store_register"); }
  void drawing_hub_setup(uint32_t) override { log("drawing_hub_setup"); }
  void platform_services_start() override { log("platform_services_start"); }
  void play_phase_init() override { log("play_phase_init"); }
  void sim_worker_create() override { log("sim_worker_create"); }
  void entity_worker_start() override { log("entity_worker_start"); }
  void ui_toolkit_init() override { log("ui_toolkit_init"); }
  void controller_slots_init() override {
    log("controller_slots_init");
    // Runs after the name is in the list and before control goes back to the initialisation, so
    // the hook can change globals that the first step will read.
    if (on_controller_slots_init) on_controller_slots_init(*this);
  }
  // Leaves no entry, unlike its neighbours, so lists compared whole do not show that the session
  // id was asked for.
  uint64_t online_session_id() override { return session_id; }
  // The argument becomes part of the name: any non-zero value is recorded as (1), and a search for
  // the bare name finds nothing.
  void online_services_close(uint8_t notify) override {
    log(notify ? "online_services_close(1)" : "online_services_close(0)");
  }

  void gpu_heap_frame_begin() override { log("gpu_heap_frame_begin"); }
  void gpu_heap_frame_end() override { log("gpu_heap_frame_end"); }
  uint8_t play_is_suspended(uint8_t) override { log("play_is_suspended"); return suspended; }
  void frame_events_clear() override { log("frame_events_clear"); }
  void entity_job_finish() override { log("entity_job_finish"); }
  void entity_job_start() override { log("entity_job_start"); }
  void entity_job_launch() override { log("entity_job_launch"); }
  void sim_job_join() override { log("sim_job_join"); }
  void sim_job_post(float d) override { log("sim_job_post"); sim_posts.push_back(d); }
  void render_scene_update(float t) override { log("render_scene_update"); scene_updates.push_back(t); }
  void frame_begin() override { log("frame_begin"); }
  void pass_driver_hook(uint32_t) override { log("pass_driver_hook"); }
  void developer_view_draw() override { log("developer_view_draw"); }
  uint8_t frame_end_present() override { log("frame_end_present"); return 1; }
  void frame_parity_flip() override { log("frame_parity_flip"); }

  void work_queue_complete_pending() override { log("work_queue_complete_pending"); }
  void work_queue_drain() override { log("work_queue_drain"); }
  void ui_step_begin() override { log("ui_step_begin"); }
  void award_check_flag_clear() override { log("award_check_flag_clear"); }
  void profile_store_step(float) override { log("profile_store_step"); }
  void input_and_user_step() override { log("input_and_user_step"); }
  void developer_view_step() override { log("developer_view_step"); }
  void free_camera_step() override { log("free_camera_step"); }
  void drawing_hub_step() override { log("drawing_hub_step"); }
  void message_texts_step() override { log("message_texts_step"); }
  void notifications_step() override { log("notifications_step"); }
  void request_builders_step() override { log("request_builders_step"); }
  void platform_services_step() override { log("platform_services_step"); }
  void catalogue_step() override { log("catalogue_step"); }
  void online_services_step() override { log("online_services_step"); }
  void sound_layer_step() override {
    log("sound_layer_step");
    // The hook is tied to the sound step: it fires on each such call, once the entry is in the
    // list.
    if (after_state_step) after_state_step(*this);
  }
  void ui_frame_counter_step(float) override { log("ui_frame_counter_step"); }
  void award_check_step(int32_t) override { log("award_check_step"); }
  void ui_step_end() override { log("ui_step_end"); }
  void resource_loader_step() override { log("resource_loader_step"); }
  void frontend_service_step() override { log("frontend_service_step"); }
  void job_queue_step(float) override { log("job_queue_step"); }

  void json_request_on_shutdown() override { log("json_request_on_shutdown"); }
  void save_data_destruct() override { log("save_data_destruct"); }
  void ui_toolkit_shutdown() override { log("ui_toolkit_shutdown"); }
  void drawing_hub_release() override { log("drawing_hub_release"); }
  void entity_worker_stop() override { log("entity_worker_stop"); }
  void sim_worker_stop() override { log("sim_worker_stop"); }
  void render_workers_stop() override { log("render_workers_stop"); }
  void batch_workers_stop() override { log("batch_workers_stop"); }
  void platform_services_stop() override { log("platform_services_stop"); }
  void sound_layer_stop() override { log("sound_layer_stop"); }
  void network_cleanup_run() override { log("network_cleanup_run"); }
  void work_queue_stop() override { log("work_queue_stop"); }
  void job_queue_shutdown() override { log("job_queue_shutdown"); }

  std::vector<uint32_t> seeds;

  // Each exact match adds 1, as the comparison turns into 0 or 1. The count covers all calls since
  // the list was last cleared.
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
};

}  // namespace vantor::testing
