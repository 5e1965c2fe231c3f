/*
 * Keeps one machine's view of a value held by a single slot: applied_holder is compared with the
 * manager's local slot to tell whether it is held here. The value is tied to the session manager,
 * which is told to forget it on destruction, and to its owner, which may get a watcher of the
 * applied holder.
 */
#include "core/arbitrated_value.h"

#include <new>

#include "core/hashes.h"
#include "core/object_member.h"
#include "core/session_constants.h"
#include "core/session_context.h"
#include "core/session_manager.h"
#include "core/shared_object.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// Replicates the applied holder with the owner's other members.
class HolderWatcher : public ByteMember {
 public:
  explicit HolderWatcher(int8_t* watched_byte)
      : ByteMember(class_type_key(), reinterpret_cast<uint8_t*>(watched_byte), false) {}

  // Static, so that the constructor can call it before the base is built; the name is hashed on
  // the first call only.
  static uint32_t class_type_key() {
    static const uint32_t key = hash_string_65599(sc::kHolderWatcherTypeName);
    return key;
  }
};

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
  if (SessionManager* manager = session_context_current()->manager) registry_pending_remove(manager, this);
  // Deleting null does nothing, so a value made without requesters needs no check.
  delete claim_requester;
  delete release_requester;
}

void ArbitratedValue::request(ClaimRequester* requester) {
  // Claims travel with the session's value messages; until a claim can be
  // made the requester is not kept.
  delete requester;
}

bool ArbitratedValue::held_here() const { return arbitrated_held_here(this); }

// After arbitrated_reset the claim time is 0, so the next poll answers false.
bool ArbitratedValue::poll() { return claim_time != 0; }

bool arbitrated_held_here(const ArbitratedValue* value) {
  const SessionManager* manager = session_context_current()->manager;
  // The test for no slot comes first, so an unheld value does not count as held here even if the
  // local slot has that same value.
  return manager && value->applied_holder != sc::kNoSlot && value->applied_holder == manager->local_slot;
}

void arbitrated_reset(ArbitratedValue* value) {
  // Clears the claim only: applied_holder stays, so arbitrated_held_here answers as before.
  value->pending = 0;
  value->claim_time = 0;
  value->holder = -1;
}

void arbitrated_set_applied(ArbitratedValue* value, int32_t slot) {
  // A disabled value keeps its old holder. The slot is narrowed to a signed byte, which holds -1
  // to 127 unchanged.
  if (value->enabled) value->applied_holder = int8_t(slot);
}

// Goes through the virtual getter, so a derived value's own answer is used.
bool arbitrated_pending(const ArbitratedValue* value) { return value->pending_get(); }
int32_t arbitrated_applied_holder(const ArbitratedValue* value) { return value->applied_holder_get(); }

}  // namespace vantor
