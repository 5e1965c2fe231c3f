/*
 * Ties shared objects to the network session for one machine. Slot arrivals and departures set the
 * per-slot flags, the members map and the deadlines. The step then polls pending values, moves
 * local objects from their owned list to the priority list, sends updates, keep-alives and clock
 * samples, and refreshes the meters. An object is linked through its own next pointer, so it sits
 * in one owned list or in the priority list, never in both. The maps hold plain pointers to
 * objects and groups, but counted references to session members.
 */
#include "core/session/session_manager.h"

#include <new>

#include "core/network/net_memory.h"
#include "core/shared/object_group.h"
#include "core/shared/replication.h"
#include "core/session/session_clock.h"
#include "core/session/session_context.h"
#include "core/session/session_messages.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// The cast turns a negative slot into a huge number, so one comparison rejects both ends: -1
// becomes 0xFFFFFFFF and fails just as 8 does.
bool slot_valid(int32_t slot) { return uint32_t(slot) < uint32_t(sc::kSlotCount); }

}  // namespace

SessionManager::SessionManager() : next_sync_send(sc::kSyncSendNow) {
  // The deadlines array has no initialiser in the class, so it must be filled before anything
  // calls deadline_passed.
  for (uint32_t& deadline : deadlines) deadline = sc::kNoDeadline;
  rate_meter_init(&meter);
  send_budget_init(&allowance);
  session_manager_reset_sync(this);
}

SessionManager::~SessionManager() {
  sync_samples.clear();
  intrusive_list_clear(&pending);
  // The lists are emptied while the listed objects can still be reached; the maps follow. Member
  // references are given back one by one before their map is cleared, while objects and groups are
  // only forgotten, because the manager does not own them.
  for (int32_t s = sc::kSlotCount - 1; s >= 0; --s) intrusive_list_clear(&owned[s]);
  intrusive_list_clear(&priority_list);
  for (auto& entry : members) ref_release(&entry.second);
  members.clear();
  groups.clear();
  objects.clear();
}

void SessionManager::reset_remote_flags() {
  joined = 0;
  for (int32_t s = 0; s < sc::kSlotCount; ++s) {
    // The local slot keeps its acknowledged flag, which session_manager_slot_occupied sets once
    // when this machine is placed.
    if (s == local_slot) continue;
    slot_acknowledged[s] = 0;
    slot_awaiting_ack[s] = 0;
  }
}

bool SessionManager::deadline_passed(uint32_t now, int32_t slot) const {
  // The check for kNoDeadline must come before the comparison, or the marker would be read as a
  // point in time and an idle slot could time out.
  if (!slot_valid(slot) || deadlines[slot] == sc::kNoDeadline) return false;
  return clock_after(now, deadlines[slot]);
}

void SessionManager::periodic_work() { session_manager_step(this); }

void SessionManager::step_peers() { session_manager_step_peers(this); }

bool SessionManager::all_acknowledged() const {
  for (int32_t s = 0; s < sc::kSlotCount; ++s) {
    if (s == local_slot) continue;
    // Slots without a peer don't count, so a machine that is alone gets true.
    if (slot_present[s] && !slot_acknowledged[s]) return false;
  }
  return true;
}

SessionManager* session_manager_get() {
  SessionContext* context = session_context_current();
  if (context->manager) return context->manager;
  void* block = net_alloc(sizeof(SessionManager));
  if (!block) return nullptr;
  // The object is built in a block from net_alloc, so a plain delete does not fit it. The context
  // gets the pointer only after the allocation has succeeded.
  context->manager = new (block) SessionManager();
  return context->manager;
}

void session_manager_reset_sync(SessionManager* manager) {
  manager->clock_remote_base = 0;
  manager->clock_local_base = 0;
  manager->sync_samples.clear();
  manager->sync_sequence = 0;
  manager->next_sync_send = sc::kSyncSendNow;
}

void session_manager_attach_session(SessionManager* manager, NetworkSession* session) {
  manager->session = session;
  if (session) {
    net_session_add_listener(session, manager);
    manager->local_slot = sc::kNoSlot;
  } else {
    // Slot 0 passes slot_valid, so without a session an object whose owner value is 0 still
    // registers as local and enters owned[0]. While attached but unplaced the slot is -1, and no
    // owner in range matches it.
    manager->local_slot = 0;
  }
}

