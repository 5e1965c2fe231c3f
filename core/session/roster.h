// The roster: the one group of the session members on each machine. It
// files the factory that makes a member for every player the network
// announces, keeps the members in three lists sorted by join time (team 0
// and team 1 of four places, the waiting list of eight), balances the teams
// one move at a time, and takes departed members out until they are
// released. It does not own the members in the lists; it destroys the ones
// that left when they are released.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/shared/message_handler.h"
#include "core/shared/object_group.h"

namespace vantor {

class MessageStream;
class PlatformSessionA;
class PlatformSessionB;
class Roster;
class SessionMember;
struct PlayParticipant;

using MemberVector = std::vector<SessionMember*>;
using MemberFactoryFunction = SessionMember* (*)(Roster* roster, const PeerDescriptor* record, int32_t slot);

// A creator of the roster: calls the function on the roster.
class MemberFactory : public MessageHandler {
 public:
  MemberFactory(const uint32_t* key, MemberFactoryFunction factory_function, Roster* factory_object);
  Destructible* create(const PeerDescriptor* payload, int32_t slot) override;
  // member_creation_read.
  CreationRecord* creation_read(MessageStream* reader) override;

  MemberFactoryFunction function;
  Roster* object;
};

class Roster : public ObjectGroup {
 public:
  // roster_construct: the roster's name, empty lists, no listeners, the
  // member factory filed under the member type's key.
  Roster();
  // Frees the lists and the factory; the members are not destroyed.
  ~Roster() override;

  // A slot emptied: its member leaves (session_layer_on_member_left).
  void owner_lost(Destructible* owner) override;

  // Members that left, waiting to be destroyed.
  MemberVector pending;
  MemberVector team0;
  MemberVector team1;
  MemberVector waiting;
  // Told of every member made and of every departure (platform object A).
  PlatformSessionA* creation_listener = nullptr;
  // The session's voice object (platform object B), handed to every member.
  PlatformSessionB* voice = nullptr;
  // Owned.
  MemberFactory* factory = nullptr;
};

// The current machine's roster, made on first use; null when that fails
// (the next call tries again).
Roster* session_layer_get();
// The key of the member type: the 65599 hash of its name, computed once.
uint32_t roster_member_type_key();
// Files a factory calling the function on the object; a failed allocation
// files nothing.
void session_layer_register_factory(Roster* roster, Roster* object, MemberFactoryFunction function);
// A creation record of the 204-byte descriptor in the stream, or null (a
// short stream is failed).
CreationRecord* member_creation_read(MessageStream* stream);

// Places the member in the list of the team (-1 waiting, 0, 1) by join time;
// 1 when it was placed. A full team admits an earlier joiner: the last one
// moves to the waiting list (and is asked to, where it is local).
int32_t roster_assign_team(Roster* roster, SessionMember* member, int32_t team, uint32_t join_time);
MemberVector* roster_team0(Roster* roster);
MemberVector* session_layer_team_b(Roster* roster);
MemberVector* session_layer_unassigned(Roster* roster);
// The teams differ by at most one and nobody waits.
uint8_t roster_teams_balanced(const Roster* roster);
// At most one move per call (the move travels as a message); true when
// balanced before the move.
bool session_layer_balance_teams(Roster* roster);
// Sorts the source and asks its last member to join the selector's team,
// where the member is local or this machine hosts.
void session_layer_move_member(Roster* roster, MemberVector* source, int32_t selector);
// The creation listener (platform object A) and the voice object (B).
void session_layer_set_observers(Roster* roster, PlatformSessionA* observer, PlatformSessionB* handler);
uint32_t session_layer_member_count(const Roster* roster);
// The group's members, in group order.
void roster_members(const Roster* roster, MemberVector* out);
// Sets the locally owned members' status value; true when every member
// looked at carries it (only_marked: those with upper status bits).
bool session_layer_set_members_status(Roster* roster, uint16_t value, bool only_marked);
void session_layer_on_member_left(Roster* roster, SessionMember* member);
// Destroys the members that left; clear_teams also empties the lists.
void session_layer_release_members(Roster* roster, bool clear_teams);
// Removes the member from the three team lists.
void roster_remove_member(Roster* roster, const SessionMember* member);
// Removes the first element equal to the value.
void ptr_vector_erase_value(Roster* roster, const SessionMember* value, MemberVector* vector);
// Rebuilds the peer-slot map from the marked members and the local member's
// other-team mask.
void session_roster_prepare_play(Roster* roster);
// The current machine's peer slot -> participant record map.
std::map<uint32_t, PlayParticipant*>* session_peer_slot_map();

}  // namespace vantor
