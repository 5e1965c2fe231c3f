// Keeping the play entries populated: an entry without a participant counts
// its respawn timer down, the round's rules decide whether a new
// participant may appear (lives, a free respawn, the respawn allowance), and
// the request goes to the session's participant spawner as a state
// component.

#include "core/bases/play_owned_objects.h"
#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_wallet.h"
#include "entities/companion/companion.h"
#include "entities/participants/participant.h"
#include "game/flow/frame.h"
#include "game/data/data_records.h"
#include "game/play/play_constants.h"
#include "game/play/play_item.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/play/play_update.h"
#include "game/spawn/factory_services.h"
#include "platform/bytes/byte_io.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "render/play/view_objects.h"
#include "script/script_game_vars.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// Gives -1 for a key that has no pair.
int32_t slot_word(PlayState& state, int32_t key) {
  const WordPair* pair = play_pair_get(state, key);
  return pair ? pair->first : -1;
}

// The modes whose respawns are ruled; the others always respawn.
bool ruled_mode(int32_t mode) { return mode == 0 || mode == 4 || mode == 5 || mode == 6; }

}  // namespace

// Places a companion near the entry's start position for a newly spawned participant. A null
// participant is accepted and gets none, as do single-record plays, a shared screen and limited
// respawns.
void play_entry_companion(const PlayEntry* e, Participant* p) {
  const ScriptGameVars& v = script_game_vars;
  if (!p || play_single_record_test(play_state()) || v.shared_screen || v.limited_respawn) return;
  int32_t kind = 0, level = 0, option = 0;
  if (!companion_choice_get(&kind, &level, &option)) return;
  Vec4 offset;
  // The draw comes after the early returns, so a refused companion does not advance the shared
  // random sequence.
  random_vector(&offset, &game_random(), 1.0f);
  const Vec4 at = v4_add(e->start_position, offset);
  if (void* storage = world_storage_take(sizeof(Companion), std::nothrow))
    companion_init(storage, &at, p, kind, level, option, 0);
}

// Reads the choice from the local player's profile. The outputs are written only on success, so
// the caller can try another source after a false result. Level and option are stored counting
// from 1 and returned counting from 0: a stored level of 3 gives 2.
bool profile_companion_choice(int32_t* kind, int32_t* level, int32_t* option) {
  PlayerRecord* q = local_player_record();
  if (!q) return false;
  const uint8_t* a = profile_selected_entry32(*q);
  if (!a) return false;
  // The profile entry is raw bytes in big-endian order, so its words must go through load_be32.
  const uint32_t id = load_be32(a + rec::pe_definition_id);
  const auto* h = static_cast<const ProfileDefinitionRecord*>(data_handle_get_by_id(&id));
  if (!h || int32_t(h->companion_kind()) == pc::kNoCompanionKind) return false;
  const uint8_t* b = profile_selected_entry8(*q);
  *kind = int32_t(h->companion_kind());
  *level = int32_t(load_be32(a + rec::pe_level)) - 1;
  *option = b ? int32_t(load_be32(b + 4)) - 1 : 0;
  return true;
}

bool companion_choice_get(int32_t* kind, int32_t* level, int32_t* option) {
  // The profile has priority; the script variables are consulted only when it yields no companion.
  if (profile_companion_choice(kind, level, option)) return true;
  const ScriptGameVars& v = script_game_vars;
  if (v.companion_variant == pc::kNoCompanionKind) return false;
  *kind = v.companion_variant;
  *level = v.companion_level - 1;
  *option = v.companion_option - 1;
  return true;
}

// Runs once per step over the entries in play. A linked participant only adds to the time alive;
// an empty entry passes the timer, then the rules, and then sends its request.
void participant_respawn_step(PlaySessionObject* s, float dt) {
  ScriptGameVars& v = script_game_vars;
  if (s->start_flag && !shared_start_reached()) return;
  if (v.online_end_started) return;
  PlayState& state = play_state();
  bool respawned = false;
  for (int32_t i = 0; i < state.entries_in_play; ++i) {
    PlayEntry* e = play_entry_get(state, i);
    if (!e) break;
    if (e->participant_link) {
      e->time_alive += dt;
      // The link is the answer to the request, so the entry may ask again once this participant is
      // gone.
      e->respawning = 0;
      continue;
    }
    e->time_dead += dt;
    // Asked for and not answered yet: the participant comes from elsewhere.
    if (e->respawning) continue;
    ParticipantRecord* r = play_record_get(state, e->record_index);
    if (!r) continue;
    const float left = e->respawn_timer - step_length;
    // Clamped at zero, and the step that reaches zero goes straight on to the rules. A timer of
    // 0.05 with steps of 0.02 passes on the third step.
    e->respawn_timer = left < 0.0f ? 0.0f : left;
    if (e->respawn_timer > 0.0f) continue;

    if (ruled_mode(v.game_mode)) {
      if (!v.limited_respawn) {
        // A free respawn is used up before any life and works with no lives left. With one free
        // respawn and 3 lives, the first return leaves 3 lives and the next leaves 2.
        if (e->free_respawn) {
          e->free_respawn = 0;
        } else if (r->lives() <= 0) {
          continue;
        } else {
          --r->lives();
        }
      } else if (!(v.respawn_allowance > 0.0f)) {
        // The allowance is only tested here, not reduced. While it is not above zero, the entry is
        // refused and the message sent again on each step.
        objective_message_send(s);
        continue;
      }
    }

    StateRecord request;
    request.position = e->spawn_position();
    request.facing = e->spawn_facing;
    request.slot_word_a = slot_word(state, e->slot_key_a);
    request.slot_word_b = slot_word(state, e->slot_key_b);
    // In a single-record play the owner is the local record's team, otherwise the entry's own
    // record index.
    request.owner_value = play_single_record_test(state) ? play_record_get(state, -1)->team : e->record_index;
    request.entry_index = i;
    request.value_a = e->spawn_value_a;
    request.value_b = e->spawn_value_b;
    request.kind_value = r->spawn_kind_value;
    // Until its participant links itself (or the request fails) the entry
    // is not decided again.
    e->respawning = 1;
    // The cast gives null when the attach returns no participant. The copy below checks for that,
    // and play_entry_companion accepts null.
    auto* p = dynamic_cast<Participant*>(named_component_attach(s->participant_spawner, request));
    if (!s->participant_spawner) e->respawning = 0;
    if (p && v.respawn_copy_extra)
      for (int k = 0; k < 4; ++k) p->extra_values[k] = e->extra[k];
    play_entry_companion(e, p);
    respawned = true;
  }

  if (!respawned) return;
  // From here on the work is done once per step, however many entries respawned.
  if (!v.limited_respawn) v.respawn_clear_pending = 1;
  sound_trigger(pc::kSoundRespawn);
  // Cleared after the loop rather than inside it, so that every entry respawned in this step gets
  // its extra values copied.
  v.respawn_copy_extra = 0;
  // The next pointer is read after the call, so setting state 0 must leave the object linked and
  // alive.
  for (PlayOwnedObject* o = play_owned_objects.first; o; o = o->next) owned_object_state_set(o, 0);
}

}  // namespace vantor
