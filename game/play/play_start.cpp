// Play start and enter play.
#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include <spdlog/spdlog.h>

#include "data/requests/json_requests.h"
#include "data/records/player_record.h"
#include "data/records/player_record_play.h"
#include "data/records/progress_tables.h"
#include "data/requests/request_values.h"
#include "entities/entity/entity.h"
#include "entities/kind_play_steps.h"
#include "entities/script_objects/drifter.h"
#include "entities/script_objects/script_target.h"
#include "game/flow/side_game.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/spawn/entity_factory.h"
#include "game/flow/flow_services.h"
#include "game/flow/flow_small_services.h"
#include "game/flow/game_object.h"
#include "game/play/participant_join.h"
#include "game/scoring/stats_record.h"
#include "game/play/play_constants.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "game/play/play_players_setup.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/scoring/match_results.h"
#include "game/world/removal_queue.h"
#include "game/flow/state_requests.h"
#include "online/platform/match_awards.h"
#include "platform/system/service_registry.h"
#include "render/passes/play_passes.h"
#include "render/passes/render_workers.h"
#include "render/sim/sim_worker.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace pc = play_constants;

const PlayItemRecord* play_item_resolve(const DataHandle& handle) {
  void* data = data_handle_resolve(handle);
  const DataBlock* block = data ? data_handle_block(handle) : nullptr;
  // A key may name a plain table item: only a played item's block is read.
  if (!block || !block->type || !block->type->name || handle.offset != 0 ||
      std::strcmp(block->type->name, pc::kPlayItemTypeName) != 0 || block->type->size < sizeof(PlayItemRecord))
    return nullptr;
  return static_cast<const PlayItemRecord*>(data);
}

const PlayItemRecord* play_item_find(int32_t data_id) {
  DataHandle handle;
  data_handle_find_by_id(&handle, uint32_t(data_id));
  return play_item_resolve(handle);
}

PlayerRecord* local_player_record() {
  PlayerRecordSet* set = player_record_set();
  const int32_t slot = local_peer_index_get();
  if (!set || slot < 0 || slot >= kRecordSlots) return nullptr;
  return &set->records[size_t(slot)];
}

uint8_t play_session_start(PlaySessionObject* s, const PlayStartRequest* request) {
  if (StatsRecord* stats = current_stats_get()) stats_reset(stats->data());
  side_game_reset();
  // A team match starts with none of the last match's awards.
  if (flow_state_id_get() == kTeamMatchFlow) match_awards_clear(&match_awards);
  s->entry_id = request->entry_id;
  s->data_id = request->data_id;
  s->name = data_name_text_callback(uint32_t(s->data_id));

  // Every field is read through its own resolve of the record's handle.
  DataHandle handle;
  data_handle_find_by_id(&handle, uint32_t(s->data_id));
  if (play_item_resolve(handle)) {
    if (const PlayItemRecord* r = play_item_resolve(handle)) s->mode_id = r->mode_id;
    if (const PlayItemRecord* r = play_item_resolve(handle)) s->sound_track = r->sound_track;
    if (const PlayItemRecord* r = play_item_resolve(handle)) s->threshold_top = r->threshold_top;
    if (const PlayItemRecord* r = play_item_resolve(handle)) s->threshold_middle = r->threshold_middle;
    if (const PlayItemRecord* r = play_item_resolve(handle)) s->threshold_low = r->threshold_low;
    if (const PlayItemRecord* r = play_item_resolve(handle)) s->objective_mode = r->objective_mode;
    if (const PlayItemRecord* r = play_item_resolve(handle)) s->open_flag = r->closed == 0 ? 1 : 0;
  }

  drifter_group_reset();
  script_target_reset_counters();
  auto* context = new ScriptContext;
  script_context_init(context);
  s->script_context = context;
  script_context_create(context);
  service_registry_set(game_service_slot, context);
  script_context_run_file(context, s->name.c_str());

  s->start_flag = request->start_flag;
  // The session's game begins: its lobby may be left again once it is over.
  if (s->start_flag) {
    FlowServices& flow = flow_services();
    if (void* session = flow.online_session_object()) flow.session_start_once(session);
  }
  s->continue_price = economy_params_get().continue_price;
  play_state().play_continue_refused = 0;
  const PlayerRecord* record = local_player_record();
  if (record && player_record_delayed_spawn_option(*record)) s->delayed_spawn_pending = 1;
  play_flags_reset_a();
  play_flags_reset_b();

  if (s->start_flag == 0) {
    const int32_t choice_a = record ? player_record_choice_a(*record) : -1;
    const int32_t choice_b = record ? player_record_choice_b(*record) : -1;
    json_request_build_8(0, uint32_t(s->entry_id), enum_name_a(uint32_t(choice_b)), enum_name_b(uint32_t(choice_a)));
  } else {
    // The mode's name: the play-kind names are the mode names.
    json_request_build_11(enum_name_c(uint32_t(s->mode_id)), s->name.c_str(),
                          uint32_t(play_state().participants.size()));
  }
  return 1;
}