bool session_manager_is_host(const SessionManager* manager) {
  return manager->session && manager->session->host_role() == 0;
}

int32_t session_state_word(const SessionManager* manager) {
  return manager->session ? manager->session->state_word() : 0;
}

bool session_manager_in_session(const SessionManager* manager) { return session_state_word(manager) >= 2; }

int32_t session_manager_host_slot(const SessionManager* manager) {
  if (!manager->session) return sc::kNoSlot;
  // The host knows its own slot and skips the search. Other machines compare the address hash of
  // the session's selected member with that of each slot's member.
  if (session_manager_is_host(manager)) return manager->local_slot;
  RefHolder host;
  manager->session->selected_member(&host);
  const uint32_t host_hash = member_address_hash(dynamic_cast<NetworkMember*>(host.object));
  ref_release(&host);
  // A hash of 0 means unknown. Without this return, a slot whose member also has no hash would be
  // taken for the host.
  if (host_hash == 0) return sc::kNoSlot;
  for (const auto& [slot, holder] : manager->members) {
    if (member_address_hash(dynamic_cast<NetworkMember*>(holder.object)) == host_hash) return slot;
  }
  return sc::kNoSlot;
}

void session_manager_slot_occupied(SessionManager* manager, int32_t slot, bool is_local, RefHolder* member) {
  if (!slot_valid(slot)) {
    ref_release(member);
    return;
  }
  // The member goes into the map first, so that the announcement to the new
  // slot finds its connection.
  auto [entry, inserted] = manager->members.try_emplace(slot);
  // A slot that already has an entry keeps its first member, and only the flags below are set
  // again. The map takes its own reference, so the caller's is released at the end on every path.
  if (inserted) ref_ptr_assign(&entry->second, member);
  if (is_local) {
    manager->local_slot = slot;
    manager->slot_acknowledged[slot] = 1;
  } else if (manager->joined) {
    session_announce_to_slot(manager, slot);
  }
  if (session_manager_is_host(manager)) {
    // A newcomer has no clock samples yet, so the host starts the series again at 0 and sends at
    // its next step.
    manager->sync_sequence = 0;
    manager->next_sync_send = sc::kSyncSendNow;
  }
  manager->slot_present[slot] = 1;
  manager->slot_awaiting_ack[slot] = 0;
  ref_release(member);
}

namespace {

// Tells each group whose object lost its owner; the walk is over a copy, as
// the group may end the owner and with it the object.
void report_owners_lost(SessionManager* manager, int32_t slot, bool any_slot) {
  const std::map<uint32_t, SharedObject*> copy = manager->objects;
  for (const auto& [key, object] : copy) {
    // The copied pointer may belong to an object that has ended since the walk began. It is
    // compared with the live entry and is not followed until both match.
    if (!object || session_object_find(manager, key) != object) continue;
    if (object->primary_value) continue;
    if (!any_slot && object_value_or_override(object) != slot) continue;
    if (ObjectGroup* group = registry_find_group(manager, &object->base_key)) object_group_owner_lost(group, object);
  }
}

}  // namespace

