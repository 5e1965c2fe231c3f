/*
 * Arbitrates which session slot holds a value, in two stages: `holder` is the slot an open claim
 * proposes, `applied_holder` the one in force. A request, a release, a peer's message or a
 * departure sets the first; arbitrated_apply carries it over to the second and runs the hooks. A
 * claim not applied at once stays open until a forced message or the manager's poll settles it.
 * Ending a claim resets `holder` but leaves `applied_holder`, so a proposal has to be applied
 * before its claim is ended.
 */
#include "core/session/arbitrated_value.h"

#include <new>

#include "core/objects/hashes.h"
#include "core/objects/intrusive_list.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_member.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "core/shared/shared_object.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// Replicates the applied holder with the owner's other members.
class HolderWatcher : public ByteMember {
 public:
  explicit HolderWatcher(int8_t* watched_byte)
      : ByteMember(class_type_key(), reinterpret_cast<uint8_t*>(watched_byte), false) {}

  static uint32_t class_type_key() {
    static const uint32_t key = hash_string_65599(sc::kHolderWatcherTypeName);
    return key;
  }
};

SessionManager* current_manager() { return session_context_current()->manager; }

int32_t local_slot_of(const SessionManager* manager) { return manager ? manager->local_slot : sc::kNoSlot; }

uint32_t clock_now(const SessionManager* manager) { return session_clock_ms(manager); }

// A claim the session manager polls until it ends; listed once.
void open_claim(ArbitratedValue* value, uint32_t time) {
  // A time of 0 would read as no open claim, so it neither lists the value nor touches the time
  // already stored.
  if (time == 0) return;
  SessionManager* manager = current_manager();
  if (manager && !intrusive_list_find(&manager->pending, value).node) ownership_record_enqueue(manager, value);
  value->claim_time = time;
}

void end_claim(ArbitratedValue* value) {
  value->pending = 0;
  value->claim_time = 0;
  value->holder = -1;
}

// Replaces the requester of a kind; one that is not kept is deleted.
void requester_replace(ClaimRequester** slot, ClaimRequester* requester) {
  // Null keeps the requester already in the slot, which then serves the new claim or release as
  // well.
  if (!requester) return;
  delete *slot;
  *slot = requester;
}

// Against a claim opened at 5000 by slot 3, one at 4980 wins from any slot, and one at 5000 wins
// from slot 1 but not from slot 3 or 5. With no claim open, any offer wins.
bool claim_is_better(const ArbitratedValue* value, uint32_t time, int32_t slot) {
  if (value->claim_time == 0) return true;
  if (time != value->claim_time) return clock_after(value->claim_time, time);
  return slot < value->holder;
}

}  // namespace

ArbitratedValue::ArbitratedValue(SharedObject* value_owner, uint32_t value_context,
                                 ClaimRequester* claim, ClaimRequester* release, float value_timeout,
                                 HoldHook acquire_hook, HoldHook release_hook, bool value_enabled)
    : claim_requester(claim),
      release_requester(release),
      timeout(value_timeout),
      owner(value_owner),
      context(value_context),
      on_acquire(acquire_hook),
      on_release(release_hook),
      enabled(value_enabled ? 1 : 0) {
  if (owner && owner->key == sc::kNoKey) {
    object_attach_child(owner, new (std::nothrow) HolderWatcher(&applied_holder));
  }
}

ArbitratedValue::~ArbitratedValue() {
  // Only a manager that exists can list the value.
  if (SessionManager* manager = current_manager()) registry_pending_remove(manager, this);
  delete claim_requester;
  delete release_requester;
}

void ArbitratedValue::request(ClaimRequester* requester) { arbitrated_request(this, requester); }

bool ArbitratedValue::held_here() const { return arbitrated_held_here(this); }

void ArbitratedValue::release(ClaimRequester* requester) { arbitrated_release(this, requester); }

