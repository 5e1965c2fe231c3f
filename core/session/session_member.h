// A session member: one player of a network session, on every machine of
// the session. Its shared object is local on the player's machine and
// replicated elsewhere; it carries the player's name, identity and online
// id, the join time that orders the team lists, the status and state words
// the screens read, and the voice state (who muted whom, who is talking).
// Four remote methods change it: the team, a machine's mute bit, the time
// stamp and the voice data.
#pragma once

#include <cstdint>

#include "core/bases/kind_object.h"
#include "core/shared/message_stream.h"
#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"
#include "platform/system/user_slot.h"

namespace vantor {

class PlatformSessionB;
class Roster;
class SessionMember;
struct PlayParticipant;

// An object attached to a member: told when the member ends, then deleted.
class MemberAttachment : public Destructible {
 public:
  virtual void member_ending(SessionMember* member) {}
};

class SessionMember : public Destructible {
 public:
  // member_construct: the joining record is {name, identity, online id}.
  SessionMember(const PeerDescriptor* joining_record, int32_t peer_slot, PlatformSessionB* voice);
  // member_destruct.
  ~SessionMember() override;

  // The mark-leaving operation: leaving set, out of the team lists and
  // unregistered.
  virtual void mark_leaving();

  char display_name[session_constants::kDisplayNameSize] = {};
  // Low 16 bits the status value, high 16 further status bits; replicated.
  uint32_t status_word = 0;
  PlayParticipant* participant = nullptr;
  uint8_t state_byte = 0;
  uint32_t state_word = 0;
  uint8_t joined = 0;
  // Session-clock milliseconds the member joined its team at; replicated.
  uint32_t join_time = 0;
  PlatformSessionB* voice = nullptr;
  uint8_t locally_muted = 0;
  uint8_t spare_flag = 0;
  float time_stamp = 0.0f;
  // Bit n: the machine in slot n has muted this member.
  uint32_t muted_by_mask = 0;
  // Bit n: slot n plays on the other team (kept on the owning machine).
  uint32_t other_team_mask = 0;
  uint8_t leaving = 0;
  UserIdBlob identity_block;
  float talking_until = 0.0f;
  uint32_t notified_value = 0;
  // Owned.
  MemberAttachment* attached = nullptr;
  uint64_t online_id = 0;
  uint8_t extra_flag = 0;
  // The participant record was made for this member (a remote player's).
  uint8_t participant_owned = 0;
  SharedObject shared;
};

// Registers the four remote methods once.
void member_register_methods();
// The roster's factory: the member, with the listeners and the privilege
// applied; null when it cannot be made.
SessionMember* member_create(Roster* roster, const PeerDescriptor* joining_record, int32_t peer_slot);
// The deleting destructor.
void member_delete(SessionMember* member, uint32_t flags);
// The block size of a member in the title's memory.
uint32_t member_size();

// Screen accessors.
PlayParticipant* member_participant(const SessionMember* member);
uint32_t member_state_word(const SessionMember* member);
uint8_t member_state_byte(const SessionMember* member);
int32_t member_team(const SessionMember* member);
const UserIdBlob* member_identity_block(const SessionMember* member);
// The member's 64-bit online id: its identity block's first eight bytes
// (big-endian) when it has them, else the id it was made with.
uint64_t member_xuid(const SessionMember* member);
uint8_t member_leaving(const SessionMember* member);
uint8_t member_extra_flag(const SessionMember* member);
uint8_t member_is_talking(const SessionMember* member);
bool member_join_order_less(const SessionMember* a, const SessionMember* b);

// Status halves and small fields.
bool member_status_upper_set(const SessionMember* member);
uint16_t member_status_lower_get(const SessionMember* member);
// Upper half 0xFFFF, lower half kept: the member takes part in the play.
void member_status_upper_fill(SessionMember* member);
// Lower half 0xFFFF, upper half kept: the status reset. The member is not
// idle again before its lobby resets its status to 0.
void member_status_clear_value(SessionMember* member);
void member_set_state_byte(SessionMember* member, uint8_t value);
void member_set_status_value(SessionMember* member, uint32_t value);
uint32_t member_profile_word(const SessionMember* member);
uint8_t member_locally_muted_get(const SessionMember* member);
void member_speak_to_all(SessionMember* member);
void member_set_other_team_mask(SessionMember* member, uint32_t mask);
void member_clear_other_team_mask(SessionMember* member);
uint32_t member_notified_value(const SessionMember* member);
void member_set_notified_value(SessionMember* member, uint32_t value);

// Where the member is local: 0 clears the whole word; then the low 16 bits
// take the value.
void member_set_status(SessionMember* member, uint32_t value);
// Where the member is local or this machine hosts: the team call with the
// session clock.
void member_request_team(SessionMember* member, int32_t team);
// Flips this machine's mute of the member and tells every machine.
void member_toggle_mute(SessionMember* member);
void member_send_time_stamp(SessionMember* member);
// Voice or chat data to every slot the exclusion masks leave in; nothing
// while the primary user's communications are blocked.
void member_send_chat(SessionMember* member, const uint8_t* data, uint32_t length);
void member_mute(SessionMember* member);
void member_unmute(SessionMember* member);
void member_audio_refresh(SessionMember* member);

// Timed marks on the session clock.
bool member_mark_active(const SessionMember* member);
bool member_time_stamp_ahead(const SessionMember* member);
void member_refresh_expiry(SessionMember* member);

// The remote methods' handlers (they run on every machine).
void member_set_team(Destructible* target, uint32_t team, uint32_t join_time);
void member_toggle_mute_bit(Destructible* target, uint32_t slot);
void member_set_mark(Destructible* target, float seconds);
void member_receive_voice(Destructible* target, const uint8_t* data, uint32_t count);
// The handler record's operation: enters the roster once.
void member_join_roster(Destructible* target, MessageStream* stream);

}  // namespace vantor