// Undoes session_manager_slot_occupied. Values hear of the departure first, then groups hear of
// objects without an owner, and only then are the slot's list and flags cleared. For a remote slot
// it ends there; for the local slot the whole session state is reset as well.
void session_manager_slot_vacated(SessionManager* manager, int32_t slot) {
  if (!slot_valid(slot)) return;
  auto member = manager->members.find(slot);
  if (member != manager->members.end()) {
    ref_release(&member->second);
    manager->members.erase(member);
  }
  // The hooks a departure runs may end objects: walk a copy.
  const std::map<uint32_t, SharedObject*> registered = manager->objects;
  for (const auto& [key, object] : registered) {
    if (!object || session_object_find(manager, key) != object) continue;
    // Values are numbered from 0 without gaps as far as this loop goes: the first null ends it.
    for (uint32_t i = 0; ArbitratedValue* value = object_value_at(object, i); ++i) {
      value->peer_left(slot);
      // A claim that is still open stays polled until it expires.
      if (value->claim_time == 0) registry_pending_remove(manager, value);
    }
  }
  const bool local = slot == manager->local_slot;
  IntrusiveList<SharedObject>& list = manager->owned[slot];
  if (local) {
    // Local objects waiting to be sent go back to the owned list, so that clearing this one list
    // detaches them too.
    while (SharedObject* o = manager->priority_list.first) {
      intrusive_list_unlink(&manager->priority_list, o);
      intrusive_list_append(&list, o);
    }
  }
  report_owners_lost(manager, slot, false);
  intrusive_list_clear(&manager->owned[slot]);
  manager->slot_present[slot] = 0;
  manager->slot_acknowledged[slot] = 0;
  manager->slot_awaiting_ack[slot] = 0;
  // The deadline is dropped with the slot, so the next peer placed here does not inherit one that
  // has nearly run out.
  manager->deadlines[slot] = sc::kNoDeadline;
  if (!local) return;
  // With this machine gone from the session, an object without a primary value is reported
  // whatever slot it names. This runs before local_slot and session are reset, so the groups'
  // hooks still see the old values.
  report_owners_lost(manager, slot, true);
  manager->joined = 0;
  manager->clock_remote_base = 0;
  manager->clock_local_base = 0;
  manager->local_slot = sc::kNoSlot;
  manager->sync_samples.clear();
  manager->sync_sequence = 0;
  manager->next_sync_send = sc::kSyncSendNow;
  manager->next_keep_alive = sc::kSyncSendNow;
  manager->session = nullptr;
  intrusive_list_clear(&manager->priority_list);
}

void session_manager_slot_member(RefHolder* out, const SessionManager* manager, int32_t slot) {
  auto entry = manager->members.find(slot);
  if (entry == manager->members.end()) {
    // A holder that is used again may carry an earlier member. That reference is given back even
    // when the slot has none to offer.
    ref_release(out);
    out->object = nullptr;
    return;
  }
  ref_ptr_assign(out, &entry->second);
}

// Starts the slot's timeout or pushes it back: the new deadline replaces the old one, counted from
// the present time. The unsigned sum wraps past 2^32 - 1 ms.
void peer_deadline_refresh(SessionManager* manager, int32_t slot) {
  if (!slot_valid(slot)) return;
  uint32_t deadline = session_elapsed_ms() + sc::kPeerTimeoutMs;
  // A running deadline never reads as none: at the wrap it is 1 ms later.
  if (deadline == sc::kNoDeadline) deadline += 1;
  manager->deadlines[slot] = deadline;
}

bool peer_deadline_passed(const SessionManager* manager, uint32_t now, int32_t slot) {
  return manager->deadline_passed(now, slot);
}

// Claims are polled and meters updated on every step, but sending needs this machine placed and at
// least one other slot present. Admission comes before sending, so an object that became due since
// the last step can go out in this one.
void session_manager_step(SessionManager* manager) {
  const uint32_t now = session_elapsed_ms();
  const int32_t local = manager->local_slot;
  const bool local_present = slot_valid(local) && manager->slot_present[local];
  bool other_present = false;
  for (int32_t s = 0; s < sc::kSlotCount; ++s) {
    if (s != local && manager->slot_present[s]) other_present = true;
  }
  // -1 (no limit) reads as every byte.
  const uint32_t allowance = uint32_t(send_budget_update(&manager->allowance));
  registry_run_pending(manager);
  if (local_present && other_present) {
    priority_list_admit(manager);
    priority_list_advance(manager, now);
    send_object_updates(manager, allowance, manager->joined != 0);
    // kSyncSendNow is a marker and not a time, so it is tested before the clock comparison; the
    // time sync below does the same.
    if (manager->next_keep_alive == sc::kSyncSendNow || clock_after(now, manager->next_keep_alive)) {
      const uint32_t none = sc::kNoObjectId;
      session_send_header_only(manager, sc::kTypeKeepAlive, &none);
      manager->next_keep_alive = now + sc::kKeepAliveMs;
    }
    if (session_manager_is_host(manager) &&
        (manager->next_sync_send == sc::kSyncSendNow || clock_after(now, manager->next_sync_send))) {
      session_time_sync_send(manager);
      // The sequence is read after the send. At kSyncSeriesLength - 1 the long pause follows, at
      // any other number the short spacing.
      const bool series_done = manager->sync_sequence == sc::kSyncSeriesLength - 1;
      manager->next_sync_send = now + (series_done ? sc::kSyncSeriesPauseMs : sc::kSyncSpacingMs);
    }
  }
  rate_meter_update(&manager->meter);
  manager->last_step_time = now;
  for (const auto& [key, object] : manager->objects) {
    if (object) rate_meter_update(&object->meter);
  }
  for (const auto& [key, group] : manager->groups) {
    if (group) rate_meter_update(&group->meter);
  }
}

