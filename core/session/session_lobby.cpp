// The game session while players gather: the countdown every machine sees
// alike, the data item of the next game, the local player's member, the
// screens' queries and the time marks set on every machine at once.
#include <algorithm>
#include <cstring>
#include <new>

#include "core/session/game_session.h"
#include "core/shared/member_methods.h"
#include "core/shared/object_member.h"
#include "core/shared/object_message.h"
#include "core/session/roster.h"
#include "core/session/session_clock.h"
#include "core/session/session_helpers.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "core/session/session_services.h"
#include "platform/maths/random.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// Without a manager the time is 0, so a deadline then appears to lie its full value ahead.
float clock_seconds() {
  SessionManager* manager = session_manager_get();
  return manager ? session_clock_seconds(manager) : 0.0f;
}

void tell_lobby_listeners(GameSession* session) {
  std::vector<LobbyListener*>& listeners = online_services_record()->lobby_listeners;
  // Index and size are read afresh each turn, so a listener that adds another during the call does
  // not invalidate the loop as it would an iterator.
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->selection_changed(session);
}

// The countdown's length now: the shorter one in online mode 2.
float countdown_length() { return online_mode_is_2() ? sc::kCountdownModeTwoSeconds : sc::kCountdownSeconds; }

}  // namespace

// The value is a point on the session clock, not a duration. Zero is reserved for no countdown.
void game_session_set_deadline(GameSession* session, float value) { session->deadline = value; }
void game_session_clear_deadline(GameSession* session) { session->deadline = sc::kZeroSeconds; }

float game_session_seconds_left(const GameSession* session) {
  const float now = clock_seconds();
  // Deadline 50 at time 42 gives 8; at time 50 or later it gives 0. The deadline itself is not
  // cleared by running out, so game_session_countdown_active still answers true then.
  if (session->deadline != sc::kZeroSeconds && session->deadline > now) return session->deadline - now;
  return sc::kZeroSeconds;
}

bool game_session_countdown_active(const GameSession* session) { return session->deadline != sc::kZeroSeconds; }

void game_session_shorten_countdown(GameSession* session) {
  if (!game_session_is_local(session) || !game_session_countdown_active(session)) return;
  const float rem = game_session_seconds_left(session);
  // Only ever brings the deadline nearer: one 5 seconds beyond kCountdownSeconds is pulled in to
  // that length, a shorter one stays.
  if (sc::kCountdownSeconds < rem) session->deadline = clock_seconds() + sc::kCountdownSeconds;
}

void game_session_start_once(GameSession* session) {
  // Repeated calls must not clear the deadline or the member's mask again.
  // session_lobby_pick_random_selection resets the flag, which allows the next start.
  if (session->started) return;
  session->started = 1;
  session->deadline = sc::kZeroSeconds;
  if (session->local_member) member_clear_other_team_mask(session->local_member);
}

void game_session_end_countdown(GameSession* session) {
  // Also clears the started flag, even when no other item can be picked.
  session_lobby_pick_random_selection(session);
  session->final_phase = 0;
  session->pending_publication = 1;
}

void game_session_set_data_id(GameSession* session, uint32_t id) {
  // Stored before the listeners are told, so one that reads the session's id back gets the new
  // one.
  session->data_id = id;
  online_tell_data_id_changed();
  SessionServices* services = session_services();
  services->play_request(services->active_user_index());
  services->game_flow_request_play_data(id);
  if (session->roster) session_roster_prepare_play(session->roster);
}

void game_session_broadcast_data_id(GameSession* session) {
  if (!game_session_is_local(session)) return;
  DataItemInfo item;
  // An unknown id ends the call before the selection changes or anything is sent.
  if (!session_services()->data_item_find(session->data_id, &item)) return;
  std::vector<SessionMember*> members;
  game_session_roster_members(session, &members);
  // At or below the weighted member limit the session switches to the item's linked one, or to id
  // 0 when the link is not valid.
  if (!(float(members.size()) * sc::kMemberWeight > sc::kMemberLimit)) {
    session_lobby_select(session, item.linked_valid ? item.linked_id : 0);
  }
  MemberCallMessageU32 message;
  member_call_message_make_a(&message, &session->shared, session,
                               member_method_reference<&GameSession::set_data_id>());
  // Read after the possible switch above, so the message carries the linked id and not the one
  // looked up.
  remote_call_send_u32(&message, session->data_id);
}

bool game_session_status_unused(GameSession* session, uint32_t id, bool claim) {
  std::vector<SessionMember*> members;
  game_session_roster_members(session, &members);
  if (claim && session->local_member) member_set_status(session->local_member, id);
  for (const SessionMember* m : members) {
    // Compared on 16 bits: id 65541 counts as used when a member's lower status is 5.
    if (member_status_lower_get(m) == uint16_t(id)) return false;
  }
  return true;
}

uint8_t session_locked(const GameSession* session) { return session->final_phase; }
uint8_t session_start_flag(const GameSession* session) { return session->started; }

// Unlike game_session_start_once, leaves the deadline and the local member's mask alone.
void session_mark_started(GameSession* session) {
  session->final_phase = 0;
  session->started = 1;
}

