/*
 * Sorts session members into two teams and a waiting list, and carries each one from arrival to
 * deletion. The lists hold plain pointers that do not own the members. A departure takes a member
 * out of the lists and parks it in pending, and a later release deletes it, so pointers to it stay
 * usable in between. Balancing does not edit the lists itself: it requests a team through the
 * member, while roster_assign_team does the placing. Before play, the slot map and the local
 * member's mask of opposing slots are rebuilt from these lists and the group.
 */
#include "core/session/roster.h"

#include <algorithm>
#include <new>

#include "core/session/game_session.h"
#include "core/objects/hashes.h"
#include "core/shared/object_member.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "core/session/session_services.h"

namespace vantor {

namespace sc = session_constants;

namespace {

void forward_roster_changed(LobbyServiceListener* listener, SessionMember*) { listener->roster_changed(); }
void forward_member_left(LobbyServiceListener* listener, SessionMember* member) { listener->member_departed(member); }

// A stable sort keeps members that compare equal in their present order.
void sort_by_join_time(MemberVector* list) { std::stable_sort(list->begin(), list->end(), member_join_order_less); }

MemberVector* team_list(Roster* roster, int32_t team, size_t* capacity) {
  switch (team) {
    case sc::kTeamWaiting:
      *capacity = sc::kWaitingCapacity;
      return &roster->waiting;
    case 0:
      *capacity = sc::kTeamCapacity;
      return &roster->team0;
    case 1:
      *capacity = sc::kTeamCapacity;
      return &roster->team1;
    default:
      return nullptr;
  }
}

// A member already in the list is not added twice, but the list is sorted again in case a join
// time changed.
void insert_sorted(MemberVector* list, SessionMember* member) {
  if (std::find(list->begin(), list->end(), member) == list->end()) list->push_back(member);
  sort_by_join_time(list);
}

// Slot 3 gives 8. The unsigned comparison also turns a negative slot into 0, which avoids an
// invalid shift.
uint32_t slot_bit(const SessionMember* member) {
  const int32_t slot = object_value_or_override(&member->shared);
  return uint32_t(slot) < uint32_t(sc::kSlotCount) ? 1u << slot : 0u;
}

}  // namespace

MemberFactory::MemberFactory(const uint32_t* key, MemberFactoryFunction factory_function, Roster* factory_object)
    : MessageHandler(key), function(factory_function), object(factory_object) {}

Destructible* MemberFactory::create(const PeerDescriptor* payload, int32_t slot) {
  return function ? function(object, payload, slot) : nullptr;
}

CreationRecord* MemberFactory::creation_read(MessageStream* reader) { return member_creation_read(reader); }

CreationRecord* member_creation_read(MessageStream* stream) {
  PeerDescriptor descriptor;
  if (!peer_descriptor_read(&descriptor, stream)) return nullptr;
  return new (std::nothrow) CreationRecord(&descriptor);
}

uint32_t roster_member_type_key() {
  static const uint32_t key = hash_string_65599(sc::kMemberTypeName);
  return key;
}

void session_layer_register_factory(Roster* roster, Roster* object, MemberFactoryFunction function) {
  const uint32_t key = roster_member_type_key();
  // Allocated before anything is removed, so a failed allocation leaves the earlier factory
  // registered.
  auto* factory = new (std::nothrow) MemberFactory(&key, function, object);
  if (!factory) return;
  delete roster->factory;
  roster->factory = factory;
  // The old factory is gone by now, so its entry under the key must go before the new one is
  // filed.
  roster->handlers.erase(key);
  group_add_handler(roster, factory);
}

Roster::Roster() : ObjectGroup(sc::kRosterName) {
  session_layer_register_factory(this, this, &member_create);
}

Roster::~Roster() {
  MemberVector().swap(waiting);
  MemberVector().swap(team1);
  MemberVector().swap(team0);
  MemberVector().swap(pending);
  // Cleared before the factory is deleted, so no handler entry outlives it.
  handlers.clear();
  delete factory;
  factory = nullptr;
}

void Roster::owner_lost(Destructible* owner) {
  // An owner of another type fails the cast and is ignored.
  if (auto* member = dynamic_cast<SessionMember*>(owner)) session_layer_on_member_left(this, member);
}

Roster* session_layer_get() {
  SessionContext* context = session_context_current();
  if (!context->roster) context->roster = new (std::nothrow) Roster();
  return context->roster;
}

// Takes the member out of its list first, then tries the requested team, and on refusal puts it
// back, so it ends in a list either way. Listeners are told only when the placement succeeds.
int32_t roster_assign_team(Roster* roster, SessionMember* member, int32_t team, uint32_t join_time) {
  MemberVector* before = nullptr;
  for (MemberVector* list : {&roster->team0, &roster->team1, &roster->waiting}) {
    if (std::find(list->begin(), list->end(), member) != list->end()) before = list;
  }
  // Removing the member before the capacity test frees its own place: reassigning it within a full
  // team of four finds three members and displaces nobody.
  roster_remove_member(roster, member);
  size_t capacity = 0;
  MemberVector* target = team_list(roster, team, &capacity);
  // A team other than -1, 0 or 1 has no list and is treated as refused.
  if (target) {
    sort_by_join_time(target);
    if (target->size() < capacity) {
      member->join_time = join_time;
      insert_sorted(target, member);
      session_listeners_notify(&forward_roster_changed, nullptr);
      return 1;
    }
    SessionMember* last = target->back();
    // The list is sorted, so its last member joined latest. With join times 10, 20, 30, 40 and a
    // newcomer at 25, the member at 40 moves to waiting and the team becomes 10, 20, 25, 30. A
    // join time of 0 displaces nobody.
    if (join_time != 0 && join_time < last->join_time) {
      // The earlier joiner takes the place; the last one waits (its own
      // machine asks everyone to move it, which confirms the move).
      if (object_is_local(&last->shared)) member_request_team(last, sc::kTeamWaiting);
      ptr_vector_erase_value(roster, last, target);
      if (std::find(roster->waiting.begin(), roster->waiting.end(), last) == roster->waiting.end()) {
        insert_sorted(&roster->waiting, last);
      }
      member->join_time = join_time;
      insert_sorted(target, member);
      session_listeners_notify(&forward_roster_changed, nullptr);
      return 1;
    }
  }
  // Refused: back where it was. A member that was in no list yet goes to
  // its recorded team while that has room, else it waits.
  if (!before) {
    size_t room = 0;
    before = team_list(roster, member_team(member), &room);
    if (!before || before->size() >= room) before = &roster->waiting;
  }
  insert_sorted(before, member);
  return 0;
}

MemberVector* roster_team0(Roster* roster) { return &roster->team0; }
MemberVector* session_layer_team_b(Roster* roster) { return &roster->team1; }
MemberVector* session_layer_unassigned(Roster* roster) { return &roster->waiting; }

uint8_t roster_teams_balanced(const Roster* roster) {
  // Signed copies are needed because subtracting a larger unsigned size from a smaller one would
  // wrap.
  const int64_t a = int64_t(roster->team0.size());
  const int64_t b = int64_t(roster->team1.size());
  return (a - b < 2 && b - a < 2 && roster->waiting.empty()) ? 1 : 0;
}

bool session_layer_balance_teams(Roster* roster) {
  const size_t a = roster->team0.size();
  const size_t b = roster->team1.size();
  const bool apart = (a > b ? a - b : b - a) > 1;
  if (!apart && roster->waiting.empty()) return true;
  // Waiting members go first, otherwise the larger team gives one up. Teams of 3 and 1 with nobody
  // waiting ask team 0's last member to join team 1; on equal teams a waiting member is sent to
  // team 1.
  MemberVector* source = !roster->waiting.empty() ? &roster->waiting : (b < a ? &roster->team0 : &roster->team1);
  session_layer_move_member(roster, source, a >= b ? 1 : 0);
  return false;
}

// Picks the latest joiner, so early members keep their team. A machine that neither owns that
// member nor hosts does nothing.
void session_layer_move_member(Roster* roster, MemberVector* source, int32_t selector) {
  if (source->empty()) return;
  sort_by_join_time(source);
  SessionMember* member = source->back();
  SessionManager* manager = session_manager_get();
  if (!object_is_local(&member->shared) && !(manager && session_manager_is_host(manager))) return;
  member_request_team(member, selector);
}

void session_layer_set_observers(Roster* roster, PlatformSessionA* observer, PlatformSessionB* handler) {
  roster->creation_listener = observer;
  roster->voice = handler;
}

void roster_members(const Roster* roster, MemberVector* out) {
  std::vector<Destructible*> owners;
  group_collect_owners(roster, &owners);
  for (Destructible* owner : owners) {
    if (auto* member = dynamic_cast<SessionMember*>(owner)) out->push_back(member);
  }
}

uint32_t session_layer_member_count(const Roster* roster) {
  MemberVector members;
  roster_members(roster, &members);
  return uint32_t(members.size());
}

bool session_layer_set_members_status(Roster* roster, uint16_t value, bool only_marked) {
  MemberVector members;
  roster_members(roster, &members);
  bool result = true;
  for (SessionMember* m : members) {
    // only_marked narrows the check below, not this step: local members get the value whether
    // marked or not, while remote ones are only inspected.
    if (object_is_local(&m->shared) && member_status_lower_get(m) != value) member_set_status(m, value);
    if ((!only_marked || member_status_upper_set(m)) && member_status_lower_get(m) != value) result = false;
  }
  return result;
}

// Runs the whole departure except the deletion. The observers and the voice object hear of it
// before the member leaves the team lists, the listeners afterwards; the member object still
// exists for all of them.
void session_layer_on_member_left(Roster* roster, SessionMember* member) {
  if (GameSession* session = online_services_record()->game_session) {
    game_session_mark_pending(session);
    // The host's member carries the host byte; this machine's own member
    // departs only when it leaves itself.
    if (member_state_byte(member) != 0 && !object_is_local(&member->shared)) session->owner_left = 1;
  }
  if (roster->creation_listener) roster->creation_listener->member_left(member);
  if (roster->voice) roster->voice->member_left(member);
  roster_remove_member(roster, member);
  session_listeners_notify(&forward_member_left, member);
  member->leaving = 1;
  object_unregister(&member->shared);
  // Each pending entry is deleted on release, so a member listed twice would be deleted twice.
  if (std::find(roster->pending.begin(), roster->pending.end(), member) == roster->pending.end()) {
    roster->pending.push_back(member);
  }
}

void session_layer_release_members(Roster* roster, bool clear_teams) {
  MemberVector released;
  // Swapping first leaves pending empty during the loop, so a departure recorded while members are
  // deleted cannot disturb the iteration.
  released.swap(roster->pending);
  for (SessionMember* member : released) {
    if (!member) continue;
    // Repeated before the deletion because the member may have been placed in a list again since
    // it left, and a dangling pointer would remain there.
    roster_remove_member(roster, member);
    member_delete(member, 1);
  }
  session_peer_slot_map()->clear();
  session_services()->participants_changed(*session_peer_slot_map());
  if (clear_teams) {
    // This drops only the pointers; members that did not leave are not destroyed.
    roster->waiting.clear();
    roster->team0.clear();
    roster->team1.clear();
  }
}

void roster_remove_member(Roster* roster, const SessionMember* member) {
  ptr_vector_erase_value(roster, member, &roster->team0);
  ptr_vector_erase_value(roster, member, &roster->team1);
  ptr_vector_erase_value(roster, member, &roster->waiting);
}

void ptr_vector_erase_value(Roster*, const SessionMember* value, MemberVector* vector) {
  auto it = std::find(vector->begin(), vector->end(), value);
  if (it != vector->end()) vector->erase(it);
}

void session_roster_prepare_play(Roster* roster) {
  MemberVector members;
  roster_members(roster, &members);
  auto* map = session_peer_slot_map();
  map->clear();
  SessionMember* local = nullptr;
  for (SessionMember* m : members) {
    // Unmarked members get no map entry. If the local member is unmarked, local stays null and its
    // mask keeps the old value.
    if (!member_status_upper_set(m)) continue;
    // If two members report the same slot, emplace keeps the first.
    map->emplace(uint32_t(object_value_or_override(&m->shared)), m->participant);
    if (object_is_local(&m->shared)) local = m;
  }
  session_services()->participants_changed(*map);
  if (!local) return;
  // A local member whose team is not 0, including a waiting one, gets team 0 as the opposite side.
  // Opponents in slots 1 and 4 give the mask 2 + 16 = 18.
  const MemberVector& opposite = member_team(local) == 0 ? roster->team1 : roster->team0;
  uint32_t mask = 0;
  for (const SessionMember* m : opposite) mask |= slot_bit(m);
  local->other_team_mask = mask;
}

std::map<uint32_t, PlayParticipant*>* session_peer_slot_map() { return &session_context_current()->peer_slot_map; }

}  // namespace vantor