void session_manager_step_peers(SessionManager* manager) {
  const uint32_t now = session_elapsed_ms();
  // The walk goes over slot numbers and not over the members map, because vacating a slot erases
  // from that map.
  for (int32_t s = 0; s < sc::kSlotCount; ++s) {
    if (s == manager->local_slot || !manager->slot_present[s]) continue;
    if (peer_deadline_passed(manager, now, s)) session_manager_slot_vacated(manager, s);
  }
}

bool registry_register(SessionManager* manager, SharedObject* object) {
  auto [entry, inserted] = manager->objects.try_emplace(object->key, object);
  if (!inserted) {
    // A key whose entry holds null counts as free and is filled. A refused object returns here,
    // before it reaches a list or its group.
    if (entry->second) return false;
    entry->second = object;
  }
  const int32_t s = object_value_or_override(object);
  if (slot_valid(s)) {
    const bool local = s == manager->local_slot;
    // Only local objects are linked at registration. With local slot 2, an object owned by 2
    // enters owned[2], while one owned by 5 is just marked as not local.
    if (local) intrusive_list_append(&manager->owned[s], object);
    object_set_local(object, local);
    if (manager->joined && local) object_set_flag_bit1(object, true);
  }
  if (ObjectGroup* group = registry_find_group(manager, &object->base_key)) object_add_child(group, object);
  return true;
}

void registry_register_group(SessionManager* manager, ObjectGroup* group) {
  auto [entry, inserted] = manager->groups.try_emplace(group->group_key, group);
  if (!inserted && !entry->second) entry->second = group;
}

void registry_unregister(SessionManager* manager, SharedObject* object) {
  if (ObjectGroup* group = registry_find_group(manager, &object->base_key)) group_remove_child(group, object);
  // A refused duplicate must not take the live object's entry with it.
  auto entry = manager->objects.find(object->key);
  if (entry != manager->objects.end() && entry->second == object) manager->objects.erase(entry);
  const int32_t s = object_value_or_override(object);
  // The likely places come first: the owner's list, then the priority list, where a local object
  // waits once admitted. The search stops at the first list that gives the object up.
  bool unlinked = slot_valid(s) && intrusive_list_remove(&manager->owned[s], object);
  if (!unlinked) unlinked = intrusive_list_remove(&manager->priority_list, object);
  // An object moved to another slot's list without a new slot of its own
  // must not stay linked there once it is gone.
  for (int32_t other = 0; !unlinked && other < sc::kSlotCount; ++other) {
    unlinked = intrusive_list_remove(&manager->owned[other], object);
  }
  object_set_flag_bit1(object, false);
}

void registry_remove_group(SessionManager* manager, ObjectGroup* group) {
  if (!group) return;
  manager->groups.erase(group->group_key);
}

ObjectGroup* registry_find_group(const SessionManager* manager, const uint32_t* key) {
  auto entry = manager->groups.find(*key);
  return entry == manager->groups.end() ? nullptr : entry->second;
}

SharedObject* registry_find_by_owner(const SessionManager* manager, const Destructible* owner) {
  // Without this return a null owner would match the first object that has no owner.
  if (!owner) return nullptr;
  for (const auto& [key, object] : manager->objects) {
    if (object && object->owner == owner) return object;
  }
  return nullptr;
}

void session_manager_set_send_context(SessionManager* manager, const uint32_t* key) {
  auto entry = manager->objects.find(*key);
  // The mask names the slots to leave out: 0x05 skips slots 0 and 2. An unknown key gives 0, which
  // addresses the whole session.
  manager->send_context =
      entry == manager->objects.end() || !entry->second ? 0 : object_mask_get(entry->second);
}

void registry_run_pending(SessionManager* manager) {
  ArbitratedValue* node = manager->pending.first;
  while (node) {
    const bool keep = node->poll();
    // The next pointer is read after the poll, so a value the poll appended is still reached, and
    // before the unlink, which may change the node's links.
    ArbitratedValue* following = node->next;
    if (!keep) intrusive_list_unlink(&manager->pending, node);
    node = following;
  }
}

