// A value that one machine of a session holds at a time: claims carry the
// session time and the claimant's slot, the earliest claim wins. A shared
// object's primary value answers the object's owning slot.
#pragma once

#include <cstdint>

#include "core/kind_object.h"

namespace vantor {

class SharedObject;

// An object waiting for the outcome of a claim or a release; owned by the
// value once handed to it.
class ClaimRequester : public Destructible {
 public:
  virtual void claim_decided(uint32_t context, bool accepted) {}
  // Answers the word handed on to the hook functions.
  virtual uint32_t outcome_applied() { return 0; }
};

using HoldHook = void (*)(Destructible* owner, uint32_t result);

class ArbitratedValue : public Destructible {
 public:
  // arbitrated_construct; while the owner is unregistered a watcher of the
  // applied holder joins its members.
  ArbitratedValue(SharedObject* owner, uint32_t context, ClaimRequester* claim_requester,
                  ClaimRequester* release_requester, float timeout, HoldHook on_acquire,
                  HoldHook on_release, bool enabled);
  // The session manager forgets the value; the requesters are deleted.
  ~ArbitratedValue() override;

  // This machine asks for the value.
  virtual void request(ClaimRequester* requester);
  // True when this machine's slot holds the value.
  virtual bool held_here() const;
  virtual int32_t applied_holder_get() const { return applied_holder; }
  virtual bool pending_get() const { return pending != 0; }
  // The session manager's per-step poll: whether the value stays listed.
  virtual bool poll();
  // The machine in the slot has left.
  virtual void peer_left(int32_t slot) {}
  virtual uint32_t context_word() const { return context; }

  ArbitratedValue* next = nullptr;
  ArbitratedValue* prev = nullptr;
  ClaimRequester* claim_requester;
  ClaimRequester* release_requester;
  float timeout;
  Destructible* departure_target = nullptr;
  int8_t applied_holder = -1;
  int8_t holder = -1;
  SharedObject* owner;
  uint32_t claim_time = 0;
  uint32_t context;
  HoldHook on_acquire;
  HoldHook on_release;
  uint8_t pending = 0;
  uint8_t enabled;
};

bool arbitrated_held_here(const ArbitratedValue* value);
void arbitrated_reset(ArbitratedValue* value);
// Stores the slot as the applied holder only when the value allows it.
void arbitrated_set_applied(ArbitratedValue* value, int32_t slot);
bool arbitrated_pending(const ArbitratedValue* value);
int32_t arbitrated_applied_holder(const ArbitratedValue* value);

}  // namespace vantor
