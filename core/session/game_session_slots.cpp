// The game session's slot table: eight peer-address hashes that the
// slot-assigning machine fills and sends to every machine, and the
// once-per-step comparison that tells the session manager which slots were
// vacated or occupied, choosing the next host when the host's slot empties.
#include <algorithm>

#include "core/session/game_session.h"
#include "core/shared/member_methods.h"
#include "core/shared/object_message.h"
#include "core/session/roster.h"
#include "core/session/session_helpers.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "core/session/session_services.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// Reads the address hash of the member at an index. With keep, the reference passes to the caller,
// who must release it; whatever keep held before is released first. Without keep, the reference is
// dropped here, after the hash has been read.
uint32_t member_hash_at(NetworkSession* session, int32_t index, RefHolder* keep = nullptr) {
  RefHolder member;
  net_session_member_at(&member, session, index);
  const uint32_t hash = member_address_hash(dynamic_cast<NetworkMember*>(member.object));
  if (keep) {
    ref_release(keep);
    *keep = member;
  } else {
    ref_release(&member);
  }
  return hash;
}

// Only reads the hash; the caller still owns the holder.
uint32_t holder_hash(RefHolder* holder) { return member_address_hash(dynamic_cast<NetworkMember*>(holder->object)); }

// Sends the whole table rather than one change, so a receiver's copy is replaced whatever it held
// before.
void send_slots(GameSession* session) {
  MemberCallMessageWords8 message;
  member_call_message_make_c(&message, &session->shared, session, member_method_reference<&GameSession::set_slots>());
  member_call_send_words8(&message, game_session_slot_record(session));
}

// The machine that hands out the slots takes one for itself first: without
// it its session manager has no local slot and the session never reads as
// ready.
void claim_own_slot(GameSession* session) {
  NetworkSession* network = session->network_session;
  if (!network || session->host_role != 0) return;
  const uint32_t hash = member_hash_at(network, network->local_member_index());
  // A hash of 0 or the free marker cannot stand for a member in the table, so the claim waits for
  // a later step.
  if (hash == 0 || hash == sc::kSlotFree) return;
  // This runs on every comparison. Without this exit, game_session_claim_slot would send the table
  // again each time, even with nothing changed.
  if (std::find(std::begin(session->slots), std::end(session->slots), hash) != std::end(session->slots)) return;
  game_session_claim_slot(session, hash);
}

}  // namespace

IdRecord game_session_slot_record(const GameSession* session) {
  IdRecord record;
  std::copy(std::begin(session->slots), std::end(session->slots), std::begin(record.words));
  return record;
}

// Puts the hash in the lowest free slot and, where the shared object is local, sends the table.
// When no slot is free the hash is not placed.
void game_session_claim_slot(GameSession* session, uint32_t hash) {
  // A hash that holds a slot already keeps that one slot.
  const bool present = std::find(std::begin(session->slots), std::end(session->slots), hash) != std::end(session->slots);
  // The whole table is searched before a slot is filled, since a free slot may come before the one
  // already held. With A, free, B, a repeated claim by B would otherwise take the second slot too.
  if (!present) {
    for (uint32_t& slot : session->slots) {
      if (slot == sc::kSlotFree) {
        slot = hash;
        break;
      }
    }
  }
  // Sent even if the table did not change, so a peer that repeats its claim is sent the current
  // table.
  if (game_session_is_local(session)) send_slots(session);
}

void game_session_claim_slot_remote(GameSession* session, uint32_t hash) {
  // The call may arrive on machines that do not hand out slots; they ignore it.
  if (session->host_role != 0) return;
  // A peer claims a slot for its own address only.
  SessionManager* manager = session_manager_get();
  // Without a manager the sender is unknown and reads as 0, which the next test refuses.
  const uint32_t sender = manager ? session_message_sender_hash(manager) : 0;
  if (sender == 0 || sender != hash) return;
  game_session_claim_slot(session, hash);
}

// Asks for a slot for this machine's own member. The answer is not returned here: it arrives later
// as a new table through set_slots.
void game_session_request_slot(GameSession* session) {
  RefHolder member;
  net_session_member_at(&member, session->network_session,
                        session->network_session ? session->network_session->local_member_index() : -1);
  if (member.object) {
    const uint32_t hash = holder_hash(&member);
    MemberCallMessageU32 message;
    member_call_message_make_a(&message, &session->shared, session,
                                 member_method_reference<&GameSession::claim_slot_remote>());
    remote_call_send_u32(&message, hash);
  }
  ref_release(&member);
}

void game_session_on_member_joined(GameSession* session, RefHolder* member) {
  // The hash is read before the release, because the holder may have the last reference to the
  // member.
  const uint32_t hash = holder_hash(member);
  game_session_claim_slot(session, hash);
  ref_release(member);
}

// Changes only the local table and sends nothing. last_seen keeps the old hash, which is how the
// next comparison notices the departure and knows who left.
void game_session_free_peer_slot(GameSession* session, RefHolder* peer) {
  const uint32_t hash = holder_hash(peer);
  ref_release(peer);
  if (hash == 0) return;
  for (uint32_t& slot : session->slots) {
    if (slot != hash) continue;
    slot = sc::kSlotFree;
    break;
  }
}

