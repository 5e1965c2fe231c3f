#include "init/start_table.h"

#include <string>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity_worker.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/seekers/seeker_module_data.h"
#include "entities/participants/participant.h"
#include "entities/collectibles/collectible.h"
#include "entities/collectibles/pickup.h"
#include "entities/entity/fade_objects.h"
#include "entities/entity/radius_objects.h"
#include "entities/kinds/chain.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/kinds/linked/charger.h"
#include "entities/kinds/linked/crawler.h"
#include "entities/kinds/linked/disguised_splitter.h"
#include "entities/kinds/replicator.h"
#include "entities/entity/bound_objects.h"
#include "entities/entity/participant_tracker.h"
#include "entities/large_world_object.h"
#include "entities/script_objects/listed_entities.h"
#include "entities/participants/participant_ring.h"
#include "game/props/constants.h"
#include "game/props/prop_templates.h"
#include "game/props/script_prop.h"
#include "game/views/constants.h"
#include "game/views/view_definitions.h"
#include "game/views/view_object.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/rewards/constants.h"
#include "entities/rewards/reward_object.h"
#include "entities/script_objects/constants.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/script_objects/drifter.h"
#include "entities/script_objects/script_spawner.h"
#include "entities/script_objects/teleporter.h"
#include "entities/capture/capture_circles.h"
#include "entities/capture/capture_zone.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/kind_modules/spinning_seeker.h"
#include "entities/kind_modules/turn_traveller.h"
#include "entities/world/listed_world_object.h"
#include "entities/world/object_list.h"
#include "entities/world/sound_owners.h"
#include "entities/world/world_object.h"
#include "data/requests/request_entries.h"
#include "data/requests/request_module.h"
#include "frontend/economy/entry_shop_screen.h"
#include "frontend/economy/item_shop_screen.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_state.h"
#include "frontend/model_views/model_view.h"
#include "frontend/model_views/offscreen.h"
#include "frontend/online_screens/online_lobby_screen.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/document_lines.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/online_notice.h"
#include "frontend/settings/block_menu.h"
#include "game/flow/player_table.h"
#include "data/requests/request_values.h"
#include "frontend/screens/flow_dialogs.h"
#include "game/data/data_store.h"
#include "game/flow/award_rewards.h"
#include "game/flow/frame.h"
#include "game/flow/state_requests.h"
#include "game/world/effect_emitters.h"
#include "game/play/play_phase.h"
#include "game/play/play_update.h"
#include "game/play/play_state.h"
#include "game/scoring/event_channels.h"
#include "game/scoring/match_results.h"
#include "game/scoring/play_results.h"
#include "game/spawn/formations.h"
#include "game/spawn/spawn_pattern_store.h"
#include "game/spawn/named_spawner.h"
#include "game/world/tracked_points.h"
#include "core/objects/element_registry.h"
#include "core/text/message_texts.h"
#include "core/network/net_memory.h"
#include "core/network/net_side.h"
#include "core/session/session_context.h"
#include "kiln/cvar/cvar.h"
#include "online/people/gamer_picture_loader.h"
#include "online/platform/friend_ranking.h"
#include "online/platform/match_awards.h"
#include "online/platform/ranked_scores.h"
#include "online/platform/session_replication.h"
#include "online/platform/content_packages.h"
#include "online/catalogue/record_catalogue.h"
#include "online/constants.h"
#include "online/services/online_services.h"
#include "online/platform/pad_slots.h"
#include "online/platform/platform_services.h"
#include "online/platform/request_queue.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "platform/system/exit_table.h"
#include "platform/maths/matrix_record_pool.h"
#include "platform/maths/random.h"
#include "platform/maths/strip.h"
#include "platform/system/service_registry.h"
#include "platform/threads/timer.h"
#include "platform/threads/work_queue.h"
#include "render/api/buffers.h"
#include "render/batches/effect_requests.h"
#include "render/batches/particles.h"
#include "render/floating_messages/floating_messages.h"
#include "render/ribbons/path_ribbon.h"
#include "render/strips/strip_ring.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/strip_batches.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/draws.h"
#include "render/api/ribbon_pools.h"
#include "render/api/record_pool.h"
#include "render/api/render_objects.h"
#include "render/api/scene_overlay.h"
#include "render/api/scene_view.h"
#include "render/api/state_cache.h"
#include "render/api/targets.h"
#include "render/api/texture_images.h"
#include "render/api/textures.h"
#include "render/loader/draw_pools.h"
#include "render/play/shatter.h"
#include "render/device/gpu_ring.h"
#include "render/device/render_state.h"
#include "render/hub/billboards.h"
#include "render/hub/item_collector.h"
#include "render/loader/wave_box.h"
#include "render/instancing/instance_sets.h"
#include "render/instancing/instanced_mesh.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/mesh_node_pass.h"
#include "render/passes/render_workers.h"
#include "render/resources/shape_cache.h"
#include "render/device/shader_constants.h"
#include "render/device/shader_object.h"
#include "render/immediate/developer_view.h"
#include "render/shaders/shader_reload.h"
#include "render/scene/scene_mode.h"
#include "render/scene/sim_effects.h"
#include "render/sim/bucket_index.h"
#include "render/shape_mesh/preview_mesh.h"
#include "render/sim/item_grid.h"
#include "render/sim/sim_mesh.h"
#include "script/host/script_files.h"
#include "script/script_game_vars.h"
#include "init/title_hud_services.h"
#include "ui/bars/layout_presets.h"
#include "ui/elements/user_picture_cache.h"
#include "ui/dialogs/notice_queue.h"
#include "ui/elements/ui_radial_wipe.h"
#include "ui/notices/hint_notice.h"
#include "sound/frontend/sound_spectrum.h"
#include "ui/hud/hud_globals.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace {

