// A value that one machine of a session holds at a time: claims carry the
// session time and the claimant's slot, the earliest claim wins and the lower
// slot breaks ties. The machine where the owning object is local decides and
// tells the others (value messages of types 6 and 7); an object nobody owns
// is decided by every machine alike when the claim expires. A shared
// object's primary value answers the object's owning slot.
#pragma once

#include <cstdint>

#include "core/bases/kind_object.h"

namespace vantor {

class MessageStream;
class ObjectListener;
class SharedObject;

// An object waiting for the outcome of a claim or a release; owned by the
// value once handed to it. Its payload travels with the value's messages.
class ClaimRequester : public Destructible {
 public:
  virtual void write_payload(MessageStream* stream) {}
  // Told when a claim made with a non-zero context word was arbitrated.
  virtual void claim_decided(uint32_t context, bool accepted) {}
  // Answers the word handed on to the hook functions.
  virtual uint32_t outcome_applied() { return 0; }
  // Reads what a peer's requester wrote.
  virtual void read_payload(MessageStream* stream) {}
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

  // arbitrated_request: this machine asks for the value.
  virtual void request(ClaimRequester* requester);
  // True when this machine's slot holds the value.
  virtual bool held_here() const;
  virtual int32_t applied_holder_get() const { return applied_holder; }
  virtual bool pending_get() const { return pending != 0; }
  // arbitrated_release: this machine gives the value up.
  virtual void release(ClaimRequester* requester);
  // The session manager's per-step poll: resolves a claim older than the
  // time-out, drops one older than 2000 ms; whether the value stays listed.
  virtual bool poll();
  // arbitrated_peer_left: the machine in the slot has left.
  virtual void peer_left(int32_t slot);
  // 1 while some slot holds the value.
  virtual uint32_t has_holder() const;

  ArbitratedValue* next = nullptr;
  ArbitratedValue* prev = nullptr;
  ClaimRequester* claim_requester;
  ClaimRequester* release_requester;
  // Seconds an open claim may stay unanswered.
  float timeout;
  // Told (with the owner's game object) when the holder's machine leaves.
  ObjectListener* departure_target = nullptr;
  int8_t applied_holder = -1;
  int8_t holder = -1;
  SharedObject* owner;
  // Session-clock milliseconds of the open claim; 0 for none.
  uint32_t claim_time = 0;
  // The value's index in its owner's list.
  uint32_t context;
  HoldHook on_acquire;
  HoldHook on_release;
  // This machine has an unanswered claim of its own.
  uint8_t pending = 0;
  uint8_t enabled;
};

// The arbitration step for a claim (slot -1: a release by releasing_slot);
// answers 1 when it changed the holder where the owner is local. A non-zero
// context is reported to the requester of the kind.
int32_t arbitrated_claim(ArbitratedValue* value, uint32_t time, int32_t slot, int32_t releasing_slot, bool force,
                         uint32_t context);
void arbitrated_request(ArbitratedValue* value, ClaimRequester* requester);
void arbitrated_release(ArbitratedValue* value, ClaimRequester* requester);
void arbitrated_peer_left(ArbitratedValue* value, int32_t slot);
// Applies the holder locally: requester, owner's slot, hooks.
void arbitrated_apply(ArbitratedValue* value);
// A value message from a peer: the payload goes to the requester of the
// kind, then the claim is arbitrated (a targeted message forces it).
void arbitrated_receive(ArbitratedValue* value, uint32_t time, int32_t slot, int32_t sender, bool targeted,
                        MessageStream* reader);
bool arbitrated_held_here(const ArbitratedValue* value);
void arbitrated_reset(ArbitratedValue* value);
// Stores the slot as the applied holder only when the value allows it.
void arbitrated_set_applied(ArbitratedValue* value, int32_t slot);
bool arbitrated_pending(const ArbitratedValue* value);
int32_t arbitrated_applied_holder(const ArbitratedValue* value);

}  // namespace vantor