// Replaces slots only. last_seen must stay as it is, or game_session_sync_slots would miss the
// changes this table brings.
void game_session_set_slots(GameSession* session, IdRecord argument) {
  std::copy(std::begin(argument.words), std::end(argument.words), std::begin(session->slots));
}

// Searches hash_vector, not the slot table, and takes over the holder. An unknown peer gives
// kNoSlot.
int32_t game_session_slot_of_peer(GameSession* session, RefHolder* peer) {
  const uint32_t hash = holder_hash(peer);
  int32_t result = sc::kNoSlot;
  // Keeps the search inside both bounds: a vector of 3 is searched to its end, one of 12 only
  // through its first eight entries.
  const size_t held = std::min(session->hash_vector.size(), size_t(sc::kSlotCount));
  for (size_t i = 0; i < held; ++i) {
    if (session->hash_vector[i] == hash) {
      result = int32_t(i);
      break;
    }
  }
  ref_release(peer);
  return result;
}

// last_seen holds the table as of the last comparison, and each difference from slots becomes one
// report to the session manager. Without a manager nothing is compared, so the differences wait
// for a later step.
void game_session_sync_slots(GameSession* session) {
  SessionManager* manager = session_manager_get();
  NetworkSession* network = session->network_session;
  if (!manager) return;
  // Done before the loop so that a slot claimed now is also reported in this step.
  claim_own_slot(session);
  bool someone_joined = false;
  for (int32_t i = 0; i < sc::kSlotCount; ++i) {
    const uint32_t now = session->slots[i];
    const uint32_t old = session->last_seen[i];
    if (now == old) continue;
    if (now == sc::kSlotFree) {
      // The next holder of the slot must not inherit the flags of the one that left.
      session->last_flags_a[i] = 0;
      session->last_flags_b[i] = 0;
      session_manager_slot_vacated(manager, i);
      RefHolder host;
      if (network) network->selected_member(&host);
      const uint32_t host_hash = holder_hash(&host);
      ref_release(&host);
      // The departed hash is taken from old, since slots already shows this slot as free.
      if (host_hash != 0 && old == host_hash) {
        // In this mode the listeners are told that the host left, and no successor is picked.
        if (online_mode_is_2()) {
          online_services_record()->notify_listeners(sc::kHostLeftCode, sc::kHostLeftValue);
          return;
        }
        game_session_pick_host(session, i);
      }
    } else if (network) {
      const int32_t count = network->member_count();
      for (int32_t e = 0; e < count; ++e) {
        RefHolder member;
        // Members that do not match are released at once; the matching one stays held and goes to
        // the session manager with the report.
        if (member_hash_at(network, e, &member) != now) {
          ref_release(&member);
          continue;
        }
        const bool is_local = e == network->local_member_index();
        session_manager_slot_occupied(manager, i, is_local, &member);
        someone_joined = true;
        break;
      }
    }
    session->last_seen[i] = now;
  }
  if (someone_joined) {
    // The holder's claim and the table went out before this machine knew
    // the newcomer: it gets both now, the claim first so that it takes the
    // table from its holder.
    if (game_session_is_local(session)) {
      if (ArbitratedValue* primary = session->shared.primary_value)
        value_message_send_targeted(manager, primary, primary->applied_holder_get());
      send_slots(session);
    }
    if (session->roster) object_announce(session->roster);
    session_manager_announce(manager, nullptr);
  }
  // The update waits until this machine owns the shared object, the platform id is set and the
  // platform object is idle. Until then the flag stays set and is tested again on the next call.
  if (game_session_is_local(session) && session->pending_publication && session->id_set &&
      game_session_a_idle(session)) {
    session->pending_publication = 0;
    online_services_record()->queue_session_update();
  }
}

// Picks the first occupied slot from start onwards, wrapping round. If slot 6 empties and slot 7
// is free, (6 + 2) % 8 leads to slot 0. Machines with the same table and start reach the same
// candidate without exchanging a message.
void game_session_pick_host(GameSession* session, int32_t start) {
  uint32_t candidate = sc::kSlotFree;
  for (int32_t k = 0; k < sc::kSlotCount; ++k) {
    const uint32_t hash = session->slots[(start + k) % sc::kSlotCount];
    if (hash != sc::kSlotFree) {
      candidate = hash;
      break;
    }
  }
  NetworkSession* network = session->network_session;
  // With an empty table or no network session, the current selection stays.
  if (candidate == sc::kSlotFree || !network) return;
  const int32_t count = network->member_count();
  for (int32_t e = 0; e < count; ++e) {
    // The table gives a hash but the network session selects by index, so the member list is
    // searched. If no member has the hash, neither the selection nor become_host changes.
    if (member_hash_at(network, e) != candidate) continue;
    net_session_select_member(network, e);
    // Exactly the machine whose own index was chosen marks itself to become host; the others clear
    // the mark.
    session->become_host = network->local_member_index() == e ? 1 : 0;
    return;
  }
}

// Frees the first matching slot in this machine's copy, sends nothing, and releases the holder
// whether or not a slot matched.
void peer_hash_slot_clear(GameSession* session, RefHolder* peer) {
  const uint32_t hash = holder_hash(peer);
  for (uint32_t& slot : session->slots) {
    if (slot == hash) {
      slot = sc::kSlotFree;
      break;
    }
  }
  ref_release(peer);
}

}  // namespace vantor
