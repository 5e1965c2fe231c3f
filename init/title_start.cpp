#include "init/title_start.h"
#include "kiln/system/kernel_state.h"
#include "kiln/system/xthread.h"

#include <cstring>
#include <vector>

#include "core/text/action_queue.h"
#include "core/text/font_stack.h"
#include "core/shared/object_flags.h"
#include "core/text/line_font.h"
#include "core/text/message_texts.h"
#include "core/network/net_side.h"
#include "core/session/session_services.h"
#include "core/text/text_drawing.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "data/records/progress_tables.h"
#include "data/requests/json_requests.h"
#include "data/requests/request_values.h"
#include "data/requests/request_module.h"
#include "data/requests/request_services.h"
#include "data/records/save_scheduler.h"
#include "entities/entity/radius_objects.h"
#include "entities/entity_worker.h"
#include "entities/definitions/definition_cache.h"
#include "entities/exit_clear.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/participants/participant.h"
#include "frontend/menus/script_failure_notice.h"
#include "frontend/model/front_model.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/item_scene.h"
#include "frontend/model/menu_object.h"
#include "frontend/model/kind3_object.h"
#include "frontend/model/menu_pass_draw.h"
#include "frontend/model_views/model_view.h"
#include "frontend/model_views/offscreen.h"
#include "frontend/flow/play_session_state.h"
#include "game/flow/award_check.h"
#include "game/flow/constants.h"
#include "game/data/data_param_records.h"
#include "data/formats/data_arena.h"
#include "game/data/data_params.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/formations.h"
#include "game/flow/flow_services.h"
#include "game/flow/flow_small_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "init/start_table.h"
#include "game/flow/game_object.h"
#include "game/flow/interruptions.h"
#include "frontend/model/front_end_actions.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/flow_dialogs.h"
#include "frontend/screens/front_screens.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_end_state.h"
#include "frontend/flow/startup_state.h"
#include "frontend/flow/user_setup_state.h"
#include "game/play/game_services.h"
#include "game/services/world_services_game.h"
#include "game/services/participant_fire_services_game.h"
#include "game/services/participant_services_game.h"
#include "game/services/spawn_targets_game.h"
#include "entities/participants/participant_services.h"
#include "entities/world/sound_owners.h"
#include "game/flow/content_start.h"
#include "game/flow/flow_states.h"
#include "game/spawn/kind_objects.h"
#include "game/play/play_input_snapshot.h"
#include "frontend/screens/item_screens.h"
#include "game/play/play_phase.h"
#include "kiln/xam/xam_input.h"
#include "game/services/record_services.h"
#include "game/flow/state_requests.h"
#include "game/services/render_play.h"
#include "game/services/script_services.h"
#include "game/services/scripted_services_game.h"
#include "core/bases/entity_script_bridge.h"
#include "entities/scripted/scripted_services.h"
#include "script/host/entity_bridge.h"
#include "game/services/ui_image_registry.h"
#include "ui/widgets/action_queue_views.h"
#include "init/host_connections.h"
#include "init/title_request_services.h"
#include "init/title_platform_services.h"
#include "init/title_people_services.h"
#include "init/title_session_services.h"
#include "kiln/ui/frame_shots.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_users.h"
#include "kiln/gpu/graphics_system.h"
#include "online/platform/damaged_disc.h"
#include "online/platform/pad_slots.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "frontend/screens/link_status_dialog.h"
#include "online/platform/link_status_dialog.h"
#include "online/platform/network_start.h"
#include "online/platform/session_jobs.h"
#include "online/platform/notification_hub.h"
#include "online/constants.h"
#include "core/session/session_helpers.h"
#include "online/platform/platform_save.h"
#include "online/services/online_game_services.h"
#include "online/catalogue/record_catalogue.h"
#include "online/services/online_services.h"
#include "online/services/play_reports.h"
#include "core/network/net_side.h"
#include "frontend/screens/front_screen_flag.h"
#include "init/title_hud_services.h"
#include "init/title_record_services.h"
#include "online/platform/platform_services.h"
#include "platform/system/input_poll.h"
#include "platform/threads/job_queue.h"
#include "platform/system/platform_services.h"
#include "platform/maths/random.h"
#include "platform/system/startup.h"
#include "platform/system/service_registry.h"
#include "platform/threads/timer.h"
#include "platform/threads/work_queue.h"
#include "platform/system/user_slot.h"
#include "render/api/gpu_resources.h"
#include "render/api/scene_view.h"
#include "game/world/effect_emitters.h"
#include "render/batches/particles.h"
#include "render/hub/drawing_hub.h"
#include "render/play/shatter.h"
#include "render/passes/hub_create.h"
#include "render/device/gpu_ring.h"
#include "render/hub/hub_services.h"
#include "render/loader/draw_pools.h"
#include "render/loader/job_queue_step.h"
#include "render/play/play_source.h"
#include "render/api/render_api.h"
#include "render/api/effect_instances.h"
#include "render/api/scene_setup.h"
#include "render/scene/scene_mode.h"
#include "render/api/scene_shape_build.h"
#include "render/api/scene_view.h"
#include "render/device/render_init.h"
#include "render/passes/frame_passes.h"
#include "render/loader/resource_loader.h"
#include "render/loader/resource_request.h"
#include "render/resources/shape_cache.h"
#include "render/device/shader_object.h"
#include "render/api/constants.h"
#include "render/camera/game_camera.h"
#include "frontend/constants.h"
#include "frontend/menu_scene/constants.h"
#include "script/host/script_files.h"
#include "render/shaders/built_in_shaders.h"
#include "render/device/surfaces.h"
#include "render/camera/free_camera.h"
#include "render/camera/projection.h"
#include "render/immediate/developer_view.h"
#include "render/instancing/instance_sets.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/field_blocks.h"
#include "render/passes/render_workers.h"
#include "render/sim/sim_worker.h"
#include "render/ui_hooks/text_drawing.h"
#include "core/session/game_session.h"
#include "core/session/roster.h"
#include "core/session/session_member.h"
#include "core/session/session_clock.h"
#include "core/session/session_helpers.h"
#include "core/session/session_manager.h"
#include "core/session/session_context.h"
#include "net/core/net_basics.h"
#include "script/host/script_host.h"
#include "script/script_game.h"
#include "script/script_game_vars.h"
#include "shapes/kind_definitions.h"
#include "shapes/kinds/shaped_kind_icosphere.h"
#include "sound/frontend/sound_game_services.h"
#include "sound/frontend/sound_layer.h"
#include "sound/sound_layer.h"
#include "ui/text/bitmap_font.h"
#include "ui/dialogs/play_notice.h"
#include "ui/dialogs/missing_controller_page.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/overlay_stage.h"
#include "ui/toolkit/popup_layers.h"
#include "ui/widgets/play_panels.h"
#include "ui/text/text_panel.h"
#include "ui/widgets/ui_frame.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_toolkit.h"

