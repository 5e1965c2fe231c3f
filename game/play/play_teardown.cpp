// End of play: the session's teardown and the results dispatch.
#include "core/bases/play_owned_objects.h"
#include "data/records/player_record.h"
#include "game/flow/flow_services.h"
#include "game/flow/frontend_return.h"
#include "game/play/participant_join.h"
#include "game/play/play_constants.h"
#include "game/play/play_field.h"
#include "game/play/play_phase.h"
#include "game/scoring/match_results.h"
#include "game/scoring/play_results.h"
#include "game/play/play_session.h"
#include "game/props/script_prop.h"
#include "game/world/removal_queue.h"
#include "online/platform/match_awards.h"
#include "game/flow/state_requests.h"
#include "platform/system/service_registry.h"
#include "render/batches/particles.h"
#include "render/floating_messages/floating_messages.h"
#include "render/passes/render_workers.h"
#include "render/passes/play_passes.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"
#include "sound/sound_layer.h"

#include <spdlog/spdlog.h>

#include "game/flow/side_game.h"

namespace vantor {

namespace pc = play_constants;

uint8_t play_session_teardown(PlaySessionObject* s) {
  if (s->script_failure_shown) play_front_end().script_failure_notice_close();
  flow_services().scene_reset();
  // The particle workers' last frame is taken back and its vertex runs go:
  // the frames after play write the frame memory those runs were filled in.
  particle_system_clear();
  render_play_end();
  play_results_dispatch(s);
  if (flow_state_id_get() == kTeamMatchFlow) match_awards_teardown(&match_awards);
  if (s->script_context) {
    script_context_close_host(s->script_context);
    script_context_destroy(s->script_context);
    delete s->script_context;
    s->script_context = nullptr;
  }
  service_registry_set(game_service_slot, s->script_context);
  render_worker_wait_idle();
  play_field_release(s);
  play_field_shape = nullptr;
  prop_list_clear();
  // Each object leaves the list as it is destroyed: the list ends empty.
  play_owned_objects_clear();
  participant_join_listener_stop();
  side_game_reset();
  // The play's floating texts end with it: the next play starts with none.
  spdlog::info("play end: {} floating labels and {} messages cleared", floating_labels_live(),
               floating_messages_live());
  floating_texts_reset();
  // The session's next game gets a shared start of its own; an old one
  // would end it at once.
  script_game_vars.shared_start_time = 0.0f;
  online_flow_deadline_set(0.0f);
  game_kind_word = 0;
  return 1;
}

void play_results_dispatch(PlaySessionObject* s) {
  PlayerRecordSet* records = player_record_set();
  world_clear();
  PlayPhaseBlock& block = play_phase_block();
  const int32_t reason = block.end_reason.load();
  const int32_t local = local_peer_index_get();
  if (reason == pc::kReasonGameOver && local != -1) {
    switch (flow_state_id_get()) {
      case 2: play_results_flow2(s); break;
      case 3: play_results_flow3(s); break;
      case 4: play_results_match(s); break;
      case 5: break;
      case 6: play_results_flow6(s); break;
      default: play_results_default(s); break;
    }
    if (records && local >= 0 && local < kRecordSlots) profile_slot_flush(*records, local);
  }
  FlowServices& services = flow_services();
  if (flow_state_id_get() != 4) services.platform_request_after_play(block.primary_user_slot.load());
  services.user_slots_send_mode(0);
  if (!state_manager_has_pending(kStateFrontEnd)) {
    if (reason == 6) {
      state_request_with_reason(11);
    } else {
      state_request_after_play(reason);
    }
  }
  block.end_reason = 0;
  block.play_phase = kPhaseIdle;
  render_passes_reset(1);
  sound_trigger(pc::kSoundPlayClosed);
}

}  // namespace vantor
