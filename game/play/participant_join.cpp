#include "game/play/participant_join.h"

#include <new>

#include "core/session/session_manager.h"
#include "core/bases/shaped_kind.h"
#include "entities/participants/participant.h"
#include "game/play/play_field.h"
#include "game/play/play_state.h"
#include "platform/system/user_slot.h"

namespace vantor {

Participant* participant_join_handle(const ParticipantJoinMessage& message, int32_t sender) {
  ParticipantSpawnRecord spawn{message.position};
  ParticipantInit init;
  init.spawn = &spawn;
  init.user_slot = message.user_slot;
  init.profile_slot = message.user_slot;
  init.player_index = message.player_index;
  init.play_entry_index = message.play_entry_index;
  init.colour_number = message.colour_number;
  init.variant = message.variant;
  init.owner_peer = sender;
  init.name_number = message.play_entry_index;
  return new (std::nothrow) Participant(init);
}

int32_t participants_join_local() {
  PlayState& s = play_state();
  UserSlotSource* source = user_slot_source();
  if (!source) return 0;
  SessionManager* manager = session_manager_get();
  const int32_t peer = manager ? manager->local_slot : 0;
  int32_t made = 0;
  for (int32_t i = 0; i < s.entries_in_play; ++i) {
    PlayEntry* entry = play_entry_get(s, i);
    if (!entry || entry->participant_link) continue;
    if (!source->get_user_slot_entry(entry->user_slot_a)) continue;
    ParticipantJoinMessage message;
    message.play_entry_index = i;
    message.user_slot = entry->user_slot_a;
    message.player_index = entry->participant_index;
    message.colour_number = i + 1;
    if (ShapedKind* field = play_field_shape.get()) {
      kind_point_get(&message.position, field, i);
    } else {
      message.position = entry->start_position;
    }
    if (participant_join_handle(message, peer < 0 ? 0 : peer)) ++made;
  }
  return made;
}

}  // namespace vantor