int32_t play_broadcast_mode(uint32_t flow) {
  if (flow >= 2 && flow <= 6) return pc::kBroadcastModes[flow - 2];
  return pc::kBroadcastModeOther;
}

uint8_t play_session_enter(PlaySessionObject* s) {
  PlayFrontEnd& front = play_front_end();
  FlowServices& services = flow_services();
  ScriptGameVars& v = script_game_vars;
  // A block the block menu launched brings its option into the play.
  const bool block_launch = v.script_vars_word == kScriptLaunchModeBlock;
  const int32_t block_option = v.script_choice;
  front.text_panel_create_empty();
  play_state_reset_global();
  v.script_start_flag_a = s->start_flag;
  v.script_start_flag_b = s->start_flag;
  play_players_setup();
  // Several local users: every user of the front end's mask plays an entry
  // of its own, all of them on the one shared record; an empty mask still
  // plays entry 0.
  if (flow_state_id_get() == 6)
    play_state().entries_in_play = std::clamp(std::popcount(frontend_request_value_get()), 1, pc::kLocalPlayers);
  v.script_vars_word = 0;
  play_round_vars_reset();
  if (s->script_context) script_context_start_entry(s->script_context);
  services.scene_play_rebuild();
  play_field_build(s);
  // The entity and shot grids, allocated once before the first play (the
  // front end's preparation of play does not exist yet).
  play_prepare_grids();
  play_participants_setup();
  if (s->sound_track && s->sound_track[0]) services.sound_track_start(s->sound_track, 1);
  services.render_workers_create();
  world_reset();
  // The reset leaves its second priming launch running, and its node pass
  // reads the field's first wave.
  render_worker_wait_idle();
  services.field_falloff_first_start();
  participant_join_listener_start();
  participants_join_local();
  const uint32_t flow = flow_state_id_get();
  const int32_t primary = play_phase_block().primary_user_slot.load();
  if (flow != 4) services.platform_play_presence(primary);
  if (services.user_signin_level(0) == pc::kSigninOnline) services.user_slots_send_mode(play_broadcast_mode(flow));
  play_phase_block().play_phase = kPhaseRunning;
  spdlog::info("play start: item {} with {} participants", s->data_id, play_state().participants.size());
  s->enter_flag = 0;
  s->enter_scale = 1.0f;
  first_spawn_flags_clear();
  sim_mode_update_enable = 0;
  if (!(s->objective_mode && render_worker_hold)) {
    if (const PlayEntry* e = play_entry_get(play_state(), 0)) camera_focus = e->start_position;
    camera_focus_apply();
  }
  if (s->script_context) script_context_notify(s->script_context);
  if (const auto* params = static_cast<const SharedParams*>(global_params_get())) s->bonus_value = params->bonus_value;
  session_control_flag_set(0);

  PlayerRecord* record = local_player_record();
  const int32_t choice_a = record ? player_record_choice_a(*record) : -1;
  const int32_t choice_b = record ? player_record_choice_b(*record) : -1;
  if (record) {
    const int32_t table = selected_table_get();
    const ProgressEntry entry = table < 0 ? ProgressEntry{} : progress_entry_get(*record, uint32_t(table), selected_item_get());
    progress_entry_mark_played(entry, choice_b, choice_a);
  }
  v.script_choice = choice_a;
  const PlayItemRecord* item = play_item_find(s->data_id);
  if (item != nullptr && (!record || !player_record_choice_allowed(*record, item->option_byte))) v.script_choice = -1;
  // The item the shop chose goes into the play, save where the play item
  // blocks the player's items.
  if (block_launch)
    play_chosen_item_arm(block_option);
  else
    play_chosen_item_arm(item == nullptr || item->option_byte == 0 ? chosen_item_id : -1);
  play_chosen_item_apply();

  // The variant that holds every play, or an item whose play is held, offers
  // the consumables before play runs.
  if (game_object_get()->variant_word == pc::kVariantSuspends || (item != nullptr && item->held_start != 0)) {
    play_suspend_event69();
  } else if (flow != 6 && flow != 4) {
    front.play_intro_panel_show(s->entry_id, 1, pc::kIntroDuration);
    // A play that can be restarted says how, until a player has once
    // dismissed the notice.
    if (!play_single_record_test(play_state()) && game_flow_play_notice_dismissed() == 0) front.play_notice_show();
  }
  return 1;
}

}  // namespace vantor
