/*
 * Represents one player of the session as a shared object, with the calls that machines make on
 * it. Construction binds the fields to the shared part and registers it; the join hook later gives
 * the member a team in the roster. The functions that send a call are paired with handlers
 * registered by name, and most handlers check the sending slot before they change anything. Voice
 * data passes through masks of excluded slots on the sending side and through the local mute on
 * the receiving side.
 */
#include "core/session/session_member.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/session/game_session.h"
#include "core/objects/hashes.h"
#include "core/shared/object_member.h"
#include "core/shared/remote_methods.h"
#include "core/session/roster.h"
#include "core/session/session_clock.h"
#include "platform/bytes/byte_io.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/session/session_services.h"
#include "core/shared/value_binding.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// Gives null for a target of another type, which is why each handler tests the result before using
// it.
SessionMember* as_member(Destructible* target) { return dynamic_cast<SessionMember*>(target); }

float clock_seconds() {
  SessionManager* manager = session_manager_get();
  // Without a manager the clock reads 0, and so do the expiry tests that compare against it.
  return manager ? session_clock_seconds(manager) : 0.0f;
}

void forward_created(LobbyServiceListener* listener, SessionMember* member) { listener->member_created(member); }
void forward_still_active(LobbyServiceListener* listener, SessionMember* member) {
  listener->member_request_refused(member);
}
void forward_requested(LobbyServiceListener* listener, SessionMember* member) { listener->member_request_posted(member); }

// The slot a received call came from, or this machine's own for its own call.
int32_t sender_slot() {
  SessionManager* manager = session_manager_get();
  return manager ? session_message_sender_slot(manager) : sc::kNoSlot;
}

bool sent_here() {
  SessionManager* manager = session_manager_get();
  // With no manager there is nobody to receive from, so the call counts as this machine's own.
  return !manager || session_message_origin(manager).local;
}

// The member's own machine made the call.
bool from_owner(const SessionMember* member) {
  // A local call is the owner's when the object is local here; a received one when it came from
  // the slot that owns the object.
  if (sent_here()) return object_is_local(&member->shared);
  return sender_slot() == object_value_or_override(&member->shared);
}

uint32_t key_of(const char* name) { return name_key(name); }

}  // namespace

void member_register_methods() {
  // Once per map: a map built again after its release is given them again.
  static std::atomic<uint64_t> done{0};
  // The guard belongs to the map and not to the process, so every constructor can call this
  // function. Each key is computed from the method's name, so a renamed method gets a different
  // key.
  static_map_register_once(&done, [](MethodTypeMap* map) {
    uint32_t key = key_of(sc::kMemberSetTeamMethod);
    remote_method_register_int2(map, &member_set_team, &key, 0, sc::kMemberSetTeamMethod, 1);
    key = key_of(sc::kMemberMuteBitMethod);
    remote_method_register_int(map, &member_toggle_mute_bit, &key, 0, sc::kMemberMuteBitMethod, 1);
    key = key_of(sc::kMemberTimeStampMethod);
    remote_method_register_float(map, &member_set_mark, &key, 0, sc::kMemberTimeStampMethod, 1);
    key = key_of(sc::kMemberVoiceMethod);
    remote_method_register_bytes(map, &member_receive_voice, &key, 1, sc::kMemberVoiceMethod, 0);
  });
}

SessionMember::SessionMember(const PeerDescriptor* joining_record, int32_t peer_slot, PlatformSessionB* voice_object)
    : voice(voice_object) {
  member_register_methods();
  // The shared part keeps a pointer to this member's own flag, so mark_leaving is visible there at
  // once. The bindings below point into the member in the same way, so it must stay at its
  // address.
  shared.departed = &leaving;
  if (shared.key == sc::kNoKey) object_attach_child(&shared, new ValueBindingU32(&status_word, true));
  std::memcpy(identity_block.block, joining_record->data, sizeof(identity_block.block));
  identity_block.length = joining_record->data_length;
  online_id = joining_record->value;
  SessionManager* manager = session_manager_get();
  SessionServices* services = session_services();
  // The range check matters while this machine is unplaced: local_slot is then -1, and a peer slot
  // of -1 would otherwise pass for our own.
  const bool own_slot = manager && uint32_t(peer_slot) < uint32_t(sc::kSlotCount) && peer_slot == manager->local_slot;
  participant = own_slot ? services->play_record_local() : services->participant_record_create();
  // The local player's record is borrowed from the services and a remote player's is created here.
  // The flag tells the destructor which of them to release.
  participant_owned = !own_slot && participant;
  if (participant) services->participant_bind(participant, this);
  if (shared.key == sc::kNoKey) {
    object_attach_child(&shared, new ValueBindingFloat(&time_stamp, true));
    object_attach_child(&shared, new ByteMember(&state_byte, true));
    object_attach_child(&shared, named_event_init(::operator new(sizeof(ValueBindingU32)), &state_word, 1));
    object_attach_child(&shared, new ValueBindingU32(&join_time, true));
  }
  // The hook is set before the object is registered, so nothing that follows registration can miss
  // it.
  object_set_listener(&shared, &member_join_roster);
  object_set_flag_bit1(&shared, true);
  std::memcpy(display_name, joining_record->head, sizeof(display_name));
  // The name is padded, not necessarily terminated.
  char name[sc::kDisplayNameSize + 1] = {};
  // The buffer is one byte longer than the name and starts zeroed, so a name that fills all
  // kDisplayNameSize bytes still ends in a zero for the hash and the participant.
  std::memcpy(name, display_name, sizeof(display_name));
  object_register_named(&shared, this, sc::kRosterName, peer_slot, string_hash31(name), false);
  if (participant) services->participant_set_name(participant, name);
  extra_flag = 0;
}

