// The services of other subsystems that initialisation, the frame and the
// fixed step call, behind one interface. The title's start-up installs the
// implementation that reaches every subsystem; tests install a recorder.
// With nothing installed every call does nothing and answers 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/requests/request_module.h"

namespace vantor {

struct GameObject;
struct ParticipantRecord;
struct StartupBlock;

class FlowServices {
 public:
  virtual ~FlowServices() = default;

  // True once the platform asked the title to end (its window was closed):
  // the title then quits as its exit entry makes it quit.
  virtual bool title_end_requested() { return false; }

  // Initialisation.
  virtual void platform_layer_init(const StartupBlock& block) {}
  virtual void work_queue_start() {}
  virtual void request_params_slot_a_set(RequestHandler* handler) {}
  virtual void request_params_slot_b_set(RequestHandler* handler) {}
  virtual void get_online_services() {}
  virtual void network_start() {}
  virtual void service_registry_create() {}
  virtual void message_texts_init() {}
  virtual uint64_t time_now() { return 0; }
  virtual void mt19937_seed(uint32_t seed) {}
  // False when the device or its surfaces could not be made.
  virtual bool render_init(uint32_t width, uint32_t height) { return true; }
  virtual void data_files_load() {}
  virtual void save_data_construct() {}
  virtual void profile_reset_all() {}
  virtual void profile_store_register() {}
  virtual void drawing_hub_setup(uint32_t draw_mode) {}
  virtual void platform_services_start() {}
  virtual void play_phase_init() {}
  virtual void sim_worker_create() {}
  virtual void entity_worker_start() {}
  virtual void ui_toolkit_init() {}
  virtual void controller_slots_init() {}
  // The content start-up, in its order: the two render-wide values, the
  // line font's character tables, the primitive-batch set-up (the spark
  // particle system and its two workers), the draw-command pools, the first
  // resource requests, the render-pass workers, the render front end (the
  // scene behind the front end) and the render passes' buffers. Each set-up
  // may run again: a repeat keeps what the first made.
  virtual void render_values_set(float a, float b) {}
  virtual void text_markup_tables_init() {}
  virtual void batch_system_init() {}
  virtual void draw_command_pool_init() {}
  virtual void startup_resources_request() {}
  virtual void render_pass_worker_start() {}
  virtual void render_front_end_init() {}
  virtual void render_passes_init() {}
  // The scene around the field at the start of play, and the scene's
  // transient objects cleared when a game is torn down.
  virtual void scene_play_rebuild() {}
  virtual void scene_reset() {}

  // Online session, read by the first-state request.
  virtual uint64_t online_session_id() { return 0; }
  virtual void online_services_close(uint8_t notify) {}
  // The front end's join: towards the invitation's link value when there is
  // one, else the search for a session (hosting one when none is found).
  virtual void online_session_join() {}
  virtual void online_session_leave() {}

  // The frame.
  virtual void gpu_heap_frame_begin() {}
  virtual void gpu_heap_frame_end() {}
  virtual uint8_t play_is_suspended(uint8_t flag) { return 0; }
  virtual void frame_events_clear() {}
  virtual void entity_job_finish() {}
  virtual void entity_job_start() {}
  // A started job that nothing took over in the variable update goes to its
  // worker.
  virtual void entity_job_launch() {}
  virtual void sim_job_join() {}
  virtual void sim_job_post(float delta) {}
  virtual void render_scene_update(float t) {}
  virtual void frame_begin() {}
  virtual void pass_driver_hook(uint32_t draw_mode) {}
  // Drawn over the finished frame.
  virtual void developer_view_draw() {}
  virtual uint8_t frame_end_present() { return 1; }
  virtual void frame_parity_flip() {}

  // The fixed step.
  virtual void work_queue_complete_pending() {}
  virtual void ui_step_begin() {}
  virtual void award_check_flag_clear() {}
  virtual void profile_store_step(float dt) {}
  virtual void input_and_user_step() {}
  // The developer view's switches, then the free camera's flight.
  virtual void developer_view_step() {}
  virtual void free_camera_step() {}
  virtual void drawing_hub_step() {}
  virtual void message_texts_step() {}
  virtual void notifications_step() {}
  virtual void request_builders_step() {}
  virtual void platform_services_step() {}
  virtual void catalogue_step() {}
  virtual void online_services_step() {}
  virtual void sound_layer_step() {}
  virtual void ui_frame_counter_step(float dt) {}
  virtual void award_check_step(int32_t user) {}
  virtual void ui_step_end() {}
  virtual void resource_loader_step() {}
  virtual void frontend_service_step() {}
  virtual void job_queue_step(float dt) {}

