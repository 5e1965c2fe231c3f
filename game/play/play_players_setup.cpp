/*
 * Assigns users and controller slots to the play entries and sets the starting counts. Defaults
 * are written to all local entries first, and the front end's user mask then overrides the leading
 * ones when the several-users flow is active.
 */
#include "game/play/play_players_setup.h"

#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/flow/state_requests.h"
#include "online/platform/platform_services.h"

namespace vantor {

namespace pc = play_constants;

namespace {
// The front end's several-users flow.
constexpr uint32_t kFlowLocalUsers = 6;
}  // namespace

void play_entries_assign_users() {
  PlayState& s = play_state();
  s.counter_c = 1;
  s.pairs[0] = {local_peer_index_get(), 0};
  for (int i = 1; i < pc::kLocalPlayers; ++i) s.pairs[i] = {i, i};
  s.entries_in_play = 1;
  s.records_in_play = 1;
  for (int i = 0; i < pc::kLocalPlayers; ++i) {
    s.entries[i].user_id_a = s.entries[i].user_id_b = i;
    s.entries[i].participant_index = 0;
  }
  if (flow_state_id_get() == kFlowLocalUsers) {
    const uint32_t mask = frontend_request_value_get();
    int k = 0;
    // Set bits fill the entries from the front without gaps: mask 0b101 puts user 0 in entry 0 and
    // user 2 in entry 1. Bits beyond the last local entry are ignored.
    for (int32_t i = 0; i < 32 && k < pc::kLocalPlayers; ++i) {
      if (!(mask & (1u << i))) continue;
      PlayEntry& e = s.entries[k++];
      e.user_id_a = e.user_id_b = i;
      e.participant_index = 0;
      const UserRecord* user = get_user_record(i);
      // A user without a record, or whose slot is -1, falls back to the user index as the slot.
      const int32_t slot = user && user->slot != -1 ? user->slot : i;
      e.user_slot_a = e.user_slot_b = slot;
    }
  } else {
    PlayEntry& e = s.entries[0];
    e.user_id_a = e.user_id_b = 0;
    e.participant_index = 0;
    e.user_slot_a = e.user_slot_b = 0;
  }
}

void play_players_setup() {
  play_entries_assign_users();
  PlaySettings& settings = play_state().settings;
  settings.table_index = 0;
  settings.start_count_a = settings.start_count_b = settings.start_count_c = 3;
}

}  // namespace vantor
