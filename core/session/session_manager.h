// The session manager: one per machine, joining the game's shared objects to
// the network session. It keeps the objects by key, by owning slot and in
// the priority list while they wait to be sent, the groups by key, and the
// arbitrated values that have pending work.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/session/arbitrated_value.h"
#include "core/objects/intrusive_list.h"
#include "core/network/net_interfaces.h"
#include "core/session/rate_meter.h"
#include "core/objects/ref_counted.h"
#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"

namespace vantor {

class MessageStream;
class ObjectGroup;
struct SessionHeader;

// The sender of an object message while its method runs: this machine for
// the local application of a call it makes, else the slot the transport
// placed the sender in (-1 unplaced) and the address hash it knows (0 none).
struct MessageOrigin {
  uint8_t active = 0;
  uint8_t local = 0;
  int32_t slot = session_constants::kNoSlot;
  uint32_t hash = 0;
};

class SessionManager : public NetworkMessageHandler {
 public:
  // session_manager_construct.
  SessionManager();
  // Empties every list and map; listed objects are detached, not destroyed.
  ~SessionManager() override;
  SessionManager(const SessionManager&) = delete;
  SessionManager& operator=(const SessionManager&) = delete;

  // session_manager_on_message: a type-30 message carries one session message.
  bool on_message(uint8_t type, const uint8_t* data, uint32_t length, int32_t sender_slot) override;
  bool on_message_from(uint8_t type, const uint8_t* data, uint32_t length, int32_t sender_slot,
                       uint32_t sender_hash) override;
  // The periodic work is the manager's step.
  void periodic_work() override;
  // session_manager_step_peers.
  void step_peers() override;

  // Remote peers back to not acknowledged and not announced; not joined.
  virtual void reset_remote_flags();
  // True when every present remote peer has acknowledged.
  virtual bool all_acknowledged() const;
  // True once the slot's running deadline lies before now.
  virtual bool deadline_passed(uint32_t now, int32_t slot) const;
  // A header-only message to all peers, reliable.
  virtual bool send_header_only(uint8_t type, const uint32_t* id);
  // A message to all peers (target -1).
  virtual bool send_to_all(const SessionHeader& header, const MessageStream* body, bool reliable);
  // A finished stream to all peers, reliable.
  virtual bool transmit_to_all(const MessageStream* stream);