  // Requests and flow.
  virtual void front_set_focus_flag(uint8_t flag) {}
  virtual void action_queue_reset(int32_t action, int32_t argument) {}
  virtual uint32_t params_table_item_key(int32_t table, int32_t item) { return 0; }
  virtual int32_t progress_limit(int32_t table) { return 0; }
  virtual void friends_list_refresh(int32_t user) {}
  virtual void active_user_slot_set(int32_t user) {}
  virtual void session_lock_set(uint8_t value) {}
  virtual void play_request(int32_t user) {}
  // The message elements the scripts show: the text (a key of the keyed
  // texts) with its number and style and title flags; and the same with
  // flags 1 and 1 only once the active user's counter pair of the index has
  // caught up.
  virtual void message_element_show(const char* text, float number, uint8_t style, uint8_t title) {}
  virtual void message_element_show_counted(const char* text, float number, int32_t index) {}
  // The start of play, before the play field's render set-up.
  virtual void render_workers_create() {}
  // The start of play, after the world reset: the play field's first wave.
  virtual void field_falloff_first_start() {}
  virtual uint8_t profile_save_idle() { return 1; }

  // Play: the platform services' sign-in and play reports, the online
  // session object and the session layer's members.
  virtual uint32_t user_signin_level(int32_t user) { return 0; }
  virtual void platform_play_presence(int32_t slot) {}
  virtual void user_slots_send_mode(int32_t mode) {}
  virtual void platform_request_after_play(int32_t slot) {}
  virtual void online_session_end() {}
  virtual void* online_session_object() { return nullptr; }
  virtual void session_leave(void* session_object) {}
  virtual uint8_t session_layer_enough_members(int32_t first, int32_t second) { return 0; }
  virtual uint8_t session_object_flag_bit11(void* session_object) { return 0; }
  virtual void session_time_broadcast(void* session_object) {}
  // A session's game begins: its countdown ends and it counts as started.
  virtual void session_start_once(void* session_object) {}
  virtual float session_clock_seconds() { return 0.0f; }
  // The session layer is in its session (its state word 2 and up) and has
  // joined it.
  virtual uint8_t session_layer_joined() { return 0; }
  // The online session object's end flag, and the session layer's members.
  virtual uint8_t session_end_flag_get(void* session_object) { return 0; }
  virtual uint32_t session_layer_member_count() { return 0; }
  virtual ParticipantRecord* session_member_participant(void* member) { return nullptr; }
  // The session layer's members in its list order, a member's 16-bit state
  // word, and the display name of the member a participant record is of
  // (empty without one).
  virtual std::vector<void*> session_members() { return {}; }
  virtual uint32_t session_member_state(void* member) { return 0; }
  virtual std::string participant_member_name(const ParticipantRecord* record) { return {}; }
  virtual void session_participants_sync(ParticipantRecord** participants) {}
  // The sound front end's background track: started by its event name.
  virtual void sound_track_start(const char* name, uint8_t restart) {}
  // The render front end rebuilds its view after the view settings change.
  virtual void render_view_refresh() {}

  // Shutdown: everything started above is stopped and joined.
  virtual void json_request_on_shutdown() {}
  virtual void save_data_destruct() {}
  virtual void ui_toolkit_shutdown() {}
  virtual void drawing_hub_release() {}
  virtual void entity_worker_stop() {}
  virtual void sim_worker_stop() {}
  virtual void render_workers_stop() {}
  // The particle system freed after its two workers are stopped and joined,
  // and the shatter worker stopped when it runs.
  virtual void batch_workers_stop() {}
  virtual void platform_services_stop() {}
  // Ends the sound worker's loop and joins it.
  virtual void sound_layer_stop() {}
  // Disposes of the online services (before the network side ends).
  virtual void online_services_dispose() {}
  // The network side's program-wide objects end here, once.
  virtual void network_cleanup_run() {}
  // Lets what is still loading finish and runs its completions, which free it.
  virtual void work_queue_drain() {}
  virtual void work_queue_stop() {}
  // The world's objects, definitions and their lists, once nothing loads any more.
  virtual void world_exit_clear() {}
  virtual void job_queue_shutdown() {}
};

// The installed services (a do-nothing instance when none is installed).
FlowServices& flow_services();
// Installs services (null restores the do-nothing instance); not owned.
void flow_services_set(FlowServices* services);

}  // namespace vantor