SessionMember::~SessionMember() {
  // The lists must not keep a member that is gone.
  if (Roster* roster = session_context_current()->roster) {
    roster_remove_member(roster, this);
    roster->pending.erase(std::remove(roster->pending.begin(), roster->pending.end(), this), roster->pending.end());
  }
  SessionServices* services = session_services();
  if (participant) {
    services->participant_clear_session(participant);
    // A borrowed local record only loses its link to the session; a record made by the constructor
    // is released too.
    if (participant_owned) services->participant_record_release(participant);
    participant = nullptr;
  }
  if (attached) {
    // The attached object hears of the end while the member can still be read, and is deleted
    // after that.
    attached->member_ending(this);
    delete attached;
    attached = nullptr;
  }
}

// Takes the member out of play without destroying it: the flag is raised first, then the roster
// and the registry let go. The memory stays until the member is deleted.
void SessionMember::mark_leaving() {
  leaving = 1;
  if (Roster* roster = session_context_current()->roster) roster_remove_member(roster, this);
  object_unregister(&shared);
}

// Returns null without a record or when memory runs out. The roster's own listener hears of the
// member first, then the voice object, then the session listeners.
SessionMember* member_create(Roster* roster, const PeerDescriptor* joining_record, int32_t peer_slot) {
  if (!joining_record) return nullptr;
  auto* member = new (std::nothrow) SessionMember(joining_record, peer_slot, roster ? roster->voice : nullptr);
  if (!member) return nullptr;
  if (roster && roster->creation_listener) roster->creation_listener->member_created(member);
  if (member->voice) member->voice->register_member(member);
  session_listeners_notify(&forward_created, member);
  if (session_services()->user_communications_blocked()) {
    // Nobody hears a player who may not communicate, and the player hears
    // nobody.
    if (object_is_local(&member->shared)) {
      // The local player is shut off by filling the exclusion mask, a remote one by the mute
      // toggle, which starts from not muted on a new member.
      member_speak_to_all(member);
    } else {
      member_toggle_mute(member);
    }
  }
  return member;
}

void member_delete(SessionMember* member, uint32_t flags) { destroy_with_flags(member, flags); }

uint32_t member_size() { return sc::kMemberAllocationSize; }

PlayParticipant* member_participant(const SessionMember* member) { return member->participant; }
uint32_t member_state_word(const SessionMember* member) { return member->state_word; }
uint8_t member_state_byte(const SessionMember* member) { return member->state_byte; }

int32_t member_team(const SessionMember* member) {
  return member->participant ? session_services()->participant_team(member->participant) : sc::kTeamWaiting;
}

const UserIdBlob* member_identity_block(const SessionMember* member) { return &member->identity_block; }
uint64_t member_xuid(const SessionMember* member) {
  // The first eight bytes of the identity block are read with the highest byte first: seven bytes
  // of 0 and then 0x2A give 42. A shorter block falls back on the id from the join record.
  if (member->identity_block.length >= 8) return load_be64(member->identity_block.block);
  return member->online_id;
}
uint8_t member_leaving(const SessionMember* member) { return member->leaving; }
uint8_t member_extra_flag(const SessionMember* member) { return member->extra_flag; }

uint8_t member_is_talking(const SessionMember* member) {
  // The comparison is strict: with talking_until at 12.5 the member talks at 12.4 and no longer at
  // 12.5.
  return member->talking_until > 0.0f && member->talking_until > clock_seconds() ? 1 : 0;
}

// The earliest join comes first. Members with equal times are not ordered against each other, so a
// sort may leave them either way round.
bool member_join_order_less(const SessionMember* a, const SessionMember* b) { return a->join_time < b->join_time; }