// A list's exit thunk: deletes the objects still listed, then leaves the head
// linked to itself.
void owning_list_release(OwningObjectList* list) {
  owning_list_clear(list);
  list->next->previous = list->previous;
  list->previous->next = list->next;
  list->next = list;
  list->previous = list;
}

void target_list_exit() { owning_list_release(&target_list()); }
void owning_list_2_exit() { owning_list_release(&owning_list_2()); }
void owning_list_3_exit() { owning_list_release(&owning_list_3()); }
void owning_list_4_exit() { owning_list_release(&owning_list_4()); }
// The kind modules' lists.
void ring_list_exit() { owning_list_release(&ring_list()); }
void listed_object_list_exit() { owning_list_release(&listed_object_list()); }
void replicator_list_exit() {
  replicator_list_delete_all();
  owning_list_release(&replicator_list());
}
void capture_zone_list_exit() { owning_list_release(&capture_zone_list()); }
void scripted_entity_list_exit() { owning_list_release(&scripted_entity_list()); }
// The world objects', the chains' and the fading objects' lists.
void world_object_list_exit() { owning_list_release(&world_object_list()); }
void chain_head_list_exit() { owning_list_release(&chain_head_list()); }
void type14_list_exit() { owning_list_release(&type14_list()); }
void fade_object_list_exit() { owning_list_release(&fade_object_list()); }
void entity_list_exit() { owning_list_release(&entity_list()); }
// The shared entity services' lists.
void reward_list_exit() { owning_list_release(&reward_list()); }
void kind16_list_exit() { owning_list_release(&kind16_list()); }
void script_zone_list_exit() { owning_list_release(&script_zone_list()); }
void direction_markers_exit() { owning_list_release(&direction_markers()); }
void pickups_exit() { owning_list_release(&pickups()); }
void participant_bound_list_exit() { owning_list_release(&participant_bound_list()); }
// The participants' trackers and the kinds of the fourth part.
void tracker_list_exit() { owning_list_release(&tracker_list()); }
void kind7_list_exit() { owning_list_release(&kind7_list()); }
void kind47_list_exit() { owning_list_release(&kind47_list()); }
void kind28_list_exit() { owning_list_release(&kind28_list()); }
void kind3_list_exit() { owning_list_release(&kind3_list()); }
// The collectibles, the spawners, the shots and the barriers, the teleporters.
void collectible_list_exit() { owning_list_release(&collectible_list()); }
void spawner_list_exit() { owning_list_release(&spawner_list()); }
void large_object_list_exit() { owning_list_release(&large_object_list()); }
void kind43_list_exit() {
  kind43_list_clear();
  owning_list_release(&kind43_list());
}
void teleporter_list_exit() { owning_list_release(&teleporter_list()); }
void listed_entity_list_exit() { owning_list_release(&listed_entity_list()); }
// The chargers, the crawlers' segments, the shells and the hit waves.
void kind6_list_exit() {
  kind6_list_clear();
  owning_list_release(&kind6_list());
}
void kind8_segment_list_exit() {
  kind8_segment_list_clear();
  owning_list_release(&kind8_segment_list());
}
void kind48_list_exit() {
  kind48_list_clear();
  owning_list_release(&kind48_list());
}
void hit_wave_list_exit() {
  hit_wave_list_teardown();
  owning_list_release(&hit_wave_list);
}
void prop_list_exit() { prop_list_clear(); }