#include <new>

#include <spdlog/spdlog.h>

namespace vantor {

namespace fc = frontend_constants;

namespace {

// The calendar second a replayed run seeds the game's generator from.
constexpr uint64_t kReplaySeedSecond = 0;

// The hub's off-screen pass: the front end's views with targets of their own.
void model_views_offscreen_pass() { model_view_list_render_offscreen(&model_view_list_2); }

// The keyboard's Enter is START. Where START means nothing of its own (the
// sign-in, the menus, the dialogs) it confirms as well; in play, and on the
// item play screen whose START opens the play's settings, it stays START.
bool keyboard_enter_confirms() {
  if (play_phase_block().play_phase.load() != kPhaseIdle) return false;
  if (ui_modal_any_open() != 0) return true;
  const UiStageRef* ref = ui_stage_current();
  const UiElement* page = ref != nullptr && ref->stage != nullptr ? ref->stage->root : nullptr;
  return dynamic_cast<const ItemPlayScreen*>(page) == nullptr;
}

// Services of the platform layer's work queue, job queue, registry, random
// generator and start-up, and of the player records and data files, each
// through its owner.
class TitleFlowServices : public FlowServices {
 public:
  // The block's second and third words pick the two content sub-directories.
  void platform_layer_init(const StartupBlock& block) override {
    vantor::platform_layer_init(int32_t(block.display_mode), int32_t(block.variant_word));
  }
  // The title's main thread is a guest thread of the runtime: its kernel
  // state says when the host asked the title to end.
  bool title_end_requested() override {
    const kiln::system::XThread* thread = kiln::system::XThread::GetCurrentThread();
    return thread && thread->kernel_state() && thread->kernel_state()->is_terminating();
  }
  // Without a network the title still runs.
  void network_start() override { vantor::network_stack_start(); }
  void mt19937_seed(uint32_t seed) override { vantor::mt19937_seed(&game_random(), seed); }
  void service_registry_create() override { vantor::service_registry_create(); }
  // The generator's seed: a replayed run draws as every replay of it does.
  uint64_t time_now() override { return frame_timer_is_steady() ? kReplaySeedSecond : uint64_t(vantor::time_now()); }

  void work_queue_start() override {
    auto* holder = new (std::nothrow) WorkQueueHolder;
    if (holder) vantor::work_queue_start(holder);
    work_queue_holder = holder;
  }
  void work_queue_complete_pending() override {
    if (work_queue_holder) vantor::work_queue_complete_pending(work_queue_holder);
  }
  void work_queue_drain() override {
    if (work_queue_holder) vantor::work_queue_wait_idle(work_queue_holder);
  }
  void work_queue_stop() override {
    if (!work_queue_holder) return;
    vantor::work_queue_stop(work_queue_holder);
    delete work_queue_holder;
    work_queue_holder = nullptr;
  }
  void world_exit_clear() override { vantor::world_exit_clear(); }
  void job_queue_shutdown() override { vantor::job_queue_shutdown(); }
  void job_queue_step(float dt) override { vantor::job_queue_step(job_queue_instance(), dt); }
  void frame_events_clear() override { vantor::frame_flags_clear(); }
  void data_files_load() override {
    if (!data_start()) spdlog::warn("data_files_load: the core data files did not load");
  }
  // The save data is the one player-record set: what player_record_set()
  // and the registry slot reach.
  void save_data_construct() override {
    void* memory = ::operator new(sizeof(PlayerRecordSet), std::nothrow);
    player_record_set_install(memory ? vantor::save_data_construct(memory) : nullptr);
  }
  void profile_store_register() override { vantor::profile_store_register(player_record_set()); }
  uint8_t profile_save_idle() override { return vantor::profile_save_busy() ? 0 : 1; }
  // In reverse: out of the registry, then destroyed and freed.
  void save_data_destruct() override {
    PlayerRecordSet* set = player_record_set();
    if (!set) return;
    // A save still queued writes its record now, while the record lives.
    save_requests_finish(set);
    if (profile_store_get() == set) vantor::profile_store_register(nullptr);
    player_record_set_install(nullptr);
    vantor::save_data_destruct(set);
    ::operator delete(set);
  }
  void award_check_flag_clear() override { vantor::award_check_flag_clear(); }
  void profile_reset_all() override {
    if (PlayerRecordSet* set = player_record_set()) (void)vantor::profile_reset_all(*set);
  }
  void profile_store_step(float) override {
    if (PlayerRecordSet* set = player_record_set()) save_scheduler_step(*set);
  }
  uint32_t params_table_item_key(int32_t table, int32_t item) override {
    DataHandle handle;
    return data_handle_key_get(*params_table_handle_at(&handle, uint32_t(table), item));
  }
  // The reached level of the table in the local player's record.
  int32_t progress_limit(int32_t table) override {
    const PlayerRecordSet* set = player_record_set();
    const int32_t slot = local_peer_index_get();
    if (!set || slot < 0 || slot >= kRecordSlots || table < 0 || table > 9) return 0;
    return set->records[size_t(slot)].i32(PlayerRecord::cursor(uint32_t(table)) + rec::cursor_reached_level);
  }

