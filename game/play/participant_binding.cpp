/*
 * Attaches one value object per replicated record field to the owner, each built on the field's
 * address rather than a copy of its value. Every helper tests the owner itself, so a null or
 * already registered owner gets no members while the record is still updated. The points have
 * their own function, which the full binding also calls.
 */
#include "game/play/participant_binding.h"

#include <new>

#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"
#include "core/shared/value_binding.h"
#include "game/play/play_state.h"

namespace vantor {

namespace {

// A registered owner's member list travels as it stands: nothing more is
// added to it.
bool bindable(const SharedObject* owner) { return owner && owner->key == session_constants::kNoKey; }

// The signed fields travel as their bits.
uint32_t* word(int32_t* field) { return reinterpret_cast<uint32_t*>(field); }

void bind_word(SharedObject* owner, int32_t* field) {
  if (bindable(owner)) object_attach_child(owner, new (std::nothrow) ValueBindingU32(word(field), true));
}
void bind_u64(SharedObject* owner, int64_t* field) {
  if (bindable(owner)) object_attach_child(owner, new (std::nothrow) NamedU64Event(field, true));
}
void bind_float(SharedObject* owner, float* field) {
  if (bindable(owner)) object_attach_child(owner, new (std::nothrow) ValueBindingFloat(field, true));
}

}  // namespace

void participant_bind_network(ParticipantRecord* r, SharedObject* owner) {
  if (!r) return;
  // The team is reset even when nothing can be bound, and before its own binding below is made.
  r->team = -1;
  bind_word(owner, &r->start_count_a);
  bind_u64(owner, &r->score);
  bind_word(owner, &r->level);
  bind_word(owner, &r->score_alt);
  bind_u64(owner, &r->score_b);
  bind_word(owner, &r->stat_4);
  bind_word(owner, &r->stat_5);
  bind_word(owner, &r->stat_6);
  bind_word(owner, &r->team);
  bind_word(owner, &r->level_total);
  bind_word(owner, &r->level_best);
  bind_word(owner, &r->stat_2);
  bind_word(owner, &r->stat_1);
  bind_float(owner, &r->float_d);
  // These accessors yield references into the record's storage, so their addresses can be bound
  // like plain fields.
  bind_word(owner, &r->wins());
  bind_word(owner, &r->draws());
  bind_word(owner, &r->losses());
  bind_u64(owner, &r->score_total());
  participant_bind_points(r, owner);
  r->owner = owner;
}

// Called alone, this leaves the record's team and owner as they are.
void participant_bind_points(ParticipantRecord* r, SharedObject* owner) {
  if (!r) return;
  bind_word(owner, &r->pending_points);
  bind_word(owner, &r->banked_points);
}

}  // namespace vantor
