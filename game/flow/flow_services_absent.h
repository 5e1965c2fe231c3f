// The flow services with nothing installed: every call does nothing and
// answers 0 (the render set-up succeeds, a frame presents, the save is
// idle). What tests derive their services from, overriding what they use.
#pragma once

#include "game/flow/flow_services.h"

namespace vantor {

// Each pure function of FlowServices gets a body here, which is what lets g_nothing_connected
// exist; a new pure function in the interface needs one here too, or that instance no longer
// compiles. The class holds no data, so no call changes what a later one answers, in whatever
// order they come. platform_services_step has no override because the interface already gives it
// an empty body.
class AbsentFlowServices : public FlowServices {
 public:
  // False means that no end was requested, so a loop that polls this is never told to quit.
  bool title_end_requested() override { return false; }
  void platform_layer_init(const StartupBlock& block) override {}
  void work_queue_start() override {}
  // The handler is dropped here and in the slot b call: it is neither kept, called nor freed, so
  // ownership stays with the caller.
  void request_params_slot_a_set(RequestHandler* handler) override {}
  void request_params_slot_b_set(RequestHandler* handler) override {}
  void get_online_services() override {}
  void network_start() override {}
  void service_registry_create() override {}
  void message_texts_init() override {}
  // A constant: the difference of two readings is 0, so no time seems to pass. A derived class
  // whose user measures time must override it.
  uint64_t time_now() override { return 0; }
  void mt19937_seed(uint32_t seed) override {}
  // True, because false is the interface's sign that the device or its surfaces could not be made.
  // The size is ignored, so even 0 by 0 succeeds.
  bool render_init(uint32_t width, uint32_t height) override { return true; }
  void data_files_load() override {}
  void save_data_construct() override {}
  void profile_reset_all() override {}
  void profile_store_register() override {}
  void drawing_hub_setup(uint32_t draw_mode) override {}
  void platform_services_start() override {}
  void play_phase_init() override {}
  void sim_worker_create() override {}
  void entity_worker_start() override {}
  void ui_toolkit_init() override {}
  void controller_slots_init() override {}
  // From here to render_passes_init are the eight calls content_systems_start makes, in its order;
  // with these bodies it runs to its end and creates nothing.
  void render_values_set(float a, float b) override {}
  void text_markup_tables_init() override {}
  void batch_system_init() override {}
  void draw_command_pool_init() override {}
  void startup_resources_request() override {}
  void render_pass_worker_start() override {}
  void render_front_end_init() override {}
  void render_passes_init() override {}
  void scene_play_rebuild() override {}
  void scene_reset() override {}
  uint64_t online_session_id() override { return 0; }
  void online_services_close(uint8_t notify) override {}
  void online_session_join() override {}
  void online_session_leave() override {}
  void gpu_heap_frame_begin() override {}
  void gpu_heap_frame_end() override {}
  uint8_t play_is_suspended(uint8_t flag) override { return 0; }
  void frame_events_clear() override {}
  void entity_job_finish() override {}
  void entity_job_start() override {}
  void entity_job_launch() override {}
  // No job is started by the empty sim_job_post, so there is nothing to wait for and this returns
  // at once. A derived class that posts real work there must override the join too.
  void sim_job_join() override {}
  void sim_job_post(float delta) override {}
  void render_scene_update(float t) override {}
  void frame_begin() override {}
  void pass_driver_hook(uint32_t draw_mode) override {}
  void developer_view_draw() override {}
  // 1 rather than 0, so that the frame counts as presented.
  uint8_t frame_end_present() override { return 1; }
  void frame_parity_flip() override {}
  void work_queue_complete_pending() override {}
  void ui_step_begin() override {}
  void award_check_flag_clear() override {}
  void profile_store_step(float dt) override {}
  void input_and_user_step() override {}
  void developer_view_step() override {}
  void free_camera_step() override {}
  void drawing_hub_step() override {}
  void message_texts_step() override {}
  void notifications_step() override {}
  void request_builders_step() override {}
  void catalogue_step() override {}
  void online_services_step() override {}
  void sound_layer_step() override {}
  void ui_frame_counter_step(float dt) override {}
  void award_check_step(int32_t user) override {}
  void ui_step_end() override {}
  void resource_loader_step() override {}
  void frontend_service_step() override {}
  void job_queue_step(float dt) override {}
  void front_set_focus_flag(uint8_t flag) override {}
  void action_queue_reset(int32_t action, int32_t argument) override {}
  uint32_t params_table_item_key(int32_t table, int32_t item) override { return 0; }
  int32_t progress_limit(int32_t table) override { return 0; }
  void friends_list_refresh(int32_t user) override {}
  void active_user_slot_set(int32_t user) override {}
  void session_lock_set(uint8_t value) override {}
  void play_request(int32_t user) override {}
  void message_element_show(const char* text, float number, uint8_t style, uint8_t title) override {}
  void message_element_show_counted(const char* text, float number, int32_t index) override {}
  void render_workers_create() override {}
  void field_falloff_first_start() override {}
  // 1 reports that no save is running; 0 would keep a caller that waits for idle waiting.
  uint8_t profile_save_idle() override { return 1; }
  uint32_t user_signin_level(int32_t user) override { return 0; }
  void platform_play_presence(int32_t slot) override {}
  void user_slots_send_mode(int32_t mode) override {}
  void platform_request_after_play(int32_t slot) override {}
  void online_session_end() override {}
  // Null stands for no session object. The session calls here that take the object ignore their
  // argument, so passing this null on to them is harmless.
  void* online_session_object() override { return nullptr; }
  void session_leave(void* session_object) override {}
  uint8_t session_layer_enough_members(int32_t first, int32_t second) override { return 0; }
  uint8_t session_object_flag_bit11(void* session_object) override { return 0; }
  void session_time_broadcast(void* session_object) override {}
  void session_start_once(void* session_object) override {}
  float session_clock_seconds() override { return 0.0f; }
  uint8_t session_layer_joined() override { return 0; }
  uint8_t session_end_flag_get(void* session_object) override { return 0; }
  uint32_t session_layer_member_count() override { return 0; }
  ParticipantRecord* session_member_participant(void* member) override { return nullptr; }
  // Empty, in step with the member count of 0 above: a loop over the members runs zero times. A
  // derived class that returns members should override the count as well, so that the two agree.
  std::vector<void*> session_members() override { return {}; }
  uint32_t session_member_state(void* member) override { return 0; }
  std::string participant_member_name(const ParticipantRecord* record) override { return {}; }
  // The caller's array is not touched; its entries keep the values they had.
  void session_participants_sync(ParticipantRecord** participants) override {}
  void sound_track_start(const char* name, uint8_t restart) override {}
  void render_view_refresh() override {}
  void json_request_on_shutdown() override {}
  void save_data_destruct() override {}
  void ui_toolkit_shutdown() override {}
  void drawing_hub_release() override {}
  void entity_worker_stop() override {}
  void sim_worker_stop() override {}
  void render_workers_stop() override {}
  void batch_workers_stop() override {}
  void platform_services_stop() override {}
  void sound_layer_stop() override {}
  void online_services_dispose() override {}
  void network_cleanup_run() override {}
  // Nothing was ever queued through this class, so no completions run here.
  void work_queue_drain() override {}
  void work_queue_stop() override {}
  void world_exit_clear() override {}
  void job_queue_shutdown() override {}
};

}  // namespace vantor