  // Game initialisation stores the second handler first.
  void request_params_slot_a_set(RequestHandler* h) override { handler_slot_second_set(h); }
  void request_params_slot_b_set(RequestHandler* h) override { handler_slot_first_set(h); }
  void get_online_services() override { vantor::get_online_services(); }
  // The line font's tables are built here as well as at the content
  // start-up: the first screens lay out texts before it runs.
  void message_texts_init() override {
    vantor::message_texts_init();
    line_font_init();
  }
  bool render_init(uint32_t, uint32_t) override {
    builtin_shader_set_install(&built_in_shader_set());
    return vantor::render_init();
  }
  void drawing_hub_setup(uint32_t mode) override {
    (void)vantor::drawing_hub_setup(int32_t(mode));
    render_offscreen_pass_set(&model_views_offscreen_pass);
  }
  void platform_services_start() override {
    vantor::platform_services_start();
    // The default user's record: loaded (a device chosen first), then saved.
    content_save_platform().load_then_save(0);
  }
  // Each run of the title starts with the play notice not yet dismissed.
  void play_phase_init() override {
    vantor::play_services_init();
    game_flow_play_notice_reset();
  }
  void sim_worker_create() override { vantor::sim_worker_create(); }
  void entity_worker_start() override { vantor::entity_worker_start(); }
  // The other fonts and the persistent element come with the start-up's
  // load.
  void ui_toolkit_init() override { vantor::ui_setup(); }
  void controller_slots_init() override { vantor::controller_slots_init(); }
  void render_values_set(float a, float b) override { vantor::render_values_set(a, b); }
  void text_markup_tables_init() override { line_font_init(); }
  void batch_system_init() override { vantor::particle_system_create_scaled(); }
  void draw_command_pool_init() override { draw_command_pools_init(); }
  void startup_resources_request() override { vantor::shared_textures_request(); }
  void render_pass_worker_start() override { render_workers_start(); }
  void render_front_end_init() override { vantor::scene_setup_for_screen(); }
  void render_view_refresh() override { vantor::render_view_refresh(); }
  void render_passes_init() override { vantor::render_passes_init(); }
  void scene_play_rebuild() override { vantor::scene_play_rebuild(); }
  void scene_reset() override { vantor::scene_reset(); }

  uint64_t online_session_id() override {
    const OnlineServices* online = vantor::online_services_existing();
    return online ? online->session_id : 0;
  }
  void online_session_join() override {
    OnlineServices* online = vantor::get_online_services();
    if (!online) return;
    if (online->link_status != 0) vantor::online_services_request_join(online);
    else vantor::online_services_request_search(online);
  }
  // A running session is closed and watched until it may end; otherwise
  // whatever the services started towards one is dropped.
  void online_session_leave() override {
    OnlineServices* online = vantor::online_services_existing();
    if (!online) return;
    if (vantor::online_session_get(online)) vantor::online_services_end_session(online);
    else vantor::online_services_leave(online);
  }
  void online_services_close(uint8_t notify) override {
    vantor::online_services_close(vantor::get_online_services(), notify);
  }
  // Before the clean-up list runs, where the network singleton drains its
  // connections and closes its socket. The session's leave that the delete
  // queues has no step left to run it.
  void online_services_dispose() override {
    vantor::online_services_delete(vantor::online_services_existing());
    vantor::session_jobs_clear();
  }

  void gpu_heap_frame_begin() override {
    // The frame's start completes the system services' pending operations.
    kiln::xam::PumpAsync();
    kiln::xam::PadScriptAdvanceFrame();
    // Numbered as the pad script's entries: the frame just begun.
    kiln::ui::FrameShotsFrameBegun(kiln::xam::PadScriptFrame() - 1);
    vantor::gpu_frame_begin();
  }
  void gpu_heap_frame_end() override { vantor::gpu_frame_end(); }
  uint8_t play_is_suspended(uint8_t flag) override { return vantor::play_is_suspended(flag); }
  void entity_job_finish() override { vantor::entity_job_finish(); }
  // The job waits for the frame's render launch, whose workers run it.
  void entity_job_start() override { vantor::entity_job_post(); }
  void entity_job_launch() override { vantor::entity_job_launch(); }
  void sim_job_join() override { vantor::sim_job_join(); }
  void sim_job_post(float delta) override { vantor::sim_job_post(delta); }
  void render_scene_update(float t) override {
    vantor::scene_update(scene_view(), t);
    vantor::effect_draw_hook();
  }
  void frame_begin() override { vantor::frame_begin(); }
  void pass_driver_hook(uint32_t mode) override { vantor::pass_driver_hook(int32_t(mode)); }
  void developer_view_draw() override { vantor::developer_view_draw(); }
  uint8_t frame_end_present() override { return vantor::frame_end_present(); }
  void frame_parity_flip() override { vantor::frame_parity_flip(); }

  void ui_step_begin() override { vantor::ui_step_begin(); }
  void input_and_user_step() override { vantor::input_and_user_step(); }
  void developer_view_step() override { vantor::developer_view_step(); }
  void free_camera_step() override { vantor::free_camera_step(); }
  void drawing_hub_step() override { vantor::drawing_hub_step(); }
  void message_texts_step() override { vantor::message_texts_step(); }
  // The platform services' step: sign-in, one notification, the request queues.
  void notifications_step() override { vantor::platform_services_step(); }
  void request_builders_step() override { request_service_step(); }
  void catalogue_step() override { vantor::record_catalogue_step(vantor::get_record_catalogue()); }
  void online_services_step() override {
    vantor::online_services_step(vantor::get_online_services());
  }
  void sound_layer_step() override { vantor::sound_layer_step(); }
  void ui_frame_counter_step(float dt) override { vantor::ui_frame_update(dt); }
  void award_check_step(int32_t user) override { vantor::award_check_step(user); }
  void ui_step_end() override { vantor::ui_step_end(); }
  void resource_loader_step() override { vantor::resource_loader_step(resource_loader_get()); }
  // The front end's model is opened and stepped by the front end's flow.
  void frontend_service_step() override { vantor::definition_cache_step(definition_cache_service()); }