// Answers 1 when nobody is left to check: an empty roster, or the local member alone with
// exclude_local set.
uint8_t session_all_members_in_state(const GameSession* session, uint16_t state, uint8_t exclude_local) {
  std::vector<SessionMember*> members;
  game_session_roster_members(session, &members);
  for (const SessionMember* m : members) {
    if (exclude_local && m == session->local_member) continue;
    if (member_status_lower_get(m) != state) return 0;
  }
  return 1;
}

bool session_lobby_is_ready(const GameSession* session) {
  const bool ready = game_session_a_ready(session);
  SessionManager* manager = session_manager_get();
  // Without a manager the lobby counts as not ready, whatever the session itself reports.
  return manager && session_manager_synced(manager) && ready;
}

bool online_mode_is_2() { return online_services_mode(online_services_record()) == sc::kOnlineModeTwo; }

void session_lobby_set_parameter(GameSession* session, uint32_t, uint32_t value) { session->parameter = value; }

void session_lobby_add_local_player(GameSession* session) {
  SessionServices* services = session_services();
  PeerDescriptor descriptor;
  const char* name = services->user_display_name(services->local_user_index());
  // The length is capped at the field, so a name that fills head is copied without a terminator.
  if (name) std::memcpy(descriptor.head, name, strnlen(name, sizeof(descriptor.head)));
  UserIdBlob identity;
  if (services->user_record_identity(0, &identity)) {
    // Copies a fixed size whatever the identity's length, so block must be at least as large as
    // data; data_length records how much of it counts.
    std::memcpy(descriptor.data, identity.block, sizeof(descriptor.data));
    descriptor.data_length = identity.length;
  }
  descriptor.value = online_services_record()->local_online_id;
  if (session->roster) {
    auto* record = new (std::nothrow) CreationRecord(&descriptor);
    Destructible* made = object_create_by_factory(session->roster, roster_member_type_key(), record);
    // Null when the factory made nothing or an object of another type. The enumeration is then
    // skipped, and the refresh below only reaches the roster.
    session->local_member = dynamic_cast<SessionMember*>(made);
  }
  // In the session now: its players are enumerated from the first entry.
  if (session->local_member) online_services_record()->queue_member_enumeration(0);
  session_lobby_refresh_local_entry(session);
}

void session_lobby_refresh_local_entry(GameSession* session) {
  if (SessionMember* local = session->local_member) {
    SessionServices* services = session_services();
    member_set_status(local, 0);
    member_set_status_value(local, services->player_rank(services->local_user_index()));
    session->keep_countdown = 0;
  }
  if (session->roster) session_layer_release_members(session->roster, false);
}

void session_lobby_select(GameSession* session, uint32_t id) {
  session->data_id = id;
  // Sent even when the id is unchanged; listeners can already read the new value from the session.
  tell_lobby_listeners(session);
}

void session_lobby_pick_random_selection(GameSession* session) {
  SessionServices* services = session_services();
  DataItemInfo current;
  // Without a current item there is no kind to keep: no candidate.
  if (services->data_item_find(session->data_id, &current)) {
    std::vector<DataRegistryEntry> registry;
    services->data_registry(&registry);
    std::vector<uint32_t> candidates;
    for (const DataRegistryEntry& entry : registry) {
      // With item 4 of kind 2 current and usable entries 4, 6 and 9 of kinds 2, 2 and 3, only 6
      // qualifies.
      if (entry.enabled && entry.resolvable && entry.kind == current.kind && entry.id != session->data_id) {
        candidates.push_back(entry.id);
      }
    }
    // An empty list would make the remainder below divide by zero; the selection then stays and no
    // listener is told.
    if (!candidates.empty()) {
      const uint32_t r = uint32_t(runtime_rand());
      // Unsigned, so the index cannot be negative: 7 with 3 candidates picks index 1.
      session->data_id = candidates[r % candidates.size()];
      tell_lobby_listeners(session);
    }
  }
  // Outside both tests, so a new start is allowed whether or not the item changed.
  session->started = 0;
}

void session_lobby_schedule_deadline(GameSession* session, uint8_t flag) {
  const float now = clock_seconds();
  MemberCallMessageF32 message;
  member_call_message_make_b(&message, &session->shared, session,
                               member_method_reference<&GameSession::set_deadline>());
  // Sends the finished deadline, not the length, so a receiver need not add its own clock reading.
  // At time 100 with a length of 15 the message would carry 115.
  member_call_send_f32(&message, float(now + countdown_length()));
  // Set directly on this session object; the message carries only the deadline.
  session->keep_countdown = flag;
}

void session_lobby_schedule_play_mark(GameSession* session) {
  const float now = clock_seconds();
  MemberCallMessageF32 message;
  member_call_message_make_b(&message, &session->shared, session,
                               member_method_reference<&GameSession::play_mark>());
  // The mark lies kPlayMarkSeconds ahead, whereas game_session_broadcast_time sends the present
  // time through the same method.
  member_call_send_f32(&message, float(now + sc::kPlayMarkSeconds));
}

void game_session_broadcast_time(GameSession* session) {
  // Only the machine that owns the session object sends the mark; elsewhere the call does nothing.
  if (!object_is_local(&session->shared)) return;
  MemberCallMessageF32 message;
  member_call_message_make_b(&message, &session->shared, session,
                               member_method_reference<&GameSession::play_mark>());
  member_call_send_f32(&message, clock_seconds());
}

// The session goes unused: the mark is kept by the services, not in the session.
void play_mark_set(GameSession*, float value) { session_services()->play_time_mark_set(value); }

}  // namespace vantor