// The props' id counter and template handle and the view objects (the
// play-owned objects) start at their load values; emptied again at exit.
void prop_id_counter_exit() { prop_id_counter = prop_constants::kPropIdCounterStart; }
void prop_template_table_exit() { prop_template_table = DataHandle{}; }
void view_object_list_exit() {
  play_owned_objects_clear();
  view_object_id_counter = view_constants::kIdCounterStart;
  view_definitions = DataHandle{};
}
void script_props_init() {
  exit_thunk_register(&prop_id_counter_exit, "prop_id_counter");
  exit_thunk_register(&prop_template_table_exit, "prop_template_table");
  exit_thunk_register(&view_object_list_exit, "view_object_list");
}

// The owning lists start empty; their initialisers only register the thunks,
// owner by owner: the sound layer's four, then the kind modules', the world
// objects', the shared entity services', and the kinds' in the order of
// their parts. Cleared in the reverse order: the hit waves leave the world
// list as they go, so it is cleared after them, and the target list last.
void owning_lists_init() {
  exit_thunk_register(&target_list_exit, "target_list");
  exit_thunk_register(&owning_list_2_exit, "owning_list_2");
  exit_thunk_register(&owning_list_3_exit, "owning_list_3");
  exit_thunk_register(&owning_list_4_exit, "owning_list_4");
  exit_thunk_register(&ring_list_exit, "ring_list");
  exit_thunk_register(&listed_object_list_exit, "listed_object_list");
  exit_thunk_register(&replicator_list_exit, "replicator_list");
  exit_thunk_register(&capture_zone_list_exit, "capture_zone_list");
  // The counters and the shared outline start again with the list.
  scripted_entity_globals_reset();
  exit_thunk_register(&scripted_entity_list_exit, "scripted_entity_list");
  exit_thunk_register(&world_object_list_exit, "world_object_list");
  exit_thunk_register(&chain_head_list_exit, "chain_head_list");
  exit_thunk_register(&type14_list_exit, "type14_list");
  exit_thunk_register(&fade_object_list_exit, "fade_object_list");
  exit_thunk_register(&entity_list_exit, "entity_list");
  exit_thunk_register(&reward_list_exit, "reward_list");
  exit_thunk_register(&kind16_list_exit, "kind16_list");
  exit_thunk_register(&script_zone_list_exit, "script_zone_list");
  exit_thunk_register(&direction_markers_exit, "direction_markers");
  exit_thunk_register(&pickups_exit, "pickups");
  exit_thunk_register(&participant_bound_list_exit, "participant_bound_list");
  exit_thunk_register(&tracker_list_exit, "tracker_list");
  exit_thunk_register(&kind7_list_exit, "kind7_list");
  exit_thunk_register(&kind47_list_exit, "kind47_list");
  exit_thunk_register(&kind28_list_exit, "kind28_list");
  exit_thunk_register(&kind3_list_exit, "kind3_list");
  exit_thunk_register(&collectible_list_exit, "collectible_list");
  exit_thunk_register(&spawner_list_exit, "spawner_list");
  exit_thunk_register(&large_object_list_exit, "large_object_list");
  exit_thunk_register(&kind43_list_exit, "kind43_list");
  exit_thunk_register(&teleporter_list_exit, "teleporter_list");
  exit_thunk_register(&listed_entity_list_exit, "listed_entity_list");
  exit_thunk_register(&kind6_list_exit, "kind6_list");
  exit_thunk_register(&kind8_segment_list_exit, "kind8_segment_list");
  exit_thunk_register(&kind48_list_exit, "kind48_list");
  exit_thunk_register(&hit_wave_list_exit, "hit_wave_list");
  // The props are no list of an entity kind; they go first.
  exit_thunk_register(&prop_list_exit, "prop_list");
}