  void front_set_focus_flag(uint8_t flag) override {
    if (menu_object != nullptr) vantor::front_set_focus_flag(menu_object, flag);
  }
  void action_queue_reset(int32_t action, int32_t argument) override {
    action_queue_restart(action_queue_get(), action, argument);
  }
  void friends_list_refresh(int32_t user) override { vantor::friends_list_refresh(user); }
  void active_user_slot_set(int32_t user) override { vantor::active_user_slot_set(user); }
  void session_lock_set(uint8_t value) override { vantor::active_user_lock_set(value); }
  void play_request(int32_t user) override { vantor::play_request(user); }
  // A message element is the front end's pop-up layer.
  void message_element_show(const char* text, float number, uint8_t style, uint8_t title) override {
    popup_layer_create(text, style, title, number);
  }
  void message_element_show_counted(const char* text, float number, int32_t index) override {
    progress_popup_show(text, index, number);
  }
  void render_workers_create() override { vantor::render_workers_create(); }
  void field_falloff_first_start() override { vantor::field_falloff_first_start(); }

  void json_request_on_shutdown() override { json_request_build_4(); }
  void ui_toolkit_shutdown() override {
    front_model_close();
    action_table_destroy(&action_state);
    action_table_construct(&action_state);
    startup_load_reset();
    vantor::ui_shutdown();
  }
  void drawing_hub_release() override { vantor::drawing_hub_release(); }
  void entity_worker_stop() override { vantor::entity_worker_stop(); }
  void sim_worker_stop() override { vantor::sim_worker_stop(); }
  void render_workers_stop() override { vantor::render_workers_stop(); }
  void batch_workers_stop() override {
    vantor::particle_system_shutdown();
    vantor::shatter_worker_stop();
  }
  void platform_services_stop() override { vantor::platform_services_stop(); }
  void sound_layer_stop() override { vantor::sound_layer_stop(); }
  void network_cleanup_run() override { net_teardown_run(); }