bool ArbitratedValue::poll() {
  const uint32_t opened = claim_time;
  if (opened == 0) return false;
  const uint32_t now = clock_now(current_manager());
  // With a time-out of 0.5, a claim opened at 10000 is applied by the first poll past 10500. Zero
  // or less gives a limit of 0, so the first poll after the opening millisecond applies it.
  const uint32_t limit_ms = timeout > 0.0f ? uint32_t(timeout * sc::kMsPerSecond) : 0;
  if (clock_after(now, opened + limit_ms)) {
    arbitrated_apply(this);
    end_claim(this);
  }
  // This matters when the time-out is longer than the clear limit: a claim with 5 seconds, polled
  // just after 2000 ms, is dropped without being applied. The saved opening time is used because
  // the step above may have cleared claim_time.
  if (clock_after(now, opened + sc::kClaimClearMs)) end_claim(this);
  return claim_time != 0;
}

void ArbitratedValue::peer_left(int32_t slot) { arbitrated_peer_left(this, slot); }

uint32_t ArbitratedValue::has_holder() const { return applied_holder != sc::kNoSlot ? 1 : 0; }

int32_t arbitrated_claim(ArbitratedValue* value, uint32_t time, int32_t slot, int32_t releasing_slot, bool force,
                         uint32_t context) {
  SessionManager* manager = current_manager();
  // Compared before open_claim overwrites the time and before `holder` changes, as both belong to
  // the claim being challenged.
  const bool better = claim_is_better(value, time, slot);
  ClaimRequester* requester = slot == sc::kNoSlot ? value->release_requester : value->claim_requester;
  const bool local = value->owner && object_is_local(value->owner);
  if (context != 0 && requester) requester->claim_decided(context, better || force || local);
  if (local) {
    // A release counts only from the slot in force: with applied_holder 2, a release by slot 2
    // goes on and one by slot 4 ends at the next check.
    const bool is_release = slot == sc::kNoSlot && value->applied_holder == releasing_slot;
    // Only the holder's machine gives the value up.
    if (slot == sc::kNoSlot && !is_release) return 0;
    // With a request of this machine pending and a claim open, nothing replaces that claim here,
    // not even a release. A fresh request passes, because its claim_time is still 0.
    if (value->pending && value->claim_time != 0) return 0;
    // While a claim is open only an earlier one takes its place.
    if (!is_release && value->claim_time != 0 && !better) return 0;
    const bool had_time = value->claim_time != 0;
    value->holder = int8_t(slot);
    open_claim(value, time);
    // Sent before arbitrated_apply, which may end the claim and clear its time and holder.
    if (manager && (!value->pending || !had_time)) value_message_send_targeted(manager, value, slot);
    arbitrated_apply(value);
    return 1;
  }
  if (!better && !force) return 0;
  // A forced grant to this machine is ignored once `holder` is empty, as after a release or an
  // ended claim; otherwise a late answer would hand back a value no longer wanted.
  if (force && slot == local_slot_of(manager) && value->holder == sc::kNoSlot) return 0;
  value->holder = int8_t(slot);
  open_claim(value, time);
  // An unforced claim only waits here: the deciding machine's targeted message or the time-out in
  // poll applies it.
  if (force) arbitrated_apply(value);
  return 0;
}

void arbitrated_request(ArbitratedValue* value, ClaimRequester* requester) {
  // One request at a time: a second is dropped, and its requester deleted because the value
  // already owns it.
  if (value->pending) {
    delete requester;
    return;
  }
  requester_replace(&value->claim_requester, requester);
  value->pending = 1;
  SessionManager* manager = current_manager();
  const int32_t own = local_slot_of(manager);
  // An answer of 0 means this machine did not settle the claim itself, so the peers are told of it
  // with its time.
  if (arbitrated_claim(value, clock_now(manager), own, own, false, 0) == 0 && manager) {
    value_message_send_timed(manager, value);
  }
}

