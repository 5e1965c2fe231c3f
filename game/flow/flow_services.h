// The services of other subsystems that initialisation, the frame and the
// fixed step call, behind one interface. The title's start-up installs the
// implementation that reaches every subsystem; tests install a recorder.
// With nothing installed every call does nothing and answers 0
// (AbsentFlowServices).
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
  virtual bool title_end_requested() = 0;

  // Initialisation.
  virtual void platform_layer_init(const StartupBlock& block) = 0;
  virtual void work_queue_start() = 0;
  virtual void request_params_slot_a_set(RequestHandler* handler) = 0;
  virtual void request_params_slot_b_set(RequestHandler* handler) = 0;
  virtual void get_online_services() = 0;
  virtual void network_start() = 0;
  virtual void service_registry_create() = 0;
  virtual void message_texts_init() = 0;
  virtual uint64_t time_now() = 0;
  virtual void mt19937_seed(uint32_t seed) = 0;
  // False when the device or its surfaces could not be made.
  virtual bool render_init(uint32_t width, uint32_t height) = 0;
  virtual void data_files_load() = 0;
  virtual void save_data_construct() = 0;
  virtual void profile_reset_all() = 0;
  virtual void profile_store_register() = 0;
  virtual void drawing_hub_setup(uint32_t draw_mode) = 0;
  virtual void platform_services_start() = 0;
  virtual void play_phase_init() = 0;
  virtual void sim_worker_create() = 0;
  virtual void entity_worker_start() = 0;
  virtual void ui_toolkit_init() = 0;
  virtual void controller_slots_init() = 0;
  // The content start-up, in its order: the two render-wide values, the
  // line font's character tables, the primitive-batch set-up (the spark
  // particle system and its two workers), the draw-command pools, the first
  // resource requests, the render-pass workers, the render front end (the
  // scene behind the front end) and the render passes' buffers. Each set-up
  // may run again: a repeat keeps what the first made.
  virtual void render_values_set(float a, float b) = 0;
  virtual void text_markup_tables_init() = 0;
  virtual void batch_system_init() = 0;
  virtual void draw_command_pool_init() = 0;
  virtual void startup_resources_request() = 0;
  virtual void render_pass_worker_start() = 0;
  virtual void render_front_end_init() = 0;
  virtual void render_passes_init() = 0;
  // The scene around the field at the start of play, and the scene's
  // transient objects cleared when a game is torn down.
  virtual void scene_play_rebuild() = 0;
  virtual void scene_reset() = 0;

  // Online session, read by the first-state request.
  virtual uint64_t online_session_id() = 0;
  virtual void online_services_close(uint8_t notify) = 0;
  // The front end's join: towards the invitation's link value when there is
  // one, else the search for a session (hosting one when none is found).
  virtual void online_session_join() = 0;
  virtual void online_session_leave() = 0;

  // The frame.
  virtual void gpu_heap_frame_begin() = 0;
  virtual void gpu_heap_frame_end() = 0;
  virtual uint8_t play_is_suspended(uint8_t flag) = 0;
  virtual void frame_events_clear() = 0;
  virtual void entity_job_finish() = 0;
  virtual void entity_job_start() = 0;
  // A started job that nothing took over in the variable update goes to its
  // worker.
  virtual void entity_job_launch() = 0;
  virtual void sim_job_join() = 0;
  virtual void sim_job_post(float delta) = 0;
  virtual void render_scene_update(float t) = 0;
  virtual void frame_begin() = 0;
  virtual void pass_driver_hook(uint32_t draw_mode) = 0;
  // Drawn over the finished frame.
  virtual void developer_view_draw() = 0;
  virtual uint8_t frame_end_present() = 0;
  virtual void frame_parity_flip() = 0;

  // The fixed step.
  virtual void work_queue_complete_pending() = 0;
  virtual void ui_step_begin() = 0;
  virtual void award_check_flag_clear() = 0;
  virtual void profile_store_step(float dt) = 0;
  virtual void input_and_user_step() = 0;
  // The developer view's switches, then the free camera's flight.
  virtual void developer_view_step() = 0;
  virtual void free_camera_step() = 0;
  virtual void drawing_hub_step() = 0;
  virtual void message_texts_step() = 0;
  virtual void notifications_step() = 0;
  virtual void request_builders_step() = 0;
  // The fixed step's second platform hook: kept empty, the damaged-disc and
  // title-launch work has nothing to do each step (the platform services'
  // own step runs from notifications_step).
  virtual void platform_services_step() {}
  virtual void catalogue_step() = 0;
  virtual void online_services_step() = 0;
  virtual void sound_layer_step() = 0;
  virtual void ui_frame_counter_step(float dt) = 0;
  virtual void award_check_step(int32_t user) = 0;
  virtual void ui_step_end() = 0;
  virtual void resource_loader_step() = 0;
  virtual void frontend_service_step() = 0;
  virtual void job_queue_step(float dt) = 0;

  // Requests and flow.
  virtual void front_set_focus_flag(uint8_t flag) = 0;
  virtual void action_queue_reset(int32_t action, int32_t argument) = 0;
  virtual uint32_t params_table_item_key(int32_t table, int32_t item) = 0;
  virtual int32_t progress_limit(int32_t table) = 0;
  virtual void friends_list_refresh(int32_t user) = 0;
  virtual void active_user_slot_set(int32_t user) = 0;
  virtual void session_lock_set(uint8_t value) = 0;
  virtual void play_request(int32_t user) = 0;
  // The message elements the scripts show: the text (a key of the keyed
  // texts) with its number and style and title flags; and the same with
  // flags 1 and 1 only once the active user's counter pair of the index has
  // caught up.
  virtual void message_element_show(const char* text, float number, uint8_t style, uint8_t title) = 0;
  virtual void message_element_show_counted(const char* text, float number, int32_t index) = 0;
  // The start of play, before the play field's render set-up.
  virtual void render_workers_create() = 0;
  // The start of play, after the world reset: the play field's first wave.
  virtual void field_falloff_first_start() = 0;
  virtual uint8_t profile_save_idle() = 0;

  // Play: the platform services' sign-in and play reports, the online
  // session object and the session layer's members.
  virtual uint32_t user_signin_level(int32_t user) = 0;
  virtual void platform_play_presence(int32_t slot) = 0;
  virtual void user_slots_send_mode(int32_t mode) = 0;
  virtual void platform_request_after_play(int32_t slot) = 0;
  virtual void online_session_end() = 0;
  virtual void* online_session_object() = 0;
  virtual void session_leave(void* session_object) = 0;
  virtual uint8_t session_layer_enough_members(int32_t first, int32_t second) = 0;
  virtual uint8_t session_object_flag_bit11(void* session_object) = 0;
  virtual void session_time_broadcast(void* session_object) = 0;
  // A session's game begins: its countdown ends and it counts as started.
  virtual void session_start_once(void* session_object) = 0;
  virtual float session_clock_seconds() = 0;
  // The session layer is in its session (its state word 2 and up) and has
  // joined it.
  virtual uint8_t session_layer_joined() = 0;
  // The online session object's end flag, and the session layer's members.
  virtual uint8_t session_end_flag_get(void* session_object) = 0;
  virtual uint32_t session_layer_member_count() = 0;
  virtual ParticipantRecord* session_member_participant(void* member) = 0;
  // The session layer's members in its list order, a member's 16-bit state
  // word, and the display name of the member a participant record is of
  // (empty without one).
  virtual std::vector<void*> session_members() = 0;
  virtual uint32_t session_member_state(void* member) = 0;
  virtual std::string participant_member_name(const ParticipantRecord* record) = 0;
  virtual void session_participants_sync(ParticipantRecord** participants) = 0;
  // The sound front end's background track: started by its event name.
  virtual void sound_track_start(const char* name, uint8_t restart) = 0;
  // The render front end rebuilds its view after the view settings change.
  virtual void render_view_refresh() = 0;

  // Shutdown: everything started above is stopped and joined.
  virtual void json_request_on_shutdown() = 0;
  virtual void save_data_destruct() = 0;
  virtual void ui_toolkit_shutdown() = 0;
  virtual void drawing_hub_release() = 0;
  virtual void entity_worker_stop() = 0;
  virtual void sim_worker_stop() = 0;
  virtual void render_workers_stop() = 0;
  // The particle system freed after its two workers are stopped and joined,
  // and the shatter worker stopped when it runs.
  virtual void batch_workers_stop() = 0;
  virtual void platform_services_stop() = 0;
  // Ends the sound worker's loop and joins it.
  virtual void sound_layer_stop() = 0;
  // Disposes of the online services (before the network side ends).
  virtual void online_services_dispose() = 0;
  // The network side's program-wide objects end here, once.
  virtual void network_cleanup_run() = 0;
  // Lets what is still loading finish and runs its completions, which free it.
  virtual void work_queue_drain() = 0;
  virtual void work_queue_stop() = 0;
  // The world's objects, definitions and their lists, once nothing loads any more.
  virtual void world_exit_clear() = 0;
  virtual void job_queue_shutdown() = 0;
};

// The installed services (a do-nothing instance when none is installed).
FlowServices& flow_services();
// Installs services (null restores the do-nothing instance); not owned.
void flow_services_set(FlowServices* services);

}  // namespace vantor