  std::map<uint32_t, SharedObject*> objects;
  std::map<uint32_t, ObjectGroup*> groups;
  uint8_t slot_present[session_constants::kSlotCount] = {};
  uint8_t slot_acknowledged[session_constants::kSlotCount] = {};
  uint8_t slot_awaiting_ack[session_constants::kSlotCount] = {};
  // One counted reference to each slot's session member.
  std::map<int32_t, RefHolder> members;
  // In session_elapsed_ms; kNoDeadline while none runs.
  uint32_t deadlines[session_constants::kSlotCount];
  // In session_elapsed_ms; kSyncSendNow sends at the next step.
  uint32_t next_sync_send;
  // The same for the keep-alive to the peers.
  uint32_t next_keep_alive = session_constants::kSyncSendNow;
  // -1 while attached but not placed; 0 while no session is attached.
  int32_t local_slot = 0;
  RateMeter meter;
  SendBudget allowance;
  IntrusiveList<SharedObject> priority_list;
  // The priority list's order while it is sorted; kept to spare the step
  // an allocation.
  std::vector<SharedObject*> priority_scratch;
  IntrusiveList<SharedObject> owned[session_constants::kSlotCount];
  IntrusiveList<ArbitratedValue> pending;
  uint8_t joined = 0;
  uint32_t last_step_time = 0;
  // The attached network session; the manager holds no reference to it.
  NetworkSession* session = nullptr;
  // The reference time and the local time of the last synchronisation.
  int64_t clock_remote_base = 0;
  int64_t clock_local_base = 0;
  // Sequence number -> {remote time, local time}.
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> sync_samples;
  // 0..4: the sequence of the next sample this machine sends as host.
  uint32_t sync_sequence = 0;
  // An exclusion mask: 0 sends to the whole session, else every present
  // remote slot whose bit is clear.
  uint32_t send_context = 0;
  // The address hash the transport gave for the message being received.
  uint32_t receive_hash = 0;
  // Who sent the object message being applied.
  MessageOrigin origin;
};

// The current machine's manager, created on first use in memory from
// net_alloc; null when the allocation fails (the next call tries again).
SessionManager* session_manager_get();
void session_manager_reset_sync(SessionManager* manager);
// Stores the session (null detaches): attached, the manager listens to it
// and is not placed (local slot -1); detached, the local slot is 0.
void session_manager_attach_session(SessionManager* manager, NetworkSession* session);
// A session is attached and this machine hosts it.
bool session_manager_is_host(const SessionManager* manager);
// The attached session's state word; 0 without a session.
int32_t session_state_word(const SessionManager* manager);
// An established session is attached (its state word 2 or more).
bool session_manager_in_session(const SessionManager* manager);
// The slot the host's member occupies, -1 when it is not known.
int32_t session_manager_host_slot(const SessionManager* manager);

// A slot became occupied by a member (the local one when is_local); takes
// the holder's reference. A slot outside 0..7 only releases the holder.
void session_manager_slot_occupied(SessionManager* manager, int32_t slot, bool is_local, RefHolder* member);
// A slot became free: its member, lists, claims and deadline go; when it is
// the local slot this machine has left the session.
void session_manager_slot_vacated(SessionManager* manager, int32_t slot);
// The holder ends holding the slot's member with a reference, or null.
void session_manager_slot_member(RefHolder* out, const SessionManager* manager, int32_t slot);
void peer_deadline_refresh(SessionManager* manager, int32_t slot);
bool peer_deadline_passed(const SessionManager* manager, uint32_t now, int32_t slot);
// One step of the online step's cadence: claims, replication, time sync, meters.
void session_manager_step(SessionManager* manager);
// Vacates every present remote slot whose deadline has passed.
void session_manager_step_peers(SessionManager* manager);
// The sender of the object message being applied; a method run outside a
// message counts as this machine's own.
MessageOrigin session_message_origin(const SessionManager* manager);
// The sender's slot: this machine's own for a local call, -1 when unplaced.
int32_t session_message_sender_slot(const SessionManager* manager);
// The address hash of the sender's network member: the transport's, else
// the member of the sender's slot (this machine's own for a local call);
// 0 when it is not known.
uint32_t session_message_sender_hash(const SessionManager* manager);
// The address hash of this machine's own member of the network session.
uint32_t session_local_member_hash(const SessionManager* manager);

// Enters an object by key and, when the local slot owns it, into that slot's
// owned list. False when the key is taken: the first object stays.
bool registry_register(SessionManager* manager, SharedObject* object);
void registry_register_group(SessionManager* manager, ObjectGroup* group);
// Removes the object from its group, from the id map where the entry is its
// own, from its owned list and from the priority list; clears flag bit 1.
void registry_unregister(SessionManager* manager, SharedObject* object);
void registry_remove_group(SessionManager* manager, ObjectGroup* group);
ObjectGroup* registry_find_group(const SessionManager* manager, const uint32_t* key);
// The first object, by key, whose owner is the given one; null for null.
SharedObject* registry_find_by_owner(const SessionManager* manager, const Destructible* owner);
// The send context becomes the mask of the object under the key, or 0.
void session_manager_set_send_context(SessionManager* manager, const uint32_t* key);
// Runs every pending value's poll once; those answering false leave.
void registry_run_pending(SessionManager* manager);
void registry_pending_remove(SessionManager* manager, ArbitratedValue* value);

SharedObject* session_object_find(const SessionManager* manager, uint32_t id);
// Moves an object from the old slot's owned list to the new slot's; a slot
// outside 0..7 or without a present peer counts as none.
void session_object_transfer(SessionManager* manager, SharedObject* object, int32_t old_slot, int32_t new_slot);
// Moves the local objects due to be sent to the end of the priority list.
void priority_list_admit(SessionManager* manager);
// The same admission under the name the ownership code uses.
inline void session_collect_send_queue(SessionManager* manager) { priority_list_admit(manager); }
// Appends a value with pending work to the pending list; null is ignored.
void ownership_record_enqueue(SessionManager* manager, ArbitratedValue* record);
void session_reset_remote_flags(SessionManager* manager);
bool session_all_acknowledged(const SessionManager* manager);

}  // namespace vantor