// status_word holds two 16-bit halves that are handled apart. For 0x00030007 the upper half counts
// as set and the lower one reads 7; the fill and clear functions below each leave the other half
// alone.
bool member_status_upper_set(const SessionMember* member) { return (member->status_word >> 16) != 0; }
uint16_t member_status_lower_get(const SessionMember* member) { return uint16_t(member->status_word & 0xFFFFu); }
void member_status_upper_fill(SessionMember* member) {
  member->status_word = sc::kStatusUpperFill | (member->status_word & 0xFFFFu);
}
void member_status_clear_value(SessionMember* member) {
  member->status_word = (member->status_word & 0xFFFF0000u) | sc::kStatusValueCleared;
}
void member_set_state_byte(SessionMember* member, uint8_t value) { member->state_byte = value; }
// This writes state_word, a different field from the status_word that member_set_status changes.
void member_set_status_value(SessionMember* member, uint32_t value) { member->state_word = value; }
// The word handed out is join_time, the same value the join order compares.
uint32_t member_profile_word(const SessionMember* member) { return member->join_time; }
uint8_t member_locally_muted_get(const SessionMember* member) { return member->locally_muted; }

void member_speak_to_all(SessionMember* member) {
  member->locally_muted = 1;
  // Every bit is set, so member_send_chat leaves out all slots for this member.
  member->muted_by_mask = 0xFFFFFFFFu;
}

void member_set_other_team_mask(SessionMember* member, uint32_t mask) { member->other_team_mask = mask; }
void member_clear_other_team_mask(SessionMember* member) { member->other_team_mask = 0; }
uint32_t member_notified_value(const SessionMember* member) { return member->notified_value; }

void member_set_notified_value(SessionMember* member, uint32_t value) {
  member->notified_value = value;
  std::vector<LobbyServiceListener*>& listeners = online_services_record()->session_listeners;
  // The value is stored before the calls, so a listener that reads it back sees the new one. The
  // size is read again on each turn, which lets a listener add another during the walk.
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->member_value_changed(member, value);
}

void member_set_status(SessionMember* member, uint32_t value) {
  if (!object_is_local(&member->shared)) return;
  // Zero clears both halves, any other value replaces only the lower one. From 0x00020005, a value
  // of 9 gives 0x00020009 and 0 gives 0. 0x10000 is not zero but has no low bits, so it gives
  // 0x00020000.
  if (value == 0) member->status_word = 0;
  member->status_word = (member->status_word & 0xFFFF0000u) | (value & 0xFFFFu);
}

void member_request_team(SessionMember* member, int32_t team) {
  SessionManager* manager = session_manager_get();
  if (!manager) return;
  // Only the member's own machine and the host may ask; member_set_team applies the same rule to
  // what arrives.
  if (!object_is_local(&member->shared) && !session_manager_is_host(manager)) return;
  CallMessageInt2 message;
  call_message_make_int2(&message, &member->shared, member, &member_set_team);
  // The time travels with the call, so machines that accept it store the same join_time instead of
  // reading their own clocks.
  remote_call_send_u32_u32(&message, uint32_t(team), session_clock_ms(manager));
}

void member_toggle_mute(SessionMember* member) {
  member->locally_muted ^= 1;
  if (member->voice) member->voice->local_mute(member);
  SessionManager* manager = session_manager_get();
  if (!manager) return;
  CallMessageInt message;
  call_message_make_int(&message, &member->shared, member, &member_toggle_mute_bit);
  // The call carries a flip and not a state, so two of them cancel out. The slot sent must be this
  // machine's own, since member_toggle_mute_bit drops any other.
  remote_call_send_u32(&message, uint32_t(manager->local_slot));
}

void member_send_time_stamp(SessionMember* member) {
  CallMessageFloat message;
  call_message_make_float(&message, &member->shared, member, &member_set_mark);
  // Only the present time is sent; member_set_mark adds the duration on the owner's machine.
  member_call_send_f32(&message, clock_seconds());
}

void member_send_chat(SessionMember* member, const uint8_t* data, uint32_t length) {
  if (session_services()->user_communications_blocked()) return;
  // The masks name the slots left out.
  uint32_t excluded = member->muted_by_mask | member->other_team_mask;
  if (member->voice) excluded |= member->voice->exclusion_mask();
  object_mask_set(&member->shared, excluded);
  CallMessageBytes message;
  call_message_make_bytes(&message, &member->shared, member, &member_receive_voice);
  message_send_bytes(&message, data, length);
  // The mask applies to this one message. Left in place, it would keep the excluded slots from
  // later messages of the same object.
  object_mask_clear(&member->shared);
}

