// The game session's work for one online step: the slot comparison, the
// local member and the member events, the owner's one-time publication, the
// platform objects and the countdown's thresholds.
#include "core/session/game_session.h"
#include "core/shared/member_methods.h"
#include "core/shared/object_message.h"
#include "core/session/roster.h"
#include "core/session/session_clock.h"
#include "core/session/session_helpers.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "core/session/session_services.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// Passes the host flag to the local member's state byte, then compares each roster member with the
// flags stored for its slot, so listeners hear of a change rather than of a state repeated every
// step.
void step_member_events(GameSession* session, SessionManager* manager) {
  member_set_state_byte(session->local_member, session_manager_is_host(manager) ? 1 : 0);
  std::vector<SessionMember*> members;
  game_session_roster_members(session, &members);
  for (SessionMember* m : members) {
    const int32_t x = object_value_or_override(&m->shared);
    // A member not yet placed in a slot has no last-seen flags.
    if (uint32_t(x) < uint32_t(sc::kSlotCount)) {
      const bool ahead = member_time_stamp_ahead(m);
      // Only the drop from set to clear notifies: a stored 1 with ahead false calls the listeners,
      // while a stored 0 with ahead true is just recorded below.
      if (ahead != (session->last_flags_a[x] != 0) && !ahead) session_listeners_notify(&member_forward_8, m);
      session->last_flags_a[x] = member_time_stamp_ahead(m) ? 1 : 0;
      const uint8_t talking = member_is_talking(m);
      // A locally muted member raises no notice, but its talking flag is still stored below, so
      // unmuting it in mid-talk raises none either.
      if (!member_locally_muted_get(m) && !session->last_flags_b[x] && talking) {
        session_listeners_notify(&member_forward_9, m);
      }
      session->last_flags_b[x] = talking;
    }
    if (member_state_byte(m)) online_services_set_host_identity(online_services_record(), m->online_id);
  }
}

void step_countdown(GameSession* session, SessionManager* manager) {
  if (session->deadline == sc::kZeroSeconds) return;
  const float now = session_clock_seconds(manager);
  const float rem = session->deadline - now;
  // A deadline already reached is left as it stands; nothing below runs once rem is zero or
  // negative.
  if (!(session->deadline > now) || rem == sc::kZeroSeconds) return;
  const bool local = game_session_is_local(session);
  if (local && session->roster && float(session->roster->children.size()) == sc::kOneMember &&
      !session->keep_countdown) {
    session->deadline = sc::kZeroSeconds;
    session_lobby_pick_random_selection(session);
    session->final_phase = 0;
    session->pending_publication = 1;
    return;
  }
  if (!(rem < sc::kFinalPhaseSeconds)) return;
  // final_phase lets the publication be requested once per countdown: with a deadline of 130 and
  // now at 125.5, rem is 4.5 and the flag is set; later steps skip this block.
  if (!session->final_phase) {
    session->final_phase = 1;
    if (local) session->pending_publication = 1;
  }
  // One call asks for at most one move, so balancing is repeated on every step of the final phase.
  if (local && session->roster) session_layer_balance_teams(session->roster);
  if (rem < sc::kStatusResetSeconds && session->local_member && !member_status_upper_set(session->local_member)) {
    member_status_clear_value(session->local_member);
    member_status_upper_fill(session->local_member);
  }
}

}  // namespace

void game_session_step(GameSession* session) {
  if (session->parameter == 5) game_session_sync_slots(session);
  SessionManager* manager = session_manager_get();
  // Until the manager is synced only a busy platform object A is stepped; the countdown needs the
  // corrected clock and has to wait.
  if (!manager || !session_manager_synced(manager)) {
    if (session->platform_a && !session->platform_a->idle()) session->platform_a->step();
    return;
  }
  if (session->become_host) {
    object_primary_call1(&session->shared);
    if (session->platform_a) session->platform_a->take_host();
    session->become_host = 0;
  }
  // Member events need a local member, so they start no earlier than the step after it was added.
  if (!session->local_member) {
    session_lobby_add_local_player(session);
  } else {
    step_member_events(session, manager);
  }
  if (game_session_is_local(session) && !session->started_up) {
    // Set before the slot record is sent and the session published, so both happen once.
    session->started_up = 1;
    MemberCallMessageWords8 message;
    member_call_message_make_c(&message, &session->shared, session, member_method_reference<&GameSession::set_slots>());
    member_call_send_words8(&message, game_session_slot_record(session));
    game_session_publish(session);
  }
  if (session->platform_a) session->platform_a->step();
  if (session->platform_b) session->platform_b->step();
  step_countdown(session, manager);
}

}  // namespace vantor