// The kinds' module data: the tracked points, the drifter group, the
// seekers' shared outlines and the hit waves' count and type-58 switch start
// clear; the formation images, the spawn patterns and the creation
// handlers are freed at exit.
void formation_images_exit() { formation_images_release(); }
void spawn_patterns_exit() { spawn_pattern_store_clear(&spawn_pattern_store()); }
void handler_registry_exit() { handler_registry_release(); }
void kind_module_data_init() {
  tracked_points().fill(TrackedPoint{});
  drifter_group_reset();
  seeker_module_data_reset();
  shockwave_hit_count = 0;
  shockwave_include_type58 = 0;
  exit_thunk_register(&formation_images_exit, "formation_images");
  exit_thunk_register(&spawn_patterns_exit, "spawn_patterns");
  exit_thunk_register(&handler_registry_exit, "handler_registry");
}

// The pickup sound's toggle and time, the script objects' serial counters
// and the award rows start at their load values; the rows are released at
// exit.
void reward_pickup_sound_init() {
  reward_pickup_toggle = reward_constants::kPickupToggleStart;
  reward_pickup_sound_time = reward_constants::kPickupSoundTimeStart;
}
void script_object_serials_init() {
  spawner_serial_counter = script_object_constants::kSpawnerSerialStart;
  teleporter_serial_counter = script_object_constants::kTeleporterSerialStart;
}
// The variables the play scripts share with the game start at their load
// values: a title run again in the same process plays by no rule, clock or
// flag the last run's scripts left (a team match's count makes every later
// play a team match).
void script_game_vars_init() { script_game_vars = ScriptGameVars{}; }
// The script files read by the preload and by runs, freed at exit.
void script_file_cache_init() { exit_thunk_register(&script_file_cache_clear, "script_file_cache"); }
void result_rows_exit() { RewardRowList().swap(pending_result_lines()); }
void result_rows_init() {
  (void)pending_result_lines();
  exit_thunk_register(&result_rows_exit, "pending_result_lines");
}
// No flow dialog is open at start.
void flow_dialogs_init() {
  pause_choice_dialog = nullptr;
  online_end_dialog = nullptr;
}
// Channel D's registry of positioned events and the state component's type
// key exist from start-up; the registry goes at exit.
void event_channel_d_init() {
  (void)event_channel(EventChannel::D);
  (void)state_component_type_key();
}
// The kept results of the last play and of the last team match, freed at
// exit.
void kept_results_free() {
  last_play_results_free();
  last_match_results_free();
}
void last_play_results_init() {
  last_play_results = nullptr;
  last_match_results = nullptr;
  exit_thunk_register(&kept_results_free, "last_play_results");
}

// The render API layer's record stack and live lists, empty until used.
void render_api_lists_init() {
  (void)render_record_stack();
  (void)live_colour_surfaces();
  (void)live_textures();
  (void)live_depth_surfaces();
  (void)live_vertex_buffers();
  (void)live_index_buffers();
}

// The shader-constant register maps.
void constant_register_maps_init() {
  (void)vertex_constant_map();
  (void)pixel_constant_map();
}

// The simulated meshes are built in their own unit with their load-time
// values; start-up registers their release. A title run again in the same
// process must not find the last run's buffers: the job and scene meshes
// give theirs back before the live buffer lists go, and every listed mesh
// is destroyed before the list's vector is released.
void sim_job_mesh_exit() {
  sim_mesh_clear(&sim_job_mesh);
  sim_mesh_static_destroy(&sim_job_mesh);
}
void sim_mesh_scene_exit() {
  sim_mesh_clear(&sim_mesh_scene);
  sim_mesh_static_destroy(&sim_mesh_scene);
}
void sim_mesh_third_exit() { sim_mesh_static_destroy(&sim_mesh_third); }
void sim_mesh_list_exit() {
  while (!sim_mesh_list.empty()) (void)sim_object_destroy(sim_mesh_list.back());
  std::vector<SimMesh*>().swap(sim_mesh_list);
}
void sim_meshes_init() {
  exit_thunk_register(&sim_job_mesh_exit, "sim_job_mesh");
  exit_thunk_register(&sim_mesh_scene_exit, "sim_mesh_scene");
  exit_thunk_register(&sim_mesh_third_exit, "sim_mesh_third");
  exit_thunk_register(&sim_mesh_list_exit, "sim_mesh_list");
}

// The instanced meshes' buffers and the instance sets' blocks go before the
// live buffer lists and the GPU heap: a title run again in the same process
// builds them anew rather than drawing from the last run's.
void instancing_exit() {
  instance_sets_clear();
  instanced_meshes_clear();
}
void instancing_init() { exit_thunk_register(&instancing_exit, "instanced_meshes"); }