void arbitrated_release(ArbitratedValue* value, ClaimRequester* requester) {
  SessionManager* manager = current_manager();
  const int32_t own = local_slot_of(manager);
  // Besides the holder in force, a machine whose claim is still open may release, which withdraws
  // that claim.
  if (!value->held_here() && !(own != sc::kNoSlot && own == value->holder)) {
    delete requester;
    return;
  }
  requester_replace(&value->release_requester, requester);
  value->holder = -1;
  open_claim(value, clock_now(manager));
  if (manager) value_message_send_targeted(manager, value, sc::kNoSlot);
  arbitrated_apply(value);
}

void arbitrated_peer_left(ArbitratedValue* value, int32_t slot) {
  if (slot == sc::kNoSlot) return;
  // If slot 2 holds the value and leaves, the value is released as if slot 2 had given it up, then
  // the departure listener is told, then the claim ends. If slot 2 was merely claiming, the claim
  // is dropped and the holder in force stays.
  if (slot == value->applied_holder) {
    value->holder = -1;
    open_claim(value, clock_now(current_manager()));
    arbitrated_apply(value);
    if (value->departure_target && value->owner) {
      uint8_t byte = 0;
      MessageStream stream = MessageStream::writer(&byte, 1);
      value->departure_target->notify(value->owner->owner, &stream);
    }
    end_claim(value);
  } else if (slot == value->holder) {
    end_claim(value);
  }
}

void arbitrated_apply(ArbitratedValue* value) {
  SessionManager* manager = current_manager();
  if (value->holder != value->applied_holder) {
    const bool acquired = value->holder != sc::kNoSlot;
    ClaimRequester* requester = acquired ? value->claim_requester : value->release_requester;
    // Asked while applied_holder still shows the old slot; the answer is passed to the hook below.
    const uint32_t result = requester ? requester->outcome_applied() : 0;
    // The owner's slot can depend on this value, so it is read on both sides of the store and the
    // object is transferred only when it really moved. Without an owner both reads are equal, so
    // the transfer never sees a null owner.
    const int32_t before = value->owner ? object_value_or_override(value->owner) : sc::kNoSlot;
    value->applied_holder = value->holder;
    const int32_t after = value->owner ? object_value_or_override(value->owner) : sc::kNoSlot;
    if (before != after && manager) session_object_transfer(manager, value->owner, before, after);
    const HoldHook hook = acquired ? value->on_acquire : value->on_release;
    if (hook) hook(value->owner ? value->owner->owner : nullptr, result);
  }
  // Without a synced session the claim ends at once; in a synced one it stays open after being
  // applied, so later claims are still compared with it.
  if (!manager || !session_manager_synced(manager)) end_claim(value);
}

void arbitrated_receive(ArbitratedValue* value, uint32_t time, int32_t slot, int32_t sender, bool targeted,
                        MessageStream* reader) {
  ClaimRequester* requester = slot == sc::kNoSlot ? value->release_requester : value->claim_requester;
  // The payload is read before arbitration, because a forced claim can apply at once and ask this
  // same requester for its outcome.
  if (requester) {
    requester->read_payload(reader);
  } else {
    reader_skip_rest(value, reader);
  }
  arbitrated_claim(value, time, slot, sender, targeted, 0);
}

bool arbitrated_held_here(const ArbitratedValue* value) {
  const SessionManager* manager = current_manager();
  // The test for an empty holder keeps a machine without a slot from matching a value that nobody
  // holds.
  return manager && value->applied_holder != sc::kNoSlot && value->applied_holder == manager->local_slot;
}

void arbitrated_reset(ArbitratedValue* value) { end_claim(value); }

void arbitrated_set_applied(ArbitratedValue* value, int32_t slot) {
  // Stores the slot alone: no hook runs, no object is transferred and an open claim stays as it
  // is.
  if (value->enabled) value->applied_holder = int8_t(slot);
}

bool arbitrated_pending(const ArbitratedValue* value) { return value->pending_get(); }
int32_t arbitrated_applied_holder(const ArbitratedValue* value) { return value->applied_holder_get(); }

}  // namespace vantor