void member_mute(SessionMember* member) {
  // Returns only when both flags are set already. With just one of them set, the voice object is
  // still told; locally_muted itself does not change here or in member_unmute.
  if (member->extra_flag && member->locally_muted) return;
  member->extra_flag = 1;
  member_audio_refresh(member);
}

void member_unmute(SessionMember* member) {
  if (!member->extra_flag && !member->locally_muted) return;
  member->extra_flag = 0;
  member_audio_refresh(member);
}

void member_audio_refresh(SessionMember* member) {
  if (member->voice) member->voice->local_mute(member);
}

bool member_mark_active(const SessionMember* member) {
  // Zero stands for no mark. Otherwise the stamp is the time at which the mark ends.
  return member->time_stamp != 0.0f && member->time_stamp > clock_seconds();
}

bool member_time_stamp_ahead(const SessionMember* member) { return member_mark_active(member); }

void member_refresh_expiry(SessionMember* member) {
  // Serves only members muted here, the case in which member_receive_voice does not extend the
  // time.
  if (member->locally_muted) member->talking_until = clock_seconds() + sc::kExpiryRefreshSeconds;
}

void member_set_team(Destructible* target, uint32_t team, uint32_t join_time) {
  SessionMember* member = as_member(target);
  if (!member) return;
  // The member's own machine and the host move a member; nobody else.
  if (!sent_here()) {
    SessionManager* manager = session_manager_get();
    const int32_t from = sender_slot();
    // An unplaced sender is turned away first, because -1 would equal a host slot that is not
    // known and pass the next test.
    if (from == sc::kNoSlot) return;
    if (from != object_value_or_override(&member->shared) && from != session_manager_host_slot(manager)) return;
  }
  Roster* roster = session_layer_get();
  // If the roster refuses the team, the participant and join_time keep their old values, so the
  // three do not drift apart.
  if (!roster || !roster_assign_team(roster, member, int32_t(team), join_time)) return;
  if (member->participant) session_services()->participant_set_team(member->participant, int32_t(team));
  member->join_time = join_time;
}

void member_toggle_mute_bit(Destructible* target, uint32_t slot) {
  SessionMember* member = as_member(target);
  if (!member) return;
  // A machine flips its own bit only: the slot it sent from.
  const int32_t from = sender_slot();
  // With sender slot 3 only the argument 3 is accepted, and it flips 0x08. The range check also
  // rejects an unplaced sender before its number is used as a shift.
  if (uint32_t(from) >= uint32_t(sc::kSlotCount) || slot != uint32_t(from)) return;
  member->muted_by_mask ^= 1u << from;
}

void member_set_mark(Destructible* target, float seconds) {
  SessionMember* member = as_member(target);
  if (!member || !from_owner(member)) return;
  // While one mark is still running a new request is refused: listeners are told so, and the
  // running end time stays.
  if (member_mark_active(member)) {
    session_listeners_notify(&forward_still_active, member);
    return;
  }
  // Only the owner's machine writes the end time; the others just tell their listeners. The sum is
  // formed in double and rounded to float once.
  if (object_is_local(&member->shared)) member->time_stamp = float(double(seconds) + double(sc::kMarkSeconds));
  session_listeners_notify(&forward_requested, member);
}

void member_receive_voice(Destructible* target, const uint8_t* data, uint32_t count) {
  SessionMember* member = as_member(target);
  if (!member) return;
  // Without a voice object the flag is 1, so the member does not show as talking. A result of 0
  // extends the talking time, unless the member is muted here.
  const uint32_t flag = member->voice ? member->voice->voice_data(data, count) : 1;
  if (flag == 0 && !member->locally_muted) member->talking_until = clock_seconds() + sc::kTalkHoldSeconds;
  // The local player's own voice is not played back on this machine.
  if (!object_is_local(&member->shared) && !member->locally_muted && member->voice) {
    member->voice->playback(member, data, count);
  }
}

void member_join_roster(Destructible* target, MessageStream*) {
  SessionMember* member = as_member(target);
  // The joined flag lets the hook act once per member; further notifications return here.
  if (!member || member->joined) return;
  SessionServices* services = session_services();
  SessionManager* manager = session_manager_get();
  const uint32_t now = manager ? session_clock_ms(manager) : 0;
  const int32_t team = member_team(member);
  Roster* roster = session_layer_get();
  // The team comes from the participant, or is the waiting team when there is none. As in
  // member_set_team, the participant and join_time change only if the roster accepts.
  if (roster && roster_assign_team(roster, member, team, now)) {
    if (member->participant) services->participant_set_team(member->participant, team);
    member->join_time = now;
  }
  member->joined = 1;
  UserIdBlob identity = member->identity_block;
  (void)services->find_user_index_by_identity(identity);
  if (GameSession* session = online_services_record()->game_session) game_session_mark_pending(session);
}

}  // namespace vantor