// The bucket grid's shared layout, the simulated effects' two switches and
// sim_tuning: values only, nothing owned; the exit puts them back.
void sim_settings_exit() {
  bucket_grid = BucketGrid{};
  sim_effects_globals_init();
}
void sim_settings_init() {
  bucket_grid = BucketGrid{};
  sim_effects_globals_init();
  exit_thunk_register(&sim_settings_exit, "sim_settings");
}

void data_store_init() { (void)data_store(); }

// The named shapes' cache is there before its first request; its loaded
// sets are unloaded after the meshes and scene objects that follow it here.
void shape_resource_cache_init() { (void)shape_resource_cache(); }

// Analysers the last sound layer still holds go at exit.
void sound_analysers_init() { exit_thunk_register(&spectrum_analysers_exit, "sound_analysers"); }

// The front end's state record and action table hold their load values; only
// their thunks are registered. The state record's release takes its plate's
// vertex buffer out of the live list, which is released later.
void front_state_record_exit() { front_state_release(&front_state_record); }
void front_state_record_init() { exit_thunk_register(&front_state_record_exit, "front_state_record"); }
void front_action_table_exit() { action_table_destroy(&action_state); }
void front_action_table_init() { exit_thunk_register(&front_action_table_exit, "front_action_table"); }

// The front end's online listener leaves the online services' listeners, when
// the services still exist (they are not made again only for this).
void front_online_listener_exit() {
  if (OnlineServices* services = online_services_existing())
    online_services_remove_listener(services, front_global_object_get());
}
void front_online_listener_init() {
  exit_thunk_register(&front_online_listener_exit, "front_online_listener");
}

// The online path's program-wide words start empty: no game kind chosen,
// no lobby counted, no player table kept.
void online_path_globals_init() {
  online_game_kind_set(nullptr, online_constants::kNoGameKind);
  lobby_counters() = LobbyCounters{};
  player_tiles_table_set(nullptr);
}

// Gamer pictures: the retry list, the request registry with its loader and
// the front end's picture cache. At exit the front end's entries leave their
// requests first, then the loader cancels its outstanding reads before its
// buffers go, and the retry list goes last.
void picture_retry_list_exit() { picture_retry_list_release(); }
void picture_retry_list_init() {
  (void)picture_retry_list();
  exit_thunk_register(&picture_retry_list_exit, "picture_retry_list");
}
void picture_cache_exit() { picture_cache_release(); }
void picture_cache_init() { exit_thunk_register(&picture_cache_exit, "picture_cache"); }
void user_picture_cache_exit() { user_picture_cache_release(); }
void user_picture_cache_init() {
  (void)user_picture_cache_get();
  exit_thunk_register(&user_picture_cache_exit, "user_picture_cache");
}

// The remote calls with a session-info argument (their keys leave the
// remote-call map with them) and the last match's awards.
void replicated_call_list_exit() { replicated_call_list_release(); }
void replicated_call_list_init() {
  (void)replicated_call_list_get();
  exit_thunk_register(&replicated_call_list_exit, "replicated_call_list");
}

// The notice queue is made here; its thunk ends what a teardown left. The
// persistent overlay joins the online services' listeners with the
// toolkit's start-up; its thunk takes it out again.
void ui_notice_queue_exit() { ui_notice_queue_shutdown(); }
void ui_notice_queue_start() {
  ui_notice_queue_init();
  exit_thunk_register(&ui_notice_queue_exit, "ui_notice_queue");
}
void ui_overlay_listener_exit() { title_online_listeners_release(); }
void ui_overlay_listener_init() { exit_thunk_register(&ui_overlay_listener_exit, "ui_overlay_listener"); }

// The scrolling document's lines and the block-select menu's entries and
// page start empty; their thunks free what the last screens left.
void document_lines_exit() {
  document_lines.clear();
  document_lines.shrink_to_fit();
}
void document_lines_init() {
  document_lines.clear();
  exit_thunk_register(&document_lines_exit, "document_lines");
}
// The main menu's flag byte starts clear.
void main_menu_flag_init() { main_menu_flag = 0; }
void block_menu_init() {
  block_menu_reset();
  exit_thunk_register(&block_menu_reset, "block_menu");
}