void registry_pending_remove(SessionManager* manager, ArbitratedValue* value) {
  // Departures call this for values that may not be queued, so it uses the list's remove, which
  // reports whether it found the node.
  intrusive_list_remove(&manager->pending, value);
}

SharedObject* session_object_find(const SessionManager* manager, uint32_t id) {
  auto entry = manager->objects.find(id);
  return entry == manager->objects.end() ? nullptr : entry->second;
}

void session_object_transfer(SessionManager* manager, SharedObject* object, int32_t old_slot, int32_t new_slot) {
  const auto counted = [manager](int32_t s) {
    return slot_valid(s) && manager->slot_present[s] ? s : sc::kNoSlot;
  };
  // Both slots are first reduced to a present peer or none. A move from 3 to an absent 6 takes the
  // object out of owned[3], marks it not local and links it nowhere; a move between two absent
  // slots changes nothing.
  const int32_t e = counted(old_slot);
  const int32_t f = counted(new_slot);
  if (!object || e == f) return;
  if (e != sc::kNoSlot) intrusive_list_remove(&manager->owned[e], object);
  // A local object may have been admitted already, in which case it sits in the priority list and
  // the removal above did not find it.
  if (e != sc::kNoSlot && e == manager->local_slot) intrusive_list_remove(&manager->priority_list, object);
  object_set_local(object, f != sc::kNoSlot && f == manager->local_slot);
  if (f == sc::kNoSlot) return;
  if (f == manager->local_slot) {
    // The flag makes priority_list_admit pick the object up once this machine has joined, even if
    // no watched member has changed.
    object->flags |= sc::kFlagFullState;
    if (manager->joined) object_set_flag_bit1(object, true);
  }
  intrusive_list_append(&manager->owned[f], object);
}

void priority_list_admit(SessionManager* manager) {
  if (!slot_valid(manager->local_slot)) return;
  IntrusiveList<SharedObject>& local = manager->owned[manager->local_slot];
  SharedObject* object = local.first;
  while (object) {
    // The successor is saved first, because moving the object to the other list rewrites its next
    // pointer.
    SharedObject* following = object->next;
    const bool due = manager->joined && (object->flags & sc::kFlagFullState);
    // A full state that is due skips the scan of the watched members. Before joining, only that
    // scan can admit an object.
    if (due || object_scan_watched_members(object)) {
      object->priority = 0.0f;
      intrusive_list_unlink(&local, object);
      intrusive_list_append(&manager->priority_list, object);
    }
    object = following;
  }
}

void ownership_record_enqueue(SessionManager* manager, ArbitratedValue* record) {
  if (!record) return;
  intrusive_list_append(&manager->pending, record);
}

void session_reset_remote_flags(SessionManager* manager) { manager->reset_remote_flags(); }
bool session_all_acknowledged(const SessionManager* manager) { return manager->all_acknowledged(); }

MessageOrigin session_message_origin(const SessionManager* manager) {
  if (manager->origin.active) return manager->origin;
  // Outside a message the answer is built on the spot: not active, local, in this machine's slot
  // and without a hash.
  return MessageOrigin{0, 1, manager->local_slot, 0};
}

int32_t session_message_sender_slot(const SessionManager* manager) { return session_message_origin(manager).slot; }

uint32_t session_local_member_hash(const SessionManager* manager) {
  if (!manager->session) return 0;
  RefHolder member;
  manager->session->member_at(&member, manager->session->local_member_index());
  const uint32_t hash = member_address_hash(dynamic_cast<NetworkMember*>(member.object));
  ref_release(&member);
  return hash;
}

// Tries the sources in order: this machine's own member for a local call, then the hash the
// transport gave, then the member in the sender's slot. An unplaced sender without a hash gives 0.
uint32_t session_message_sender_hash(const SessionManager* manager) {
  const MessageOrigin origin = session_message_origin(manager);
  if (origin.local) return session_local_member_hash(manager);
  if (origin.hash != 0) return origin.hash;
  if (!slot_valid(origin.slot)) return 0;
  RefHolder member;
  session_manager_slot_member(&member, manager, origin.slot);
  const uint32_t hash = member_address_hash(dynamic_cast<NetworkMember*>(member.object));
  ref_release(&member);
  return hash;
}

}  // namespace vantor