  uint32_t user_signin_level(int32_t user) override { return vantor::user_signin_level(user); }
  void platform_play_presence(int32_t slot) override { vantor::platform_play_presence(slot); }
  void user_slots_send_mode(int32_t mode) override { vantor::user_slots_send_mode(uint32_t(mode)); }
  void platform_request_after_play(int32_t slot) override { vantor::platform_request_after_play(slot); }
  void online_session_end() override { vantor::online_session_end(vantor::get_online_services()); }
  void* online_session_object() override {
    OnlineServices* online = vantor::get_online_services();
    return online ? online_game_session(&online->record) : nullptr;
  }
  void session_leave(void* session) override { game_session_leave(static_cast<GameSession*>(session)); }
  // At least `members` in the session, `local` of them on this machine.
  uint8_t session_layer_enough_members(int32_t members, int32_t local) override {
    MemberVector all;
    if (const Roster* roster = session_layer_get()) roster_members(roster, &all);
    int32_t here = 0;
    for (const SessionMember* m : all) here += object_flag_bit11(&m->shared) ? 1 : 0;
    return int32_t(all.size()) >= members && here >= local ? 1 : 0;
  }
  uint8_t session_object_flag_bit11(void* session) override {
    return session && object_flag_bit11(&static_cast<GameSession*>(session)->shared) ? 1 : 0;
  }
  // The session's participant pointers follow the participant map, in key
  // order; the rest are null.
  void session_participants_sync(ParticipantRecord** participants) override {
    size_t i = 0;
    for (const auto& [key, record] : play_state().participants) {
      if (i == kSessionParticipantSlots) break;
      participants[i++] = record;
    }
    for (; i < kSessionParticipantSlots; ++i) participants[i] = nullptr;
  }
  void session_start_once(void* session) override {
    if (session) game_session_start_once(static_cast<GameSession*>(session));
  }
  void session_time_broadcast(void* session) override {
    if (session) game_session_broadcast_time(static_cast<GameSession*>(session));
  }
  void sound_track_start(const char* name, uint8_t restart) override { vantor::sound_track_start(name, restart); }
  float session_clock_seconds() override { return vantor::session_clock_seconds(session_manager_get()); }
  uint8_t session_layer_joined() override {
    const SessionManager* manager = session_manager_get();
    return manager != nullptr && session_manager_in_session(manager) && manager->joined != 0 ? 1 : 0;
  }
  // A session this machine has begun to leave: its round's departures are
  // its own.
  uint8_t session_end_flag_get(void* session) override {
    return session ? game_session_closing(static_cast<const GameSession*>(session)) : 0;
  }
  uint32_t session_layer_member_count() override {
    const Roster* roster = session_layer_get();
    return roster ? vantor::session_layer_member_count(roster) : 0;
  }
  // The session layer keeps the play state's records by address only.
  ParticipantRecord* session_member_participant(void* member) override {
    return member ? reinterpret_cast<ParticipantRecord*>(member_participant(static_cast<SessionMember*>(member)))
                  : nullptr;
  }
  std::vector<void*> session_members() override {
    MemberVector members;
    if (const Roster* roster = session_layer_get()) roster_members(roster, &members);
    return std::vector<void*>(members.begin(), members.end());
  }
  uint32_t session_member_state(void* member) override {
    return member ? member_status_lower_get(static_cast<SessionMember*>(member)) : 0;
  }
  std::string participant_member_name(const ParticipantRecord* record) override {
    for (void* m : session_members())
      if (session_member_participant(m) == record) {
        const char* name = static_cast<SessionMember*>(m)->display_name;
        return std::string(name, strnlen(name, session_constants::kDisplayNameSize));
      }
    return {};
  }
};

// What the online services ask of the game.
class TitleOnlineGame : public OnlineGameServices {
 public:
  bool link_dialog_open() override { return vantor::link_status_dialog_open(); }
  void link_dialog_close(uint32_t sound) override { vantor::link_status_dialog_close(sound); }
  uint32_t game_kind_word() override { return vantor::game_kind_word; }
  void link_lost_outside_game_set() override { vantor::link_lost_outside_game = 1; }
  uint8_t play_phase_is_running(uint8_t flag) override { return vantor::play_phase_is_running(flag); }
  void play_phase_pause() override { vantor::play_phase_pause(); }
  uint8_t play_is_suspended(uint8_t flag) override { return vantor::play_is_suspended(flag); }
  void state_request_first(int32_t argument) override { (void)vantor::state_request_first(uint8_t(argument)); }
  uint8_t front_screen_flag() override { return vantor::front_screen_flag; }
  int32_t active_user_slot() override { return play_phase_block().active_user_slot.load(); }
  const void* entry_definition(int32_t table, int32_t entry) override {
    DataHandle handle;
    return data_handle_resolve(*params_table_handle_at(&handle, uint32_t(table), entry));
  }
  uint32_t definition_value_word(const void* definition) override {
    GridItemDescriptor d;
    return definition && grid_item_descriptor(definition, &d) ? d.value_word : 0;
  }
  uint64_t first_participant_score() override {
    const ParticipantRecord* first = play_record_get(play_state(), -1);
    return first ? uint64_t(first->score) : 0;
  }
};

// The front end and UI services the play phase posts to.
class TitlePlayFrontEnd : public PlayFrontEnd {
 public:
  void front_end_pause_open() override { vantor::pause_event_post(); }
  void action_dispatch_event(int32_t event) override { vantor::action_dispatch_event(&action_state, event); }
  void resume_panel_open() override {
    ui_text_panel_create(0, nullptr, &play_resume_panel_routine, 0, nullptr, 0);
  }
  uint8_t ui_overlay_stage_active() override { return vantor::ui_overlay_stage_active(); }
  void ui_overlay_stage_reset() override { vantor::ui_overlay_stage_reset(); }
  void ui_input_handler_set(void* object, UiHandlerRoutine routine) override {
    vantor::ui_input_handler_set(routine ? new (std::nothrow) UiHandlerAdaptor(object, routine) : nullptr);
  }
  void text_panel_create_empty() override {
    ui_text_panel_create(0, nullptr, [](UiInputEvent*, const UiTextPanelChoice*) {}, 0, nullptr, 0);
  }
  void play_intro_panel_show(int32_t entry, uint8_t flag, float duration) override {
    vantor::play_intro_panel_show(entry, flag, duration);
  }
  void end_screen_open() override { vantor::end_screen_open(); }
  void play_notice_show() override { ui_play_notice_show(); }
  void online_alone_notice() override { vantor::online_alone_notice(); }
  void online_team_empty_notice() override { vantor::online_team_empty_notice(); }
  void script_failure_notice_open() override { vantor::script_failure_notice_open(); }
  void script_failure_notice_close() override { vantor::script_failure_notice_close(); }
  void action_callbacks_register() override { front_setup(&action_state); }
  void action_table_invoke(int32_t action, int32_t) override {
    vantor::action_table_invoke(&action_state, action, nullptr);
  }
  void action_state_word_clear() override { action_state.action_state_word = 0; }
  void ui_overlay_show(int32_t kind) override { vantor::ui_overlay_show(action_queue_get(), kind, nullptr); }
  void frontend_header_show() override { vantor::frontend_header_show(action_queue_get()); }
};

// The start-up's loads, each through its owner and each logged at its
// step: the decode workspace around the load, the definitions by name, the
// front end's shape files, the start-up image set, the sound layer, the
// formation images and the scripts in the background; once the queue has
// drained, the content systems, the camera and the UI's fonts and
// persistent element.
class TitleStartupLoads : public StartupLoadServices {
 public:
  void resource_loader_open() override {
    if (decode_workspace_create()) spdlog::info("start-up: the decode workspace is made");
    else spdlog::warn("start-up: the decode workspace cannot be made: the images load into buffers of their own");
  }
  // Every background load has completed: no slot is held.
  void resource_loader_close() override {
    decode_workspace_destroy();
    spdlog::info("start-up: the decode workspace is given back");
  }
  void definition_request(const char* name) override {
    if (DefinitionCache* cache = definition_cache_service()) (void)definition_cache_get(cache, name, 1);
    spdlog::info("start-up: definition \"{}\" requested", name);
  }
  void render_resource_request(const char* name) override {
    ShapeRenderSettings settings;
    settings.shader = &built_in_shader_objects()[render_api_constants::kPropShaderObject];
    settings.blend_mode = fc::kStartupShapeBlendMode;
    settings.depth_mode = fc::kStartupShapeDepthMode;
    settings.cull_mode = fc::kStartupShapeCullMode;
    settings.filter_mode0 = fc::kStartupShapeFilterWord;
    settings.filter_mode1 = fc::kStartupShapeFilterWord;
    (void)shape_resource_request(fc::kStartupRenderResourceName, name, settings, false, true);
    spdlog::info("start-up: render resource {} requested from {}", fc::kStartupRenderResourceName, name);
  }
  // The menu scene's images, so that its first build finds them loaded.
  void resource_set_load() override {
    namespace msc = menu_scene_constants;
    static const std::vector<ResourcePreload> set = [] {
      std::vector<ResourcePreload> list{{msc::kTubeTextureName, 0}};
      for (const char* name : msc::kGlowTextureNames) list.push_back({name, 0});
      for (const char* name : msc::kTierMarkNamesA) list.push_back({name, 0});
      for (const char* name : msc::kTierMarkNamesB) list.push_back({name, 0});
      for (const char* name : msc::kGlyphNames) list.push_back({name, 0});
      return list;
    }();
    resource_preload_list(set.data(), int32_t(set.size()));
    spdlog::info("start-up: the start-up set of {} images posted", set.size());
  }
  // The sound banks are read by the middleware as event groups take their
  // data: what the load posts is the sound layer's start-up, whose
  // completion publishes the layer to the front end.
  void sound_bank_load_post() override {
    vantor::sound_layer_create();
    spdlog::info("start-up: the sound layer's start posted");
  }
  void entity_data_load_post() override {
    vantor::formation_images_preload_post();
    spdlog::info("start-up: the formation images' load posted");
  }
  void script_load_post() override {
    vantor::script_file_preload_post();
    spdlog::info("start-up: the scripts' preload posted");
  }
  bool work_queue_idle() override {
    return work_queue_holder == nullptr || work_queue_holder_is_idle(work_queue_holder);
  }
  uint32_t work_queue_outstanding() override { return vantor::work_queue_outstanding(work_queue_holder); }
  void game_content_ready() override {
    content_systems_start();
    spdlog::info("start-up: the content systems are started");
  }
  void camera_update() override {
    vantor::camera_update(0, 1);
    spdlog::info("start-up: the camera is updated");
  }
  void ui_startup() override {
    ui_setup_fonts_and_persistent_element();
    spdlog::info("start-up: the fonts are loaded and the persistent element is made");
  }
  void catalogue_rebuild() override {
    if (RecordCatalogue* catalogue = vantor::get_record_catalogue()) vantor::record_catalogue_reset(catalogue);
  }
  void job_queue_cancel_all() override { vantor::job_queue_cancel_all(job_queue_instance()); }
  uint32_t link_status() override {
    const OnlineServices* online = vantor::online_services_existing();
    return online != nullptr && online->link_status != 0 ? 1u : 0u;
  }
};

// The action queue's navigation report and its active user.
class TitleActionQueueServices : public ActionQueueServices {
 public:
  void action_report(int32_t action) override { json_request_build_6(action_name_get(uint32_t(action))); }
  int32_t active_user_index() override { return active_user_index_get(); }
};

// What the widget toolkit reads of the game object and the play.
class TitleUiGameServices : public TitleRecordGameServices {
 public:
  void gamer_picture_request(const UserIdItem& item, PictureListener* listener) override {
    title_gamer_picture_request(item, listener);
  }
  void gamer_picture_cancel(PictureListener* listener) override { title_gamer_picture_cancel(listener); }
  void screen_rect(int32_t n, float out[4]) override {
    const GameObject* game = game_object_get();
    if (n == 0) {
      for (int i = 0; i < 4; ++i) out[i] = game->view_rect[i];
      return;
    }
    // The safe areas are kept as half extents and centres; the toolkit
    // reads edges.
    const float* r = n == 1 ? &game->safe_rects[0] : &game->safe_rects[4];
    out[0] = r[2] - r[0];
    out[1] = r[3] - r[1];
    out[2] = r[2] + r[0];
    out[3] = r[3] + r[1];
  }
  uint8_t display_flag() override { return game_object_get()->flag_bytes[flow_constants::kUiLayoutFlagByte]; }
  uint32_t mode_word() override { return game_object_get()->variant_word; }
  float step_length() override { return vantor::step_length; }
  uint8_t pointer_mode() override { return game_object_get()->flag_bytes[flow_constants::kPointerModeFlagByte]; }
  void input_event_read(FrontEndInput* event) override {
    kiln::xam::SetKeyboardEnterConfirms(keyboard_enter_confirms());
    front_end_input_snapshot(event, vantor::step_length);
    // Before the sign-in binds the player to a controller there is no
    // active one, so nothing would reach a dialog open over the start (a
    // storage device found removed there): it answers to the first connected
    // controller holding a button, as the sign-in prompt itself does.
    const PadSlot* active = get_user_slot_entry(play_phase_block().active_user_slot.load());
    if (event->mask != 0 || ui_modal_any_open() == 0 || (active != nullptr && pad_slot_connected(*active) != 0)) return;
    for (const PadSlot& slot : pad_slots) {
      if (pad_slot_connected(slot) == 0) continue;
      event->mask = front_end_pad_mask(slot);
      if (event->mask != 0) return;
    }
  }
  float panel_fade_level() override { return play_phase_block().hold_timer.load(); }
  void panel_fade_level_set(float level) override { play_phase_block().hold_timer = level; }
  uint8_t play_is_suspended() override { return vantor::play_is_suspended(0); }
  uint8_t play_phase_is_zero_or_three() override { return vantor::play_phase_idle_or_paused(); }
  void image_registry_frame_hook() override { ui_image_registry_frame_hook(ui_image_registry_get()); }
  // The UI's model views draw in the screen camera's view, as the layer's
  // elements do.
  void model_views_draw_layer(int32_t layer) override {
    if (model_view_list.count > 0) view_select_screen();
    (void)model_view_list_draw_layer(&model_view_list, layer);
  }
  ModelView* model_view_add(const char* model, uint8_t flag) override {
    return model_view_create_fwd(&model_view_list, model, flag);
  }
  void model_view_remove(ModelView* view) override { model_view_remove_fwd(&model_view_list, view); }
  void model_view_configure(ModelView* view, const Mat44* world, uint8_t visible, int32_t layer) override {
    model_view_set_transform(view, world);
    model_view_set_visible(view, visible);
    model_view_set_layer(view, layer);
  }
  void model_view_set_flag(ModelView* view, uint8_t flag) override { model_view_set_depth_flip(view, flag); }
  // The effect instances are effect objects of the named definition.
  UiEffectHandle effect_instance_create(const char* definition, int32_t argument) override {
    return vantor::effect_instance_create(definition, argument);
  }
  void effect_instance_release(UiEffectHandle effect) override { vantor::effect_instance_release(effect); }
  void effect_instance_set_transform(UiEffectHandle effect, const Mat44* world) override {
    vantor::effect_instance_set_transform(effect, world);
  }
  void effect_instance_set_value(UiEffectHandle effect, float value) override {
    vantor::effect_instance_set_value(effect, value);
  }
  void effect_instance_set_visible(UiEffectHandle effect, uint8_t visible) override {
    vantor::effect_instance_set_visible(effect, visible);
  }
  void effect_instance_set_group(UiEffectHandle effect, int32_t group) override {
    vantor::effect_instance_set_group(effect, group);
  }
  void effect_instance_set_flag(UiEffectHandle effect, uint8_t flag) override {
    vantor::effect_instance_set_flag(effect, flag);
  }
  void effect_group_draw(int32_t group) override { effect_instances_draw_group(group); }
  bool player_progress(UiPlayerProgress* out) override {
    const int32_t user = active_user_index_get();
    PlayerRecord* r = record(user >= 0 ? user : 0);
    if (r == nullptr) return false;
    out->points = r->i32(rec::rank_points);
    out->first_count = r->i32(rec::credits);
    out->second_count = r->i32(rec::tokens);
    const int32_t table = selected_table_get();
    out->table_points = table >= 0 ? int64_t(progress_table_points(*r, uint32_t(table))) : 0;
    const ThresholdTable* ranks = params_rank_table_get();
    const ThresholdEntry* e = ranks != nullptr ? threshold_entry_pick(ranks, int32_t(out->points)) : nullptr;
    out->threshold_present = e != nullptr;
    out->threshold = e != nullptr ? e->key : 0;
    return true;
  }
  // The footer's page is the allowance dialog (the plays left and the time
  // to the next refill), one at a time.
  bool footer_page_exists() override { return allowance_dialog_current() != nullptr; }
  UiElement* footer_page_create() override { return allowance_dialog_create(nullptr); }
  int32_t active_user_index() override { return active_user_index_get(); }
  bool tips_shown_mask(int32_t user, uint32_t* mask) override {
    const PlayerRecord* r = record(user);
    if (r != nullptr) *mask = r->u32(rec::tips_shown_mask);
    return r != nullptr;
  }
  void tips_shown_mask_set(int32_t user, uint32_t mask) override {
    if (PlayerRecord* r = record(user)) r->set_u32(rec::tips_shown_mask, mask);
  }
  void record_save_pending(int32_t user) override {
    PlayerRecordSet* set = player_record_set();
    if (set != nullptr && user >= 0 && user < kRecordSlots) set->pending_mask |= 1u << uint32_t(user);
  }
  // The counter records are the record's table cursors.
  int32_t counter_record_count() override { return int32_t((rec::item_mask - rec::table_cursors) / rec::cursor_size); }
  bool counter_record(int32_t user, int32_t index, uint32_t* first, uint32_t* second) override {
    const PlayerRecord* r = record(user);
    if (r == nullptr || index < 0 || index >= counter_record_count()) return false;
    *first = r->u32(PlayerRecord::cursor(uint32_t(index)));
    *second = r->u32(PlayerRecord::cursor(uint32_t(index)) + 4);
    return true;
  }