// The front end's two model-view lists and the render-target pool start
// empty; at exit, after the UI stages whose elements hosted the views, the
// views go with their buffers and the pool with its targets.
void model_view_lists_exit() {
  model_view_list_release(&model_view_list);
  model_view_list_release(&model_view_list_2);
  render_target_pool_clear(&render_target_pool);
}
void model_view_lists_init() {
  model_view_list_clear(&model_view_list);
  model_view_list_clear(&model_view_list_2);
  render_target_pool_init(&render_target_pool);
  exit_thunk_register(&model_view_lists_exit, "model_view_lists");
}

// No session manager, roster or serial of one run reaches the next: the
// program's own session context starts afresh and is emptied at exit, after
// everything that may still leave its manager.
void session_context_start() {
  session_context_program_reset();
  exit_thunk_register(&session_context_program_reset, "session_context");
}

// The title's globals in start-up order. Objects registered later are
// released first, so an owner stands after everything its thunks still read:
// the owning lists come last, as the objects they delete still leave the
// render lists and release their resources.
constexpr InitialiserEntry kTitleTable[] = {
    {"service slot ids", &service_slot_id_init},
    // Stands first so its thunk runs last: every later thunk may still free
    // tracked network blocks.
    {"network allocation-tracker mutex", &net_alloc_mutex_init},
    // The last run's clean-up closed the list: this run may make it again.
    {"network clean-up list", &net_teardown_reopen},
    {"program session context", &session_context_start},
    {"work-queue node pool", &work_node_pool_init},
    {"program clock base", &program_clock_init},
    {"GPU heap and frame ring", &gpu_heap_globals_init},
    {"render state cache", &render_state_cache_init},
    {"render API record stack and live lists", &render_api_lists_init},
    {"built-in shader objects", &static_shader_object_init},
    {"shader-constant register maps", &constant_register_maps_init},
    {"shared render view", &scene_view_init},
    {"scene definition, mode, boost and overlay refresh", &scene_globals_start},
    {"front-end fade quad", &fade_quad_start},
    {"default render states", &render_state_defaults_start},
    {"draw-command pools", &draw_command_pools_init},
    {"strip pass table", &strip_pass_table_init},
    {"strip point pool", &strip_point_pool_init},
    {"matrix record pool", &matrix_record_pool_init},
    // The developer view's drawing: released with the other render objects,
    // before the device goes.
    {"immediate builder and its caches", &immediate_builder_init},
    {"grid font", &grid_font_global_init},
    {"shader reload state", &shader_reload_state_init},
    {"record catalogue", &record_catalogue_init},
    {"friend ranking table", &friend_ranking_init},
    {"ranked score tables", &score_tables_init},
    {"gamer-picture retry list", &picture_retry_list_init},
    {"gamer-picture cache and loader", &picture_cache_init},
    {"front-end picture cache", &user_picture_cache_init},
    {"replicated-call list", &replicated_call_list_init},
    {"match awards record", &match_awards_init},
    {"friends list", &friends_list_init},
    {"sign-in slots", &signin_slots_init},
    {"user records", &user_records_init},
    {"controller slots", &pad_slots_init},
    {"platform request lists", &request_queues_init},
    {"content entry vector", &mounted_packages_init},
    {"message texts", &message_text_slots_init},
    {"floating labels and messages", &floating_texts_init},
    {"element registry (the open notice pages)", &element_registry_init},
    {"hint types", &hint_types_register},
    {"radial wipe draw record", &radial_wipe_record_init},
    {"front-end model-view lists and render-target pool", &model_view_lists_init},
    {"UI stage list", &ui_stage_list_init},
    {"UI named colours and defaults", &ui_colours_init},
    {"HUD team and participant colours", &hud_globals_init},
    {"UI layout presets", &ui_layout_presets_init},
    {"shape resource cache", &shape_resource_cache_init},
    {"simulated meshes", &sim_meshes_init},
    {"instanced meshes and instance sets", &instancing_init},
    {"bucket grid, simulated effects' switches and tuning", &sim_settings_init},
    {"scene object lists", &render_object_lists_init},
    {"effect template table and its buffers", &effect_template_table_init},
    {"effect objects and slot table", &effect_objects_init},
    {"shared quad index buffer", &shared_quad_index_buffer_state_init},
    {"strip vertex-buffer ring", &strip_ring_state_init},
    {"ribbon path table", &ribbon_path_table_clear},
    {"ribbon texture cache", &ribbon_texture_cache_clear},
    {"ribbon pools", &ribbon_pools_clear},
    {"global record pool", &global_record_pool_init},
    {"drawing hub node pool", &hub_node_pool_init},
    {"hub screen grid and declutter bytes", &screen_grid_globals_init},
    {"wave box pulse timers", &wave_box_pulse_init},
    {"texture code table", &texture_code_table_init},
    {"grid waves, slot table and their lists", &falloff_records_init},
    {"render-pass parameters", &mesh_pass_params_start},
    {"render-pass control", &render_pass_control_init},
    {"render-pass threads", &render_pass_threads_init},
    {"item grid and its block pool", &item_grid_globals_init},
    {"front-end state record", &front_state_record_init},
    {"front-end action table", &front_action_table_init},
    {"scrolling document lines", &document_lines_init},
    {"main-menu flag byte", &main_menu_flag_init},
    {"block-select menu entries and page", &block_menu_init},
    {"front-end preview mesh", &front_preview_mesh_init},
    {"game random generator", &game_random_init},
    {"effect request vector", &effect_request_queue_init},
    {"particle system", &particle_system_globals_init},
    {"shatter pool", &shatter_pool_init},
    {"shatter worker", &shatter_worker_init},
    {"effect time and palette", &effect_time_and_palette_init},
    {"primitive batch names", &batch_names_init},
    {"front-end online listener", &front_online_listener_init},
    {"online game kind, lobby counters and player table", &online_path_globals_init},
    {"UI notice queue", &ui_notice_queue_start},
    {"UI persistent overlay's online listener", &ui_overlay_listener_init},
    {"entity worker thread", &entity_worker_thread_init},
    {"entity grid cells", &entity_grid_cells_init},
    {"frame timer", &frame_timer_init},
    {"data store", &data_store_init},
    {"sound analysers", &sound_analysers_init},
    {"play state", &play_state_init},
    // No countdown, reason or phase of the last run's play is left over.
    {"play phase block", &play_phase_block_reset},
    {"participant appear latch", &appear_latch_init},
    {"request builders' session text", &request_session_text_init},
    {"request builders' hash map", &request_hash_map_init},
    {"request builders' empty text", &request_empty_text_init},
    {"request entries and online players", &request_entries_reset},
    {"reward pickup sound", &reward_pickup_sound_init},
    {"script object serials", &script_object_serials_init},
    {"script file cache", &script_file_cache_init},
    {"script game variables", &script_game_vars_init},
    {"award result rows", &result_rows_init},
    {"entity kinds' module data", &kind_module_data_init},
    {"last play results", &last_play_results_init},
    {"flow dialogs", &flow_dialogs_init},
    {"event channel D and the state component's key", &event_channel_d_init},
    {"owning lists of game objects", &owning_lists_init},
    {"script prop ids, prop templates and view objects", &script_props_init},
    {"entry shop's listed entries", &entry_shop_listed_entries_init},
    {"item shop's item list and chosen item", &item_shop_item_ids_init},
    {"entry screen's shown entry", &selected_entry_index_init},
};