 private:
  static PlayerRecord* record(int32_t user) {
    PlayerRecordSet* set = player_record_set();
    if (set == nullptr || user < 0 || user >= kRecordSlots) return nullptr;
    return &set->records[size_t(user)];
  }
};

// A track name of the shared parameter block ("" while there is none: no
// track opens).
const char* shared_track(const char* const SharedParams::*name) {
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  return params != nullptr && params->*name != nullptr ? params->*name : "";
}

// What the sound front end reads of the game: the camera, the play's pause
// state, the script context in its registry slot, the script's cue values
// and overlap switch, the participants, the rings and the zones around the
// radius objects, the play session's mode and the parameter block's tracks.
class TitleSoundGameServices : public SoundGameServices {
 public:
  void camera_view_projection(Mat44* out) override { *out = vantor::camera_view_projection; }
  uint8_t play_is_suspended(uint8_t flag) override { return vantor::play_is_suspended(flag); }
  uint8_t pause_screen_showing() override { return vantor::pause_screen_showing(); }
  bool linked_object_flag_get(uint8_t* flag) override {
    const auto* context = static_cast<const ScriptContext*>(service_registry_get(game_service_slot));
    if (!context) return false;
    *flag = vantor::linked_object_flag_get(context);
    return true;
  }
  float cue_first() override { return script_game_vars.cue_value_a; }
  float cue_second() override { return script_game_vars.cue_value_b; }
  uint8_t overlap_enabled() override { return script_game_vars.overlap_measure_enabled; }
  uint8_t object_find_in_radius(const Vec4& point, float extra_radius) override {
    return vantor::object_find_in_radius(&point, extra_radius);
  }
  // The shared parameter block's track names.
  const char* startup_track_name() override { return shared_track(&SharedParams::startup_track); }
  const char* default_track_name() override { return shared_track(&SharedParams::default_track); }
  // The cue's mode word is the play session's mode.
  bool cue_mode(uint32_t* mode) override {
    const PlaySessionObject* session = play_session_current();
    if (session == nullptr) return false;
    *mode = uint32_t(session->mode_id);
    return true;
  }
  void owner_list_visit(int32_t list, SoundOwnerVisit visit, void* context) override {
    // The gravity rings hold their sound instances for their whole lives.
    if (list == kOwningList2) {
      for (const ObjectListNode* node = kind5_list().next; node->owner; node = node->next) {
        SoundOwnerView view;
        view.handle = static_cast<const EntityKind5*>(static_cast<const Entity*>(node->owner))->sound;
        view.position = node->owner->position;
        visit(context, view);
      }
      return;
    }
    if (list == kTargetList) {
      const OwningObjectList& players = target_list();
      for (const ObjectListNode* node = players.next; node->owner; node = node->next) {
        const auto* p = static_cast<const Participant*>(node->owner);
        SoundOwnerView view;
        view.handle = p->sound_handle;
        view.position = p->position;
        view.radius = p->radius;
        view.live = object_is_local(&p->shared) ? 1 : 0;
        visit(context, view);
      }
      return;
    }
    OwningObjectList* owners = list == kOwningList3   ? &owning_list_3()
                               : list == kOwningList4 ? &owning_list_4()
                                                      : nullptr;
    for (const ObjectListNode* node = owners ? owners->next : nullptr; node && node->owner; node = node->next) {
      SoundOwnerView view;
      view.handle = static_cast<const SoundOwningObject*>(node->owner)->sound_handle;
      visit(context, view);
    }
  }
};

}  // namespace

FlowServices& title_flow_services() {
  static TitleFlowServices services;
  return services;
}

UiGameServices& title_ui_game_services() {
  static TitleUiGameServices services;
  return services;
}

void title_services_install() {
  flow_services_set(&title_flow_services());
  world_services_set(&game_world_services());
  participant_services_set(&game_participant_services());
  participant_screen_projector = &ui_project_to_screen;
  participant_fire_services_set(&game_participant_fire_services());
  spawn_targets_set(&game_spawn_targets());
  // The drawing hub's set-up makes the definition cache, the keyed-map service.
  hub_service_map_install([]() -> void* { return definition_cache_service_make(); });
  record_services_set(&game_record_services());
  request_services_set(&title_request_services());
  session_services_install(&title_session_services());
  // The session clock (the lobby's countdown, the peers' deadlines) runs on
  // the network clock, which tests step forward.
  SessionContext* context = session_context_current();
  context->tick_ms = &net_millisecond_ticks;
  context->tick_base_taken = false;
  title_people_services_install();
  static TitleOnlineGame online_game;
  online_game_services_set(&online_game);
  ui_game_services_set(&title_ui_game_services());
  title_record_table_connect();
  static TitlePlayFrontEnd play_front;
  play_front_end_set(&play_front);
  static TitleActionQueueServices action_queue_services;
  action_queue_services_set(&action_queue_services);
  front_end_action_table_install();
  // No loading state yet: the queue joins the listener list here.
  action_queue_register_once(action_queue_get());
  render_play_source_set(&game_render_play_source());
  // The frame's world stage draws the front end's scene and plate.
  action_world_hook_set([] { action_world_hook(&action_state); });
  // The mesh passes read the field's shape-definition record through this.
  kind_def_record_hook_set(&field_render_block_get);
  // The render layer's idle wait takes the entity job back first.
  render_set_entity_job_finish(&entity_job_finish);
  // The frame's render launch wakes its workers anyway: they take the
  // entity job, and the entity worker sleeps on.
  render_passes_launch_hook_set(
      [] { (void)entity_job_host({&render_passes_take_once, &render_passes_after_wait}); });
  script_game_services_set(&game_script_services());
  scripted_entity_services_set(&game_scripted_services());
  entity_script_bridge_set(&script_entity_bridge());
  HubForeignHandlers hub_handlers;
  hub_handlers.link_status_word = [] { return link_status_dialog.state; };
  hub_handlers.menu_pass10_draw = &menu_pass10_draw;
  hub_foreign_handlers_set(hub_handlers);
  user_slot_source_set(&platform_user_slots());
  title_platform_services_install();
  missing_pad_page_host_set(&ui_missing_pad_pages());
  message_text_source_set(&get_message_text);
  kind3_maker_set(&kind3_object_create);
  scene_shape_maker_set(&mesh_shape_construct);
  play_state_maker_set(&play_session_state_create);
  flow_state_maker_set(kStateStart, &startup_state_make);
  flow_state_maker_set(kStateDirectStart, &user_setup_state_make);
  flow_state_maker_set(kStateFrontEnd, &front_end_state_make);
  static TitleStartupLoads startup_loads;
  startup_load_services_set(&startup_loads);
  text_drawing_set(&render_text_drawing());
  font_maker_set(&bitmap_font_make);
  missing_pad_option_byte_set(
      &game_object_get()->flag_bytes[flow_constants::kMissingPadOptionByte]);
  // An unreadable core data file or texture file stops the title there.
  data_start_set_damaged_disc_handler(&disc_error_report);
  render_set_damaged_disc_handler(&disc_error_report);
  static TitleSoundGameServices sound_game;
  sound_game_services_set(&sound_game);
  scene_sound_trigger_set(&sound_trigger);
  // Choosing a menu item builds that item's scene behind the menus.
  scene_menu_item_source_set(&menu_item_scene_definition);
  entity_kinds_register();
  title_flow_listener_register();
}

namespace {

// The game flow's bindings of the platform's notifications: the system UI
// opening drops the interruption flag and closing raises it; a sign-in
// change of the first user raises it for the user, and the first user's
// sign-out opens the pause choice; a lost link during an online session
// closes the online services and opens the online end; the link's return
// re-checks them.
class TitleFlowListener final : public NotificationListener, public FlowDialogListener {
 public:
  void on_notification(uint32_t id, uint32_t param) override {
    switch (id) {
      case online_constants::kNotifySystemUi:
        if (param != 0) {
          interrupt_flag_drop();
        } else {
          interrupt_flag_raise();
        }
        break;
      case online_constants::kNotifySigninChanged:
        if (!(param & 1u)) break;
        interrupt_flag_raise_for_user();
        if (kiln::xam::XamUserGetSigninState(0) == 0) pause_choice_dialog_open(this, 0);
        break;
      case online_constants::kNotifyConnectionChanged: {
        if (param == online_constants::kConnectionEstablished) {
          interrupt_online_recheck();
          break;
        }
        OnlineServices* online = online_services_existing();
        if (!online || !online_game_session(&online->record)) break;
        interrupt_online_close();
        online_end_dialog_open(this, 0);
        break;
      }
      default:
        break;
    }
  }
};

}  // namespace

void title_flow_listener_register() {
  // Kept for the whole run: it must outlive the hub it is registered on.
  static TitleFlowListener* const listener = new TitleFlowListener;
  notification_listener_register(listener, kNotifySystem | kNotifyOnline);
}

int title_run(const std::function<int()>& body) {
  // The title's globals first, in the start-up table's order.
  title_globals_start();
  title_services_install();
  int result = 0;
  {
    // Drawing happens on this thread, so the back end is installed here.
    const auto graphics = title_graphics_install();
    result = body();
    // Every game thread has been joined; the back end still takes releases.
    title_globals_exit();
  }
  return result;
}

int title_main() {
  // A pad script replays a player's input frame by frame: its frames run on
  // the steady clock, so that the same script on the same data reaches the
  // same screens at the same frames on a loaded machine as on an idle one.
  const bool replay = kiln::xam::PadScriptActive();
  if (replay) frame_timer_steady(true);
  const int result = title_run(&game_main);
  if (replay) frame_timer_steady(false);
  return result;
}

}  // namespace vantor