kiln::cvar::FlagEntry exit_log_flag_entry() {
  kiln::cvar::FlagEntry e;
  e.name = "log_exit_thunks";
  e.type = kiln::cvar::FlagType::kBool;
  e.group = "Debug";
  e.help = "Log each exit thunk by name as it runs after the game's main returns.";
  e.setter = [](const std::string& t) {
    const std::optional<bool> on = kiln::cvar::ParseBoolWord(t);
    if (!on) return false;
    exit_thunk_logging_set(*on);
    return true;
  };
  e.getter = [] { return std::string(exit_thunk_logging() ? "true" : "false"); };
  e.on_applied = [] {};
  e.lifecycle = kiln::cvar::kLifecycleLive;
  e.default_value = "false";
  return e;
}

kiln::cvar::FlagRegistrar g_exit_log_flag(exit_log_flag_entry());

}  // namespace

void initialisers_run(std::span<const InitialiserEntry> table) {
  for (const InitialiserEntry& entry : table) {
    if (entry.run == nullptr || entry.run == empty_initialiser()) continue;
    entry.run();
  }
}

std::span<const InitialiserEntry> title_initialiser_table() { return kTitleTable; }

void title_globals_start() { initialisers_run(title_initialiser_table()); }

void title_globals_exit() { exit_thunks_run(); }

}  // namespace vantor
